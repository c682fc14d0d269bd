#ifndef BULLETDEFAULT_H
#define BULLETDEFAULT_H

#include "PlayerBullet.h"

// A crystal: accelerates by one unit per frame along its heading.
class BulletDefault : public PlayerBullet
{
public:
    BulletDefault(int32_t playerIndex, double x, double y, double heading, int32_t nominalDamage);
    ~BulletDefault() override;

    void draw() override;

    double flightSpeed;
    double heading; // radians, game screen
};

#endif
