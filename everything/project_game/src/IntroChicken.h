#ifndef INTROCHICKEN_H
#define INTROCHICKEN_H

#include "PingPongCounter.h"
#include "Sprite.h"

class SurfaceChain;

// A chicken of the intro seen from the side, flying straight at a constant speed and flapping
// through the eight frames of its chain. The chain follows the speed it was made with: the
// left-facing small one for a chicken flying left, larger ones for faster (nearer) chickens.
class IntroChicken : public Sprite
{
public:
    // Two draws of the shared generator: the flap's start and its direction.
    IntroChicken(double x, double y, double speed);
    ~IntroChicken() override;

    // Flaps (twice as fast with bFastFlap), moves by its speed, then draws as a sprite.
    void draw() override;

    // The chain a chicken made with that speed shows.
    static SurfaceChain* chainFor(double speed);

    double speed;         // pixels per draw, negative to the left
    PingPongCounter flap; // 0..7, the frame
    SurfaceChain* chain;  // chosen at construction; not owned
    bool bFastFlap;       // struck: one more flap step every draw
};

#endif
