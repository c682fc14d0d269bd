#ifndef CHICKENBOSS_H
#define CHICKENBOSS_H

#include "Enemy.h"
#include "PingPongCounter.h"

// The big chicken of a boss wave: roams the upper half of the screen for ever, drops eggs on
// the ships, pays the shooter for every hit and bursts into a shower of drumsticks.
class ChickenBoss : public Enemy
{
public:
    // Starts above the screen at x.
    explicit ChickenBoss(double x);
    ~ChickenBoss() override;

    void draw() override;
    void die(int32_t player) override;
    void damage(int32_t amount, int32_t player) override;
    // Queues a segment to a random point of the upper half.
    void onPathFinished() override;

    PingPongCounter animation;
};

#endif
