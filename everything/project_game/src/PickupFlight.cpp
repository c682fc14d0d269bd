/*
 * Static per-frame helpers for dropped items. The item itself keeps the velocity and rest
 * countdown, which are passed in by reference and updated here. Thrown food uses stepFood, falling
 * items use fall, and throwFood sets a random starting velocity.
 */
#include "PickupFlight.h"

#include <cmath>

#include "Pickup.h"
#include "SharedRandom.h"

namespace
{

const int32_t REST_FRAMES_MIN = 10;
const int32_t REST_FRAMES_SPREAD = 50;
const double TWO_PI = 2.0 * M_PI;

} // namespace

bool PickupFlight::stepFood(Pickup* item, int32_t& lifeCountdown, double& velocityX, double& velocityY,
                            double gravity)
{
    // A countdown of 0 means none runs; one that reaches 0 here kills the item. It then
    // immediately reads as 0 again below.
    if (lifeCountdown > 0 && --lifeCountdown == 0)
        item->bDead = true;
    item->x += velocityX;
    item->y += velocityY;
    // Gravity is added after the move, so it shows in the position one frame later.
    if (item->y <= FLOOR_Y)
    {
        velocityY += gravity;
        return false;
    }
    if (bounce(velocityY))
        return false;
    velocityX = 0.0;
    velocityY = 0.0;
    if (lifeCountdown == 0)
        lifeCountdown = REST_FRAMES_MIN + sharedRandom() % REST_FRAMES_SPREAD;
    return true;
}

void PickupFlight::fall(Pickup* item, double fallSpeed)
{
    item->y += fallSpeed;
    if (item->y > FALLEN_Y)
        item->bDead = true;
}

bool PickupFlight::bounce(double& velocityY)
{
    if (std::fabs(velocityY) < REST_SPEED)
        return false;
    // The bounce always points upward at half the speed: a downward 4 becomes -2.
    velocityY = -std::fabs(velocityY * 0.5);
    return true;
}

double PickupFlight::randomUnit()
{
    // The generator's output is scaled by 1/65536.
    return sharedRandom() / 65536.0;
}

void PickupFlight::throwFood(double& velocityX, double& velocityY)
{
    const double angle = TWO_PI * randomUnit();
    const double speed = randomUnit() * THROW_SPEED;
    velocityX = speed * std::cos(angle);
    velocityY = speed * std::sin(angle);
}
