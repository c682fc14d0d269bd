// The enemies that are not chickens, on the program's own data: the big egg that hatches a
// chicken, the bonus wave's flying saucer with its engine loop, and the asteroids of both kinds
// with their splitting; each class's settings by star system, movement, leaving rules, kills
// and drops.
#include "../gamearms/ArmsFixture.h"

#include <map>

#include "Asteroid.h"
#include "Atom.h"
#include "BigEgg.h"
#include "BossBullet.h"
#include "Chicken.h"
#include "FlyingSaucer.h"
#include "SharedRandomPeek.h"
#include "GiftBox.h"
#include "IxoAudio.h"
#include "Mixer.h"

namespace
{

using namespace armstest;

// 2π rounded to float and widened back to double. This is the value an asteroid's default spread
// compares equal to.
const double SINGLE_TURN = 6.2831854820251465; // 2 pi in single precision

// The base fixture is built with 4242. clearLayers empties the enemy, pickup and enemy-projectile
// layers and resets every bDropBlocked flag, so a case's kills and drops do not depend on an
// earlier case.
class BigEnemiesTest : public EnemyTest
{
protected:
    BigEnemiesTest() : EnemyTest(4242) {}

    void clearLayers()
    {
        game->enemyLayer->releaseAllChildren();
        game->pickupLayer->releaseAllChildren();
        game->enemyProjectileLayer->releaseAllChildren();
        for (bool& blocked : game->bDropBlocked)
            blocked = false;
    }

    // Reads a player's score through peek.
    int32_t score(int player = 0) { return game->players[player]->score.peek(); }
};

// With an audio device on SDL's dummy driver, paused, so a started channel stays in the mixer.
class SaucerSoundTest : public WithDummyAudio<BigEnemiesTest>
{
protected:
    // Asks the mixer whether the saucer's engine-sound channel is still playing.
    bool playing(FlyingSaucer* saucer)
    {
        return engine->audio->mixer->isChannelPlaying(saucer->engineSound.channelId);
    }
};

// Egg hit points rise by 10 and egg score by 100 per star system: system 4 gives 140 and 1400, and
// system 10 gives 200 and 2000. The saucer's values stay the same in every system.
TEST_F(BigEnemiesTest, EachClassTakesItsSettingsFromTheStarSystem)
{
    const struct
    {
        int32_t system;
        int32_t eggHitPoints;
        int32_t eggScore;
    } cases[] = {{0, 100, 1000}, {4, 140, 1400}, {10, 200, 2000}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "system " << c.system);
        game->system = c.system;
        BigEgg egg(100.0, 50.0, 3);
        EXPECT_EQ(egg.hitPoints, c.eggHitPoints);
        EXPECT_EQ(egg.killScore, c.eggScore);
        EXPECT_EQ(egg.speed, 3.0);
        EXPECT_EQ(egg.frame, global->bmpEgg96);
        EXPECT_EQ(egg.Sprite::x, 100.0);
        EXPECT_EQ(egg.Sprite::y, 50.0);

        FlyingSaucer saucer(-50.0, 80.0);
        EXPECT_EQ(saucer.hitPoints, 100) << "the same in every system";
        EXPECT_EQ(saucer.killScore, 1000);

        // The expected drop chance for each drop kind; the egg's is zero for every kind.
        const int32_t saucerDrops[Enemy::DROP_KINDS] = {2, 1, 0, 0, 0};
        const int32_t rockDrops[Enemy::DROP_KINDS] = {25, 15, 0, 30, 0};
        // With a speed range of 0, no random part is added, so the speed is 6 × 5/6 = 5. That
        // gives a kill score of 500, and size 5 gives 500 hit points.
        Asteroid rock(300.0, 40.0, 0, 5, M_PI / 2, 6.0, 0.0);
        for (int kind = 0; kind < Enemy::DROP_KINDS; ++kind)
        {
            EXPECT_EQ(egg.dropChance[kind], 0) << "kind " << kind;
            EXPECT_EQ(saucer.dropChance[kind], saucerDrops[kind]) << "kind " << kind;
            EXPECT_EQ(rock.dropChance[kind], rockDrops[kind]) << "kind " << kind;
        }
        EXPECT_EQ(rock.dropCount[Enemy::DROP_COIN], 12);
        EXPECT_EQ(rock.hitPoints, 500) << "100 per size";
        EXPECT_EQ(rock.killScore, 500) << "100 times the speed, 6 x 5/6";
    }
}

// framesOf picks the small set below size 8 and the big set from 8 up; kind 1 uses the lava sets.
TEST_F(BigEnemiesTest, AnAsteroidTakesItsSpeedPictureAndPlaceFromItsArguments)
{
    const struct
    {
        int32_t kind;
        int32_t size;
        SurfaceChain* GameGlobal::*frames;
    } cases[] = {
        {0, 4, &GameGlobal::bmpAsteroidSmall},    {0, 7, &GameGlobal::bmpAsteroidSmall},
        {0, 8, &GameGlobal::bmpAsteroidBig},      {1, 4, &GameGlobal::bmpAsteroidSmallLava},
        {1, 13, &GameGlobal::bmpAsteroidBigLava},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", size " << c.size);
        SurfaceChain* frames = global->*c.frames;
        ASSERT_NE(frames, nullptr);
        EXPECT_EQ(Asteroid::framesOf(c.kind, c.size), frames);
        // The speed's draw comes first, then the picture's.
        const std::vector<int32_t> draws = peekSharedDraws(2);
        Asteroid rock(200.0, -30.0, c.kind, c.size, M_PI / 3, 5.0, 10.0);
        // The first draw scales into the range: for example, a draw of 32768 gives (0.5 × 10 + 5)
        // × 5/6 ≈ 8.33. Kill score is 100 times that speed, truncated.
        const double speed = (draws[0] / 65536.0 * 10.0 + 5.0) * 5.0 / 6.0;
        EXPECT_DOUBLE_EQ(rock.flightSpeed, speed);
        EXPECT_DOUBLE_EQ(rock.vx, speed * std::cos(M_PI / 3));
        EXPECT_DOUBLE_EQ(rock.vy, speed * std::sin(M_PI / 3));
        EXPECT_EQ(rock.killScore, static_cast<int32_t>(100.0 * speed));
        EXPECT_EQ(rock.hitPoints, 100 * c.size);
        // The picture index is the second draw modulo the set's frame count.
        EXPECT_EQ(rock.frame, frames->getSurf(draws[1] % frames->frameCount));
        EXPECT_EQ(rock.Sprite::x, 200.0);
        // x is read from Sprite but y from PathMover, which is where setPosition puts it.
        EXPECT_EQ(rock.PathMover::y, -30.0) << "placed through Enemy::setPosition";
        EXPECT_FALSE(rock.bBounce);
        EXPECT_EQ(rock.sizeStep, 4);
        EXPECT_EQ(rock.fragments, 0);
        // A new asteroid does not bounce, steps down 4 in size, releases no fragments and spreads
        // them over a full turn.
        EXPECT_EQ(rock.spread, SINGLE_TURN);
    }
}

// At angle 0 or π the vertical speed would be zero, yet vy comes out as 1, so the rock still sinks
// one pixel per frame. Meanwhile x moves by cos(angle) × 4 × 5/6, about 3.33 per frame.
TEST_F(BigEnemiesTest, AHorizontalAsteroidStillFallsOnePixelAFrame)
{
    for (double angle : {0.0, M_PI})
    {
        SCOPED_TRACE(testing::Message() << "angle " << angle);
        Asteroid* rock = add(new Asteroid(320.0, 100.0, 0, 4, angle, 4.0, 0.0));
        EXPECT_EQ(rock->vy, 1.0);
        for (int i = 1; i <= 5; ++i)
        {
            rock->draw();
            EXPECT_DOUBLE_EQ(rock->Sprite::y, 100.0 + i) << "frame " << i;
            EXPECT_NEAR(rock->Sprite::x, 320.0 + i * std::cos(angle) * 4.0 * 5.0 / 6.0, 1e-9)
                << "frame " << i;
        }
        EXPECT_EQ(rock->PathMover::y, 100.0) << "no path is followed";
    }
}

// Each case starts 10 px inside an edge, heading out. The plain rock dies within 20 frames without
// scoring. The bouncing copy instead stays within 10 px of the 640 by 480 field for 1000 frames.
TEST_F(BigEnemiesTest, AnAsteroidLeavesPastTheMarginsMovingAwayButABouncingOneReflects)
{
    const struct
    {
        const char* what;
        double x, y, angle;
    } cases[] = {
        {"down", 320.0, 470.0, M_PI / 2},
        {"up", 320.0, 10.0, -M_PI / 2},
        {"left", 10.0, 240.0, M_PI - 0.3},
        {"right", 630.0, 240.0, 0.3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Asteroid* leaving = add(new Asteroid(c.x, c.y, 0, 4, c.angle, 6.0, 0.0));
        int frames = 0;
        while (!leaving->bDead && frames < 200)
        {
            leaving->draw();
            ++frames;
        }
        EXPECT_TRUE(leaving->bDead);
        EXPECT_LT(frames, 20);
        EXPECT_EQ(score(), 0) << "no score for leaving";

        Asteroid* bouncing = add(new Asteroid(c.x, c.y, 0, 4, c.angle, 6.0, 0.0));
        bouncing->bBounce = true;
        for (int i = 0; i < 1000; ++i)
        {
            bouncing->draw();
            ASSERT_FALSE(bouncing->bDead) << "frame " << i;
            ASSERT_GT(bouncing->Sprite::x, -10.0);
            ASSERT_LT(bouncing->Sprite::x, 650.0);
            ASSERT_GT(bouncing->Sprite::y, -10.0);
            ASSERT_LT(bouncing->Sprite::y, 490.0);
        }
    }

    // Still outside the margin but coming in: it stays.
    Asteroid* arriving = add(new Asteroid(320.0, -300.0, 0, 4, M_PI / 2, 6.0, 0.0));
    arriving->draw();
    EXPECT_FALSE(arriving->bDead);
}

// An on-screen rock at detail 1 leaves one smoke puff per frame. At detail 0 it leaves none, and
// at y -300 it leaves none either.
TEST_F(BigEnemiesTest, AnAsteroidTrailsSmokeOnScreenAtHighDetailOnly)
{
    const struct
    {
        int32_t detail;
        double y;
        size_t puffs;
    } cases[] = {{1, 100.0, 1}, {0, 100.0, 0}, {1, -300.0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "detail " << c.detail << ", y " << c.y);
        config->detail = c.detail;
        game->backEffectLayer->releaseAllChildren();
        Asteroid* rock = add(new Asteroid(320.0, c.y, 0, 8, M_PI / 2, 6.0, 0.0));
        rock->draw();
        EXPECT_EQ(liveChildrenOf<IxoBase>(game->backEffectLayer).size(), c.puffs);
    }
}

// A killed rock releases its fragments count of rocks, each sizeStep smaller, only while the new
// size stays above zero. With size 13, step 4 and 3 fragments, that gives 1, 3, 9 and 27 rocks of
// sizes 13, 9, 5 and 1; size 1 minus 4 releases nothing. Likewise size 4 minus 4 gives 0, so it
// releases nothing.
TEST_F(BigEnemiesTest, AnAsteroidBurstsIntoSmallerOnesUntilItsSizeIsUsedUp)
{
    const struct
    {
        const char* what;
        int32_t size;
        int32_t step;
        int32_t fragments;
        std::map<int32_t, int> rocksBySize; // every rock destroyed, the first included
    } cases[] = {
        {"13 -> 9 -> 5 -> 1", 13, 4, 3, {{13, 1}, {9, 3}, {5, 9}, {1, 27}}},
        {"size 4 step 4 releases none", 4, 4, 3, {{4, 1}}},
        {"size 8 releases rocks of size 4 that do not split", 8, 4, 3, {{8, 1}, {4, 3}}},
        {"no fragments", 13, 4, 0, {{13, 1}}},
        {"step 2, two fragments", 5, 2, 2, {{5, 1}, {3, 2}, {1, 4}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        clearLayers();
        Asteroid* first = add(new Asteroid(320.0, 240.0, 0, c.size, M_PI / 4, 6.0, 0.0));
        first->fragments = c.fragments;
        first->sizeStep = c.step;
        std::map<int32_t, int> destroyed;
        // Destroys every live rock, as a player would, until none is left.
        for (int round = 0; round < 10; ++round)
        {
            const std::vector<Asteroid*> rocks = liveChildrenOf<Asteroid>(game->enemyLayer);
            if (rocks.empty())
                break;
            for (Asteroid* rock : rocks)
            {
                ++destroyed[rock->size];
                // Damage equal to the rock's hit points kills it.
                rock->damage(rock->hitPoints, 0);
                ASSERT_TRUE(rock->bDead);
            }
        }
        EXPECT_EQ(destroyed, c.rocksBySize);
    }
}

// A size 12 lava rock with step 4 bursts into three size 8 lava rocks at its own position. They
// copy its bounce, fragments, step and spread. Player 1 scores only the parent's kill, since the
// fragments are not killed here.
TEST_F(BigEnemiesTest, FragmentsInheritTheRulesAndFlyOnWithinTheSpread)
{
    const struct
    {
        const char* what;
        bool bounce;
        double spread;
        double angle;
    } cases[] = {
        {"bouncing, full turn", true, SINGLE_TURN, M_PI / 4},
        {"narrow spread, down and left", false, 0.5, 3 * M_PI / 4},
        {"narrow spread, up and right", false, 0.5, -M_PI / 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        clearLayers();
        game->system = 2;
        Asteroid* parent = add(new Asteroid(300.0, 200.0, 1, 12, c.angle, 6.0, 0.0));
        parent->bBounce = c.bounce;
        parent->fragments = 3;
        parent->sizeStep = 4;
        parent->spread = c.spread;
        const double travel = std::atan2(parent->vy, parent->vx);
        const double speed = parent->flightSpeed;
        const int32_t before = score(1);
        parent->damage(parent->hitPoints, 1);
        EXPECT_EQ(score(1) - before, static_cast<int32_t>(100.0 * speed)) << "the parent's kill";
        const std::vector<Asteroid*> fragments = liveChildrenOf<Asteroid>(game->enemyLayer);
        ASSERT_EQ(fragments.size(), 3u);
        for (Asteroid* fragment : fragments)
        {
            EXPECT_EQ(fragment->kind, 1);
            EXPECT_EQ(fragment->size, 8);
            EXPECT_EQ(fragment->bBounce, c.bounce);
            EXPECT_EQ(fragment->fragments, 3);
            EXPECT_EQ(fragment->sizeStep, 4);
            EXPECT_EQ(fragment->spread, c.spread);
            EXPECT_EQ(fragment->Sprite::x, 300.0);
            EXPECT_EQ(fragment->Sprite::y, 200.0);
            // At least 7/8 of the parent's speed, up to a quarter more, slowed by 5/6 again.
            EXPECT_GE(fragment->flightSpeed, speed * 7 / 8 * 5 / 6 - 1e-9);
            EXPECT_LT(fragment->flightSpeed, speed * 9 / 8 * 5 / 6);
            // Within half the spread of the parent's travel.
            const double off = std::remainder(std::atan2(fragment->vy, fragment->vx) - travel, 2 * M_PI);
            EXPECT_LE(std::fabs(off), c.spread / 2 + 1e-9);
        }
    }
}

// The egg falls 4 px per frame from 500, so it is at 516 after four frames and exactly at 520
// after five, still alive. The sixth frame takes it to 524, and it dies without scoring or
// hatching.
TEST_F(BigEnemiesTest, ABigEggFallsAndLeavesBelow520Unscored)
{
    BigEgg* egg = add(new BigEgg(320.0, 500.0, 4));
    egg->draw();
    EXPECT_EQ(egg->Sprite::y, 504.0);
    egg->draw();
    egg->draw();
    egg->draw();
    EXPECT_EQ(egg->Sprite::y, 516.0);
    EXPECT_FALSE(egg->bDead);
    egg->draw();
    EXPECT_EQ(egg->Sprite::y, 520.0);
    EXPECT_FALSE(egg->bDead) << "only above 520";
    egg->draw();
    EXPECT_TRUE(egg->bDead);
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(liveChildrenOf<Chicken>(game->enemyLayer).size(), 0u) << "nothing hatched";
}

// Killing an egg scores 1000 + 100 × system and drops nothing. On screen it also hatches one
// chicken at its place with a puff of smoke. The chicken's variant is below min(system + 1, 8) and
// its hit points are 100 + 100 × system. Its eggOdds is half the egg's 125, truncated to 62. At y
// -200 the egg still scores but hatches nothing and leaves no puff.
TEST_F(BigEnemiesTest, ABigEggHatchesAChickenOnlyWhenShotOnScreen)
{
    const struct
    {
        int32_t system;
        double y;
        bool hatches;
    } cases[] = {{0, 200.0, true}, {2, 300.0, true}, {9, 100.0, true}, {2, -200.0, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "system " << c.system << ", y " << c.y);
        clearLayers();
        game->explosionLayer->releaseAllChildren();
        game->system = c.system;
        BigEgg* egg = add(new BigEgg(250.0, c.y, 3));
        egg->eggOdds = 125;
        const int32_t before = score();
        egg->damage(egg->hitPoints, 0);
        ASSERT_TRUE(egg->bDead);
        EXPECT_EQ(score() - before, 100 * c.system + 1000);
        EXPECT_TRUE(liveChildrenOf<Pickup>(game->pickupLayer).empty()) << "no drops";
        const std::vector<Chicken*> hatched = liveChildrenOf<Chicken>(game->enemyLayer);
        if (!c.hatches)
        {
            EXPECT_TRUE(hatched.empty());
            EXPECT_TRUE(liveChildrenOf<IxoBase>(game->explosionLayer).empty()) << "no puff off screen";
            continue;
        }
        ASSERT_EQ(hatched.size(), 1u);
        EXPECT_FALSE(liveChildrenOf<IxoBase>(game->explosionLayer).empty()) << "a puff of smoke";
        Chicken* chicken = hatched[0];
        EXPECT_GE(chicken->variant, 0);
        EXPECT_LT(chicken->variant, std::min(c.system + 1, 8));
        EXPECT_EQ(chicken->eggOdds, 62) << "half the big egg's";
        EXPECT_EQ(chicken->Sprite::x, 250.0);
        EXPECT_EQ(chicken->Sprite::y, c.y);
        EXPECT_EQ(chicken->hitPoints, 100 * c.system + 100);
    }
}

// A saucer's speed comes from the table, and its firing period is 15 - system. With frameNumber
// starting at 1, a shot is expected on each frame whose number divides by the period. x advances
// by the speed every frame from 0, and each shot falls straight down at (system + 5) / 1.2.
TEST_F(BigEnemiesTest, ASaucerFliesFasterAndFiresMoreOftenInLaterSystems)
{
    const int32_t speeds[11] = {4, 5, 5, 6, 7, 8, 9, 10, 10, 11, 12};
    for (int32_t s = 0; s <= 10; ++s)
    {
        SCOPED_TRACE(testing::Message() << "system " << s);
        clearLayers();
        game->system = s;
        EXPECT_EQ(FlyingSaucer::speedIn(s), speeds[s]);
        EXPECT_EQ(FlyingSaucer::firingPeriodIn(s), 15 - s);
        FlyingSaucer* saucer = add(new FlyingSaucer(0.0, 80.0));
        engine->frameNumber = 1;
        const int frames = 60;
        int expectedShots = 0;
        for (int i = 0; i < frames; ++i)
        {
            if (engine->frameNumber % (15 - s) == 0)
                ++expectedShots;
            saucer->draw();
            ++engine->frameNumber;
            ASSERT_EQ(saucer->Sprite::x, speeds[s] * (i + 1.0)) << "frame " << i;
        }
        EXPECT_EQ(saucer->Sprite::y, 80.0);
        const std::vector<BossBullet*> shots = liveChildrenOf<BossBullet>(game->enemyProjectileLayer);
        EXPECT_EQ(static_cast<int>(shots.size()), expectedShots);
        ASSERT_FALSE(shots.empty());
        // Straight down at s + 5, slowed like every boss bullet.
        EXPECT_NEAR(shots[0]->velocityX, 0.0, 1e-9);
        EXPECT_NEAR(shots[0]->velocityY, (s + 5) / 1.2, 1e-9);
        EXPECT_GE(saucer->animation.value, 0);
        EXPECT_LT(saucer->animation.value, global->bmpFlyingsaucer->frameCount);
    }
}

// At 4 px per frame, 182 frames take the saucer from -50 to 678. The 183rd frame reaches 682, and
// the saucer dies there without scoring or dropping anything.
TEST_F(BigEnemiesTest, ASaucerFromXMinus50IsGoneUnscoredOnIts183rdFrame)
{
    FlyingSaucer* saucer = add(new FlyingSaucer(-50.0, 100.0));
    for (int i = 1; i < 183; ++i)
    {
        saucer->draw();
        ASSERT_FALSE(saucer->bDead) << "frame " << i;
    }
    EXPECT_EQ(saucer->Sprite::x, 678.0);
    saucer->draw();
    EXPECT_TRUE(saucer->bDead);
    EXPECT_EQ(score(), 0);
    EXPECT_TRUE(liveChildrenOf<Pickup>(game->pickupLayer).empty());
}

// Across 40 seeds, each on-screen kill scores 1000, explodes, and leaves exactly one pickup. That
// pickup is always an atom or a gift box, and each kind appears more than 5 times.
TEST_F(BigEnemiesTest, ASaucerShotOnScreenAlwaysLeavesAnAtomOrAGiftBox)
{
    int atoms = 0;
    int gifts = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        clearLayers();
        game->explosionLayer->releaseAllChildren();
        seedSharedRandom(seed);
        FlyingSaucer* saucer = add(new FlyingSaucer(300.0, 100.0));
        const int32_t before = score();
        saucer->damage(100, 0);
        ASSERT_TRUE(saucer->bDead);
        EXPECT_EQ(score() - before, 1000);
        EXPECT_FALSE(liveChildrenOf<IxoBase>(game->explosionLayer).empty()) << "it explodes";
        const std::vector<Pickup*> drops = liveChildrenOf<Pickup>(game->pickupLayer);
        ASSERT_EQ(drops.size(), 1u);
        if (dynamic_cast<Atom*>(drops[0]))
            ++atoms;
        else if (dynamic_cast<GiftBox*>(drops[0]))
            ++gifts;
    }
    EXPECT_EQ(atoms + gifts, 40);
    EXPECT_GT(atoms, 5);
    EXPECT_GT(gifts, 5);

    // Off screen it still scores but leaves nothing.
    clearLayers();
    FlyingSaucer* early = add(new FlyingSaucer(-100.0, 100.0));
    early->damage(100, 1);
    EXPECT_EQ(score(1), 1000);
    EXPECT_TRUE(liveChildrenOf<Pickup>(game->pickupLayer).empty());
}

// The engine loop starts when the saucer is built. It keeps playing after bDead is set, and stops
// only once the enemy layer's draw releases the saucer.
TEST_F(SaucerSoundTest, TheEngineLoopPlaysUntilTheSaucerIsGone)
{
    // Destroyed by a shot: the layer releases it and the loop ends with it.
    FlyingSaucer* shot = add(new FlyingSaucer(300.0, 100.0));
    ASSERT_TRUE(shot->engineSound.bStarted);
    EXPECT_TRUE(playing(shot));
    const int channel = shot->engineSound.channelId;
    shot->damage(100, 0);
    game->enemyLayer->draw();
    EXPECT_EQ(game->enemyLayer->firstChild, nullptr) << "released";
    EXPECT_FALSE(engine->audio->mixer->isChannelPlaying(channel));

    // Flown off the right edge: the same.
    FlyingSaucer* crossing = add(new FlyingSaucer(678.0, 100.0));
    ASSERT_TRUE(playing(crossing));
    const int crossingChannel = crossing->engineSound.channelId;
    // One frame moves the saucer from 678 past 680.
    crossing->draw();
    ASSERT_TRUE(crossing->bDead) << "past x 680";
    EXPECT_TRUE(playing(crossing)) << "until the layer lets it go";
    game->enemyLayer->draw();
    EXPECT_EQ(game->enemyLayer->firstChild, nullptr);
    EXPECT_FALSE(engine->audio->mixer->isChannelPlaying(crossingChannel));
}

} // namespace
