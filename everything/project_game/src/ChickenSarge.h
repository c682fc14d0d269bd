#ifndef CHICKENSARGE_H
#define CHICKENSARGE_H

#include "Enemy.h"
#include "PingPongCounter.h"

// The sergeant of a boss wave: descends into the screen, then for ever moves to a random point,
// trembles harder and harder for two seconds and fires a fan of three bullets. Its StateBase
// state is STATE_*.
class ChickenSarge : public Enemy
{
public:
    enum
    {
        STATE_ENTRY = 1,
        STATE_MOVE = 2,
        STATE_TREMBLE = 3,
        STATE_FIRE = 4
    };

    ChickenSarge(double x, double y);
    ~ChickenSarge() override;

    void draw() override;
    void die(int32_t player) override;
    void damage(int32_t amount, int32_t player) override;
    void onStateChange() override;
    void onPathFinished() override;

    PingPongCounter animation;
};

#endif
