#ifndef CHICKENLEG_H
#define CHICKENLEG_H

#include "Pickup.h"

// A drumstick: bounces, spins, rests a moment and is gone; food and points.
class ChickenLeg : public Pickup
{
public:
    ChickenLeg(double x, double y);
    ~ChickenLeg() override;

    void draw() override;
    void onCollect(ShipBase* ship) override;

    int32_t lifeCountdown; // drawn frames left once resting; 0 none running
    double velocityX;
    double velocityY;
    double rotation;
    double spin; // radians per frame
};

#endif
