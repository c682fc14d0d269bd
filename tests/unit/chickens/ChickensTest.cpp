// The chickens and the enemy projectiles on the program's own data: each class's settings by
// star system, the wandering, running, chasing, diving and parachuting behaviours with and
// without a player in play, the egg roll, and how eggs and boss bullets move, splat and leave.
#include "../gamearms/ArmsFixture.h"

#include "BossBullet.h"
#include "Chicken.h"
#include "ChickenDiver.h"
#include "ChickenParachute.h"
#include "ChickenRotating.h"
#include "ChickenRunner.h"
#include "FallingEgg.h"
#include "SharedRandom.h"
#include "SharedRandomPeek.h"

namespace
{

using namespace armstest;

// Eggs move at two thirds of the speed they are given: the egg at speed 6.0 below falls 6 × 2/3 =
// 4 a frame, so dividing velocityY by this factor recovers the whole-number speed the star system
// drew.
const double EGG_SPEED_FACTOR = 2.0 / 3.0;

// Every test here builds on EnemyTest with the argument 12345. The helpers put player 0 in play,
// count a mover's queued path segments and collect the eggs on the projectile layer.
class ChickensTest : public EnemyTest
{
protected:
    ChickensTest() : EnemyTest(12345) {}

    // Player 0 playing, its ship settled at (x, y).
    PlayerShip* playerAt(double x, double y)
    {
        // Rotating chickens and divers only chase or dive when a player is playing; without this
        // call they stay where they are.
        game->players[0]->setState(PlayerData::STATE_PLAYING, 0.0, true);
        PlayerShip* fighter = ship();
        fighter->x = x;
        fighter->y = y;
        return fighter;
    }

    // Walks the mover's queue from firstChild along next, so it counts the path segments still
    // waiting to run; an empty queue gives 0.
    static int queued(PathMover* mover)
    {
        int count = 0;
        for (BasicLink* child = mover->queue.firstChild; child; child = child->next)
            ++count;
        return count;
    }

    std::vector<FallingEgg*> eggs() { return childrenOf<FallingEgg>(game->enemyProjectileLayer); }
};

// Each row gives the values every chicken class should read from game->system at construction. For
// example, system 3 gives the rotating chicken 100 × 3 + 1000 = 1300 points, and the umbrella
// chicken 10 × 3 + 100 = 130 hit points and 50 × 3 + 1000 = 1150 points.
TEST_F(ChickensTest, EachClassTakesItsSettingsFromTheStarSystem)
{
    const struct
    {
        const char* what;
        int32_t system;
        int32_t variant;
        int32_t hitPoints;
        int32_t killScore;
        int32_t chances[Enemy::DROP_KINDS];
        double speed;
    } wanderers[] = {
        {"system 0, variant 0", 0, 0, 100, 1000, {60, 30, 30, 30, 1}, 5.0},
        {"system 3, variant 2", 3, 2, 400, 1500, {54, 27, 27, 30, 1}, 6.0},
        {"system 10, variant 7", 10, 7, 1100, 2700, {40, 20, 20, 30, 1}, 10.0},
    };
    for (const auto& c : wanderers)
    {
        SCOPED_TRACE(c.what);
        // The system is set before the chickens are built, because their constructors read it.
        game->system = c.system;
        Chicken plain(100.0, 50.0, c.variant, 0.0);
        ChickenRunner runner(100.0, 50.0, c.variant, 0.0);
        ChickenDiver diver(100.0, 50.0, c.variant, 0.0);
        ChickenRotating rotating(100.0, 50.0, 0.0);
        Enemy* all[] = {&plain, &runner, &diver, &rotating};
        for (Enemy* chicken : all)
        {
            EXPECT_EQ(chicken->hitPoints, c.hitPoints);
            EXPECT_EQ(chicken->eggOdds, 500);
            for (int kind = 0; kind < Enemy::DROP_KINDS; ++kind)
                EXPECT_EQ(chicken->dropChance[kind], c.chances[kind]) << "kind " << kind;
            EXPECT_EQ(chicken->dropCount[Enemy::DROP_COIN], 12);
            EXPECT_EQ(chicken->dropCount[Enemy::DROP_LEG], 1);
            EXPECT_TRUE(chicken->bArcLength);
        }
        EXPECT_EQ(plain.killScore, c.killScore);
        EXPECT_EQ(runner.killScore, c.killScore);
        EXPECT_EQ(diver.killScore, c.killScore);
        // The rotating chicken takes no variant, so its score depends on the system alone.
        EXPECT_EQ(rotating.killScore, 100 * c.system + 1000) << "the rotating chicken has no colour";
        EXPECT_EQ(plain.speed, c.speed);
        EXPECT_EQ(runner.speed, c.speed);
        EXPECT_EQ(diver.speed, 10.0);
        EXPECT_EQ(rotating.speed, 5.0);
        EXPECT_EQ(plain.frame, Chicken::variantFrames(c.variant)->getSurf(plain.animation.value));
        EXPECT_EQ(plain.Sprite::x, 100.0);
        EXPECT_EQ(plain.PathMover::y, 50.0);

        // The umbrella's fall speed is one draw after its two animation draws.
        const std::vector<int32_t> draws = peekSharedDraws(3);
        ChickenParachute parachute(200.0, 60.0);
        EXPECT_EQ(parachute.hitPoints, 10 * c.system + 100);
        EXPECT_EQ(parachute.killScore, 50 * c.system + 1000);
        // The modulus grows with the system. System 0 gives 0 / 2 + 1 = 1, so the fall is always
        // 2. System 10 gives 10 / 2 + 1 = 6, so the fall is 2 to 7.
        EXPECT_EQ(parachute.speed, 2 + draws[2] % (c.system / 2 + 1));
        for (int kind = 0; kind < Enemy::DROP_KINDS; ++kind)
            EXPECT_EQ(parachute.dropChance[kind], kind == Enemy::DROP_COIN ? 1 : 0) << "kind " << kind;
        EXPECT_EQ(parachute.dropCount[Enemy::DROP_COIN], 1);
        EXPECT_EQ(parachute.state, 1);
    }
}

TEST_F(ChickensTest, TheColourVariantsUseTheirOwnFrameSets)
{
    SurfaceChain* sets[] = {global->bmpChicken0, global->bmpChicken1, global->bmpChicken2,
                            global->bmpChicken3, global->bmpChicken4, global->bmpChicken5,
                            global->bmpChicken6, global->bmpChicken7};
    for (int variant = 0; variant < 8; ++variant)
        EXPECT_EQ(Chicken::variantFrames(variant), sets[variant]) << "variant " << variant;
    // Variant 8 lands on the first set, as 8 wraps to 0.
    EXPECT_EQ(Chicken::variantFrames(8), sets[0]) << "wraps instead of reading past the sets";
}

// With no wait, the first draw finishes the empty path and queues one destination; the second draw
// takes it up as a curve. The destination is 10 to 309 in y and 10 to 629 in x, from two shared
// draws with y taken first.
TEST_F(ChickensTest, APlainChickenWithoutAWaitPicksItsFirstDestinationOnItsFirstFrame)
{
    Chicken* chicken = add(new Chicken(300.0, 100.0, 1, 0.0));
    chicken->eggOdds = 100000; // no egg: the draws after the destination are the egg roll's only
    const std::vector<int32_t> draws = peekSharedDraws(2);
    chicken->draw();
    EXPECT_TRUE(chicken->bPathFinished);
    ASSERT_EQ(queued(chicken), 1);
    chicken->draw();
    EXPECT_EQ(chicken->kind, PathMover::KIND_CURVE);
    EXPECT_EQ(chicken->endY, 10 + draws[0] % 300) << "y is drawn first";
    EXPECT_EQ(chicken->endX, 10 + draws[1] % 620);

    // A wait of 1.0 starts as a wait segment, so nothing is finished or queued after one draw.
    Chicken* patient = add(new Chicken(300.0, 100.0, 1, 1.0));
    patient->draw();
    EXPECT_EQ(patient->kind, PathMover::KIND_WAIT);
    EXPECT_FALSE(patient->bPathFinished);
    EXPECT_EQ(queued(patient), 0);
}

// Only the first hit switches the runner to running. Its egg odds drop from 500 to 125, its speed
// rises by 5 and a destination joins its queue. Each hit still knocks it up 10 and takes damage,
// so y goes 200, 190, 180 and two hits of 10 leave 80 hit points.
TEST_F(ChickensTest, ARunnerPanicsOnceAtItsFirstHit)
{
    ChickenRunner* runner = add(new ChickenRunner(300.0, 200.0, 0, 0.0));
    const double speed = runner->speed;
    runner->damage(10, 0);
    EXPECT_TRUE(runner->bRunning);
    EXPECT_EQ(runner->eggOdds, 125);
    EXPECT_EQ(runner->speed, speed + 5.0);
    EXPECT_EQ(queued(runner), 2) << "its first wait, then one more destination";
    EXPECT_EQ(runner->Sprite::y, 190.0) << "knocked back";
    runner->damage(10, 0);
    EXPECT_EQ(runner->eggOdds, 125);
    EXPECT_EQ(runner->speed, speed + 5.0);
    EXPECT_EQ(queued(runner), 2);
    EXPECT_EQ(runner->hitPoints, 80);
    EXPECT_EQ(runner->Sprite::y, 180.0);
    EXPECT_FALSE(runner->bDead);

    // Three animation steps a frame.
    runner->animation.value = 1;
    runner->animation.stepSize = 1;
    runner->draw();
    // Stepping from 1 by three steps of size 1 gives 4.
    EXPECT_EQ(runner->animation.value, 4);
}

// With nobody in play, the rotating chicken's path ends with nothing queued: it stays at x 300
// facing straight down (π/2). With a player at (400, 400), its target is the player plus an offset
// of -25 to 24 on each axis.
TEST_F(ChickensTest, ARotatingChickenChasesAPlayerAndStaysWhenNoneIsInPlay)
{
    ChickenRotating* alone = add(new ChickenRotating(300.0, 200.0, 0.0));
    alone->eggOdds = 100000;
    for (int i = 0; i < 5; ++i)
        alone->draw();
    EXPECT_TRUE(alone->bPathFinished);
    EXPECT_EQ(queued(alone), 0) << "nobody to chase";
    EXPECT_FALSE(alone->bDead);
    EXPECT_EQ(alone->PathMover::x, 300.0);
    EXPECT_EQ(alone->heading, M_PI / 2.0);

    playerAt(400.0, 400.0);
    ChickenRotating* chaser = add(new ChickenRotating(300.0, 200.0, 0.0));
    chaser->eggOdds = 100000;
    const std::vector<int32_t> draws = peekSharedDraws(2); // the two offsets, before the egg roll
    chaser->draw();
    ASSERT_EQ(queued(chaser), 1);
    chaser->draw();
    EXPECT_EQ(chaser->endY, 400.0 + (draws[0] % 50 - 25)) << "y's offset is drawn first";
    EXPECT_EQ(chaser->endX, 400.0 + (draws[1] % 50 - 25));
    for (int i = 0; i < 5; ++i)
        chaser->draw();
    // After a few more frames, its heading matches the direction of its motion.
    EXPECT_NEAR(chaser->heading, std::atan2(chaser->moveY, chaser->moveX), 1e-12) << "faces its motion";
}

// A chicken that leaves the screen dies without scoring in both ways it can go: it ends its path
// off screen, or it crosses the bottom edge with bLeaveOffscreen set.
TEST_F(ChickensTest, ARotatingChickenLeavesTheScreenUnscored)
{
    playerAt(400.0, 400.0);
    // Its path ends off screen: gone, not chasing.
    ChickenRotating* lost = add(new ChickenRotating(-200.0, 200.0, 0.0));
    lost->draw();
    EXPECT_TRUE(lost->bDead);
    EXPECT_EQ(queued(lost), 0);

    // With bLeaveOffscreen it goes once past the bottom margin while moving down.
    ChickenRotating* crossing = add(new ChickenRotating(320.0, 480.0, 0.0));
    crossing->bLeaveOffscreen = true;
    // Moves it straight down toward y 700, far past the bottom edge, so the loop ends when it
    // dies; the 200-frame cap only stops a chicken that never does.
    crossing->addSegment(320.0, 700.0, 0.0, 50.0, 0.0, 50.0, 0);
    int frames = 0;
    while (!crossing->bDead && frames < 200)
    {
        crossing->draw();
        ++frames;
    }
    EXPECT_TRUE(crossing->bDead);
    EXPECT_GT(crossing->Sprite::y, 520.0);
    // Dying between 520 and 540 shows it went just past a margin near 520, not at the end of its
    // segment.
    EXPECT_LT(crossing->Sprite::y, 540.0);
    EXPECT_EQ(game->players[0]->score.peek(), 0);
}

// A diver with a 0.5 s delay is still waiting after exactly 0.5 s and flies in at the next tick.
// Once home, it joins the formation at its home x plus the current sway, with speed 7. A dive
// asked for with no player in play is refused and queues nothing.
TEST_F(ChickensTest, ADiverFliesHomeJoinsTheFormationAndReturnsToItWithNobodyToDiveAt)
{
    game->system = 4;
    ChickenDiver* diver = add(new ChickenDiver(200.0, 100.0, 3, 0.5));
    diver->setPosition(-50.0, -50.0);
    diver->eggOdds = 100000;
    EXPECT_EQ(diver->state, ChickenDiver::STATE_WAITING);
    diver->tickState(0.0, 0.5);
    EXPECT_EQ(diver->state, ChickenDiver::STATE_WAITING) << "the delay is 0.001 s longer";
    diver->tickState(0.0, 0.01);
    ASSERT_EQ(diver->state, ChickenDiver::STATE_FLYING_IN);
    ASSERT_EQ(queued(diver), 1);
    int frames = 0;
    while (diver->state == ChickenDiver::STATE_FLYING_IN && frames < 500)
    {
        diver->draw();
        ++frames;
    }
    ASSERT_EQ(diver->state, ChickenDiver::STATE_IN_FORMATION);
    EXPECT_EQ(diver->mode, PathMover::SWAY_JOIN);
    EXPECT_EQ(diver->PathMover::x, 200.0 + game->formationSway.value) << "home plus the sway";
    EXPECT_EQ(diver->PathMover::y, 100.0);
    EXPECT_EQ(diver->speed, 7.0);
    EXPECT_TRUE(diver->bArcLength);

    diver->setState(ChickenDiver::STATE_DIVING);
    EXPECT_EQ(diver->state, ChickenDiver::STATE_IN_FORMATION) << "nobody in play";
    EXPECT_EQ(queued(diver), 0);
}

// In system 10 a diver in formation rolls its own dives while drawn; the frame caps only bound a
// run that never changes state. A dive heads for the ship's spot and starts upward by 25 times its
// speed. When the dive ends, the diver returns and its next draw heads home to (200, 100),
// rejoining the sway.
TEST_F(ChickensTest, ADiverDivesAtTheShipAndComesBack)
{
    game->system = 10;
    PlayerShip* fighter = playerAt(320.0, 400.0);
    ChickenDiver* diver = add(new ChickenDiver(200.0, 100.0, 0, 0.0));
    diver->setPosition(200.0, 100.0);
    diver->eggOdds = 100000;
    diver->tickState(0.0, 0.01);
    int frames = 0;
    while (diver->state != ChickenDiver::STATE_DIVING && frames < 100000)
    {
        diver->draw();
        ++frames;
    }
    ASSERT_EQ(diver->state, ChickenDiver::STATE_DIVING) << "system 10 dives 10 times in 12000 frames";
    // The dive started in the frame that rolled it.
    EXPECT_EQ(diver->endX, fighter->x);
    EXPECT_EQ(diver->endY, fighter->y);
    EXPECT_EQ(diver->handle0Y, -25.0 * diver->speed) << "leaves upwards";
    while (diver->state == ChickenDiver::STATE_DIVING && frames < 200000)
    {
        diver->draw();
        ++frames;
    }
    EXPECT_EQ(diver->state, ChickenDiver::STATE_RETURNING);
    diver->draw();
    EXPECT_EQ(diver->endX, 200.0);
    EXPECT_EQ(diver->endY, 100.0);
    EXPECT_EQ(diver->mode, PathMover::SWAY_JOIN);
}

TEST_F(ChickensTest, DiversNeverDiveInTheFirstSystem)
{
    playerAt(320.0, 400.0);
    ChickenDiver* diver = add(new ChickenDiver(200.0, 100.0, 0, 0.0));
    diver->setPosition(200.0, 100.0);
    diver->eggOdds = 100000;
    diver->tickState(0.0, 0.01);
    // The first 101 frames go unchecked while the diver settles; after that, any frame out of
    // formation fails, and HasFailure stops the loop at the first failure.
    for (int i = 0; i < 30000 && !HasFailure(); ++i)
    {
        diver->draw();
        if (i > 100)
        {
            ASSERT_EQ(diver->state, ChickenDiver::STATE_IN_FORMATION) << "frame " << i;
        }
    }
}

// Both divers have a 10 s delay, so after ten draws they are still waiting at the positions they
// were given. With egg odds of 1 they still lay nothing. Their homes still set the formation's
// bounds, which start at 640 and 0.
TEST_F(ChickensTest, AWaitingDiverStaysPutLaysNothingAndStillWidensTheFormation)
{
    ChickenDiver* left = add(new ChickenDiver(100.7, 80.0, 0, 10.0));
    ChickenDiver* right = add(new ChickenDiver(500.9, 80.0, 0, 10.0));
    left->setPosition(50.0, -40.0);
    right->setPosition(50.0, 40.0);
    left->eggOdds = right->eggOdds = 1;
    EXPECT_EQ(game->formationMinX, 640);
    EXPECT_EQ(game->formationMaxX, 0);
    for (int i = 0; i < 10; ++i)
    {
        left->draw();
        right->draw();
    }
    // The homes 100.7 and 500.9 are stored as 100 and 500.
    EXPECT_EQ(game->formationMinX, 100) << "truncated";
    EXPECT_EQ(game->formationMaxX, 500);
    EXPECT_EQ(right->Sprite::x, 50.0);
    EXPECT_EQ(right->Sprite::y, 40.0);
    EXPECT_EQ(right->t, 1.0);
    EXPECT_TRUE(eggs().empty());
}

// With egg odds of 1, a chicken lays every frame it is drawn. Speeds run from 2 to 4 in system 0
// and from 2 to 14 in system 10. 400 eggs are enough that each whole speed in the range shows up
// at least once.
TEST_F(ChickensTest, EggsFallWithASpeedFromTheStarSystem)
{
    const struct
    {
        int32_t system;
        int minSpeed;
        int maxSpeed;
    } cases[] = {{0, 2, 4}, {10, 2, 14}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.system);
        game->system = c.system;
        Chicken* layer = add(new Chicken(320.0, 200.0, 0, 100.0));
        layer->eggOdds = 1;
        std::vector<int> seen(c.maxSpeed + 1, 0);
        const size_t before = eggs().size();
        for (int i = 0; i < 400; ++i)
            layer->draw();
        const std::vector<FallingEgg*> all = eggs();
        ASSERT_EQ(all.size() - before, 400u) << "one in 1: an egg every frame";
        for (size_t i = before; i < all.size(); ++i)
        {
            FallingEgg* egg = all[i];
            EXPECT_EQ(egg->Sprite::x, layer->Sprite::x);
            // A velocity of 8.0, for example, divides back to a speed of 12.
            const double speed = egg->velocityY / EGG_SPEED_FACTOR;
            const int whole = static_cast<int>(std::lround(speed));
            EXPECT_NEAR(speed, whole, 1e-9);
            ASSERT_GE(whole, c.minSpeed);
            ASSERT_LE(whole, c.maxSpeed);
            ++seen[whole];
        }
        for (int s = c.minSpeed; s <= c.maxSpeed; ++s)
            EXPECT_GT(seen[s], 0) << "speed " << s;
        layer->bDead = true;
    }

    // Off screen nothing is laid.
    const size_t before = eggs().size();
    // At y -300 the chicken is above the screen, so even odds of 1 lay nothing.
    Chicken* away = add(new Chicken(320.0, -300.0, 0, 100.0));
    away->eggOdds = 1;
    away->draw();
    EXPECT_EQ(eggs().size(), before);
}

// In system 4 one draw moves the path down by the fall speed, while the drawn position goes only
// half that distance. A kill on screen frees a variant-4 chicken with egg odds 150. It appears 12
// below the umbrella, which has been knocked 10 up by the hit. Player 0, the second argument of
// damage, scores 50 × 4 + 1000 = 1200.
TEST_F(ChickensTest, AnUmbrellaChickenSinksAndLetsAChickenGoWhenShotOnScreen)
{
    game->system = 4;
    ChickenParachute* umbrella = add(new ChickenParachute(300.0, 100.0));
    umbrella->eggOdds = 300;
    const double fall = umbrella->speed;
    umbrella->draw();
    EXPECT_EQ(umbrella->PathMover::y, 100.0 + fall);
    EXPECT_EQ(umbrella->Sprite::y, 100.0 + fall / 2.0) << "eases after its path";
    const double x = umbrella->Sprite::x;
    const double y = umbrella->Sprite::y;
    umbrella->damage(1000, 0);
    ASSERT_TRUE(umbrella->bDead);
    std::vector<Chicken*> freed;
    for (Chicken* c : childrenOf<Chicken>(game->enemyLayer))
        if (c)
            freed.push_back(c);
    ASSERT_EQ(freed.size(), 1u);
    EXPECT_EQ(freed[0]->variant, 4);
    EXPECT_EQ(freed[0]->eggOdds, 150);
    EXPECT_EQ(freed[0]->Sprite::x, x);
    EXPECT_EQ(freed[0]->Sprite::y, y - 10.0 + 12.0) << "below the knocked-back umbrella";
    EXPECT_EQ(game->players[0]->score.peek(), 50 * 4 + 1000);
}

// Shot above the screen, the umbrella frees nothing. Player 1, named by damage's second argument,
// still gets 50 × 0 + 1000. One placed at 525 dies on its first draw and nobody scores.
TEST_F(ChickensTest, AnUmbrellaChickenShotOffScreenLetsNothingGoButScores)
{
    ChickenParachute* umbrella = add(new ChickenParachute(300.0, -200.0));
    umbrella->damage(1000, 1);
    ASSERT_TRUE(umbrella->bDead);
    EXPECT_EQ(childrenOf<Enemy>(game->enemyLayer).size(), 1u) << "only the umbrella itself";
    EXPECT_EQ(game->players[1]->score.peek(), 1000);

    // Below 520 it is gone unscored.
    ChickenParachute* sinking = add(new ChickenParachute(300.0, 525.0));
    sinking->draw();
    EXPECT_TRUE(sinking->bDead);
    EXPECT_EQ(game->players[0]->score.peek(), 0);
}

// Speed 6 straight down is 4 a frame, so twelve draws reach 448 and the thirteenth reaches 452.
// That is the first y above 450, so the egg switches to the splat frame and stops moving until its
// frames run out.
TEST_F(ChickensTest, AnEggDroppedStraightDownFallsFourAFrameAndSplatsBelow450)
{
    FallingEgg* egg = new FallingEgg(320.0, 400.0, M_PI / 2.0, 6.0);
    game->enemyProjectileLayer->appendChild(egg);
    for (int i = 1; i <= 12; ++i)
    {
        egg->draw();
        ASSERT_NEAR(egg->y, 400.0 + 4.0 * i, 1e-9) << "frame " << i;
        ASSERT_EQ(egg->frame, global->bmpEgg->getSurf(0)) << "frame " << i;
    }
    egg->draw();
    EXPECT_NEAR(egg->y, 452.0, 1e-9);
    EXPECT_EQ(egg->frame, global->bmpEgg->getSurf(1)) << "splats when y first exceeds 450";
    int frames = 0;
    while (!egg->bDead && frames < 1000)
    {
        egg->draw();
        ++frames;
        ASSERT_NEAR(egg->y, 452.0, 1e-9) << "a splat stays put";
    }
    EXPECT_TRUE(egg->bDead) << "the splat's frames run out";
}

// Eggs heading up, left or right from near an edge each die within 100 frames.
TEST_F(ChickensTest, AnEggFlyingAwayIsGoneBeyondTheMargins)
{
    const struct
    {
        const char* what;
        double x, y, heading;
    } cases[] = {
        {"up", 320.0, 10.0, -M_PI / 2.0},
        {"left", 10.0, 200.0, M_PI},
        {"right", 630.0, 200.0, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        FallingEgg egg(c.x, c.y, c.heading, 6.0);
        int frames = 0;
        while (!egg.bDead && frames < 100)
        {
            egg.draw();
            ++frames;
        }
        EXPECT_TRUE(egg.bDead);
        EXPECT_LT(frames, 100);
    }
}

// At speed 6, a boss bullet moves 5 a frame on difficulty 0 and 7.5 on difficulty 1, one and a
// half times as fast. Its frame is picked from the purple zigzag set by its heading.
TEST_F(ChickensTest, ABossBulletIsFasterOnVeteran)
{
    const struct
    {
        int difficulty;
        double perFrame;
    } cases[] = {{0, 5.0}, {1, 7.5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.difficulty);
        game->difficulty.set(c.difficulty);
        BossBullet bullet(320.0, 100.0, M_PI / 2.0, 6.0);
        EXPECT_EQ(bullet.frame, GameGlobal::getSurfByAngle(M_PI / 2.0, global->bmpZigzagPurple));
        bullet.draw();
        EXPECT_NEAR(bullet.y, 100.0 + c.perFrame, 1e-9);
        EXPECT_NEAR(bullet.x, 320.0, 1e-9);
        int frames = 0;
        while (!bullet.bDead && frames < 200)
        {
            bullet.draw();
            ++frames;
        }
        EXPECT_TRUE(bullet.bDead) << "gone off screen";
    }
}

// After reset the ship is shielded for more than one frame. An egg and a bullet with speed 0
// placed on it stay alive until the shield runs out. Both die in the first frame after it does.
TEST_F(ChickensTest, AShieldedShipLeavesEggsAndBulletsAlone)
{
    PlayerShip* fighter = ship();
    fighter->targetX = 300;
    fighter->reset();
    fighter->x = fighter->targetX;
    fighter->y = fighter->targetY;
    ASSERT_GT(fighter->shieldFrames, 1);
    FallingEgg* egg = new FallingEgg(fighter->x, fighter->y, 0.0, 0.0);
    BossBullet* bullet = new BossBullet(fighter->x, fighter->y, 0.0, 0.0);
    game->enemyProjectileLayer->appendChild(egg);
    game->enemyProjectileLayer->appendChild(bullet);
    shipFrame();
    EXPECT_FALSE(egg->bDead);
    EXPECT_FALSE(bullet->bDead);
    while (fighter->shieldFrames > 0)
        shipFrame();
    shipFrame();
    EXPECT_TRUE(egg->bDead);
    EXPECT_TRUE(bullet->bDead);
}

} // namespace
