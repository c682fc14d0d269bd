// placeholder until the real class lands
#include "Weapon.h"

Weapon::Weapon(int32_t playerIndex, int32_t level)
    : playerIndex(playerIndex), level(level), interval(0.0), nextTapTime(0.0), nextHoldTime(0.0)
{
}

Weapon::~Weapon()
{
}

void Weapon::fire()
{
}

void Weapon::addPower(int32_t amount)
{
    level += amount;
}

bool Weapon::isReady()
{
    return false;
}

bool Weapon::isReadyDouble()
{
    return false;
}
