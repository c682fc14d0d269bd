// placeholder until the real class lands
#include "ShipBase.h"

ShipBase::ShipBase(int32_t playerIndex)
    : Sprite(0.0, 0.0, nullptr), playerIndex(playerIndex), bPointerEnabled(playerIndex == 0), bUp(false),
      bDown(false), bLeft(false), bRight(false), bFireTapped(false), bFireHeld(false), bMissileTapped(false),
      shieldAnimation(), minX(0), minY(0), maxY(0), maxX(0), shieldFrames(0), bPointerMode(false)
{
}

ShipBase::~ShipBase()
{
}

void ShipBase::draw()
{
}

void ShipBase::reset()
{
}

void ShipBase::onPickup(Pickup*)
{
}

void ShipBase::hitByEnemy(Enemy*)
{
}

void ShipBase::hitByProjectile(EnemyProjectile*)
{
}

void ShipBase::setThrust(bool)
{
}

void ShipBase::readControls()
{
}
