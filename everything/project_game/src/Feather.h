#ifndef FEATHER_H
#define FEATHER_H

#include "PingPongCounter.h"
#include "Sprite.h"

// A feather knocked off a chicken: it flies off, slows down, sinks and rocks for a while.
class Feather : public Sprite
{
public:
    // Five draws of the shared generator: speeds, life, then the rocking's start and direction.
    Feather(double x, double y);
    ~Feather() override;

    void draw() override;

    double vx; // pixels per draw
    double vy;
    int life;             // draws left
    PingPongCounter flap; // 0..15; half of it is the frame
};

#endif
