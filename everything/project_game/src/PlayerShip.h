#ifndef PLAYERSHIP_H
#define PLAYERSHIP_H

#include "EngineFlame.h"
#include "ShipBase.h"

// A player's fighter: steers (keys, stick, mouse, touch), tilts, shows its engine flames, fires
// the current gun and missiles and detects its collisions, all in its draw, once per frame.
class PlayerShip : public ShipBase
{
public:
    explicit PlayerShip(int32_t playerIndex);
    ~PlayerShip() override;

    void draw() override;
    // Below the bottom edge at the last target x, rising to its place, shielded for 50 frames.
    void reset() override;
    void setThrust(bool on) override;

    int32_t velocityX; // key-driven speed, units per frame, -10..10
    int32_t velocityY;
    int32_t tilt; // image frame 0..8, 4 level
    int32_t targetX;
    int32_t targetY;
    EngineFlame leftFlame;
    EngineFlame rightFlame;
    float pointerX; // the input's pointer on the game screen
    float pointerY;
    float pointerZ;

private:
    void steerByTouch();
};

#endif
