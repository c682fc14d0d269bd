#ifndef BOSSBULLET_H
#define BOSSBULLET_H

#include "EnemyProjectile.h"

// A purple zigzag shot of the saucer and the bosses; faster on Veteran.
class BossBullet : public EnemyProjectile
{
public:
    // heading in radians (x right, y down), speed in units per frame.
    BossBullet(double x, double y, double heading, double speed);
    ~BossBullet() override;

    void draw() override;

    double velocityX;
    double velocityY;
};

#endif
