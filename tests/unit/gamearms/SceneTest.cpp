// A frame of play drawn into the window: both ships with their flames and a shield, a volley of
// each gun, a laser beam up to the chicken it strikes and one past the top edge, and a missile on
// its way. The beams must end where their targets are; with VK_ARMS_SHOT set the frame is also
// saved there as a picture for a person to look at.
#include "ArmsFixture.h"

#include <cstdlib>

#include "BulletLaser.h"
#include "Camera.h"
#include "Missile.h"
#include "MemoryImageFile.h"
#include "Weapon.h"
#include "WideString.h"

namespace
{

using namespace armstest;
using SceneTest = ArmsTest;

TEST_F(SceneTest, ShipsBulletsBeamsAndAMissile)
{
    engine->currentContext = game;
    for (int p = 0; p < 2; ++p)
    {
        PlayerShip* fighter = ship(p);
        fighter->targetX = p == 0 ? 180 : 460;
        fighter->x = fighter->targetX;
        fighter->y = fighter->targetY;
    }
    ship(1)->shieldFrames = 20;
    RecordingEnemy* chicken = addEnemy(460.0, 150.0);
    game->players[0]->weapons[0]->level = 20;
    game->players[0]->weapons[0]->fire();
    game->players[0]->weapons[1]->level = 9;
    game->players[0]->weapons[1]->fire();
    game->playerBulletLayer->appendChild(new BulletLaser(1, 460.0, 360.0, UP, 400));
    game->playerBulletLayer->appendChild(new BulletLaser(0, 100.0, 360.0, UP, 100));
    game->playerBulletLayer->appendChild(new Missile(0, 300.0, 330.0));
    // The frame a step on, so that the shots have left the guns.
    for (int i = 0; i < 4; ++i)
        for (EntityLayer* layer : {game->playerBulletLayer, game->frontEffectLayer, game->explosionLayer})
            layer->draw();
    game->playerBulletLayer->appendChild(new BulletLaser(1, 460.0, 360.0, UP, 400));
    // Drawn by the test rather than its layer, which would release it, so its end can be read.
    BulletLaser freeBeam(0, 100.0, 360.0, UP, 100);
    // A ship shows its image from its second draw on.
    ship(0)->draw();
    ship(1)->draw();
    game->frontEffectLayer->releaseAllChildren();
    game->explosionLayer->releaseAllChildren();

    device->setInitialFrameRenderState();
    game->pCamera->tick(0.0, 0.0);
    game->pCamera->render();
    game->backEffectLayer->draw();
    game->playerBulletLayer->draw();
    freeBeam.draw();
    game->enemyLayer->draw();
    game->frontEffectLayer->draw();
    ship(0)->draw();
    ship(1)->draw();
    game->explosionLayer->draw();
    EXPECT_FALSE(chicken->bulletHits.empty());

    MemoryImageFile* image = device->getBackBufferAsImage();
    ASSERT_NE(image, nullptr);
    // The struck chicken's beam runs from the ship up to it and no further.
    EXPECT_GT(brightnessAt(image, 460.0, 300.0), 150);
    EXPECT_GT(brightnessAt(image, 460.0, 200.0), 150);
    EXPECT_EQ(brightnessAt(image, 460.0, 40.0), 0);
    EXPECT_EQ(brightnessAt(image, 460.0, 5.0), 0);
    // The free beam reaches the top edge.
    EXPECT_LT(freeBeam.endY, 0.0);
    EXPECT_GT(brightnessAt(image, 100.0, 200.0), 150);
    EXPECT_GT(brightnessAt(image, 100.0, 2.0), 150);
    EXPECT_GT(brightnessAt(image, 180.0, ship(0)->y), 150) << "the first ship";
    // Nothing where nothing flies.
    EXPECT_EQ(brightnessAt(image, 600.0, 300.0), 0);
    delete image;

    if (const char* shot = std::getenv("VK_ARMS_SHOT"))
    {
        EXPECT_TRUE(device->saveScreenshot(utf8ToWide(shot)));
    }
    engine->currentContext = nullptr;
}

} // namespace
