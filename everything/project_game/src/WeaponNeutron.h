/*
 * Declares gun 1, a Weapon whose fire override shoots the neutron pattern row.
 */
#ifndef WEAPONNEUTRON_H
#define WEAPONNEUTRON_H

#include "Weapon.h"

// Gun 1: zigzag bullets (BulletNeutron).
class WeaponNeutron : public Weapon
{
public:
    explicit WeaponNeutron(int32_t playerIndex);
    ~WeaponNeutron() override;

    void fire() override;
};

#endif
