#ifndef PICKUP_H
#define PICKUP_H

#include "Sprite.h"

class ShipBase;

// The base of the collectable items; holds the Teamplay bonus rule.
class Pickup : public Sprite
{
public:
    Pickup(double x, double y, Surface* frame);
    ~Pickup() override;

    // Stamps the player's pickup time, marks the pickup dead and gives the Teamplay bonus when
    // both ships picked up items of this kind together after flying apart.
    virtual void onCollect(ShipBase* ship);

    bool bTeamplay;
};

#endif
