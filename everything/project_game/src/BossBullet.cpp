/*
 * Purple shots flying in a fixed direction, with a speed raised by the difficulty level and scaled
 * by the shared 1/1.2. A shot is removed as soon as a move takes it off screen.
 */
#include "BossBullet.h"

#include <cmath>

#include "GameController.h"
#include "GameGlobal.h"

namespace
{

// Each difficulty step adds this to the speed before the paths' shared slowdown (1/1.2).
const double VETERAN_EXTRA_SPEED = 3.0;
const double SLOWDOWN = 1.0 / 1.2;

double effectiveSpeed(double speed)
{
    GameController* game = getGameGlobal()->gameController;
    // Speed 6 at difficulty 1 gives (6 + 3) / 1.2 = 7.5 per frame.
    return (speed + VETERAN_EXTRA_SPEED * game->difficulty.get()) * SLOWDOWN;
}

} // namespace

BossBullet::BossBullet(double x, double y, double heading, double speed)
    : EnemyProjectile(x, y, GameGlobal::getSurfByAngle(heading, getGameGlobal()->bmpZigzagPurple)),
      velocityX(0.0), velocityY(0.0)
{
    const double v = effectiveSpeed(speed);
    velocityX = std::cos(heading) * v;
    velocityY = std::sin(heading) * v;
}

BossBullet::~BossBullet() {}

void BossBullet::draw()
{
    x += velocityX;
    y += velocityY;
    // Checked after moving, so a shot is never drawn off screen.
    if (!isOnScreenX() || !isOnScreenY())
    {
        bDead = true;
        return;
    }
    Sprite::draw();
}
