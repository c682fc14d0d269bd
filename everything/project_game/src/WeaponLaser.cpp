// placeholder until the real class lands
#include "WeaponLaser.h"

WeaponLaser::WeaponLaser(int32_t playerIndex) : Weapon(playerIndex, 0)
{
}

WeaponLaser::~WeaponLaser()
{
}

void WeaponLaser::fire()
{
}
