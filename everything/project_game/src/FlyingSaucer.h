#ifndef FLYINGSAUCER_H
#define FLYINGSAUCER_H

#include "Enemy.h"
#include "PingPongCounter.h"
#include "SoundChannel.h"

// The bonus wave's saucer: crosses the screen from left to right with its engine humming, fires
// purple bullets straight down and always leaves a prize when shot on screen.
class FlyingSaucer : public Enemy
{
public:
    // Starts the engine loop, panned full left.
    FlyingSaucer(double x, double y);
    // Stops the engine loop: a started channel would otherwise play on in the mixer.
    ~FlyingSaucer() override;

    // Flies, turns, pans its engine by x and fires on the frames of its period; gone unscored
    // past the right edge.
    void draw() override;
    void die(int32_t player) override;

    // Pixels per draw in star system s: (25 s + 125) / 30, integer.
    static int32_t speedIn(int32_t system);
    // Draws between shots in star system s: 15 - s.
    static int32_t firingPeriodIn(int32_t system);

    PingPongCounter animation;
    SoundChannel engineSound; // the looping engine; owned
};

#endif
