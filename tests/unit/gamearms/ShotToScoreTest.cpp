// One shot as a player makes it: the fire key, through the real input state, fires the gun; the
// crystal flies up, kills the enemy above the ship, the kill is credited and the HUD counts the
// score up to it. Everything happens in the controller's own drawing pass.
#include "ArmsFixture.h"

#include "Enemy.h"
#include "PlayerHud.h"

namespace
{

using namespace armstest;
using Config = GameConfiguration;

class ShotToScoreTest : public ArmsTest
{
};

TEST_F(ShotToScoreTest, AShotTravelsFromTheFireKeyToTheScoreOnTheHud)
{
    PlayerData* player = game->players[0];
    PlayerHud* hud = game->huds[0];
    player->state = PlayerData::STATE_PLAYING;
    PlayerShip* fighter = ship();
    fighter->x = fighter->targetX;
    fighter->y = fighter->targetY;
    fighter->shieldFrames = 0;

    Enemy* enemy = new Enemy();
    enemy->frame = chickenFrame();
    enemy->setPosition(fighter->x, 150.0);
    enemy->hitPoints = 100;
    game->enemyLayer->appendChild(enemy);
    const int32_t killScore = enemy->killScore;

    const int fire = config->keys[Config::KEY_FIRE][0];
    menuapp::holdKey(input, fire);
    int killedAt = -1;
    int shownAt = -1;
    for (int i = 0; i < 120 && shownAt < 0; ++i)
    {
        // Long after the wave's start, so the kill earns no Early bird on top.
        game->contextTime = 100.0 + i / 60.0;
        frame();
        game->renderOverlay();
        if (i == 0)
        {
            menuapp::releaseKey(input, fire);
            EXPECT_EQ(player->volleysThisWave, 1) << "the key fired the gun";
            EXPECT_NE(game->playerBulletLayer->firstChild, nullptr) << "the crystal is on its way";
        }
        if (killedAt < 0 && game->enemyLayer->firstChild == nullptr)
            killedAt = i;
        if (hud->displayedScore == killScore)
            shownAt = i;
    }
    ASSERT_GT(killedAt, 0) << "the crystal reached the enemy";
    EXPECT_EQ(player->score.peek(), killScore) << "the kill was credited to the shooter";
    EXPECT_EQ(player->killsThisWave, 1);
    ASSERT_GT(shownAt, killedAt) << "the HUD counts the score up after the kill";
    EXPECT_EQ(game->playerBulletLayer->firstChild, nullptr) << "the crystal died with its hit";
}

} // namespace
