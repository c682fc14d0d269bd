#include "GUIspin.h"

#include <algorithm>
#include <cstring>

#include "Camera.h"
#include "Context.h"
#include "FontQuad.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"
#include "Skin.h"
#include "WideString.h"

namespace
{
const float ARROW_INSET = 24.0f;       // arrow hit and focus points: units in from each end
const float ARROW_RADIUS = 50.0f;      // a press strictly within this of an arrow point hits it
const float ARROW_GLYPH_INSET = 15.0f; // the drawn arrows: units in from each end
const wchar_t LEFT_ARROW[] = {7, 0};
const wchar_t RIGHT_ARROW[] = {8, 0};
}

GUIspin::GUIspin(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                 int32_t* value, int32_t minValue, int32_t maxValue, int32_t step)
    : MenuItem(x, y, z, caption, hint), pValue(value), minValue(minValue), maxValue(maxValue), step(step)
{
}

GUIspin::~GUIspin() {}

bool GUIspin::isRightToLeft()
{
    return languageReadsRightToLeft();
}

float GUIspin::frameWidth() const
{
    return pSkin ? pSkin->width : 0.0f;
}

void GUIspin::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    Ixo* ixo = getIXO();
    if (bInactive || !bHovered || !ixo || !ixo->input || !ixo->input->isAnyTouchPressed())
        return;
    const float w = frameWidth();
    const bool rtl = isRightToLeft();
    const Vector3 pointer = ixo->currentContext ? ixo->currentContext->pointerWorld : Vector3();
    // Computed wide: a step near the int32 limits must clamp, not wrap.
    int64_t value = *pValue;
    const Vector3 leftPoint = local2world(Vector3(ARROW_INSET - w / 2.0f, 0.0f, 0.0f));
    if (pointer.isInsideSphere(leftPoint, ARROW_RADIUS))
        value += rtl ? step : -int64_t(step);
    const Vector3 rightPoint = local2world(Vector3(w / 2.0f - ARROW_INSET, 0.0f, 0.0f));
    if (pointer.isInsideSphere(rightPoint, ARROW_RADIUS))
        value += rtl ? -int64_t(step) : step;
    // Minimum first, so that a range given upside down ends at maxValue.
    if (value < minValue)
        value = minValue;
    if (value > maxValue)
        value = maxValue;
    *pValue = static_cast<int32_t>(value);
    onClick();
}

void GUIspin::render()
{
    MenuItem::render();
    if (bHidden || bInactive || !font)
        return;
    Ixo* ixo = getIXO();
    uint8_t colour[4];
    if (ixo && ixo->input && ixo->input->inputMode == IxoInput::INPUT_MODE_TOUCH)
    {
        // Touch screens have no hover: the arrows always show.
        std::memcpy(colour, normalColour, sizeof colour);
    }
    else
    {
        std::memcpy(colour, hoverColour, sizeof colour);
        colour[3] = static_cast<uint8_t>(std::min(std::max(hoverAmount, 0.0), 1.0) * 255.0);
    }
    const int32_t value = *pValue;
    const bool rtl = isRightToLeft();
    // Each arrow shows while a press on it can change the value.
    const bool canLower = value > minValue;
    const bool canRaise = value < maxValue;
    const bool showLeft = rtl ? canRaise : canLower;
    const bool showRight = rtl ? canLower : canRaise;
    const float halfWidth = frameWidth() / 2.0f;
    const Vector3 unitScale(1.0f, 1.0f, 1.0f);
    // The arrows stand still while the item pulses: unit scale, no rotation.
    Renderable at;
    at.bSkipVisibility = true;
    at.scale = unitScale;
    std::memcpy(at.color, colour, sizeof at.color);
    if (showLeft)
    {
        at.position = Vector3(position.x - (halfWidth - ARROW_GLYPH_INSET), position.y, position.z);
        at.updateVisuals();
        font->drawText(at, 0x12, LEFT_ARROW);
    }
    if (showRight)
    {
        at.position = Vector3(position.x + halfWidth - ARROW_GLYPH_INSET, position.y, position.z);
        at.updateVisuals();
        font->drawText(at, 0x18, RIGHT_ARROW);
    }
}

Vector3 GUIspin::focusPoint(int index)
{
    if (index != 0 && index != 1)
        return Vector3(-1.0f, -1.0f, -1.0f);
    const float offset = frameWidth() / 2.0f - ARROW_INSET;
    const float x = index == 0 ? position.x - offset : position.x + offset;
    Context* context = IxoBase::findContext(this);
    return context->pCamera->worldToScreen(x, position.y, position.z);
}

void GUIspin::drawValue(float x, float y, float z)
{
    drawItemText(formatString(L"%d", *pValue), FontQuad::ALIGN_HCENTER | FontQuad::ALIGN_VCENTER,
                 Vector3(x, y, z), scale, currentColour, true);
}
