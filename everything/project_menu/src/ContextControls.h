#ifndef CONTEXTCONTROLS_H
#define CONTEXTCONTROLS_H

#include <string>

#include "ContextOptionFrame.h"

class MenuButton;

// The controls page: one button per input device (keyboard, mouse, joystick). The touchscreen
// page has no button here; its pointer stays null.
class ContextControls : public ContextOptionFrame
{
public:
    ContextControls();
    ~ContextControls() override;

    void tickContents(double time, double dt) override;

    // "Joystick / Gamepad" of the current language: the joystick button's caption and the
    // joystick page's title.
    static std::wstring joystickTitle();

    MenuButton* touchscreenButton; // always null: no touchscreen button on this page
    MenuButton* keyboardButton;    // children of the page
    MenuButton* mouseButton;
    MenuButton* joystickButton;
};

#endif
