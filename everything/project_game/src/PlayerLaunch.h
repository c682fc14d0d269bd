#ifndef PLAYERLAUNCH_H
#define PLAYERLAUNCH_H

#include <cstdint>

#include "CutsceneShip.h"

// A player's fighter in the start scene: it waits on the ground under its fire bindings' names
// until its player presses fire, idles its engines for a second (the player has joined the run)
// and takes off. The first ship that has flown off the top closes the scene; a player who has not
// launched by then stays out of the run.
class PlayerLaunch : public CutsceneShip
{
public:
    enum
    {
        STATE_WAITING = 1,   // for the player's fire
        STATE_LAUNCHING = 2, // a second of idling flames
        STATE_TAKE_OFF = 3   // flying off the top
    };

    explicit PlayerLaunch(int32_t playerIndex);
    ~PlayerLaunch() override;

    // The ship; while waiting, the names of the fire bindings and the launch test; in the first
    // half of the take-off, smoke from the ground.
    void draw() override;
    void onStateChange() override;
    // Closes the start scene.
    void onPathFinished() override;

    int32_t playerIndex; // 0 or 1
};

#endif
