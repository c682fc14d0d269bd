// The three bosses on the program's own data: their settings by star system, the boss chicken's
// roaming, eggs, pay per hit and drumstick shower, the sergeant's move-tremble-fire cycle and
// drops, and the mother egg's damage order, cracks, summons, escapes, firing and end bonus. A
// paused dummy audio device lets the tests count the sounds that reach the mixer.
#include "../gamearms/ArmsFixture.h"

#include <algorithm>

#include "Atom.h"
#include "BossBullet.h"
#include "Chicken.h"
#include "ChickenBoss.h"
#include "ChickenLeg.h"
#include "ChickenSarge.h"
#include "Explosion.h"
#include "FallingEgg.h"
#include "Feather.h"
#include "GameSound.h"
#include "GiftBox.h"
#include "IxoAudio.h"
#include "Mixer.h"
#include "MixerOGGstatic.h"
#include "MotherEgg.h"
#include "PathSegment.h"
#include "SharedRandom.h"
#include "SkyBackground.h"
#include "Smoke.h"
#include "Sound.h"

namespace
{

using namespace armstest;

// The mother egg's kill score. Later tests add it to the expected score, and triple it on the
// harder difficulty.
const int32_t MOTHER_EGG_KILL = 250000;

// Arms fixture with a paused dummy audio device, so that sounds reach the mixer and can be counted
// there.
class BossesTest : public WithDummyAudio<ArmsTest>
{
protected:
    void SetUp() override
    {
        // The base SetUp can fail or skip, for example when no audio device opens. Nothing below
        // should run then.
        WithDummyAudio<ArmsTest>::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        game->waveStartTime = -100.0; // no Early bird in the kills' scores
        game->bFirstKillOpen = false;
        engine->frameNumber = 1; // a frame on which the mother egg fires nothing
        // A fixed seed makes every draw in a test repeat from run to run.
        seedSharedRandom(4242);
    }

    // Appends the enemy to the game's enemy layer and returns it typed, so tests can create and
    // place a boss in one line.
    template <class T> T* add(T* enemy)
    {
        game->enemyLayer->appendChild(enemy);
        return enemy;
    }

    std::vector<Chicken*> chickens() { return liveChildrenOf<Chicken>(game->enemyLayer); }
    std::vector<BossBullet*> bossBullets() { return liveChildrenOf<BossBullet>(game->enemyProjectileLayer); }

    // Walks the mover's queue from firstChild along next. Every link is taken to be a PathSegment.
    static std::vector<PathSegment*> queueOf(PathMover* mover)
    {
        std::vector<PathSegment*> list;
        for (BasicLink* link = mover->queue.firstChild; link; link = link->next)
            list.push_back(static_cast<PathSegment*>(link));
        return list;
    }

    // Player index in play, its ship at (x, y).
    void playing(int index, double x = 320.0, double y = 420.0)
    {
        game->players[index]->setState(PlayerData::STATE_PLAYING, 0.0, true);
        ship(index)->x = x;
        ship(index)->y = y;
    }

    int32_t score(int index = 0) { return game->players[index]->score.peek(); }

    // Channels the sound has started in the paused mixer (the repeat interval and the limit of
    // channels at once lifted, so every play counts).
    int plays(GameSound* sound)
    {
        sound->sound->repeatInterval = 0.0;
        sound->sound->maxPlaybacks = 100000;
        // The sample is loaded if needed so the mixer has a sample pointer to match channels
        // against.
        if (!sound->sound->pSample)
            sound->sound->load();
        return engine->audio->mixer->countSourceChannels(sound->sound->pSample);
    }

    // An egg that has come to rest in the middle, fighting.
    MotherEgg* fightingEgg(int32_t system)
    {
        game->system = system;
        MotherEgg* egg = add(new MotherEgg());
        egg->setPosition(320.0, 200.0);
        egg->setState(MotherEgg::STATE_FIGHT, 0.0, true);
        return egg;
    }

    // A hit that would destroy the egg at its present hit points.
    void lethalHit(MotherEgg* egg) { egg->damage(egg->hitPoints, 0); }
};

// The rows fit boss hit points of 7500 + 1000 per system and a boss kill score of 50000 + 5000 per
// system. Sergeant hit points are 5000 + 1000 per system, and its kill score is 25000 + 2000 per
// system.
TEST_F(BossesTest, EachBossTakesItsSettingsFromTheStarSystem)
{
    const struct
    {
        int32_t system;
        int32_t bossHitPoints;
        int32_t bossKill;
        int32_t bossAtomOdds;
        int32_t sargeHitPoints;
        int32_t sargeKill;
        int32_t sargeAtomOdds;
        double speed;
    } cases[] = {
        {0, 7500, 50000, 6, 5000, 25000, 9, 5.0},   {1, 8500, 55000, 6, 6000, 27000, 9, 5.0},
        {4, 11500, 70000, 4, 9000, 33000, 7, 7.0},  {8, 15500, 90000, 2, 13000, 41000, 5, 9.0},
        {9, 16500, 95000, 2, 14000, 43000, 5, 9.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "system " << c.system);
        game->system = c.system;
        ChickenBoss boss(213.0);
        EXPECT_EQ(boss.hitPoints, c.bossHitPoints);
        EXPECT_EQ(boss.killScore, c.bossKill);
        EXPECT_EQ(boss.speed, c.speed);
        EXPECT_TRUE(boss.bArcLength);
        EXPECT_EQ(boss.eggOdds, 500);
        // One entry per drop kind, in the kinds' index order.
        const int32_t bossChances[] = {c.bossAtomOdds, 1, 0, 0, 0};
        for (int kind = 0; kind < Enemy::DROP_KINDS; ++kind)
        {
            EXPECT_EQ(boss.dropChance[kind], bossChances[kind]) << "kind " << kind;
            EXPECT_EQ(boss.dropCount[kind], 1) << "kind " << kind;
        }
        EXPECT_EQ(boss.Sprite::x, 213.0);
        EXPECT_EQ(boss.Sprite::y, -100.0);
        EXPECT_EQ(boss.frame, global->bmpChickenBoss->getSurf(boss.animation.value));

        ChickenSarge sarge(128.0, -60.0);
        EXPECT_EQ(sarge.hitPoints, c.sargeHitPoints);
        EXPECT_EQ(sarge.killScore, c.sargeKill);
        EXPECT_EQ(sarge.speed, c.speed);
        EXPECT_EQ(sarge.eggOdds, 500);
        const int32_t sargeChances[] = {c.sargeAtomOdds, 4, 0, 0, 1};
        const int32_t sargeCounts[] = {1, 1, 1, 1, 10};
        for (int kind = 0; kind < Enemy::DROP_KINDS; ++kind)
        {
            EXPECT_EQ(sarge.dropChance[kind], sargeChances[kind]) << "kind " << kind;
            EXPECT_EQ(sarge.dropCount[kind], sargeCounts[kind]) << "kind " << kind;
        }
        EXPECT_EQ(sarge.state, ChickenSarge::STATE_ENTRY);
        EXPECT_EQ(sarge.Sprite::x, 128.0);
        EXPECT_EQ(sarge.Sprite::y, -60.0);
        // A new sergeant queues one segment straight down to y = 100, its entry path.
        const std::vector<PathSegment*> entry = queueOf(&sarge);
        ASSERT_EQ(entry.size(), 1u);
        EXPECT_EQ(entry[0]->endX, 128.0) << "straight down";
        EXPECT_EQ(entry[0]->endY, 100.0);
        EXPECT_TRUE(entry[0]->bHandle0Automatic);
        EXPECT_EQ(entry[0]->handle3X, 0.0);
        EXPECT_EQ(entry[0]->handle3Y, 0.0);

        // Counted before the egg is built, because the egg's constructor plays the suspense sound.
        const int suspense = plays(global->wavSuspense);
        MotherEgg egg;
        EXPECT_EQ(plays(global->wavSuspense), suspense + 1) << "it announces itself";
        EXPECT_EQ(egg.hitPoints, 10000);
        EXPECT_EQ(egg.killScore, MOTHER_EGG_KILL);
        EXPECT_EQ(egg.speed, 2.0);
        EXPECT_EQ(egg.crack, 0);
        EXPECT_EQ(egg.frame, global->bmpMotherEgg->getSurf(0));
        for (int kind = 0; kind < Enemy::DROP_KINDS; ++kind)
            EXPECT_EQ(egg.dropChance[kind], 0) << "kind " << kind;
        EXPECT_EQ(egg.state, MotherEgg::STATE_DESCEND);
        EXPECT_EQ(egg.Sprite::x, 320.0);
        EXPECT_EQ(egg.Sprite::y, -100.0);
        const std::vector<PathSegment*> descent = queueOf(&egg);
        ASSERT_EQ(descent.size(), 1u);
        EXPECT_EQ(descent[0]->endX, 320.0);
        EXPECT_EQ(descent[0]->endY, 200.0);
    }
}

TEST_F(BossesTest, TheBossChickenRoamsTheUpperHalfAndDropsEggsOnAndOffScreen)
{
    game->system = 7;
    // Its animation takes two draws, then y and x of its first destination.
    const uint32_t saved = sharedRandomState;
    sharedRandom();
    sharedRandom();
    const int32_t toY = sharedRandom();
    const int32_t toX = sharedRandom();
    sharedRandomState = saved;
    ChickenBoss* boss = add(new ChickenBoss(426.0));
    std::vector<PathSegment*> path = queueOf(boss);
    ASSERT_EQ(path.size(), 1u);
    // 40 + remainder of 560 gives 40..599, and 40 + remainder of 240 gives 40..279, the upper
    // half.
    EXPECT_EQ(path[0]->endX, 40 + toX % 560);
    EXPECT_EQ(path[0]->endY, 40 + toY % 240);
    EXPECT_TRUE(path[0]->bHandle0Automatic);
    EXPECT_TRUE(path[0]->bHandle3Automatic);
    EXPECT_EQ(path[0]->mode, 0);

    // It never runs out of destinations, each one in the upper half, and lays an egg on about
    // one draw in twelve, also while still above the screen.
    int destinations = 0;
    bool eggWhileAbove = false;
    size_t eggs = 0;
    // At one egg in about twelve draws, 3000 frames give about 250 eggs. The bounds below accept
    // 125 to 499.
    for (int frame = 0; frame < 3000; ++frame)
    {
        // Sampled before draw, so an egg laid during this frame is credited to where the boss was.
        const bool above = boss->Sprite::y < -40.0;
        boss->draw();
        if (boss->bPathFinished)
        {
            ++destinations;
            path = queueOf(boss);
            ASSERT_EQ(path.size(), 1u) << "frame " << frame;
            EXPECT_GE(path[0]->endX, 40.0);
            EXPECT_LT(path[0]->endX, 600.0);
            EXPECT_GE(path[0]->endY, 40.0);
            EXPECT_LT(path[0]->endY, 280.0);
            // Cleared here so the next finished destination can be seen on a later frame.
            boss->bPathFinished = false;
        }
        const size_t now = childrenOf<FallingEgg>(game->enemyProjectileLayer).size();
        eggWhileAbove = eggWhileAbove || (above && now > eggs);
        eggs = now;
    }
    EXPECT_GT(destinations, 10);
    EXPECT_TRUE(eggWhileAbove);
    EXPECT_GT(eggs, 3000u / 12 / 2);
    EXPECT_LT(eggs, 3000u / 12 * 2);
    for (FallingEgg* egg : childrenOf<FallingEgg>(game->enemyProjectileLayer))
    {
        EXPECT_NEAR(egg->velocityX, 0.0, 1e-9) << "straight down";
        EXPECT_GT(egg->velocityY, 0.0);
    }
}

// Each case adds a fresh boss. Feathers appear only at high detail, while the score, knock-back
// and sound do not depend on the detail setting.
TEST_F(BossesTest, TheBossChickenPaysFiftyPerHitTheKillingHitToo)
{
    const struct
    {
        const char* what;
        int32_t detail;
        size_t feathers;
    } cases[] = {{"high detail", 1, 1}, {"low detail", 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        game->explosionLayer->releaseAllChildren();
        config->detail = c.detail;
        game->system = 1;
        ChickenBoss* boss = add(new ChickenBoss(320.0));
        boss->Sprite::x = 300.0;
        boss->Sprite::y = 150.0;
        const int32_t before = score();
        const int plucks = plays(global->wavChickenPluck16k);
        boss->damage(100, 0);
        EXPECT_EQ(score(), before + 50);
        // The system 1 boss starts with 8500 hit points.
        EXPECT_EQ(boss->hitPoints, 8500 - 100);
        EXPECT_EQ(boss->Sprite::y, 140.0) << "knocked up 10 pixels";
        EXPECT_EQ(plays(global->wavChickenPluck16k), plucks + 1);
        EXPECT_EQ(liveChildrenOf<Feather>(game->explosionLayer).size(), c.feathers);
        // Marked dead before the next case adds its own boss.
        boss->bDead = true;
    }
}

TEST_F(BossesTest, TheBossChickenBurstsIntoTwentyDrumsticksAndShakesTheSky)
{
    game->system = 1;
    game->bDropBlocked[Enemy::DROP_ATOM] = true; // the gift box is then sure
    ChickenBoss* boss = add(new ChickenBoss(320.0));
    boss->Sprite::x = 300.0;
    boss->Sprite::y = 200.0;
    const int32_t before = score();
    const int explosions = plays(global->wavExplosion);
    boss->damage(boss->hitPoints, 0);
    EXPECT_TRUE(boss->bDead);
    EXPECT_EQ(score(), before + 55000 + 50) << "the kill score, then the hit's 50";
    // The sky shake is 22 for this boss; the egg's end blast below gives 32.
    EXPECT_EQ(game->sky->shakeY, 22);
    EXPECT_EQ(plays(global->wavExplosion), explosions + 1);

    const std::vector<ChickenLeg*> legs = liveChildrenOf<ChickenLeg>(game->pickupLayer);
    EXPECT_EQ(legs.size(), 20u);
    for (ChickenLeg* leg : legs)
    {
        // The boss was knocked from y = 200 up to 190 before it burst. The drumsticks fall within
        // 50 of (300, 190): x 250..349, y 140..239.
        EXPECT_GE(leg->x, 250.0);
        EXPECT_LT(leg->x, 350.0);
        EXPECT_GE(leg->y, 140.0); // knocked up 10 before the burst
        EXPECT_LT(leg->y, 240.0);
    }
    EXPECT_EQ(liveChildrenOf<GiftBox>(game->pickupLayer).size(), 1u) << "the drop roll after the shower";
    EXPECT_EQ(liveChildrenOf<Smoke>(game->explosionLayer).size(), 6u);
    EXPECT_EQ(liveChildrenOf<Explosion>(game->explosionLayer).size(), 1u);

    // A further hit on the dead boss changes nothing but the pay per hit.
    boss->damage(100, 0);
    EXPECT_EQ(liveChildrenOf<ChickenLeg>(game->pickupLayer).size(), 20u);
}

// Records every state the sarge enters after its construction.
struct RecordingSarge : ChickenSarge
{
    RecordingSarge(double x, double y) : ChickenSarge(x, y) {}
    // The state is recorded before the base handler runs, so the list follows the order in which
    // states are entered.
    void onStateChange() override
    {
        states.push_back(state);
        ChickenSarge::onStateChange();
    }
    std::vector<int32_t> states;
};

TEST_F(BossesTest, TheSargeMovesTremblesAndFiresThreeBulletsEveryCycle)
{
    game->system = 4;
    RecordingSarge* sarge = add(new RecordingSarge(320.0, -60.0));
    const double dt = 1.0 / 30.0;
    std::vector<size_t> bulletsAtMove;
    size_t entered = 0;
    // The loop stops once three move states have been entered, or after 2000 frames.
    for (int frame = 0; frame < 2000 && bulletsAtMove.size() < 3; ++frame)
    {
        sarge->draw();
        // Advances the state timer by one frame of 1/30 s after drawing.
        sarge->tickState(0.0, dt);
        for (; entered < sarge->states.size(); ++entered)
            if (sarge->states[entered] == ChickenSarge::STATE_MOVE)
                bulletsAtMove.push_back(bossBullets().size());
    }
    EXPECT_EQ(sarge->states, (std::vector<int32_t>{2, 3, 4, 2, 3, 4, 2}));
    // Bullet counts of 0, 3 and 6 at the starts of the move states mean each full cycle fired
    // exactly three.
    EXPECT_EQ(bulletsAtMove, (std::vector<size_t>{0, 3, 6}));

    // One fan: down, down-left, down-right, at s/2 + 5 before the shared slowdown.
    const std::vector<BossBullet*> fan = bossBullets();
    ASSERT_GE(fan.size(), 3u);
    // Each diagonal bullet gets components of v·√0.5, so all three bullets in the fan fly at the
    // same speed v.
    const double v = 7.0 / 1.2;
    const double expected[3][2] = {
        {0.0, v}, {-v * std::sqrt(0.5), v * std::sqrt(0.5)}, {v * std::sqrt(0.5), v * std::sqrt(0.5)}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(fan[i]->velocityX, expected[i][0], 1e-9) << "bullet " << i;
        EXPECT_NEAR(fan[i]->velocityY, expected[i][1], 1e-9) << "bullet " << i;
    }
}

TEST_F(BossesTest, TheSargeTremblesHarderAsItsShotNears)
{
    game->system = 0;
    ChickenSarge* sarge = add(new ChickenSarge(300.0, 150.0));
    sarge->setPosition(300.0, 150.0);
    // Entering the tremble state queues the fire state two seconds later.
    sarge->setState(ChickenSarge::STATE_TREMBLE, 0.0, true);
    EXPECT_EQ(sarge->stateGoto, ChickenSarge::STATE_FIRE);
    EXPECT_DOUBLE_EQ(sarge->stateLeft, 2.0);

    // Half a second before the shot: pushed by 1.5 x r / 65536 x 10 to the lower right, then
    // eased half-way back to the path.
    sarge->stateLeft = 0.5;
    // The next two draws are peeked; they set the x and the y push.
    const uint32_t saved = sharedRandomState;
    const int32_t rx = sharedRandom();
    const int32_t ry = sharedRandom();
    sharedRandomState = saved;
    sarge->draw();
    // A draw of 0 leaves x at exactly 300; the push grows with the draw.
    EXPECT_DOUBLE_EQ(sarge->Sprite::x, (300.0 + 1.5 * rx / 65536.0 * 10.0 + 300.0) * 0.5);
    EXPECT_DOUBLE_EQ(sarge->Sprite::y, (150.0 + 1.5 * ry / 65536.0 * 10.0 + 150.0) * 0.5);
    // Sprite::x shows the trembling position, while PathMover::x keeps the path's own position.
    EXPECT_EQ(sarge->PathMover::x, 300.0) << "the path itself stays";
}

TEST_F(BossesTest, ASargeDestroyedOnScreenLeavesAnAtomAGiftBoxOrTenDrumsticks)
{
    game->system = 2;
    int atoms = 0, gifts = 0, legs = 0;
    // Over 40 seeds, each kill must give exactly one of the three outcomes, and each outcome must
    // appear at least once.
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        game->pickupLayer->releaseAllChildren();
        // All kinds are unblocked each round, so none of the three outcomes is ruled out.
        for (bool& blocked : game->bDropBlocked)
            blocked = false;
        seedSharedRandom(seed);
        ChickenSarge* sarge = add(new ChickenSarge(320.0, 200.0));
        sarge->setPosition(320.0, 200.0);
        sarge->damage(sarge->hitPoints, 0);
        ASSERT_TRUE(sarge->bDead);
        const size_t a = liveChildrenOf<Atom>(game->pickupLayer).size();
        const size_t g = liveChildrenOf<GiftBox>(game->pickupLayer).size();
        const size_t l = liveChildrenOf<ChickenLeg>(game->pickupLayer).size();
        EXPECT_TRUE((a == 1 && g == 0 && l == 0) || (a == 0 && g == 1 && l == 0) ||
                    (a == 0 && g == 0 && l == 10))
            << a << " atoms, " << g << " gift boxes, " << l << " drumsticks";
        atoms += a > 0;
        gifts += g > 0;
        legs += l > 0;
    }
    EXPECT_GT(atoms, 0);
    EXPECT_GT(gifts, 0);
    EXPECT_GT(legs, 0);

    // With the atom and the gift box blocked for the wave, always the drumsticks.
    game->pickupLayer->releaseAllChildren();
    game->bDropBlocked[Enemy::DROP_ATOM] = true;
    game->bDropBlocked[Enemy::DROP_GIFTBOX] = true;
    ChickenSarge* sarge = add(new ChickenSarge(320.0, 200.0));
    sarge->setPosition(320.0, 200.0);
    const int32_t before = score();
    sarge->damage(sarge->hitPoints, 0);
    EXPECT_EQ(liveChildrenOf<ChickenLeg>(game->pickupLayer).size(), 10u);
    // The system 2 sergeant's kill score is 25000 + 2000 × 2 = 29000.
    EXPECT_EQ(score(), before + 29000) << "the kill score alone: the sarge pays nothing per hit";
}

TEST_F(BossesTest, TheMotherEggsDamageOrder)
{
    MotherEgg* egg = fightingEgg(10);
    egg->Sprite::y = 200.0;

    // An ordinary hit: up by 2 x crack, 100 points, the damage.
    egg->crack = 3;
    int32_t before = score();
    egg->damage(300, 0);
    // 200 − 2 × 3 = 194.
    EXPECT_EQ(egg->Sprite::y, 194.0);
    EXPECT_EQ(egg->hitPoints, 9700);
    EXPECT_EQ(score(), before + 100);
    EXPECT_EQ(egg->crack, 3);

    // Invulnerable (escaping): the 100 points only.
    egg->bInvulnerable = true;
    before = score();
    egg->damage(300, 0);
    EXPECT_EQ(egg->Sprite::y, 194.0);
    EXPECT_EQ(egg->hitPoints, 9700);
    EXPECT_EQ(score(), before + 100);
    egg->bInvulnerable = false;

    // A hit that leaves exactly 1 hit point is an ordinary one.
    egg->crack = 0;
    egg->hitPoints = 301;
    // 301 − 300 leaves 1, which is not lethal, so there is no crack.
    egg->damage(300, 0);
    EXPECT_EQ(egg->hitPoints, 1);
    EXPECT_EQ(egg->crack, 0);

    // A lethal hit cracks it instead: hit points raised first, then the damage taken.
    before = score();
    const int cracks = plays(global->wavCrack);
    egg->damage(50, 0);
    EXPECT_EQ(egg->crack, 1);
    // At crack 0 the raise is 10000, so 1 + 10000 − 50 = 9951.
    EXPECT_EQ(egg->hitPoints, 1 + 10000 - 50);
    EXPECT_FALSE(egg->bDead);
    EXPECT_EQ(score(), before + 100) << "a crack scores the hit only";
    EXPECT_EQ(egg->frame, global->bmpMotherEgg->getSurf(1));
    EXPECT_EQ(liveChildrenOf<Atom>(game->pickupLayer).size(), 1u);
    EXPECT_EQ(plays(global->wavCrack), cracks + 1);
}

// The raises are 5000 × old crack + 10000, from 10000 to 35000. They add up to 135000. The hit
// points are set to 40 before a 40 hit, so each result equals the raise exactly.
TEST_F(BossesTest, SixCracksRaiseTheHitPointsBy135000AndTheSeventhBlowDestroysTheEgg)
{
    const struct
    {
        int32_t raise;
        size_t chickens; // summoned by this crack
        bool crackSound;
    } cracks[] = {
        {10000, 5, true}, {15000, 0, true},  {20000, 14, true},
        {25000, 0, true}, {30000, 21, true}, {35000, 0, false},
    };
    MotherEgg* egg = fightingEgg(10);
    int32_t raised = 0;
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(testing::Message() << "crack " << i + 1);
        const size_t chickensBefore = chickens().size();
        const int crackSounds = plays(global->wavCrack);
        const int medium = plays(global->wavExplosionMedium);
        egg->hitPoints = 40;
        egg->damage(40, 0);
        EXPECT_EQ(egg->crack, i + 1);
        EXPECT_EQ(egg->hitPoints, cracks[i].raise) << "raised by 5000 x the old crack + 10000";
        raised += cracks[i].raise;
        EXPECT_EQ(chickens().size() - chickensBefore, cracks[i].chickens);
        EXPECT_EQ(plays(global->wavCrack) - crackSounds, cracks[i].crackSound ? 1 : 0);
        // The sixth crack plays a medium explosion instead of the crack sound.
        EXPECT_EQ(plays(global->wavExplosionMedium) - medium, cracks[i].crackSound ? 0 : 1);
        EXPECT_EQ(liveChildrenOf<Atom>(game->pickupLayer).size(), size_t(i + 1)) << "an atom at every crack";
        EXPECT_EQ(egg->state, MotherEgg::STATE_FIGHT) << "no escape in the Sun's system";
        EXPECT_FALSE(egg->bInvulnerable);
    }
    EXPECT_EQ(raised, 135000);
    EXPECT_EQ(liveChildrenOf<Explosion>(game->explosionLayer).size(), 1u) << "the sixth crack's sparks";

    // The sixth crack set it roaming: a segment to a random point, and another whenever one ends.
    std::vector<PathSegment*> path = queueOf(egg);
    ASSERT_EQ(path.size(), 1u);
    EXPECT_GE(path[0]->endX, 50.0);
    EXPECT_LT(path[0]->endX, 590.0);
    EXPECT_GE(path[0]->endY, 50.0);
    EXPECT_LT(path[0]->endY, 450.0);
    int destinations = 0;
    for (int frame = 0; frame < 2000; ++frame)
    {
        const bool wasFinished = egg->bPathFinished;
        egg->draw();
        // Only a change from unfinished to finished counts as reaching a destination.
        destinations += !wasFinished && egg->bPathFinished;
    }
    EXPECT_GT(destinations, 2);

    // The seventh lethal blow destroys it.
    game->players[0]->setState(PlayerData::STATE_NOT_JOINED, 0.0, true); // no end bonus here
    const int32_t before = score();
    egg->hitPoints = 500;
    egg->damage(500, 0);
    EXPECT_TRUE(egg->bDead);
    EXPECT_EQ(egg->crack, 6);
    // The blow's 100 points plus the kill score. The player is out of play, so no end bonus is
    // paid.
    EXPECT_EQ(score(), before + 100 + MOTHER_EGG_KILL);
    EXPECT_EQ(liveChildrenOf<Atom>(game->pickupLayer).size(), 6u) << "no drop roll of its own";
}

TEST_F(BossesTest, CracksOneThreeAndFiveSummonChickensToTheirPlaces)
{
    struct Place
    {
        double startX, startY, targetX, targetY;
    };
    const double pi = M_PI;
    // Chicken k starts at x = 320 + 400 cos(kt) and height startY. Its target lies on the ellipse
    // centred at (320, cy) with radii rx and ry. For example, ring1's k = 0 starts at 720 and
    // flies to (420, 200).
    auto ring = [&](int first, int last, double step, double startY, double rx, double cy, double ry)
    {
        std::vector<Place> places;
        for (int k = first; k <= last; ++k)
        {
            const double t = k * step;
            places.push_back(
                {320 + 400 * std::cos(t), startY, 320 + rx * std::cos(t), cy + ry * std::sin(t)});
        }
        return places;
    };
    const std::vector<Place> ring1 = ring(0, 4, pi / 4, -60, 100, 200, 100);
    const std::vector<Place> ring3 = ring(0, 8, pi / 8, -60, 150, 200, 150);
    const std::vector<Place> arc5 = ring(1, 7, pi / 8, -240, 300, 0, 100);
    // Crack 3 sends the 9-chicken ring, then the 5-chicken ring: 14 in all. Crack 5 sends the
    // 7-chicken arc before those 14: 21 in all.
    std::vector<Place> third = ring3;
    third.insert(third.end(), ring1.begin(), ring1.end());
    std::vector<Place> fifth = arc5;
    fifth.insert(fifth.end(), third.begin(), third.end());
    // Even cracks summon nothing.
    const std::vector<Place>* expected[] = {&ring1, nullptr, &third, nullptr, &fifth, nullptr};

    // Spot checks of the formulas: the first ring's ends and the arc's middle chicken.
    EXPECT_DOUBLE_EQ(ring1[0].startX, 720.0);
    EXPECT_DOUBLE_EQ(ring1[0].targetX, 420.0);
    EXPECT_DOUBLE_EQ(ring1[2].targetY, 300.0);
    EXPECT_NEAR(ring1[4].targetX, 220.0, 1e-9);
    EXPECT_NEAR(arc5[3].targetX, 320.0, 1e-9);
    EXPECT_DOUBLE_EQ(arc5[3].targetY, 100.0);

    const int32_t systems[] = {4, 10};
    for (int32_t system : systems)
    {
        SCOPED_TRACE(testing::Message() << "system " << system);
        game->enemyLayer->releaseAllChildren();
        MotherEgg* egg = fightingEgg(system);
        for (int crack = 1; crack <= 6; ++crack)
        {
            SCOPED_TRACE(testing::Message() << "crack " << crack);
            const size_t before = chickens().size();
            lethalHit(egg);
            ASSERT_EQ(egg->crack, crack);
            const std::vector<Chicken*> all = chickens();
            // The new chickens are the ones after the earlier count, which takes the layer's order
            // to be the order of appending.
            const std::vector<Chicken*> summoned(all.begin() + before, all.end());
            const std::vector<Place>* places = expected[crack - 1];
            ASSERT_EQ(summoned.size(), places ? places->size() : 0u);
            for (size_t i = 0; i < summoned.size(); ++i)
            {
                SCOPED_TRACE(testing::Message() << "chicken " << i);
                Chicken* chicken = summoned[i];
                const Place& p = (*places)[i];
                EXPECT_DOUBLE_EQ(chicken->Sprite::x, p.startX);
                EXPECT_DOUBLE_EQ(chicken->Sprite::y, p.startY);
                EXPECT_LT(chicken->variant, std::min(system + 1, 8));
                // System 4 gives 500 / 3 = 166, system 10 gives 500 / 6 = 83.
                EXPECT_EQ(chicken->eggOdds, 500 / (system / 2 + 1));
                // No wait of its own, its flight to its place, then a long stay there.
                const std::vector<PathSegment*> path = queueOf(chicken);
                ASSERT_EQ(path.size(), 3u);
                EXPECT_EQ(path[0]->kind, PathMover::KIND_WAIT);
                EXPECT_EQ(path[0]->seconds, 0.0);
                EXPECT_EQ(path[1]->kind, PathMover::KIND_CURVE);
                EXPECT_DOUBLE_EQ(path[1]->endX, p.targetX);
                EXPECT_DOUBLE_EQ(path[1]->endY, p.targetY);
                EXPECT_TRUE(path[1]->bHandle0Automatic);
                EXPECT_EQ(path[1]->handle3X, 0.0);
                EXPECT_EQ(path[1]->handle3Y, 0.0);
                EXPECT_EQ(path[1]->mode, 0);
                EXPECT_EQ(path[2]->kind, PathMover::KIND_WAIT);
                EXPECT_EQ(path[2]->seconds, 10000.0);
            }
        }
        // The egg is ended before the next system's egg is made in an emptied layer.
        egg->bDead = true;
    }
}

TEST_F(BossesTest, TheEggEscapesInSystemsThreeAndSixAfterTwoAndFourCracks)
{
    const struct
    {
        int32_t system;
        std::vector<size_t> summoned; // chickens per crack until it escapes (or its sixth)
        bool escapes;
    } cases[] = {
        {3, {5, 0}, true},
        {6, {5, 0, 14, 0}, true},
        {0, {5, 0, 14, 0, 21, 0}, false},
        {10, {5, 0, 14, 0, 21, 0}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "system " << c.system);
        game->enemyLayer->releaseAllChildren();
        game->pickupLayer->releaseAllChildren();
        playing(0);
        MotherEgg* egg = fightingEgg(c.system);
        for (size_t i = 0; i < c.summoned.size(); ++i)
        {
            EXPECT_EQ(egg->state, MotherEgg::STATE_FIGHT) << "before crack " << i + 1;
            const size_t before = chickens().size();
            lethalHit(egg);
            EXPECT_EQ(chickens().size() - before, c.summoned[i]) << "crack " << i + 1;
        }
        // After its last listed crack, an egg in system 3 or 6 escapes and cannot be hurt. Eggs in
        // the other systems keep fighting.
        EXPECT_EQ(egg->state, c.escapes ? MotherEgg::STATE_ESCAPE : MotherEgg::STATE_FIGHT);
        EXPECT_EQ(egg->bInvulnerable, c.escapes);
        if (!c.escapes)
        {
            egg->bDead = true;
            continue;
        }
        const std::vector<PathSegment*> away = queueOf(egg);
        ASSERT_EQ(away.size(), 1u);
        // The escape leads back to (320, -100), where the egg first appeared.
        EXPECT_EQ(away[0]->endX, 320.0);
        EXPECT_EQ(away[0]->endY, -100.0);

        // Hit by a missile while escaping: 100 points, and neither a move, nor damage, nor a
        // crack.
        const int32_t crack = egg->crack;
        const int32_t hitPoints = egg->hitPoints;
        const double y = egg->Sprite::y;
        int32_t before = score();
        egg->damage(2500, 0);
        EXPECT_EQ(score(), before + 100);
        EXPECT_EQ(egg->crack, crack);
        EXPECT_EQ(egg->hitPoints, hitPoints);
        EXPECT_EQ(egg->Sprite::y, y);

        // It flies off and is gone without score, drops or bonus.
        before = score();
        const size_t pickups = childrenOf<Pickup>(game->pickupLayer).size();
        int frame = 0;
        // Draws until the egg is gone, for at most 2000 frames.
        for (; frame < 2000 && !egg->bDead; ++frame)
            egg->draw();
        EXPECT_TRUE(egg->bDead);
        EXPECT_NEAR(egg->PathMover::y, -100.0, 1e-9);
        EXPECT_EQ(score(), before);
        EXPECT_EQ(childrenOf<Pickup>(game->pickupLayer).size(), pickups);
    }
}

// The rows fit rings on every 50th frame: 4 bullets for cracks 0–1, 8 for cracks 2–3 and 16 for
// crack 4. From crack 5 on, they fit an aimed shot whenever frame % 4 == 0 and frame % 50 < 25.
// For example, 152 fires and 148 rests.
TEST_F(BossesTest, TheEggFiresRingsByCrackAndAimedBurstsAfterTheFifth)
{
    const struct
    {
        int32_t crack;
        int32_t frameNumber;
        bool playerInPlay;
        size_t bullets;
        int sounds;
    } cases[] = {
        // Rings every 50 frames, by crack.
        {0, 100, true, 4, 1},
        {1, 150, true, 4, 1},
        {2, 100, true, 8, 1},
        {3, 100, true, 8, 1},
        {4, 100, true, 16, 1},
        {4, 101, true, 0, 0},
        {1, 125, true, 0, 0},
        // Aimed shots on every 4th frame of 25, then 25 frames of rest.
        {5, 100, true, 1, 1},
        {6, 104, true, 1, 1},
        {6, 102, true, 0, 0},
        {5, 124, true, 1, 1},
        {5, 128, true, 0, 0},
        {6, 148, true, 0, 0},
        {6, 152, true, 1, 1},
        // Nobody in play: no aimed shot, but the sound.
        {5, 100, false, 0, 1},
        {6, 104, false, 0, 1},
        {0, 100, false, 4, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "crack " << c.crack << ", frame " << c.frameNumber
                                        << (c.playerInPlay ? "" : ", nobody in play"));
        game->enemyProjectileLayer->releaseAllChildren();
        // Without a player in play there is no ship to aim at, so aimed shots are left out while
        // rings still fire.
        game->players[0]->setState(c.playerInPlay ? PlayerData::STATE_PLAYING : PlayerData::STATE_NOT_JOINED,
                                   0.0, true);
        ship(0)->x = 500.0;
        ship(0)->y = 420.0;
        MotherEgg* egg = fightingEgg(10);
        egg->crack = c.crack;
        engine->frameNumber = c.frameNumber;
        const int sounds = plays(global->wavLaserLow);
        egg->draw();
        const std::vector<BossBullet*> bullets = bossBullets();
        EXPECT_EQ(bullets.size(), c.bullets);
        EXPECT_EQ(plays(global->wavLaserLow) - sounds, c.sounds);
        if (c.bullets > 1)
        {
            // Even steps around the circle.
            const double step = 2.0 * M_PI / c.bullets;
            for (size_t i = 1; i < bullets.size(); ++i)
            {
                const double a = std::atan2(bullets[i - 1]->velocityY, bullets[i - 1]->velocityX);
                const double b = std::atan2(bullets[i]->velocityY, bullets[i]->velocityX);
                // Neighbouring bullets must differ by one step, with the difference wrapped to ±π.
                EXPECT_NEAR(std::remainder(b - a - step, 2.0 * M_PI), 0.0, 1e-9);
                EXPECT_NEAR(std::hypot(bullets[i]->velocityX, bullets[i]->velocityY), 5.0 / 1.2, 1e-9);
            }
        }
        else if (c.bullets == 1)
        {
            // Aimed at the ship, at speed 10 before the shared slowdown.
            const BossBullet* shot = bullets[0];
            // The heading runs from the bullet to the ship at (500, 420).
            const double heading = std::atan2(420.0 - shot->y, 500.0 - shot->x);
            EXPECT_NEAR(std::atan2(shot->velocityY, shot->velocityX), heading, 1e-9);
            EXPECT_NEAR(std::hypot(shot->velocityX, shot->velocityY), 10.0 / 1.2, 1e-9);
        }
        egg->bDead = true;
        // The enemy layer is emptied so the next row's egg starts alone; chickens from earlier
        // cracks are gone as well.
        game->enemyLayer->releaseAllChildren();
    }
}

TEST_F(BossesTest, DestroyingTheEggPaysTheEndBonusUnlessTheRunIsUnverified)
{
    const struct
    {
        const char* what;
        bool unverified;
        bool inPlay[2];
        int32_t lives[2];
        int32_t missiles[2];
        // Each player in play gets 25000 per life and 10000 per missile. For example, one player
        // with 3 lives and 2 missiles gets 95000.
        int32_t expected[2]; // points beyond the shooter's hit and kill
    } cases[] = {
        {"one player", false, {true, false}, {3, 4}, {2, 5}, {3 * 25000 + 2 * 10000, 0}},
        {"two players", false, {true, true}, {1, 4}, {0, 7}, {25000, 4 * 25000 + 7 * 10000}},
        {"the second alone", false, {false, true}, {3, 2}, {2, 1}, {0, 2 * 25000 + 10000}},
        {"unverified run", true, {true, true}, {3, 4}, {2, 5}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An unverified run gets no end bonus at all, as the last row shows.
        game->unverifiedRun.set(c.unverified ? 1 : 0);
        int32_t before[2];
        for (int p = 0; p < 2; ++p)
        {
            game->players[p]->setState(c.inPlay[p] ? PlayerData::STATE_PLAYING : PlayerData::STATE_NOT_JOINED,
                                       0.0, true);
            game->players[p]->lives.set(c.lives[p]);
            game->players[p]->missiles.set(c.missiles[p]);
            game->players[p]->score.set(0); // far from an extra life
            before[p] = score(p);
        }
        MotherEgg* egg = fightingEgg(10);
        // At the last crack, a lethal hit destroys the egg instead of cracking it again.
        egg->crack = MotherEgg::LAST_CRACK;
        egg->hitPoints = 100;
        const int explosions = plays(global->wavExplosion);
        egg->damage(100, 0);
        ASSERT_TRUE(egg->bDead);
        EXPECT_EQ(score(0) - before[0], 100 + MOTHER_EGG_KILL + c.expected[0]);
        EXPECT_EQ(score(1) - before[1], c.expected[1]);
        // The egg's blast shakes the sky by 32.
        EXPECT_EQ(game->sky->shakeY, 32);
        EXPECT_EQ(plays(global->wavExplosion), explosions + 1);
        EXPECT_EQ(liveChildrenOf<Smoke>(game->explosionLayer).size(), 5u);
        EXPECT_EQ(liveChildrenOf<Explosion>(game->explosionLayer).size(), 1u);
        game->explosionLayer->releaseAllChildren();
    }
}

TEST_F(BossesTest, TheEggsKillScoreIsTripledOnVeteran)
{
    game->difficulty.set(1);
    // Player 0 is out of play, so no end bonus is added, but the hit and kill scores still go to
    // player 0.
    game->players[0]->setState(PlayerData::STATE_NOT_JOINED, 0.0, true);
    MotherEgg* egg = fightingEgg(10);
    egg->crack = MotherEgg::LAST_CRACK;
    egg->hitPoints = 1;
    const int32_t before = score();
    egg->damage(1, 0);
    // 100 for the hit + 3 × 250000 = 750100.
    EXPECT_EQ(score() - before, 100 + 3 * MOTHER_EGG_KILL);
}

} // namespace
