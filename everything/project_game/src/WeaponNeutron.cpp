/*
 * Gun 1, starting at level 0: each shot runs Weapon::fireRow with the neutron pattern table, its
 * sound and BulletNeutron bullets.
 */
#include "WeaponNeutron.h"

#include "BulletNeutron.h"
#include "GameGlobal.h"
#include "GunPatterns.h"

WeaponNeutron::WeaponNeutron(int32_t playerIndex) : Weapon(playerIndex, 0)
{
    interval = 0.19; // seconds
}

WeaponNeutron::~WeaponNeutron() {}

void WeaponNeutron::fire()
{
    fireRow(GunPatterns::GUN_NEUTRON, getGameGlobal()->wavWeaponNeutron, makeBullet<BulletNeutron>);
}
