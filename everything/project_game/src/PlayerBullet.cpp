/*
 * Player shots that draw, die off screen, and strike the first enemy of the enemy layer they
 * overlap.
 */
#include "PlayerBullet.h"

#include "ChildIterator.h"
#include "Enemy.h"
#include "EntityLayer.h"
#include "Explosion.h"
#include "GameController.h"
#include "GameGlobal.h"

namespace
{

const double TWO_PI = 6.283185307179586;

} // namespace

PlayerBullet::PlayerBullet(int32_t playerIndex, double x, double y, Surface* frame)
    : Sprite(x, y, frame), playerIndex(playerIndex), damage(100)
{
}

PlayerBullet::~PlayerBullet() {}

int32_t PlayerBullet::forDifficulty(int32_t damage)
{
    // Integer division by difficulty + 1: at difficulty 0 damage 100 stays 100, at 1 it becomes
    // 50.
    return damage / (getGameGlobal()->gameController->difficulty.get() + 1);
}

void PlayerBullet::hitEnemy(Enemy*)
{
    GameGlobal* global = getGameGlobal();
    // Sparks appear only at detail level 1.
    if (global->configuration.detail == 1)
        global->gameController->explosionLayer->appendChild(new Explosion(x, y, 6, 2.0, 0.0, TWO_PI));
    bDead = true;
}

void PlayerBullet::drawAndHit()
{
    Sprite::draw();
    // The bullet is drawn once more before it dies for leaving the screen on either axis.
    if (!isOnScreenX() || !isOnScreenY())
    {
        bDead = true;
        return;
    }
    ChildIterator it(getGameGlobal()->gameController->enemyLayer, 0);
    for (it.next(); !it.bDone; it.next())
    {
        Enemy* enemy = static_cast<Enemy*>(it.current);
        if (collides(enemy))
        {
            // The bullet is marked dead before the enemy reacts. Returning right after means one
            // bullet hits at most one enemy, the first in layer order.
            hitEnemy(enemy);
            enemy->hitByBullet(this);
            return;
        }
    }
}
