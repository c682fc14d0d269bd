#ifndef CHICKEN_H
#define CHICKEN_H

#include "Enemy.h"
#include "PingPongCounter.h"

class SurfaceChain;

// The plain chicken: flaps, lays eggs and wanders for ever between random points of the upper
// screen once its first path and wait have run out.
class Chicken : public Enemy
{
public:
    // variant 0..7 selects the colour set and raises the kill score.
    Chicken(double x, double y, int32_t variant, double waitSeconds);
    ~Chicken() override;

    void draw() override;
    void die(int32_t player) override;
    // Knocks the chicken back 10 pixels, then damages it.
    void damage(int32_t amount, int32_t player) override;
    // Queues a segment to a random point of the upper screen.
    void onPathFinished() override;

    // The frame set of a colour variant 0..7.
    static SurfaceChain* variantFrames(int32_t variant);

    PingPongCounter animation;
    int32_t variant;
};

#endif
