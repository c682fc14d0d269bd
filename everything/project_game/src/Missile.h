#ifndef MISSILE_H
#define MISSILE_H

#include "PlayerBullet.h"

// Flies to the middle of the screen and there damages every enemy at once and clears every egg.
class Missile : public PlayerBullet
{
public:
    Missile(int32_t playerIndex, double x, double y);
    ~Missile() override;

    void draw() override;

    double heading;
    double tailHeading;
    double flightSpeed;
};

#endif
