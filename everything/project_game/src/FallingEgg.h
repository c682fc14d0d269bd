#ifndef FALLINGEGG_H
#define FALLINGEGG_H

#include "EnemyProjectile.h"

// An egg dropped by a chicken: falls, splats on the floor and runs its splat frames.
class FallingEgg : public EnemyProjectile
{
public:
    // heading in radians (x right, y down), speed in units per frame.
    FallingEgg(double x, double y, double heading, double speed);
    ~FallingEgg() override;

    void draw() override;

    double velocityX;
    double velocityY;
};

#endif
