/*
 * Holds one announcement line and its countdown. Each draw takes one frame period off timeLeft.
 * With blinking, a period of 5 shows the text on frames 0–4, hides it on frames 5–9, and so on.
 */
#include "Banner.h"

#include "GameFont.h"
#include "Ixo.h"

Banner::Banner(GameFont* font, int y) : font(font), y(y), timeLeft(0.0), blinkPeriod(0) {}

Banner::~Banner() {}

void Banner::setText(const std::wstring& newText, double seconds, int newBlinkPeriod)
{
    text = newText;
    timeLeft = seconds;
    blinkPeriod = newBlinkPeriod;
}

void Banner::clear()
{
    timeLeft = 0.0;
}

bool Banner::isShowing() const
{
    if (timeLeft <= 0.0)
        return false;
    return blinkPeriod == 0 || (getIXO()->frameNumber / blinkPeriod) % 2 == 0;
}

void Banner::draw()
{
    if (timeLeft <= 0.0)
        return;
    if (isShowing())
        font->drawText(320.0, y, text, 4, 0xFFFFFFFFu);
    timeLeft -= getIXO()->frameTimer.period;
}
