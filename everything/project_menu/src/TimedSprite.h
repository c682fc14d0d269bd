#ifndef TIMEDSPRITE_H
#define TIMEDSPRITE_H

#include "Renderable.h"

// A sprite that waits, shows for a while and fades its alpha in and out (the logo screen's
// picture; the title logo derives from it). Life: waiting (delay > 0, not drawn) -> fading in ->
// shown -> fading out -> dead, released by its parent in the first tick after elapsed reaches
// duration. Only the alpha byte of the colour changes; the owner sets skin, position and times
// after construction. Its class record is Renderable's.
class TimedSprite : public Renderable
{
public:
    TimedSprite();
    ~TimedSprite() override;

    // Children first, then the delay, the duration and the alpha of the fades.
    void tick(double time, double dt) override;
    // Nothing while waiting.
    void render() override;

    double delay;    // seconds still to wait; 0 none
    double duration; // seconds shown once the delay has run out
    double fadeIn;   // seconds of fading in from the start; 0 none
    double fadeOut;  // seconds of fading out before the end; 0 none
    double elapsed;  // seconds shown so far
};

#endif
