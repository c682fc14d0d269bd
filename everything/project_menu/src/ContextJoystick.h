#ifndef CONTEXTJOYSTICK_H
#define CONTEXTJOYSTICK_H

#include "ContextOptionFrame.h"

class MenuButton;

// The joystick page: the dead zone shared by every joystick (applied at once) and one button per
// player's joystick page.
class ContextJoystick : public ContextOptionFrame
{
public:
    ContextJoystick();
    ~ContextJoystick() override;

    void tickContents(double time, double dt) override;
    // Closing: applies the settings once more (the dead zone).
    void onLeave(bool closing) override;

    MenuButton* player1Button; // children of the page
    MenuButton* player2Button;
};

#endif
