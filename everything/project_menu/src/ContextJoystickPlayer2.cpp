/*
 * The shared joystick page, built for player index 1 under its own title.
 */
#include "ContextJoystickPlayer2.h"

#include "Language.h"

ContextJoystickPlayer2::ContextJoystickPlayer2() : ContextJoystickPlayer1(1, TXT_CONTROLS2) {}

ContextJoystickPlayer2::~ContextJoystickPlayer2() {}
