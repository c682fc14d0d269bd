#ifndef CHICKENROTATING_H
#define CHICKENROTATING_H

#include "Enemy.h"
#include "PingPongCounter.h"

// A chicken drawn by its heading (32 headings of 8 wing frames) that chases the ships once its
// path has run out.
class ChickenRotating : public Enemy
{
public:
    ChickenRotating(double x, double y, double waitSeconds);
    ~ChickenRotating() override;

    void draw() override;
    void die(int32_t player) override;
    void damage(int32_t amount, int32_t player) override;
    // Heads for a player's ship; off screen it is removed instead.
    void onPathFinished() override;

    PingPongCounter animation;
    double heading;       // radians, last direction of motion
    bool bLeaveOffscreen; // dies when it moves out past the screen margins
};

#endif
