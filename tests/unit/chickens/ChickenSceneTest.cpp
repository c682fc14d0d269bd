// A frame of a wave drawn into the window: a formation of divers with two of them diving at the
// ship, and a row of chickens laying eggs that fall towards it. Everything must be drawn where
// it flies; with VK_CHICKENS_SHOT set (a .jpg path) the frame is also saved there for a person to look
// at.
#include "../gamearms/ArmsFixture.h"

#include <cstdlib>

#include "Camera.h"
#include "Chicken.h"
#include "ChickenDiver.h"
#include "FallingEgg.h"
#include "MemoryImageFile.h"
#include "SharedRandom.h"
#include "WideString.h"

namespace
{

using namespace armstest;
using ChickenSceneTest = ArmsTest;

TEST_F(ChickenSceneTest, ADivingFormationAndARowLayingEggs)
{
    seedSharedRandom(2026);
    engine->currentContext = game;
    game->system = 2;
    game->players[0]->setState(PlayerData::STATE_PLAYING, 0.0, true);
    PlayerShip* fighter = ship();
    fighter->x = fighter->targetX = 320;
    fighter->y = fighter->targetY;

    std::vector<ChickenDiver*> divers;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 8; ++i)
        {
            const double homeX = 145.0 + 50.0 * i;
            const double homeY = 50.0 + 45.0 * row;
            ChickenDiver* diver = new ChickenDiver(homeX, homeY, (i + row) % 8, 0.0);
            diver->setPosition(homeX, homeY);
            diver->eggOdds = 100000;
            game->enemyLayer->appendChild(diver);
            diver->tickState(0.0, 0.01);
            divers.push_back(diver);
        }
    std::vector<Chicken*> row;
    for (int i = 0; i < 6; ++i)
    {
        // A long wait keeps the row in place while it lays.
        Chicken* chicken = new Chicken(90.0 + 92.0 * i, 260.0, i, 100.0);
        chicken->eggOdds = 12;
        game->enemyLayer->appendChild(chicken);
        row.push_back(chicken);
    }
    for (int i = 0; i < 5; ++i)
        game->enemyLayer->draw();
    for (ChickenDiver* diver : divers)
        ASSERT_EQ(diver->state, ChickenDiver::STATE_IN_FORMATION);
    divers[2]->setState(ChickenDiver::STATE_DIVING);
    divers[13]->setState(ChickenDiver::STATE_DIVING);
    for (int i = 0; i < 65; ++i)
    {
        game->enemyLayer->draw();
        game->enemyProjectileLayer->draw();
    }
    ASSERT_EQ(divers[2]->state, ChickenDiver::STATE_DIVING);
    ASSERT_EQ(divers[13]->state, ChickenDiver::STATE_DIVING);
    ship(0)->draw();

    device->setInitialFrameRenderState();
    game->pCamera->tick(0.0, 0.0);
    game->pCamera->render();
    game->enemyLayer->draw();
    game->enemyProjectileLayer->draw();
    ship(0)->draw();

    MemoryImageFile* image = device->getBackBufferAsImage();
    ASSERT_NE(image, nullptr);
    EXPECT_GT(brightnessAt(image, divers[0]->Sprite::x, divers[0]->Sprite::y), 0) << "a diver in formation";
    for (ChickenDiver* diving : {divers[2], divers[13]})
    {
        EXPECT_GT(diving->Sprite::y, diving->homeY + 40.0) << "on its way down";
        EXPECT_LT(diving->Sprite::y, fighter->y);
        EXPECT_GT(brightnessAt(image, diving->Sprite::x, diving->Sprite::y), 0) << "a diving chicken";
    }
    EXPECT_GT(brightnessAt(image, row[0]->Sprite::x, row[0]->Sprite::y), 0) << "a chicken of the row";
    int fallingEggs = 0;
    for (FallingEgg* egg : childrenOf<FallingEgg>(game->enemyProjectileLayer))
        if (egg && !egg->bDead && egg->frame == global->bmpEgg->getSurf(0))
        {
            ++fallingEggs;
            EXPECT_GT(egg->y, 260.0);
            EXPECT_GT(brightnessAt(image, egg->x, egg->y), 0) << "an egg at " << egg->x << ", " << egg->y;
        }
    EXPECT_GT(fallingEggs, 2);
    EXPECT_EQ(brightnessAt(image, 620.0, 300.0), 0) << "nothing where nothing flies";
    delete image;

    if (const char* shot = std::getenv("VK_CHICKENS_SHOT"))
    {
        EXPECT_TRUE(device->saveScreenshot(utf8ToWide(shot)));
    }
    engine->currentContext = nullptr;
}

} // namespace
