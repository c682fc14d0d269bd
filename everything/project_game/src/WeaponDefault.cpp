#include "WeaponDefault.h"

#include "BulletDefault.h"
#include "GameGlobal.h"
#include "GunPatterns.h"

namespace
{

PlayerBullet* makeBullet(int32_t playerIndex, double x, double y, double heading, int32_t nominalDamage)
{
    return new BulletDefault(playerIndex, x, y, heading, nominalDamage);
}

}  // namespace

WeaponDefault::WeaponDefault(int32_t playerIndex) : Weapon(playerIndex, 0)
{
    interval = 0.15666666666666665;     // seconds (4.7 frames at 30 per second)
}

WeaponDefault::~WeaponDefault()
{
}

void WeaponDefault::fire()
{
    fireRow(GunPatterns::GUN_DEFAULT, getGameGlobal()->wavWeaponDefault, makeBullet);
}
