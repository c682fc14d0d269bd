/*
 * Counts a caption's wait and then its showing time down by the frame timer's period on each draw,
 * and draws the text only once the wait is spent and while showing time remains.
 */
#include "Caption.h"

#include "GameFont.h"
#include "Ixo.h"
#include "Language.h"

namespace
{

// Game seconds to real seconds.
const double REAL_PER_GAME_SECOND = 0.8333333333333334;

} // namespace

Caption::Caption(double x, double y, int textId, GameFont* font, double delay, double duration)
    : Sprite(x, y, nullptr), textId(textId), font(font), delay(delay * REAL_PER_GAME_SECOND),
      duration(duration * REAL_PER_GAME_SECOND)
{
}

Caption::~Caption() {}

std::wstring Caption::shownText() const
{
    return text.empty() ? std::wstring(languageText(textId)) : text;
}

void Caption::draw()
{
    const double period = getIXO()->frameTimer.period;
    if (delay > 0.0)
    {
        delay -= period;
        return;
    }
    if (duration > 0.0)
    {
        // Once duration reaches zero or below, the caption stays in its layer but draws nothing.
        font->drawText(x, y, shownText(), 4, 0xFFFFFFFFu);
        duration -= period;
    }
}
