/*
 * Turns a click into a program exit: the button's address goes to the application object and the
 * screen stack's quit flag is raised.
 */
#include "GUIlinkButton.h"

#include "ContextManager.h"
#include "Global.h"

GUIlinkButton::GUIlinkButton(float x, float y, float z, const std::wstring& caption, const std::wstring& hint)
    : MenuButton(x, y, z, caption, hint)
{
}

GUIlinkButton::~GUIlinkButton() {}

void GUIlinkButton::onClick()
{
    MenuButton::onClick();
    Global* application = getGlobal();
    application->exitAddress = address;
    application->contextManager->bQuit = true;
}
