/*
 * Draws the Hall of Fame and animates its highlighted row. The constructor adds the title, OK and
 * an options button. Each tick recomputes the pulsing highlight into a member byte array. Each
 * render reads the global highscore table afresh and draws ten rows of name, wave and score.
 * Colours are held as packed 32-bit values and unpacked to four bytes, lowest first, for the font
 * calls.
 */
#include "ContextHighscores.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "ContextHighscoreOptions.h"
#include "ContextManager.h"
#include "ContextMenuBackground.h"
#include "FontQuad.h"
#include "GameConfiguration.h"
#include "Global.h"
#include "Ixo.h"
#include "Language.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "OutsideText.h"
#include "Renderable.h"
#include "TextLabel.h"
#include "WideString.h"

namespace
{
const uint32_t WHITE = 0xFFFFFFFFu;
const uint32_t HIGHLIGHT_FROM = 0xFF00FF80u; // (128, 255, 0, 255)
const uint32_t HIGHLIGHT_TO = 0xFF80FFC0u;   // (192, 255, 128, 255)

// Lowest byte first: 0xFF00FF80 gives 0x80, 0xFF, 0x00, 0xFF.
void unpack(uint32_t colour, uint8_t bytes[4])
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(colour >> (8 * i));
}

// text at (x, y), shortened with "..." when it is wider than maxWidth.
void drawFitted(FontQuad* font, float x, float y, const uint8_t colour[4], int flags,
                const std::wstring& text, int maxWidth)
{
    // The local renderable only carries the colour and position into drawTextWithEllipsis; its
    // visuals are updated after both have been set.
    Renderable at;
    at.bSkipVisibility = true;
    std::memcpy(at.color, colour, sizeof at.color);
    at.position = Vector3(x, y, 0.0f);
    at.updateVisuals();
    font->drawTextWithEllipsis(at, flags, text, maxWidth);
}
}

ContextHighscores::ContextHighscores() : optionsButton(nullptr)
{
    // The highlight is white until the first tick computes the pulse.
    unpack(WHITE, highlightColour);

    Global* application = getGlobal();
    bDeleteWhenClosed = true;
    pBackground = application->menuBackground;

    TextLabel* title = new TextLabel(0.0f, static_cast<float>(bottomEdge), 0.0f, languageText(TXT_HIGHSCORES),
                                     application->fontLarge, WHITE);
    title->alignFlags |= FontQuad::ALIGN_VCENTER;
    appendChild(title);

    optionsButton = new MenuButton(static_cast<float>(rightEdge - 128), static_cast<float>(-bottomEdge), 0.0f,
                                   languageText(TXT_HIGHSCOREOPTIONSDOTS), L"");
    MenuButtonBack* ok = new MenuButtonBack(static_cast<float>(80 - rightEdge),
                                            static_cast<float>(-bottomEdge), 0.0f, languageText(TXT_OK), L"");
    ok->setWidth(160);

    // Children: title, OK, options; keys reach OK first.
    addNavigable(ok);
    addNavigable(optionsButton);
}

ContextHighscores::~ContextHighscores() {}

uint32_t ContextHighscores::highlightAt(double time)
{
    // f runs from 0 to 1 with a period of 2π/16, about 0.39 s; at t = 0, sin is 0, so f = 0.5,
    // halfway between the two colours.
    const float f = static_cast<float>(std::sin(16.0 * time) * 0.5 + 0.5);
    return lerpColor(HIGHLIGHT_FROM, HIGHLIGHT_TO, f);
}

void ContextHighscores::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);
    unpack(highlightAt(time), highlightColour);
    if (optionsButton->wasClicked())
        getGlobal()->contextManager->push(new ContextHighscoreOptions());
}

void ContextHighscores::renderContents()
{
    MenuContext::renderContents();

    Global* application = getGlobal();
    FontQuad* font = application->fontMedium;
    uint8_t white[4];
    unpack(WHITE, white);
    const float sign = menuDirectionSign;

    for (int i = 0; i < ROWS; ++i)
    {
        const HIGHSCOREENTRY& entry = application->configuration.highscores[i];
        const float y = ROW_TOP - ROW_STEP * static_cast<float>(i);
        // A highlighted row of -1, or any value outside 0 to 9, matches no row.
        const uint8_t* colour = (i == application->highlightedHighscoreRow) ? highlightColour : white;

        // The name is the player's own text, read from a file the user can edit.
        std::wstring name = OutsideText::plain(
            GameConfiguration::readFixedText(entry.name, static_cast<int32_t>(sizeof(entry.name))));
        // A blank name shows as "..." so that the row does not start empty.
        if (name.empty())
            name = L"...";
        const std::wstring wave = formatString(L"%d", entry.wave);
        const std::wstring score = Global::formatThousands(entry.score);
        const float scoreWidth = font->getTextExtents(score, false, nullptr).x;
        // Example: a score 150 units wide needs 150 + 10 - (250 - 100) = 10 units more, so
        // overflow is 10 and the wave moves from 100 to 90 in a left-to-right layout; any narrower
        // score gives 0.
        const float overflow = std::ceil(std::max(0.0f, scoreWidth + SCORE_GAP - (SCORE_X - WAVE_X)));
        const float waveX = sign > 0.0f ? WAVE_X - overflow : WAVE_X;
        const float scoreX = sign > 0.0f ? SCORE_X : SCORE_X - overflow;
        // Both columns are right-aligned to the wave's x, so the wave stands between them in a
        // left-to-right layout only; mirrored, it lies beyond that x.
        const int waveWidth =
            sign > 0.0f ? static_cast<int>(font->getTextExtents(wave, false, nullptr).x) : 0;
        // The name's room ends NAME_GAP short of the wave's left end: with waveX 100, a 20-unit
        // wave and NAME_X -250, the name gets 100 + 250 - 10 - 20 = 320 units.
        const int nameRoom = static_cast<int>(waveX - NAME_X - NAME_GAP) - waveWidth;
        // Each x is multiplied by sign, so a right-to-left layout mirrors every column about the
        // centre.
        drawFitted(font, NAME_X * sign, y, colour, menuStartAlignFlags, name, nameRoom);
        font->drawTextAt(waveX * sign, y, 0.0f, colour, FontQuad::ALIGN_RIGHT, wave);
        font->drawTextAt(scoreX * sign, y, 0.0f, colour, FontQuad::ALIGN_RIGHT, score);
    }
}
