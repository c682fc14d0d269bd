#include "GUIeditBox.h"

#include <cmath>

#include "FontQuad.h"
#include "Ixo.h"
#include "IxoInput.h"

GUIeditBox::GUIeditBox(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                       std::wstring* target, int maxLength_)
    : MenuItem(x, y, z, caption, hint), maxLength(maxLength_), pTarget(target), bCaretVisible(false)
{
    // Printable ASCII up to the right brace; the backquote and the tilde are left out.
    for (wchar_t c = L' '; c <= L'}'; ++c)
        if (c != L'`')
            allowedChars.push_back(c);
    if (pTarget)
        text = *pTarget;
}

GUIeditBox::~GUIeditBox() {}

void GUIeditBox::tick(double time, double dt)
{
    MenuItem::tick(time, dt);
    if (bInactive || !bHovered)
    {
        bCaretVisible = false;
        return;
    }

    Ixo* ixo = getIXO();
    const int32_t c = (ixo && ixo->input) ? ixo->input->typedChar : 0;
    if (c == BACKSPACE)
    {
        if (!text.empty())
            text.pop_back();
    }
    else if (c != 0)
    {
        if (static_cast<int32_t>(text.size()) < maxLength &&
            allowedChars.find(static_cast<wchar_t>(c)) != std::wstring::npos)
            text.push_back(static_cast<wchar_t>(c));
        reformat();
    }

    commit();

    // 1/8 s on, 1/8 s off on the context clock.
    bCaretVisible = bHovered && static_cast<long long>(std::trunc(time * 8.0)) % 2 == 0;
}

void GUIeditBox::drawValue(float x, float y, float z)
{
    if (!font)
        return;
    const float s = fitTextScale(text);
    const Vector3 drawScale = scale * s;

    // The caret's width always counts, so the text stays put while it blinks.
    const float width = font->getTextExtents(text + CARET, false, nullptr).x;
    const float left = x - std::trunc(drawScale.x * width * 0.5f);

    std::wstring shown = text;
    if (bCaretVisible)
        shown.push_back(CARET);

    Renderable at;
    at.position = Vector3(left, y, z);
    at.rotation = rotation;
    at.scale = drawScale;
    at.color[0] = currentColour[0];
    at.color[1] = currentColour[1];
    at.color[2] = currentColour[2];
    at.color[3] = currentColour[3];
    at.updateVisuals();
    // Starts at the left end, centred vertically (the font ignores bit 2).
    font->drawText(at, 0x12, shown);
}

void GUIeditBox::reformat() {}

void GUIeditBox::commit()
{
    if (pTarget)
        *pTarget = text;
}
