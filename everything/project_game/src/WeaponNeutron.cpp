// placeholder until the real class lands
#include "WeaponNeutron.h"

WeaponNeutron::WeaponNeutron(int32_t playerIndex) : Weapon(playerIndex, 0)
{
}

WeaponNeutron::~WeaponNeutron()
{
}

void WeaponNeutron::fire()
{
}
