/*
 * Keeps the fire and missile mouse-button settings apart. tick saves the value before the spin may
 * change it, and onClick gives that old value to the other setting when the two now match.
 */
#include "GUImouseButton.h"

#include "Global.h"

GUImouseButton::GUImouseButton(float x, float y, float z, const std::wstring& caption,
                               const std::wstring& hint, int32_t* value, int32_t minValue, int32_t maxValue,
                               int32_t firstTextId)
    : GUIoptionList(x, y, z, caption, hint, value, minValue, maxValue, firstTextId), previousValue(0)
{
}

GUImouseButton::~GUImouseButton() {}

void GUImouseButton::tick(double time, double dt)
{
    previousValue = *pValue;
    GUIoptionList::tick(time, dt);
}

void GUImouseButton::onClick()
{
    GameConfiguration& settings = getGlobal()->configuration;
    // The other field is whichever one this row is not bound to.
    int32_t* other = pValue == &settings.mouseFire ? &settings.mouseMissile : &settings.mouseFire;
    if (other != pValue && *other == *pValue)
        *other = previousValue;
}
