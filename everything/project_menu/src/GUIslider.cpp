/*
 * Draws a spin's value as a row of bar glyphs instead of a number, and makes every press apply the
 * settings at once.
 */
#include "GUIslider.h"

#include "FontQuad.h"
#include "Global.h"

namespace
{
const float BAR_SPACING = 7.0f; // design units between bars
const int BAR_ORIGIN = 12;      // bar index that stands at the item's centre
}

GUIslider::GUIslider(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                     int32_t* value, int32_t minValue, int32_t maxValue)
    : GUIspin(x, y, z, caption, hint, value, minValue, maxValue, 1)
{
}

GUIslider::~GUIslider() {}

void GUIslider::drawValue(float, float, float)
{
    const float direction = isRightToLeft() ? -BAR_SPACING : BAR_SPACING;
    const Vector3 unitScale(1.0f, 1.0f, 1.0f);
    const int32_t value = *pValue;
    for (int32_t i = 0; i < value; ++i)
    {
        // Bar i stands at (i - 12) × 7 in the item's space: value 3 gives bars at -84, -77 and
        // -70, or at +84, +77 and +70 right to left.
        const Vector3 at = local2world(Vector3(static_cast<float>(i - BAR_ORIGIN) * direction, 0.0f, 0.0f));
        drawItemText(L"|", FontQuad::ALIGN_HCENTER | FontQuad::ALIGN_VCENTER, at, unitScale, currentColour,
                     true);
    }
}

void GUIslider::onClick()
{
    MenuItem::onClick();
    // The settings are applied only when there is an application object.
    if (Global* global = getGlobal())
        global->applySettings(-1, -1);
}
