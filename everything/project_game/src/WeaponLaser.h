/*
 * Declares gun 2, a Weapon whose fire override shoots the laser pattern row.
 */
#ifndef WEAPONLASER_H
#define WEAPONLASER_H

#include "Weapon.h"

// Gun 2: laser beams (BulletLaser).
class WeaponLaser : public Weapon
{
public:
    explicit WeaponLaser(int32_t playerIndex);
    ~WeaponLaser() override;

    void fire() override;
};

#endif
