#ifndef ROASTCHICKEN_H
#define ROASTCHICKEN_H

#include "Pickup.h"

// A roast: bounces, rests a moment and is gone; much food and the Appetite bonus.
class RoastChicken : public Pickup
{
public:
    RoastChicken(double x, double y);
    ~RoastChicken() override;

    void draw() override;
    void onCollect(ShipBase* ship) override;

    int32_t lifeCountdown;
    double velocityX;
    double velocityY;
};

#endif
