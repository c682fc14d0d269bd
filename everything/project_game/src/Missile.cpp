/*
 * Drives the player's missile: it aims at a fixed screen point, speeds up and trails smoke each
 * draw, and on arrival damages every enemy, clears enemy shots, shakes the sky and explodes.
 */
#include "Missile.h"

#include <cmath>

#include "ChildIterator.h"
#include "Enemy.h"
#include "EntityLayer.h"
#include "Explosion.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "SkyBackground.h"
#include "Smoke.h"

namespace
{

const double PI = 3.14159265358979323846;
// Where the missile strikes, game-screen pixels.
const double AIM_X = 320.0;
const double AIM_Y = 200.0;
const int32_t MISSILE_DAMAGE = 2500; // to every enemy; not reduced on Veteran

} // namespace

Missile::Missile(int32_t playerIndex, double x, double y)
    : PlayerBullet(playerIndex, x, y, nullptr), heading(std::atan2(AIM_Y - y, AIM_X - x)), tailHeading(0.0),
      flightSpeed(0.0)
{
    // The tail points opposite the heading: a heading of -pi/2 (straight up) gives a tail of pi/2.
    tailHeading = std::fmod(heading + PI, 2.0 * PI);
    if (tailHeading < 0.0)
        tailHeading += 2.0 * PI;
    frame = GameGlobal::getSurfByAngle(heading, getGameGlobal()->bmpMissile);
}

Missile::~Missile() {}

void Missile::draw()
{
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    // Speed grows by 0.25 per draw, so 10 draws cover 0.25 × 55 = 13.75 pixels.
    flightSpeed += 0.25;
    x += flightSpeed * std::cos(heading);
    y += flightSpeed * std::sin(heading);
    game->backEffectLayer->appendChild(new Smoke(x + 10.0 * std::cos(tailHeading),
                                                 y + 10.0 * std::sin(tailHeading), 15, 2.0, tailHeading, PI));
    Sprite::draw();
    // Arrival means a summed x and y distance under 10 pixels.
    if (std::fabs(AIM_X - x) + std::fabs(AIM_Y - y) >= 10.0)
        return;
    // Whatever their distance: every enemy present, once.
    ChildIterator it(game->enemyLayer, 0);
    for (it.next(); !it.bDone; it.next())
        static_cast<Enemy*>(it.current)->damage(MISSILE_DAMAGE, playerIndex);
    game->enemyProjectileLayer->releaseAllChildren();
    game->sky->shakeX = 15;
    global->wavExplosion->play();
    game->explosionLayer->appendChild(new Explosion(x, y, 200, 5.0, 0.0, 2.0 * PI));
    bDead = true;
}
