/*
 * Each tick moves a label from waiting through showing to expired, and it is drawn only while
 * showing; the fades write only the alpha byte of its colour. setText restarts the cycle with
 * elapsed 0, and startFadeOut moves the end so the label is gone fadeOut seconds from now.
 */
#include "TextLabel.h"

#include <algorithm>

#include "FontQuad.h"

TextLabel::TextLabel(float x, float y, float z, const std::wstring& text, FontQuad* font, uint32_t colour)
    : bDeleteWhenDone(true), bShadow(true), delay(0.0), duration(999999.0), fadeIn(0.0), fadeOut(0.0),
      alignFlags(5), pFont(font), text(text), elapsed(0.0)
{
    position = Vector3(x, y, z);
    setColor(colour);
    updateVisuals();
}

TextLabel::~TextLabel() {}

void TextLabel::tick(double, double dt)
{
    if (delay > 0.0)
    {
        delay -= dt;
        if (delay > 0.0)
            return;
    }
    // Expired: the label is marked dead only with bDeleteWhenDone; otherwise every later tick
    // returns here and render draws nothing.
    if (duration <= elapsed)
    {
        if (bDeleteWhenDone)
            bDead = true;
        return;
    }
    // The tick that ends the delay advances by its whole step.
    elapsed = std::min(elapsed + dt, duration);
    const double e = elapsed;

    if (fadeIn > 0.0 || fadeOut > 0.0)
    {
        uint8_t alpha;
        if (e < fadeIn)
            alpha = static_cast<uint8_t>(static_cast<float>(e / fadeIn) * 255.0f);
        else if (e > duration - fadeOut)
            alpha = static_cast<uint8_t>(static_cast<float>((duration - e) / fadeOut) * 255.0f);
        else
            alpha = 255;
        color[3] = alpha;
    }
}

void TextLabel::render()
{
    if (bHidden || delay > 0.0 || duration <= elapsed || !pFont)
        return;
    if (bShadow)
    {
        // The shadow's alpha is 64/255 of the label's: 255 gives 64, and 127 gives 31.
        const uint8_t shadow[4] = {0, 0, 0, static_cast<uint8_t>(color[3] / 255.0f * 64.0f)};
        pFont->drawTextWithShadow(*this, alignFlags, text, 0.0f, -2.0f, 0.0f, shadow);
    }
    else
    {
        pFont->drawText(*this, alignFlags, text);
    }
}

void TextLabel::fitToWidth(int maxWidth, bool uniform)
{
    const float w = pFont->getTextExtents(text, false, nullptr).x;
    if (w <= static_cast<float>(maxWidth))
        return;
    // Example: a text 400 wide with maxWidth 300 gives s = 0.75.
    const float s = static_cast<float>(maxWidth) / w;
    if (uniform)
    {
        setScale(s);
    }
    else
    {
        scale = Vector3(s, 1.0f, 1.0f);
        updateVisuals();
    }
}

void TextLabel::setText(const std::wstring& newText, double newDuration, double newDelay)
{
    text = newText;
    duration = newDuration;
    delay = newDelay;
    elapsed = 0.0;
}

void TextLabel::startFadeOut()
{
    if (text.empty())
        return;
    duration = std::min(duration, elapsed + fadeOut);
    delay = 0.0;
}
