/*
 * A MenuItem bound to a bool. tick inverts the flag on a press while the box is hovered and
 * active, then clicks; render draws the check mark over the item while the flag is true.
 */
#include "GUIcheckbox.h"

#include <cstring>

#include "Context.h"
#include "FontQuad.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoInput.h"

namespace
{
const int CHECKBOX_WIDTH = 50; // design units
// A null-terminated string of one character, code 1, which is the mark glyph.
const wchar_t CHECK_MARK[] = {1, 0};
}

GUIcheckbox::GUIcheckbox(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                         bool* value)
    : MenuItem(x, y, z, caption, hint), pValue(value)
{
    setWidth(CHECKBOX_WIDTH);
}

GUIcheckbox::~GUIcheckbox() {}

void GUIcheckbox::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    Ixo* ixo = getIXO();
    // Every condition must hold for the toggle; a missing engine or input skips it.
    if (!bHovered || bInactive || !ixo || !ixo->input || !ixo->input->isAnyTouchPressed())
        return;
    // The value changes before the click, so that the sound and the owner's poll follow it.
    *pValue = !*pValue;
    onClick();
}

void GUIcheckbox::render()
{
    MenuItem::render();
    if (bHidden || !*pValue)
        return;
    Global* global = getGlobal();
    FontQuad* markFont = global ? global->fontMedium : nullptr;
    if (!markFont)
        return;
    // A temporary Renderable carries the item's world position, rotation, scale and current colour
    // to the font, with the visibility test skipped.
    Renderable at;
    at.bSkipVisibility = true;
    at.position = local2world(Vector3(0.0f, 0.0f, 0.0f));
    at.rotation = rotation;
    at.scale = scale;
    std::memcpy(at.color, currentColour, sizeof at.color);
    at.updateVisuals();
    markFont->drawText(at, FontQuad::ALIGN_HCENTER | FontQuad::ALIGN_VCENTER, CHECK_MARK);
}
