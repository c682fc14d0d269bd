#ifndef CONTEXTJOYSTICKPLAYER2_H
#define CONTEXTJOYSTICKPLAYER2_H

#include "ContextJoystickPlayer1.h"

// Player 2's joystick page: the page of ContextJoystickPlayer1 for player 2; on closing, player 1
// is the one moved to another joystick.
class ContextJoystickPlayer2 : public ContextJoystickPlayer1
{
public:
    ContextJoystickPlayer2();
    ~ContextJoystickPlayer2() override;
};

#endif
