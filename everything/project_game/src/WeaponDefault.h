/*
 * Declares gun 0, a Weapon whose fire override shoots the default pattern row.
 */
#ifndef WEAPONDEFAULT_H
#define WEAPONDEFAULT_H

#include "Weapon.h"

// Gun 0: crystal bullets (BulletDefault).
class WeaponDefault : public Weapon
{
public:
    explicit WeaponDefault(int32_t playerIndex);
    ~WeaponDefault() override;

    void fire() override;
};

#endif
