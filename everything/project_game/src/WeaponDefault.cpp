// placeholder until the real class lands
#include "WeaponDefault.h"

WeaponDefault::WeaponDefault(int32_t playerIndex) : Weapon(playerIndex, 0)
{
}

WeaponDefault::~WeaponDefault()
{
}

void WeaponDefault::fire()
{
}
