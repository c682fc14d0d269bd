#ifndef BULLETLASER_H
#define BULLETLASER_H

#include "PlayerBullet.h"

// A laser beam: strikes at once the nearest enemy straight above it and vanishes.
class BulletLaser : public PlayerBullet
{
public:
    BulletLaser(int32_t playerIndex, double x, double y, double heading, int32_t nominalDamage);
    ~BulletLaser() override;

    void draw() override;

    int32_t beamSize; // skin of "bmp_laser", 0..2
    double endY;      // the beam's far end, set by its draw: the target's y, or above the top edge
};

#endif
