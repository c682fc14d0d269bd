// Game text where a player sees it: a game font draws through a game screen's camera (the
// 640 x 480 game screen stretched over the 800 x 480 window) at the game point it is given, with
// the font's alignment flags, in the font's own proportions, starting on a whole window pixel.
// The program's real fonts, loaded by the real loader; the window's pixels are read back.
#include "GameDataFixture.h"

#include <functional>

#include "Camera.h"
#include "ContextGameBase.h"
#include "FontQuad.h"
#include "GameFont.h"

namespace
{

// A game screen whose overlay draws what the test gives.
class TextScreen : public ContextGameBase
{
public:
    // The camera takes its place in a tick, as the screen stack ticks a screen before drawing it.
    explicit TextScreen(std::function<void()> what) : what(std::move(what)) { pCamera->tick(0.0, 0.0); }
    void renderOverlay() override { what(); }
    std::function<void()> what;
};

using GameFontTest = gametest::GameDataTest;

const uint32_t WHITE = 0xFFFFFFFFu;

TEST_F(GameFontTest, TextStandsAtItsGamePointByTheAlignmentFlags)
{
    GameFont* gameFont = global->gameFontMedium;
    FontQuad* font = gameFont->font;
    const std::wstring text = L"WAVE 12"; // capitals and figures: the ink spans capital line to baseline
    const int width = font->getTextExtentsRaw(text, false, nullptr).x;
    const int height = font->fontHeightRaw;
    const int capital = font->fontUppercaseLineRaw;
    const int baseline = font->fontBaselineRaw;
    ASSERT_GT(width, 40);
    ASSERT_LT(capital, baseline);

    // The window is 800 x 480: a game x is 1.25 window pixels, a game y one (both y down). The
    // text's cell starts at the game point moved by the flags (raw font units are window pixels:
    // the text's horizontal scale 0.8 undoes the screen's stretch).
    const struct
    {
        int flags;
        double x, y; // game point
    } cases[] = {
        {0, 100, 100},                       // top left of the cell
        {FontQuad::ALIGN_HCENTER, 320, 240}, // centred on the screen's middle
        {FontQuad::ALIGN_RIGHT, 540, 380},
        {FontQuad::ALIGN_RIGHT, 640, 200}, // flush with the screen's right edge
        {0, 0, 0},                         // in the top-left corner
        {FontQuad::ALIGN_HCENTER | FontQuad::ALIGN_VCENTER, 320, 120},
        {FontQuad::ALIGN_BOTTOM, 100, 300},
        {FontQuad::ALIGN_BOTTOM | FontQuad::ALIGN_RIGHT, 640, 480}, // bottom-right corner
        {FontQuad::ALIGN_HCENTER | FontQuad::ALIGN_CAPITAL_MIDDLE, 320, 240},
        {FontQuad::ALIGN_BASELINE, 200, 460},
        {FontQuad::NO_CACHE, 60, 50},
    };
    for (const auto& c : cases)
    {
        TextScreen screen([&] { gameFont->drawText(c.x, c.y, text, c.flags, WHITE); });
        const fonttest::Picture picture = capture([&] { screen.renderFrame(); });
        const fonttest::Picture::Box ink = picture.litBox();
        ASSERT_FALSE(ink.empty()) << "flags " << c.flags;

        int left = static_cast<int>(c.x * 1.25);
        if (c.flags & FontQuad::ALIGN_HCENTER)
            left -= width / 2;
        if (c.flags & FontQuad::ALIGN_RIGHT)
            left -= width;
        int top = static_cast<int>(c.y);
        if (c.flags & FontQuad::ALIGN_VCENTER)
            top -= height / 2;
        if (c.flags & FontQuad::ALIGN_BOTTOM)
            top -= height;
        if (c.flags & FontQuad::ALIGN_CAPITAL_MIDDLE)
            top -= (capital + baseline) / 2;
        if (c.flags & FontQuad::ALIGN_BASELINE)
            top -= baseline;

        // Glyphs keep a few pixels of side bearing inside their cells.
        EXPECT_GE(ink.left, left) << "flags " << c.flags << " at " << c.x << "," << c.y;
        EXPECT_LE(ink.left, left + 4) << "flags " << c.flags << " at " << c.x << "," << c.y;
        EXPECT_LE(ink.right, left + width) << "flags " << c.flags << " at " << c.x << "," << c.y;
        EXPECT_GE(ink.right, left + width - 5) << "flags " << c.flags << " at " << c.x << "," << c.y;
        EXPECT_NEAR(ink.top, top + capital, 2) << "flags " << c.flags << " at " << c.x << "," << c.y;
        EXPECT_NEAR(ink.bottom + 1, top + baseline, 2) << "flags " << c.flags << " at " << c.x << "," << c.y;
    }
}

TEST_F(GameFontTest, TextStartsOnAWholeWindowPixel)
{
    // x 320.5 is window 400.625: the text starts at 400, as at x 320; x 321 (window 401.25)
    // starts one pixel further right. The picture is the same text shifted, never resampled.
    GameFont* gameFont = global->gameFontMedium;
    const std::wstring text = L"SCORE";
    auto inkAt = [&](double x)
    {
        TextScreen screen([&] { gameFont->drawText(x, 200.0, text, 0, WHITE); });
        return capture([&] { screen.renderFrame(); });
    };
    const fonttest::Picture at320 = inkAt(320.0);
    const fonttest::Picture atHalf = inkAt(320.5);
    const fonttest::Picture at321 = inkAt(321.0);
    EXPECT_EQ(atHalf.differingPixels(at320), 0);
    EXPECT_EQ(at321.litBox().left, at320.litBox().left + 1);
    EXPECT_EQ(at321.litBox().width(), at320.litBox().width());
    EXPECT_EQ(at321.litBox().top, at320.litBox().top);
}

TEST_F(GameFontTest, TheColourIsTheTextsAndMinusOneIsWhite)
{
    GameFont* gameFont = global->gameFontLarge;
    const struct
    {
        uint32_t colour; // RGBA, red in the low byte
        int red, green, blue;
    } cases[] = {
        {WHITE, 255, 255, 255},
        {0xFF0000FFu, 255, 0, 0},
        {0xFF00FF00u, 0, 255, 0},
        {0xFFFF8000u, 0, 128, 255},
    };
    for (const auto& c : cases)
    {
        TextScreen screen([&]
                          { gameFont->drawText(320.0, 240.0, L"HI", FontQuad::ALIGN_HCENTER, c.colour); });
        const fonttest::Picture picture = capture([&] { screen.renderFrame(); });
        // The brightest pixel of the ink carries the colour at full strength.
        int best = -1, red = 0, green = 0, blue = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
            {
                const uint8_t* p = picture.at(x, y);
                const int sum = p[0] + p[1] + p[2];
                if (sum > best)
                {
                    best = sum;
                    red = p[0];
                    green = p[1];
                    blue = p[2];
                }
            }
        EXPECT_NEAR(red, c.red, 2) << std::hex << c.colour;
        EXPECT_NEAR(green, c.green, 2) << std::hex << c.colour;
        EXPECT_NEAR(blue, c.blue, 2) << std::hex << c.colour;
    }
}

} // namespace
