/*
 * Closes the top screen of the context stack when clicked, after the item's click flag and sound.
 * Without a global object or a top screen, only the flag and sound happen.
 */
#include "MenuButtonBack.h"

#include "ContextManager.h"
#include "Global.h"

MenuButtonBack::MenuButtonBack(float x, float y, float z, const std::wstring& caption,
                               const std::wstring& hint)
    : MenuButton(x, y, z, caption, hint)
{
}

MenuButtonBack::~MenuButtonBack() {}

void MenuButtonBack::onClick()
{
    MenuItem::onClick();
    Global* application = getGlobal();
    ContextManager* stack = application ? application->contextManager : nullptr;
    if (Context* screen = stack ? stack->top() : nullptr)
        screen->bFinished = true;
}
