/*
 * Gun 2, starting at level 0: each shot runs Weapon::fireRow with the laser pattern table, its
 * sound and BulletLaser beams.
 */
#include "WeaponLaser.h"

#include "BulletLaser.h"
#include "GameGlobal.h"
#include "GunPatterns.h"

WeaponLaser::WeaponLaser(int32_t playerIndex) : Weapon(playerIndex, 0)
{
    interval = 0.12333333333333334; // seconds (3.7 frames at 30 per second)
}

WeaponLaser::~WeaponLaser() {}

void WeaponLaser::fire()
{
    fireRow(GunPatterns::GUN_LASER, getGameGlobal()->wavWeaponLaser, makeBullet<BulletLaser>);
}
