#ifndef CHICKENPARACHUTE_H
#define CHICKENPARACHUTE_H

#include "Enemy.h"
#include "PingPongCounter.h"

// A chicken sinking under an umbrella; shot on screen, it lets a plain chicken go.
class ChickenParachute : public Enemy
{
public:
    ChickenParachute(double x, double y);
    ~ChickenParachute() override;

    void draw() override;
    void die(int32_t player) override;
    void damage(int32_t amount, int32_t player) override;

    PingPongCounter animation;
};

#endif
