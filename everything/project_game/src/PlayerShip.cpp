// placeholder until the real class lands
#include "PlayerShip.h"

PlayerShip::PlayerShip(int32_t playerIndex)
    : ShipBase(playerIndex), velocityX(0), velocityY(0), tilt(4), targetX(0), targetY(0), pointerX(0.0f),
      pointerY(0.0f), pointerZ(0.0f)
{
}

PlayerShip::~PlayerShip()
{
}

void PlayerShip::draw()
{
}

void PlayerShip::reset()
{
}

void PlayerShip::setThrust(bool)
{
}

void PlayerShip::steerByTouch()
{
}
