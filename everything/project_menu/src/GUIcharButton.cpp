/*
 * A MenuButton that runs MenuItem's click handling and then copies its value into the owner's int,
 * when a target was given.
 */
#include "GUIcharButton.h"

GUIcharButton::GUIcharButton(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                             int32_t* target, int value_)
    : MenuButton(x, y, z, caption, hint), value(value_), pTarget(target)
{
}

GUIcharButton::~GUIcharButton() {}

void GUIcharButton::onClick()
{
    MenuItem::onClick();
    if (pTarget)
        *pTarget = value;
}
