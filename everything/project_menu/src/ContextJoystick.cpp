/*
 * Builds the joystick page: a slider for the dead zone that all joysticks share, bound to the
 * global configuration, and one button per player that pushes that player's joystick page. Clicks
 * are polled after the base tick, and the settings are applied again when the page closes.
 */
#include "ContextJoystick.h"

#include "ContextControls.h"
#include "ContextJoystickPlayer1.h"
#include "ContextJoystickPlayer2.h"
#include "ContextManager.h"
#include "GUIslider.h"
#include "Global.h"
#include "Language.h"
#include "MenuButton.h"

ContextJoystick::ContextJoystick()
    : ContextOptionFrame(ContextControls::joystickTitle()), player1Button(nullptr), player2Button(nullptr)
{
    const float r = row();
    // The dead zone runs from 0 to the configuration's largest setting step.
    addNavigable(new GUIslider(0.0f, 2.0f * r, 0.0f, languageText(TXT_JOYSTICKDEADZONE), L"",
                               &getGlobal()->configuration.joystickDeadZone, 0,
                               GameConfiguration::MAX_SETTING_STEP));
    player1Button = new MenuButton(0.0f, 0.0f, 0.0f, languageText(TXT_CONTROLS1), L"");
    addNavigable(player1Button);
    player2Button = new MenuButton(0.0f, -r, 0.0f, languageText(TXT_CONTROLS2), L"");
    addNavigable(player2Button);
    addBackButton();
}

ContextJoystick::~ContextJoystick() {}

void ContextJoystick::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);

    ContextManager* stack = getGlobal()->contextManager;
    if (player1Button->wasClicked())
        stack->push(new ContextJoystickPlayer1());
    if (player2Button->wasClicked())
        stack->push(new ContextJoystickPlayer2());
}

void ContextJoystick::onLeave(bool closing)
{
    MenuContext::onLeave(closing);
    // Only on closing, not when a player page is pushed over this one.
    if (closing)
        getGlobal()->applySettings(-1, -1);
}
