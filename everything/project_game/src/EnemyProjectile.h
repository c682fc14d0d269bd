#ifndef ENEMYPROJECTILE_H
#define ENEMYPROJECTILE_H

#include "Sprite.h"

class ShipBase;

// The base of what enemies shoot and drop at the ships (eggs, boss bullets). A ship that touches
// one loses a life and calls hitShip, which removes the projectile.
class EnemyProjectile : public Sprite
{
public:
    EnemyProjectile(double x, double y, Surface* frame);
    ~EnemyProjectile() override;

    // The projectile dies.
    virtual void hitShip(ShipBase* ship);
};

#endif
