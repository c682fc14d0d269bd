#ifndef COIN_H
#define COIN_H

#include "Pickup.h"

// A coin thrown upward: bounces between the side walls until it stops; points and treasure.
class Coin : public Pickup
{
public:
    Coin(double x, double y);
    ~Coin() override;

    void draw() override;
    void onCollect(ShipBase* ship) override;

    double velocityX;
    double velocityY;
};

#endif
