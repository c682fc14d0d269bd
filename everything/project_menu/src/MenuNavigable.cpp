/*
 * Reports a widget's single focus point, mapped through its context's camera when one exists and
 * otherwise its raw position.
 */
#include "MenuNavigable.h"

#include "Camera.h"
#include "Context.h"

MenuNavigable::MenuNavigable() : bFocusable(false) {}

MenuNavigable::~MenuNavigable() {}

Vector3 MenuNavigable::focusPoint(int index)
{
    if (index != 0 || !bFocusable)
        return Vector3(-1.0f, -1.0f, -1.0f);
    Context* context = IxoBase::findContext(this);
    if (!context->pCamera)
        return position;
    return context->pCamera->worldToScreen(position.x, position.y, position.z);
}
