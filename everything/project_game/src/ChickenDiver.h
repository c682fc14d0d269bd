#ifndef CHICKENDIVER_H
#define CHICKENDIVER_H

#include "Enemy.h"
#include "PingPongCounter.h"

// A chicken that flies into its place in the formation, sways with it and dives at the ships.
// Its StateBase state is STATE_*.
class ChickenDiver : public Enemy
{
public:
    enum
    {
        STATE_WAITING = 0,
        STATE_FLYING_IN = 1,
        STATE_RETURNING = 2,
        STATE_IN_FORMATION = 3,
        STATE_DIVING = 4
    };

    // The creator places the diver; it leaves for home after the delay.
    ChickenDiver(double homeX, double homeY, int32_t variant, double delaySeconds);
    ~ChickenDiver() override;

    void draw() override;
    void die(int32_t player) override;
    void damage(int32_t amount, int32_t player) override;
    void onStateChange() override;
    void onPathFinished() override;

    PingPongCounter animation;
    int32_t variant;
    double homeX;
    double homeY;
};

#endif
