#ifndef BULLETNEUTRON_H
#define BULLETNEUTRON_H

#include "PlayerBullet.h"

// A zigzag bullet: 14 units per frame along its heading.
class BulletNeutron : public PlayerBullet
{
public:
    BulletNeutron(int32_t playerIndex, double x, double y, double heading, int32_t nominalDamage);
    ~BulletNeutron() override;

    void draw() override;

    double flightSpeed;
    double heading;
};

#endif
