#ifndef CONTEXTJOYSTICKPLAYER1_H
#define CONTEXTJOYSTICKPLAYER1_H

#include <string>
#include <vector>

#include "ContextOptionFrame.h"

class GUIoptionList;

// Player 1's joystick page: which of the four joysticks moves the ship and the buttons of fire,
// missile and the in-game menu. ContextJoystickPlayer2 is the same page for player 2.
//
// The two players may show the same joystick while a page is open; when the page closes, the
// other player moves on to the next joystick (wrapping from 4 to 1), so the player whose page
// was just left keeps the choice.
class ContextJoystickPlayer1 : public ContextOptionFrame
{
public:
    ContextJoystickPlayer1();
    ~ContextJoystickPlayer1() override;

    // Closing: the rule above.
    void onLeave(bool closing) override;

    GUIoptionList* joystickList;             // child of the page
    std::vector<std::wstring> joystickNames; // the input's four joystick names at construction

protected:
    // The page of a player (0 or 1) under a title text id.
    ContextJoystickPlayer1(int player, int titleTextId);

    int player; // 0 or 1
};

#endif
