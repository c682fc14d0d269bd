/*
 * Builds the controls page and opens a device page when its button is clicked. The constructor
 * stacks the keyboard, mouse and joystick buttons one row apart, downward from two rows up.
 * tickContents first lets the base tick the widgets, then pushes a new ContextKeyboard,
 * ContextMouse or ContextJoystick for each button clicked in that frame.
 */
#include "ContextControls.h"

#include "ContextJoystick.h"
#include "ContextKeyboard.h"
#include "ContextManager.h"
#include "ContextMouse.h"
#include "ContextTouchscreen.h"
#include "Global.h"
#include "Language.h"
#include "MenuButton.h"
#include "WideString.h"

ContextControls::ContextControls()
    : ContextOptionFrame(languageText(TXT_CONTROLS)), touchscreenButton(nullptr), keyboardButton(nullptr),
      mouseButton(nullptr), joystickButton(nullptr)
{
    // With row height r the buttons sit at 2r, r and 0, keyboard on top.
    const float r = row();
    keyboardButton = new MenuButton(0.0f, 2.0f * r, 0.0f, languageText(TXT_DEVICE_KEYBOARD), L"");
    addNavigable(keyboardButton);
    mouseButton = new MenuButton(0.0f, r, 0.0f, languageText(TXT_DEVICE_MOUSE), L"");
    addNavigable(mouseButton);
    joystickButton = new MenuButton(0.0f, 0.0f, 0.0f, joystickTitle(), L"");
    addNavigable(joystickButton);
    addBackButton();
}

ContextControls::~ContextControls() {}

std::wstring ContextControls::joystickTitle()
{
    return formatString(L"%s / %s", languageText(TXT_DEVICE_JOYSTICK), languageText(TXT_DEVICE_GAMEPAD));
}

void ContextControls::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);

    ContextManager* stack = getGlobal()->contextManager;
    // The touchscreen button is null on this page, so this check skips it.
    if (touchscreenButton && touchscreenButton->wasClicked())
        stack->push(new ContextTouchscreen());
    if (keyboardButton->wasClicked())
        stack->push(new ContextKeyboard());
    if (mouseButton->wasClicked())
        stack->push(new ContextMouse());
    if (joystickButton->wasClicked())
        stack->push(new ContextJoystick());
}
