#ifndef GIFTBOX_H
#define GIFTBOX_H

#include "Pickup.h"

// A gift box falling straight down: gives its gun (or a level of the gun in use).
class GiftBox : public Pickup
{
public:
    GiftBox(double x, double y, int32_t gunIndex);
    ~GiftBox() override;

    void draw() override;
    void onCollect(ShipBase* ship) override;

    double fallSpeed;
    int32_t gunIndex; // 0..2
};

#endif
