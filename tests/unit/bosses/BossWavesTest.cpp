// The wave script's tenth waves: the boss class, count and places by star system.
#include "../wavescript/WaveScriptFixture.h"

#include <typeinfo>

#include "ChickenBoss.h"
#include "ChickenSarge.h"
#include "MotherEgg.h"

using wavetest::WaveScriptTest;

namespace
{

using BossWaveTest = WaveScriptTest;

// Wave system × 10 + 10 is each system's tenth wave: system 0 → wave 10, system 10 → wave 110.
// System 5 is left out because its tenth wave is the asteroid belt.
TEST_F(BossWaveTest, EachSystemsTenthWaveBringsItsBosses)
{
    enum Kind
    {
        SARGE,
        BOSS,
        EGG
    };
    const struct
    {
        int system;
        Kind kind;
        std::vector<double> xs;
    } cases[] = {
        {0, SARGE, {320}},           {1, BOSS, {320}},
        {2, SARGE, {213, 426}},      {3, EGG, {320}},
        {4, SARGE, {160, 320, 480}}, {6, EGG, {320}},
        {7, BOSS, {213, 426}},       {8, SARGE, {128, 256, 384, 512}},
        {9, BOSS, {160, 320, 480}},  {10, EGG, {320}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "system " << c.system);
        // The layer is emptied so that only this system's bosses are in it.
        game->enemyLayer->releaseAllChildren();
        const std::vector<Enemy*> bosses = spawnWave(c.system * 10 + 10);
        ASSERT_EQ(bosses.size(), c.xs.size());
        for (size_t i = 0; i < bosses.size(); ++i)
        {
            Enemy* boss = bosses[i];
            // Maps the row's kind to the exact class typeid must report; a subclass would not
            // match.
            const std::type_info& expected = c.kind == SARGE  ? typeid(ChickenSarge)
                                             : c.kind == BOSS ? typeid(ChickenBoss)
                                                              : typeid(MotherEgg);
            EXPECT_EQ(typeid(*boss), expected) << "boss " << i;
            EXPECT_EQ(boss->Sprite::x, c.xs[i]) << "boss " << i;
            // Sergeants start 60 above the screen, the other two bosses 100 above.
            EXPECT_EQ(boss->Sprite::y, c.kind == SARGE ? -60.0 : -100.0) << "boss " << i;
        }
    }
}

// Wave 60 is the tenth wave of system 5, where no boss class may appear.
TEST_F(BossWaveTest, TheAsteroidBeltHasNoBoss)
{
    const std::vector<Enemy*> wave = spawnWave(60);
    for (Enemy* enemy : wave)
    {
        EXPECT_EQ(dynamic_cast<ChickenBoss*>(enemy), nullptr);
        EXPECT_EQ(dynamic_cast<ChickenSarge*>(enemy), nullptr);
        EXPECT_EQ(dynamic_cast<MotherEgg*>(enemy), nullptr);
    }
}

} // namespace
