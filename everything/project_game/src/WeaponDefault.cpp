/*
 * Gun 0, starting at level 0: each shot runs Weapon::fireRow with the default pattern table, its
 * sound and BulletDefault bullets.
 */
#include "WeaponDefault.h"

#include "BulletDefault.h"
#include "GameGlobal.h"
#include "GunPatterns.h"

WeaponDefault::WeaponDefault(int32_t playerIndex) : Weapon(playerIndex, 0)
{
    interval = 0.15666666666666665; // seconds (4.7 frames at 30 per second)
}

WeaponDefault::~WeaponDefault() {}

void WeaponDefault::fire()
{
    fireRow(GunPatterns::GUN_DEFAULT, getGameGlobal()->wavWeaponDefault, makeBullet<BulletDefault>);
}
