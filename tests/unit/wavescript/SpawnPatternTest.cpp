// The spawn patterns of the wave script: counts and fixed positions per stage and star system,
// the entries of the diving formations, and the draws each pattern takes from the shared
// generator.

#include "WaveScriptFixture.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "Chicken.h"
#include "ChickenDiver.h"
#include "ChickenParachute.h"
#include "ChickenRotating.h"
#include "ChickenRunner.h"
#include "Language.h"

using wavetest::WaveScriptTest;

namespace
{

using SpawnTest = WaveScriptTest;

} // namespace

// Each case is stage 0 of a different star system, and the row holds one more chicken per system
// (1, 2, 3, 11). The expected x values are a whole-number step, 640 / (count + 1) with the
// fraction dropped, times the chicken's place in the row. For wave 101 that gives 640 / 12 → 53,
// so 53, 106, …, and the sixth chicken sits at 318 rather than 320.
TEST_F(SpawnTest, ChickenRowsDropInEvenlySpaced)
{
    const struct
    {
        int wave;
        std::vector<double> xs;
        // Egg odds grow by 12.5 per system with the fraction dropped: 125, 137, 150, and 250 at
        // system 10.
        int eggOdds;
    } cases[] = {
        {1, {320}, 125},
        {11, {213, 426}, 137},
        {21, {160, 320, 480}, 150},
        {101, {53, 106, 159, 212, 265, 318, 371, 424, 477, 530, 583}, 250},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        // Clears the previous case's enemies, so that the enemies read back belong to this wave
        // only.
        game->enemyLayer->releaseAllChildren();
        const std::vector<Enemy*> row = spawnWave(c.wave);
        ASSERT_EQ(row.size(), c.xs.size());
        for (size_t k = 0; k < row.size(); ++k)
        {
            Chicken* chicken = dynamic_cast<Chicken*>(row[k]);
            ASSERT_NE(chicken, nullptr);
            // The variant cycles through eight by position in the row.
            EXPECT_EQ(chicken->variant, static_cast<int>(k % 8));
            EXPECT_DOUBLE_EQ(chicken->Sprite::x, c.xs[k]);
            EXPECT_DOUBLE_EQ(chicken->Sprite::y, -60.0);
            EXPECT_EQ(chicken->eggOdds, c.eggOdds);
            // Waits are left out, so this is the single curve that drops each chicken straight
            // down from y -60 to y 50 at its own x.
            const std::vector<PathSegment*> path = curves(chicken);
            ASSERT_EQ(path.size(), 1u);
            EXPECT_DOUBLE_EQ(path[0]->endX, c.xs[k]);
            EXPECT_DOUBLE_EQ(path[0]->endY, 50.0);
            EXPECT_TRUE(path[0]->bHandle0Automatic);
            EXPECT_DOUBLE_EQ(path[0]->handle3X, 0.0);
            EXPECT_DOUBLE_EQ(path[0]->handle3Y, 0.0);
        }
    }
}

// Every pattern puts 40 divers into the same grid of homes: eight per row, with rows 40 apart from
// y 60 to y 220. The patterns differ only in where the divers start and in their entry curve.
TEST_F(SpawnTest, DivingFormationsFillTheSameFortyHomesFromTheirOwnEntries)
{
    // The first diver of row 0 and of row 1: its home and where it starts; the entry curve.
    const struct
    {
        int wave;
        double home0;
        double start0X;
        double start0Y;
        double home1;
        double start1X;
        double start1Y;
        // Entry 1 ends at (start x, 60), which is the y of row 0's home.
        int entry; // 0 none, 1 to (start x, row y), 2 to (home x, 240)
    } cases[] = {
        {2, 470, 40, -50, 50, 600, -50, 1},      // system 0, pattern 0
        {13, 50, -220, -50, 470, 620, -50, 0},   // system 1, pattern 1
        {22, 50, -760, -540, 50, -760, -420, 0}, // system 2, pattern 2
        {33, 470, 40, 530, 50, 600, 530, 1},     // system 3, pattern 3
        {42, 470, -50, 240, 50, 690, 240, 2},    // system 4, pattern 4
        {62, 470, 40, -50, 50, 600, -50, 1},     // system 6 repeats pattern 0
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        game->enemyLayer->releaseAllChildren();
        const std::vector<Enemy*> divers = spawnWave(c.wave);
        // Five rows of eight.
        ASSERT_EQ(divers.size(), 40u);
        // Any duplicate home would collapse in the set and leave fewer than 40 entries.
        std::set<std::pair<double, double>> homes;
        for (size_t n = 0; n < divers.size(); ++n)
        {
            ChickenDiver* diver = dynamic_cast<ChickenDiver*>(divers[n]);
            ASSERT_NE(diver, nullptr);
            homes.insert({diver->homeX, diver->homeY});
            EXPECT_FALSE(diver->bArcLength) << "segment timing";
            const int k = static_cast<int>(n % 8);
            // The variant cycles over system + 1 values, capped at 8. In system 0 every diver is
            // variant 0, and in system 2 a row reads 0, 1, 2, 0, 1, 2, 0, 1.
            EXPECT_EQ(diver->variant, k % std::min(game->system + 1, 8));
            EXPECT_DOUBLE_EQ(diver->homeY, 60.0 + 40 * static_cast<int>(n / 8));
        }
        EXPECT_EQ(homes.size(), 40u) << "every home once";

        // Divers 0 and 8 are the first of rows 0 and 1, and their type was already asserted in the
        // loop above.
        ChickenDiver* first = static_cast<ChickenDiver*>(divers[0]);
        ChickenDiver* second = static_cast<ChickenDiver*>(divers[8]);
        EXPECT_DOUBLE_EQ(first->homeX, c.home0);
        EXPECT_DOUBLE_EQ(first->Sprite::x, c.start0X);
        EXPECT_DOUBLE_EQ(first->Sprite::y, c.start0Y);
        EXPECT_DOUBLE_EQ(second->homeX, c.home1);
        EXPECT_DOUBLE_EQ(second->Sprite::x, c.start1X);
        EXPECT_DOUBLE_EQ(second->Sprite::y, c.start1Y);
        const std::vector<PathSegment*> entry = curves(first);
        if (c.entry == 0)
        {
            EXPECT_TRUE(entry.empty());
        }
        else
        {
            ASSERT_EQ(entry.size(), 1u);
            // For wave 42 (entry 2) the curve ends at (470, 240). For wave 2 (entry 1) it ends at
            // (40, 60).
            EXPECT_DOUBLE_EQ(entry[0]->endX, c.entry == 1 ? c.start0X : c.home0);
            EXPECT_DOUBLE_EQ(entry[0]->endY, c.entry == 1 ? 60.0 : 240.0);
        }
        // Only the pattern of wave 22 sets the last handle. It points straight down, 250 below the
        // curve's end.
        if (c.wave == 22)
        {
            EXPECT_DOUBLE_EQ(first->handle3X, 0.0);
            EXPECT_DOUBLE_EQ(first->handle3Y, 250.0) << "the flight home leaves downward";
        }
    }
}

// Three paratrooper layouts: fixed arcs at wave 5, random scatter at wave 6, and a fixed spiral at
// wave 107.
TEST_F(SpawnTest, ParatroopersComeInArcsScatteredAndInASpiral)
{
    game->enemyLayer->releaseAllChildren();
    std::vector<Enemy*> arcs = spawnWave(5);
    ASSERT_EQ(arcs.size(), 21u);
    // The first and last parachutists mirror each other about x 320, since 597.16 + 42.84 = 640.
    // Their y values share the same offset but lie 400 apart.
    EXPECT_NEAR(arcs[0]->Sprite::x, 597.16, 0.01);
    EXPECT_NEAR(arcs[0]->Sprite::y, -120 + 38.27, 0.01);
    // The fourth one sits exactly mid-screen.
    EXPECT_NEAR(arcs[3]->Sprite::x, 320.0, 1e-9);
    EXPECT_NEAR(arcs[3]->Sprite::y, -20.0, 1e-9);
    EXPECT_NEAR(arcs[20]->Sprite::x, 42.84, 0.01);
    EXPECT_NEAR(arcs[20]->Sprite::y, -520 + 38.27, 0.01);
    for (Enemy* e : arcs)
    {
        EXPECT_NE(dynamic_cast<ChickenParachute*>(e), nullptr);
        EXPECT_EQ(e->eggOdds, 300);
    }

    game->enemyLayer->releaseAllChildren();
    const std::vector<Enemy*> scattered = spawnWave(6);
    // These positions come from the shared generator, so only their ranges are checked.
    ASSERT_EQ(scattered.size(), 16u);
    for (Enemy* e : scattered)
    {
        EXPECT_GE(e->Sprite::x, 20.0);
        EXPECT_LT(e->Sprite::x, 620.0);
        EXPECT_LE(e->Sprite::y, -20.0);
        EXPECT_GT(e->Sprite::y, -500.0);
        EXPECT_EQ(e->eggOdds, 200);
    }

    game->enemyLayer->releaseAllChildren();
    const std::vector<Enemy*> spiral = spawnWave(107);
    // The spiral starts at the right (590) and reaches the left (50) by the seventh chicken. Each
    // chicken lies 40 above the one before, so index 23 is at y -20 - 920 = -940.
    ASSERT_EQ(spiral.size(), 24u);
    EXPECT_DOUBLE_EQ(spiral[0]->Sprite::x, 590.0);
    EXPECT_DOUBLE_EQ(spiral[0]->Sprite::y, -20.0);
    EXPECT_NEAR(spiral[6]->Sprite::x, 50.0, 1e-9);
    EXPECT_DOUBLE_EQ(spiral[23]->Sprite::y, -20.0 - 40 * 23);
}

// Groups of 1, 3 and 5 chickens at stages 4, 5 and 6, shown for systems 1 and 6. Each group
// follows its lead, which starts at y -240 with a random x between 100 and 540.
TEST_F(SpawnTest, RotatingGroupsGrowByStageAndMeetNearOneX)
{
    const struct
    {
        int wave;
        size_t count;
        size_t perGroup;
    } cases[] = {
        {15, 6, 1}, {16, 18, 3}, {17, 30, 5}, {65, 7, 1}, {67, 35, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        game->enemyLayer->releaseAllChildren();
        const std::vector<Enemy*> chickens = spawnWave(c.wave);
        ASSERT_EQ(chickens.size(), c.count);
        for (size_t g = 0; g < c.count / c.perGroup; ++g)
        {
            // The lead is the first member of each group, at index g * perGroup.
            ChickenRotating* lead = dynamic_cast<ChickenRotating*>(chickens[g * c.perGroup]);
            ASSERT_NE(lead, nullptr);
            const double x = lead->Sprite::x;
            EXPECT_GE(x, 100.0);
            EXPECT_LT(x, 540.0);
            EXPECT_DOUBLE_EQ(lead->Sprite::y, -240.0);
            EXPECT_FALSE(lead->bArcLength);
            for (size_t m = 0; m < c.perGroup; ++m)
            {
                const std::vector<PathSegment*> path = curves(chickens[g * c.perGroup + m]);
                ASSERT_EQ(path.size(), 2u);
                // Every member's first curve ends within 50 of the lead's start x. The second
                // curve keeps that x and goes down to y 590 or below, off the screen.
                EXPECT_NEAR(path[0]->endX, x, 50.0);
                EXPECT_DOUBLE_EQ(path[1]->endX, path[0]->endX) << "leaves straight down";
                EXPECT_GE(path[1]->endY, 590.0);
            }
        }
    }
}

// PathMover::x and y hold the spot a runner will take in its formation. Sprite::x and y hold where
// it is drawn at spawn, which is 460 to 700 from the screen's middle (320, 240) and never below
// it.
TEST_F(SpawnTest, RunnersRushIntoTheirFormationsFromAboveTheScreen)
{
    const struct
    {
        int wave;
        size_t count;
        double firstX;
        double firstY;
    } cases[] = {{75, 16, 245, 60}, {76, 15, 220, 60}, {77, 16, 380, 140}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        game->enemyLayer->releaseAllChildren();
        const std::vector<Enemy*> runners = spawnWave(c.wave);
        ASSERT_EQ(runners.size(), c.count);
        EXPECT_DOUBLE_EQ(runners[0]->PathMover::x, c.firstX);
        EXPECT_DOUBLE_EQ(runners[0]->PathMover::y, c.firstY);
        for (Enemy* e : runners)
        {
            ChickenRunner* runner = dynamic_cast<ChickenRunner*>(e);
            ASSERT_NE(runner, nullptr);
            EXPECT_LT(runner->variant, 8);
            EXPECT_EQ(runner->eggOdds, 200);
            const double distance = std::hypot(runner->Sprite::x - 320, runner->Sprite::y - 240);
            EXPECT_GE(distance, 460.0 - 1e-9);
            EXPECT_LT(distance, 700.0);
            EXPECT_LE(runner->Sprite::y, 240.0 + 1e-9) << "drawn above the screen's middle";
        }
    }
    // The triangle's last row is a single runner in the middle.
    game->enemyLayer->releaseAllChildren();
    // Wave 76's triangle holds 15 runners, and its last one stands alone at (320, 220).
    const std::vector<Enemy*> triangle = spawnWave(76);
    EXPECT_DOUBLE_EQ(triangle.back()->PathMover::x, 320.0);
    EXPECT_DOUBLE_EQ(triangle.back()->PathMover::y, 220.0);
}

TEST_F(SpawnTest, InterceptionHuntAndZigzag)
{
    // Interception waves: 16 rotating chickens that fly across the screen and leave it, each with
    // a speed drawn from [2, 6).
    for (int wave : {35, 36, 37})
    {
        SCOPED_TRACE(testing::Message() << "interception, wave " << wave);
        game->enemyLayer->releaseAllChildren();
        const std::vector<Enemy*> swarm = spawnWave(wave);
        ASSERT_EQ(swarm.size(), 16u);
        for (Enemy* e : swarm)
        {
            ChickenRotating* chicken = dynamic_cast<ChickenRotating*>(e);
            ASSERT_NE(chicken, nullptr);
            EXPECT_TRUE(chicken->bLeaveOffscreen);
            EXPECT_EQ(chicken->eggOdds, 100);
            EXPECT_GE(chicken->speed, 2.0);
            EXPECT_LT(chicken->speed, 6.0);
            const std::vector<PathSegment*> path = curves(chicken);
            // A single curve spans more than 640 · cos 45° · 2 − 1 ≈ 904 horizontally, so each
            // chicken flies from beyond one side to beyond the other.
            ASSERT_EQ(path.size(), 1u);
            // It crosses through the screen: start and end mirror about (320 + ox, 150 + oy).
            EXPECT_GT(std::fabs(path[0]->endX - chicken->Sprite::x), 640.0 * std::cos(M_PI / 4) * 2 - 1);
        }
    }
    // Hunt waves: 12 chickens start at y -50 and each drops straight down to a y in [50, 150).
    for (int wave : {45, 47})
    {
        SCOPED_TRACE(testing::Message() << "hunt, wave " << wave);
        game->enemyLayer->releaseAllChildren();
        const std::vector<Enemy*> hunt = spawnWave(wave);
        ASSERT_EQ(hunt.size(), 12u);
        for (Enemy* e : hunt)
        {
            EXPECT_DOUBLE_EQ(e->Sprite::y, -50.0);
            const std::vector<PathSegment*> path = curves(e);
            ASSERT_EQ(path.size(), 1u);
            EXPECT_DOUBLE_EQ(path[0]->endX, e->Sprite::x);
            EXPECT_GE(path[0]->endY, 50.0);
            EXPECT_LT(path[0]->endY, 150.0);
        }
    }
    // The same zigzag line at two stages: 16 chickens with egg odds 100 at wave 46, and 10 with
    // egg odds 125 at wave 26.
    const struct
    {
        int wave;
        size_t count;
        int eggOdds;
    } zigzags[] = {{46, 16, 100}, {26, 10, 125}};
    for (const auto& z : zigzags)
    {
        SCOPED_TRACE(testing::Message() << "zigzag, wave " << z.wave);
        game->enemyLayer->releaseAllChildren();
        const std::vector<Enemy*> line = spawnWave(z.wave);
        ASSERT_EQ(line.size(), z.count);
        for (size_t i = 0; i < line.size(); ++i)
        {
            // Every chicken of the line starts at the same point and follows the same path. Any
            // spacing between them comes from elsewhere than their position or curves.
            EXPECT_DOUBLE_EQ(line[i]->Sprite::x, -20.0);
            EXPECT_DOUBLE_EQ(line[i]->Sprite::y, -20.0);
            EXPECT_DOUBLE_EQ(line[i]->speed, 10.0);
            EXPECT_EQ(line[i]->eggOdds, z.eggOdds);
            const std::vector<PathSegment*> path = curves(line[i]);
            ASSERT_EQ(path.size(), 5u);
            // The ends swing between x 590 and x 50, going 100 lower each time, and the last one
            // ends at y 520.
            const double ends[5][2] = {{590, 100}, {50, 200}, {590, 300}, {50, 400}, {590, 520}};
            for (int s = 0; s < 5; ++s)
            {
                EXPECT_DOUBLE_EQ(path[s]->endX, ends[s][0]);
                EXPECT_DOUBLE_EQ(path[s]->endY, ends[s][1]);
                EXPECT_DOUBLE_EQ(path[s]->handle3Y, 50.0);
            }
        }
    }
}

// Wave 29 is the saucer's stage. With a missile already used in this system, it shows one of three
// no-bonus lines, picked by the next shared random value modulo 3, and it spawns nothing.
TEST_F(SpawnTest, AMissileInTheSystemTurnsTheSaucerIntoANoBonusLine)
{
    const std::wstring lines[3] = {languageText(TXT_NOBONUS1), languageText(TXT_NOBONUS2),
                                   languageText(TXT_NOBONUS3)};
    EXPECT_EQ(lines[0], L"Sorry, no bonus!");
    std::set<std::wstring> seen;
    for (uint32_t seed = 1; seed < 40; ++seed)
    {
        // Each seed starts from an empty banner, so a leftover text cannot pass the check.
        game->bottomBanner->clear();
        game->bMissileThisSystem = true;
        seedSharedRandom(seed);
        // This is the value the wave will draw, read before spawnWave so the expected line is
        // known in advance.
        const int32_t r = peekRandom();
        spawnWave(29);
        EXPECT_EQ(bannerText(game->bottomBanner), lines[r % 3]);
        EXPECT_DOUBLE_EQ(game->bottomBanner->timeLeft, 2.0);
        EXPECT_EQ(game->bottomBanner->blinkPeriod, 4);
        EXPECT_EQ(game->enemyLayer->firstChild, nullptr);
        seen.insert(game->bottomBanner->text);
    }
    // Over seeds 1 to 39 all three lines appear.
    EXPECT_EQ(seen.size(), 3u);

    game->bottomBanner->clear();
    game->bMissileThisSystem = false;
    // Without a missile, no banner time is set, so bannerText gives an empty string.
    spawnWave(29);
    EXPECT_EQ(bannerText(game->bottomBanner), L"") << "the saucer comes";
}
