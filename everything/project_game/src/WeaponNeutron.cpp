#include "WeaponNeutron.h"

#include "BulletNeutron.h"
#include "GameGlobal.h"
#include "GunPatterns.h"

namespace
{

PlayerBullet* makeBullet(int32_t playerIndex, double x, double y, double heading, int32_t nominalDamage)
{
    return new BulletNeutron(playerIndex, x, y, heading, nominalDamage);
}

}  // namespace

WeaponNeutron::WeaponNeutron(int32_t playerIndex) : Weapon(playerIndex, 0)
{
    interval = 0.19;    // seconds
}

WeaponNeutron::~WeaponNeutron()
{
}

void WeaponNeutron::fire()
{
    fireRow(GunPatterns::GUN_NEUTRON, getGameGlobal()->wavWeaponNeutron, makeBullet);
}
