/*
 * Draws one line of text by turning a point on the 640x480 game screen into the font's centred,
 * y-up design coordinates, scaled by the ratio of game screen to design size.
 */
#include "GameFont.h"

#include <cmath>

#include "FontQuad.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Renderable.h"

GameFont::GameFont(FontQuad* font) : font(font) {}

GameFont::~GameFont() {}

void GameFont::drawText(double x, double y, const std::wstring& text, int flags, uint32_t colour)
{
    const IxoGraphics* graphics = getIXO()->graphics;
    const float sx = 640.0f / static_cast<float>(graphics->designWidth);
    const float sy = 480.0f / static_cast<float>(graphics->designHeight);
    // Dividing by the scale, truncating toward zero and multiplying back lands the text on a whole
    // design unit; y is flipped because game y grows downward from the top.
    const float px = std::trunc((static_cast<float>(x) - 320.0f) / sx) * sx;
    const float py = std::trunc((240.0f - static_cast<float>(y)) / sy) * sy;
    Renderable at;
    const Vector3 position(px, py, 0.0f);
    const Vector3 scale(sx, sy, 1.0f);
    at.set(nullptr, &position, nullptr, &scale, 0, nullptr);
    at.setColor(colour);
    font->drawText(at, flags, text);
}
