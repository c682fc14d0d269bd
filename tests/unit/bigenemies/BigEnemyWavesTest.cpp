// The waves of the wave script made of big eggs, asteroids and the flying saucer: each creates
// the real enemies, as many as its pattern says, placed by the script's own draws, which still
// come first for each object, followed by the draws of the object's constructor.
#include "../wavescript/WaveScriptFixture.h"

#include <set>

#include "Asteroid.h"
#include "BigEgg.h"
#include "FlyingSaucer.h"
#include "SharedRandomPeek.h"

namespace
{

using wavetest::WaveScriptTest;

// Fixture helpers. spawnFresh spawns one wave and counts the shared random draws it used. allOf
// picks out the enemies of one class.
class BigEnemyWavesTest : public WaveScriptTest
{
protected:
    // Spawns wave n into an empty layer; the enemies, and the number of draws the spawn took.
    std::vector<Enemy*> spawnFresh(int n, int* draws)
    {
        // Every spawn starts from an empty enemy layer, so earlier waves leave nothing behind.
        game->enemyLayer->releaseAllChildren();
        // The generator's state is recorded on both sides of the spawn. It is then rewound to the
        // earlier state so the draws between the two can be counted.
        const uint32_t before = sharedRandomState;
        const std::vector<Enemy*> list = spawnWave(n);
        const uint32_t after = sharedRandomState;
        sharedRandomState = before;
        *draws = -1;
        // Steps the generator from the old state until it equals the new one. If the spawn took 80
        // draws, the match comes at i == 80. If no match comes within 5000 steps, draws stays -1
        // and the draw-count checks fail.
        for (int i = 0; i < 5000; ++i)
        {
            if (sharedRandomState == after)
            {
                *draws = i;
                break;
            }
            sharedRandom();
        }
        // Puts the generator back where the spawn left it, so later draws go on as if nothing had
        // been counted.
        sharedRandomState = after;
        return list;
    }

    // Keeps the list's order and drops any enemy whose dynamic type is not T or derived from it.
    template <class T> static std::vector<T*> allOf(const std::vector<Enemy*>& list)
    {
        std::vector<T*> out;
        for (Enemy* enemy : list)
            if (T* typed = dynamic_cast<T*>(enemy))
                out.push_back(typed);
        return out;
    }
};

TEST_F(BigEnemyWavesTest, AsteroidShowersSendTheirRocksOfTheSystemsKind)
{
    // One row per asteroid-shower wave: the expected counts of small and big rocks, their kind,
    // and the total draws.
    const struct
    {
        int wave;
        size_t small;
        size_t big;
        int32_t kind;
        // Wave 4 gives 20 rocks × 2 script draws + 20 × 2 own = 80. Wave 24 gives 8 groups × 3 +
        // 24 rocks × 2 = 72.
        int draws; // the script's per rock or group, then two per rock
    } cases[] = {
        {4, 15, 5, 0, 20 * 2 + 20 * 2},                                   // from the upper right
        {14, 30, 0, 0, 30 * 2 + 30 * 2},                                  // straight down
        {24, 16, 8, 0, 8 * 3 + 24 * 2},                                   // groups of three
        {34, 15, 5, 0, 20 * 2 + 20 * 2}, {64, 15, 5, 1, 20 * 2 + 20 * 2}, // the later systems' rocks
        {84, 16, 8, 1, 8 * 3 + 24 * 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        int draws = 0;
        const std::vector<Enemy*> list = spawnFresh(c.wave, &draws);
        const std::vector<Asteroid*> rocks = allOf<Asteroid>(list);
        // A shower holds nothing but asteroids; any other enemy makes the two sizes differ.
        ASSERT_EQ(rocks.size(), list.size()) << "asteroids only";
        size_t small = 0;
        size_t big = 0;
        // A rock is counted as small when its size is below 8, and as big otherwise.
        for (Asteroid* rock : rocks)
        {
            EXPECT_EQ(rock->kind, c.kind);
            EXPECT_FALSE(rock->bBounce);
            EXPECT_EQ(rock->fragments, 0) << "shower rocks do not split";
            EXPECT_GT(rock->vy, 0.0) << "every rock comes down";
            (rock->size < 8 ? small : big) += 1;
        }
        EXPECT_EQ(small, c.small);
        EXPECT_EQ(big, c.big);
        EXPECT_EQ(draws, c.draws);
    }

    // Wave 4's first rock: placed by the script's two draws, sped by the next one.
    const std::vector<int32_t> draws = peekSharedDraws(3);
    int taken = 0;
    const std::vector<Enemy*> list = spawnFresh(4, &taken);
    Asteroid* first = dynamic_cast<Asteroid*>(list.at(0));
    ASSERT_NE(first, nullptr);
    // x lies 640 to the right of the draw's remainder, and y lies 640 above it, so the rock starts
    // beyond the upper-right corner.
    EXPECT_EQ(first->Sprite::x, 640 + draws[0] % 640);
    EXPECT_EQ(first->Sprite::y, draws[1] % 480 - 640);
    // For example, a draw of 32768 gives (2.5 + 2) × 5/6 = 3.75.
    EXPECT_DOUBLE_EQ(first->flightSpeed, (draws[2] / 65536.0 * 5 + 2) * 5.0 / 6.0);
}

TEST_F(BigEnemyWavesTest, TheBeltSendsFortyRocksFromOneSideWithASureAtomUntilAMissileIsFired)
{
    for (int wave = 51; wave <= 60; ++wave)
    {
        SCOPED_TRACE(testing::Message() << "wave " << wave);
        // Waves above 55 run as if a missile had already been fired, which changes the rocks' atom
        // odds.
        game->bMissileEver = wave > 55;
        const std::vector<int32_t> draws = peekSharedDraws(9);
        int taken = 0;
        const std::vector<Enemy*> list = spawnFresh(wave, &taken);
        const std::vector<Asteroid*> rocks = allOf<Asteroid>(list);
        ASSERT_EQ(rocks.size(), 40u);
        ASSERT_EQ(list.size(), 40u);
        // 1 + 40 × 5 = 201 draws.
        EXPECT_EQ(taken, 1 + 40 * 5) << "the side, then three for each rock and its own two";
        // The side runs from -π/8 at a draw of 0 towards -7π/8. A draw of 32768 gives -π/2, which
        // puts the centre straight above the screen at (320, -880).
        const double side = -M_PI / 8 - draws[0] / 65536.0 * 3 * M_PI / 4;
        const double centreX = 320 + 1120 * std::cos(side);
        const double centreY = 240 + 1120 * std::sin(side);
        std::set<int32_t> sizes;
        for (Asteroid* rock : rocks)
        {
            EXPECT_EQ(rock->kind, 0);
            sizes.insert(rock->size);
            // remainder wraps the reversed side into atan2's range before the two angles are
            // compared.
            EXPECT_NEAR(std::atan2(rock->vy, rock->vx), std::remainder(side + M_PI, 2 * M_PI), 1e-9)
                << "all fly the same way, towards the screen";
            // Odds of 1 while no missile has ever been fired, and 25 once one has.
            EXPECT_EQ(rock->dropChance[Enemy::DROP_ATOM], wave > 55 ? 25 : 1);
            EXPECT_LT(rock->Sprite::y, 240.0) << "the cloud lies above the screen's middle";
        }
        EXPECT_EQ(sizes, (std::set<int32_t>{4, 8}));
        // The first two rocks: the script's three draws each, the rock's own two after them.
        EXPECT_EQ(rocks[0]->Sprite::x, centreX + draws[1] % 640 - 320);
        EXPECT_EQ(rocks[0]->Sprite::y, centreY + draws[2] % 480 - 240);
        EXPECT_EQ(rocks[0]->size, draws[3] % 2 == 0 ? 4 : 8);
        EXPECT_EQ(rocks[1]->Sprite::x, centreX + draws[6] % 640 - 320);
        EXPECT_EQ(rocks[1]->size, draws[8] % 2 == 0 ? 4 : 8);
    }
}

TEST_F(BigEnemyWavesTest, BigEggWavesDropTheirEggsFromAboveTheScreen)
{
    const struct
    {
        int wave;
        size_t count;
        double highestY; // the lowest start, in fact: every egg starts above it
        int32_t eggOdds;
    } cases[] = {{25, 16, -20.0, 200}, {27, 20, -480.0, 125}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        const std::vector<int32_t> draws = peekSharedDraws(3);
        int taken = 0;
        const std::vector<Enemy*> list = spawnFresh(c.wave, &taken);
        const std::vector<BigEgg*> eggs = allOf<BigEgg>(list);
        ASSERT_EQ(eggs.size(), c.count);
        ASSERT_EQ(list.size(), c.count);
        // Each egg takes exactly its x, y and speed draws.
        EXPECT_EQ(taken, static_cast<int>(3 * c.count)) << "the big egg draws nothing itself";
        for (BigEgg* egg : eggs)
        {
            EXPECT_EQ(egg->eggOdds, c.eggOdds);
            EXPECT_LE(egg->Sprite::y, c.highestY);
            EXPECT_GE(egg->Sprite::x, 20.0);
            EXPECT_LT(egg->Sprite::x, 620.0);
            EXPECT_TRUE(egg->speed == 3.0 || egg->speed == 4.0) << egg->speed;
            EXPECT_EQ(egg->hitPoints, 120) << "system 2";
        }
        // x ranges over 20..619. y is pushed a further 20 up on wave 25 and 480 up on wave 27,
        // which matches each row's highestY.
        EXPECT_EQ(eggs[0]->Sprite::x, draws[0] % 600 + 20);
        EXPECT_EQ(eggs[0]->Sprite::y, -(draws[1] % 960) - (c.wave == 25 ? 20 : 480));
        // A speed draw of either parity gives 3 or 4.
        EXPECT_EQ(eggs[0]->speed, draws[2] % 2 + 3);
    }
}

TEST_F(BigEnemyWavesTest, TheSplittingAsteroidBouncesAndBurstsInThrees)
{
    const struct
    {
        int wave;
        int32_t kind;
        int32_t size;
    } cases[] = {{8, 0, 8}, {48, 0, 10}, {78, 1, 11}, {108, 1, 13}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        const std::vector<int32_t> draws = peekSharedDraws(2);
        int taken = 0;
        const std::vector<Enemy*> list = spawnFresh(c.wave, &taken);
        ASSERT_EQ(list.size(), 1u);
        Asteroid* rock = dynamic_cast<Asteroid*>(list[0]);
        ASSERT_NE(rock, nullptr);
        // Two draws from the script (x and heading), then the rock's own two.
        EXPECT_EQ(taken, 2 + 2);
        EXPECT_EQ(rock->kind, c.kind);
        EXPECT_EQ(rock->size, c.size);
        EXPECT_TRUE(rock->bBounce);
        EXPECT_EQ(rock->fragments, 3);
        EXPECT_EQ(rock->sizeStep, 4);
        EXPECT_EQ(rock->spread, 6.2831854820251465);
        EXPECT_EQ(rock->Sprite::x, draws[0] % 640);
        EXPECT_EQ(rock->Sprite::y, -80.0);
        // The existing message gives the 5.0: a speed of 6 with no range, times 5/6.
        EXPECT_DOUBLE_EQ(rock->flightSpeed, 5.0) << "6 with no range, times 5/6";
        // The heading runs from π/4 (down-right) to 3π/4 (down-left) as the draw grows.
        EXPECT_NEAR(std::atan2(rock->vy, rock->vx), M_PI / 4 + draws[1] / 65536.0 * M_PI / 2, 1e-9);
    }
}

TEST_F(BigEnemyWavesTest, TheBonusWaveSendsOneSaucerFromTheLeft)
{
    for (int wave : {9, 49, 109})
    {
        SCOPED_TRACE(testing::Message() << "wave " << wave);
        game->bMissileThisSystem = false;
        const std::vector<int32_t> draws = peekSharedDraws(1);
        int taken = 0;
        const std::vector<Enemy*> list = spawnFresh(wave, &taken);
        ASSERT_EQ(list.size(), 1u);
        FlyingSaucer* saucer = dynamic_cast<FlyingSaucer*>(list[0]);
        ASSERT_NE(saucer, nullptr);
        EXPECT_EQ(saucer->Sprite::x, -50.0);
        EXPECT_EQ(saucer->Sprite::y, draws[0] % 100 + 50);
        // One draw for the height, then the saucer's own three.
        EXPECT_EQ(taken, 1 + 3) << "the height, then the saucer's animation and first frame";
    }
}

} // namespace
