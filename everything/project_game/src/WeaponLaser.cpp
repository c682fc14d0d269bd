#include "WeaponLaser.h"

#include "BulletLaser.h"
#include "GameGlobal.h"
#include "GunPatterns.h"

namespace
{

PlayerBullet* makeBullet(int32_t playerIndex, double x, double y, double heading, int32_t nominalDamage)
{
    return new BulletLaser(playerIndex, x, y, heading, nominalDamage);
}

}  // namespace

WeaponLaser::WeaponLaser(int32_t playerIndex) : Weapon(playerIndex, 0)
{
    interval = 0.12333333333333334;     // seconds (3.7 frames at 30 per second)
}

WeaponLaser::~WeaponLaser()
{
}

void WeaponLaser::fire()
{
    fireRow(GunPatterns::GUN_LASER, getGameGlobal()->wavWeaponLaser, makeBullet);
}
