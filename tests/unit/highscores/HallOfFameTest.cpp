// The Hall of Fame: ten rows of name, wave and score in three columns that mirror for a
// right-to-left language, numbers with the language's separator, the highlighted row pulsing
// on the screen's clock, and the options button that opens the highscore options.

#include "HighscoresFixture.h"

#include <cmath>
#include <algorithm>
#include <utility>
#include <vector>

#include "ContextHighscoreOptions.h"
#include "ContextHighscores.h"
#include "FontQuad.h"
#include "Language.h"
#include "MenuButtonBack.h"
#include "TextLabel.h"

using namespace highscoretest;

namespace
{

// Window rows of the ten table rows: the first row's glyph top at world y 150, the last row's
// glyph bottom 10 units under world y -120.
const int TABLE_TOP = 240 - 150 - 2;
const int TABLE_BOTTOM = 240 + 120 + 10 + 2;

struct Row
{
    std::wstring name; // as the row shows it
    std::wstring wave;
    std::wstring score;
};

// The texts of the default table as the rows show them, with a thousands separator.
std::vector<Row> defaultRows(const std::wstring& separator)
{
    std::vector<Row> rows;
    for (int i = 0; i < 10; ++i)
    {
        const int wave = 10 - i;
        const int thousands = 100 - 10 * i;
        rows.push_back(
            Row{L"...", formatString(L"%d", wave), formatString(L"%d", thousands) + separator + L"000"});
    }
    return rows;
}

class HallOfFameTest : public HighscoresTest
{
protected:
    ContextHighscores* pushHallOfFame()
    {
        ContextHighscores* screen = new ContextHighscores();
        stack->push(screen);
        frame();
        return screen;
    }

    // The rows as expected, drawn by hand: in a left-to-right layout names start at x = -250 and
    // waves and scores end at x = 100 and 250; mirrored, names end at 250 and waves and scores at
    // -100 and -250. Row i at y = 150 - 30 i, white unless it is the highlighted row.
    fonttest::Picture expectedRows(const std::vector<Row>& rows, bool rightToLeft, int highlighted = -1,
                                   const uint8_t* highlight = nullptr)
    {
        return drawReference(
            [&]
            {
                static const uint8_t white[4] = {255, 255, 255, 255};
                for (int i = 0; i < static_cast<int>(rows.size()); ++i)
                {
                    const float y = 150.0f - 30.0f * i;
                    const uint8_t* colour = (i == highlighted) ? highlight : white;
                    if (rightToLeft)
                    {
                        font->drawTextAt(250.0f, y, 0.0f, colour, 8, rows[i].name);
                        font->drawTextAt(-100.0f, y, 0.0f, colour, 8, rows[i].wave);
                        font->drawTextAt(-250.0f, y, 0.0f, colour, 8, rows[i].score);
                    }
                    else
                    {
                        font->drawTextAt(-250.0f, y, 0.0f, colour, 0, rows[i].name);
                        font->drawTextAt(100.0f, y, 0.0f, colour, 8, rows[i].wave);
                        font->drawTextAt(250.0f, y, 0.0f, colour, 8, rows[i].score);
                    }
                }
            });
    }
};
}

TEST_F(HallOfFameTest, BuildsTitleOkAndOptionsButtonOverTheMenuBackground)
{
    global->menuBackground = new ContextMenuBackground();
    ContextHighscores screen;

    EXPECT_EQ(screen.getClass(), MenuContext::staticClass());
    EXPECT_TRUE(screen.bDeleteWhenClosed);
    EXPECT_EQ(screen.pBackground, static_cast<IxoBase*>(global->menuBackground));
    EXPECT_EQ(screen.pForeground, nullptr);

    // Children in order: title, OK, options.
    ASSERT_EQ(screen.countChildren(), 3);
    TextLabel* title = dynamic_cast<TextLabel*>(screen.childAt(0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, language->getText(TXT_HIGHSCORES));
    EXPECT_EQ(title->pFont, global->fontLarge);
    EXPECT_EQ(title->alignFlags, 5 | 0x10);
    EXPECT_FLOAT_EQ(title->position.x, 0.0f);
    EXPECT_FLOAT_EQ(title->position.y, 200.0f);

    MenuButtonBack* ok = dynamic_cast<MenuButtonBack*>(screen.childAt(1));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->caption, language->getText(TXT_OK));
    EXPECT_EQ(ok->hint, L"");
    EXPECT_FLOAT_EQ(ok->position.x, 80.0f - 385.0f);
    EXPECT_FLOAT_EQ(ok->position.y, -200.0f);
    EXPECT_FLOAT_EQ(ok->pSkin->width, 160.0f);

    ASSERT_EQ(static_cast<IxoBase*>(screen.optionsButton), screen.childAt(2));
    EXPECT_EQ(dynamic_cast<MenuButtonBack*>(screen.optionsButton), nullptr);
    EXPECT_EQ(screen.optionsButton->caption, language->getText(TXT_HIGHSCOREOPTIONSDOTS));
    EXPECT_FLOAT_EQ(screen.optionsButton->position.x, 385.0f - 128.0f);
    EXPECT_FLOAT_EQ(screen.optionsButton->position.y, -200.0f);
    EXPECT_FLOAT_EQ(screen.optionsButton->pSkin->width, 256.0f);

    // Both buttons are reachable by keys, OK first.
    EXPECT_EQ(screen.navigationList.countChildren(), 2);
}

TEST_F(HallOfFameTest, RowsShowNameWaveAndScoreInTheirColumnsWithTheLanguagesSeparator)
{
    const struct
    {
        int language;
        const wchar_t* separator;
    } cases[] = {{fonttest::ENGLISH, L","}, {fonttest::GERMAN, L" "}, {3 /* Italian */, L"."}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "language " << c.language);
        setLanguage(c.language);
        global->configuration.resetHighscores();
        setEntry(0, L"Ada", 1234567, 110);
        setEntry(4, L"", 5, 0);
        setEntry(9, L"Zed-2", 0, 1);
        std::vector<Row> rows = defaultRows(c.separator);
        rows[0] = Row{L"Ada", L"110", formatString(L"1%s234%s567", c.separator, c.separator)};
        rows[4] = Row{L"...", L"0", L"5"};
        rows[9] = Row{L"Zed-2", L"1", L"0"};

        ContextHighscores screen;
        const fonttest::Picture shown = draw(&screen);
        const fonttest::Picture expected = expectedRows(rows, false);
        EXPECT_EQ(differingInRows(shown, expected, TABLE_TOP, TABLE_BOTTOM), 0);
        ASSERT_FALSE(litBoxIn(expected, 0, TABLE_TOP, 799, TABLE_BOTTOM).empty());

        // The columns where the table says, read off the picture: row 0's name starts at x = -250,
        // its wave ends at 100 and its score at 250.
        const int top = 240 - 150;
        EXPECT_EQ(litBoxIn(shown, 0, top, 399, top + 9).left, 150);
        EXPECT_EQ(litBoxIn(shown, 400, top, 525, top + 9).right, 499);
        EXPECT_EQ(litBoxIn(shown, 526, top, 799, top + 9).right, 649);
        // Nothing of the table beyond the columns.
        const fonttest::Picture::Box table = litBoxIn(shown, 0, TABLE_TOP, 799, TABLE_BOTTOM);
        EXPECT_EQ(table.left, 150);
        EXPECT_EQ(table.right, 649);
        EXPECT_EQ(table.top, 240 - 150);
        EXPECT_LE(table.bottom, 240 + 120 + 9);
    }
}

TEST_F(HallOfFameTest, ALongNameIsShortenedBeforeItsWaveAndANameIsDrawnPlain)
{
    global->configuration.resetHighscores();
    const int top = 240 - 150; // row 0's glyph rows
    setEntry(0, L"W", 2147483647, 110);
    ContextHighscores screen;
    const fonttest::Picture shortName = draw(&screen);
    const fonttest::Picture::Box wave = litBoxIn(shortName, 400, top, 525, top + 9);
    ASSERT_FALSE(wave.empty());

    // 255 bytes of name, as many as the record holds.
    setEntry(0, std::wstring(255, L'W'), 2147483647, 110);
    const fonttest::Picture longName = draw(&screen);
    // All that changed is the name's: the wave and the score are untouched.
    const fonttest::Picture::Box name = longName.changedBox(shortName);
    ASSERT_FALSE(name.empty());
    EXPECT_LE(name.right + static_cast<int>(ContextHighscores::NAME_GAP), wave.left - 1)
        << "the name ends at " << name.right << ", the wave starts at " << wave.left;
    EXPECT_GE(name.right, wave.left - 40) << "the name uses its room";

    // A name holding the markup marker and other control characters shows them as '?'.
    setEntry(0, L"\x1e{ff0000}Bo\tb\x01", 10, 1);
    const fonttest::Picture marked = draw(&screen);
    std::vector<Row> rows = defaultRows(L",");
    rows[0] = Row{L"?{ff0000}Bo b?", L"1", L"10"};
    EXPECT_EQ(differingInRows(marked, expectedRows(rows, false), TABLE_TOP, TABLE_BOTTOM), 0);
}

// The lit column runs of a band of rows, left to right: [first, last] of each.
static std::vector<std::pair<int, int>> litRuns(const fonttest::Picture& p, int left, int top, int right,
                                                int bottom)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = left; x <= right; ++x)
    {
        bool lit = false;
        for (int y = top; y <= bottom && !lit; ++y)
            lit = p.lit(x, y);
        if (!lit)
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

TEST_F(HallOfFameTest, TheWidestScoreKeepsItsGapToTheWaveAndStaysOnTheScreen)
{
    const int top = 240 - 150; // row 0's glyph rows
    // Twice as wide, the fixture's narrow glyphs draw this score as wide as the game's font does.
    font->scale.x = 2.0f;
    const float widest = font->getTextExtents(L"2,147,483,647", false, nullptr).x;
    ASSERT_GT(widest + ContextHighscores::SCORE_GAP, ContextHighscores::SCORE_X - ContextHighscores::WAVE_X)
        << "the case needs a score wider than its column";
    for (const bool rightToLeft : {false, true})
    {
        SCOPED_TRACE(rightToLeft ? "mirrored" : "left to right");
        language->bRightToLeft = rightToLeft ? 1 : 0;
        global->configuration.resetHighscores();
        setEntry(0, std::wstring(255, L'W'), 2147483647, 110);
        ContextHighscores screen;
        const fonttest::Picture shown = draw(&screen);
        // Name, wave and score are apart: the widest gaps in the row part the three.
        const auto runs = litRuns(shown, 0, top, 799, top + 9);
        ASSERT_GE(runs.size(), 3u);
        std::vector<int> gaps;
        for (size_t i = 1; i < runs.size(); ++i)
            gaps.push_back(runs[i].first - runs[i - 1].second - 1);
        std::sort(gaps.begin(), gaps.end());
        EXPECT_GE(gaps[gaps.size() - 2], static_cast<int>(ContextHighscores::SCORE_GAP) - 1)
            << "two columns of the row touch";
        if (rightToLeft)
        {
            // The score, leftmost, starts inside the window (not cut by its edge); the name still
            // ends at x = 250.
            EXPECT_GT(runs.front().first, 0);
            EXPECT_EQ(runs.back().second, 649);
        }
        else
        {
            // The score still ends at x = 250, the name starts at -250.
            EXPECT_EQ(runs.back().second, 649);
            EXPECT_EQ(runs.front().first, 150);
        }
    }
}

TEST_F(HallOfFameTest, RightToLeftMirrorsColumnsAndButtons)
{
    language->bRightToLeft = 1;
    global->configuration.resetHighscores();
    setEntry(2, L"Noa", 250000, 27);
    std::vector<Row> rows = defaultRows(L",");
    rows[2] = Row{L"Noa", L"27", L"250,000"};

    ContextHighscores screen;
    EXPECT_FLOAT_EQ(menuDirectionSign, -1.0f);
    const fonttest::Picture shown = draw(&screen);
    const fonttest::Picture expected = expectedRows(rows, true);
    EXPECT_EQ(differingInRows(shown, expected, TABLE_TOP, TABLE_BOTTOM), 0);

    // Names end at x = 250; waves and scores end at -100 and -250.
    const int top = 240 - 150 + 60;
    EXPECT_EQ(litBoxIn(shown, 400, top, 799, top + 9).right, 649);
    EXPECT_EQ(litBoxIn(shown, 200, top, 399, top + 9).right, 299);
    EXPECT_EQ(litBoxIn(shown, 0, top, 199, top + 9).right, 149);

    // The buttons mirror themselves: OK at the bottom right, the options at the bottom left.
    EXPECT_FLOAT_EQ(static_cast<MenuButtonBack*>(screen.childAt(1))->position.x, 385.0f - 80.0f);
    EXPECT_FLOAT_EQ(screen.optionsButton->position.x, 128.0f - 385.0f);
}

TEST_F(HallOfFameTest, HighlightPulsesBetweenTwoGreensOnTheScreenClock)
{
    // f = sin(16 t) / 2 + 1/2 between (128, 255, 0) and (192, 255, 128), bytes truncated.
    const struct
    {
        double time;
        uint8_t r, g, b;
    } cases[] = {
        {0.0, 160, 255, 64},              // f = 0.5
        {M_PI / 32.0, 192, 255, 128},     // f = 1
        {3.0 * M_PI / 32.0, 128, 255, 0}, // f = 0
        {0.1, 191, 255, 127},             // f = 0.99979: 191.99 and 127.97 truncated
        {0.25, 135, 255, 15},             // f = 0.12160
    };
    ContextHighscores* screen = pushHallOfFame();
    screen->timeScale = 0.0; // the clock stands where the test puts it
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "t = " << c.time);
        const uint32_t packed = ContextHighscores::highlightAt(c.time);
        EXPECT_EQ(packed, uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | 0xFF000000u);

        screen->contextTime = c.time;
        frame();
        EXPECT_EQ(screen->highlightColour[0], c.r);
        EXPECT_EQ(screen->highlightColour[1], c.g);
        EXPECT_EQ(screen->highlightColour[2], c.b);
        EXPECT_EQ(screen->highlightColour[3], 255);
    }
}

TEST_F(HallOfFameTest, OnlyTheHighlightedRowIsDrawnInTheHighlightColour)
{
    global->configuration.resetHighscores();
    ContextHighscores* screen = pushHallOfFame();
    screen->timeScale = 0.0;
    screen->contextTime = 0.1;
    frame();
    static const uint8_t green[4] = {191, 255, 127, 255};

    // Changing the row needs no tick: the next picture shows it.
    for (int highlighted : {-1, 3, 0, 9})
    {
        SCOPED_TRACE(testing::Message() << "highlighted row " << highlighted);
        global->highlightedHighscoreRow = highlighted;
        const fonttest::Picture shown = draw(screen);
        const fonttest::Picture expected = expectedRows(defaultRows(L","), false, highlighted, green);
        EXPECT_EQ(differingInRows(shown, expected, TABLE_TOP, TABLE_BOTTOM), 0);
        for (int i = 0; i < 10; ++i)
        {
            // The solid top of the name's first glyph.
            const widgettest::Colour c = probe(shown, -250.0f + 3.0f, 150.0f - 30.0f * i - 1.0f);
            if (i == highlighted)
                EXPECT_TRUE(widgettest::near(c, widgettest::Colour{191, 255, 127}))
                    << "row " << i << " " << c;
            else
                EXPECT_TRUE(widgettest::near(c, widgettest::Colour{255, 255, 255}))
                    << "row " << i << " " << c;
        }
    }
}

TEST_F(HallOfFameTest, EachClickOnOptionsPushesOneOptionsScreenAboveTheHallOfFame)
{
    ContextHighscores* screen = pushHallOfFame();
    clickOn(screen->optionsButton);
    ASSERT_EQ(stack->countChildren(), 2);
    ContextHighscoreOptions* options = dynamic_cast<ContextHighscoreOptions*>(stack->top());
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(stack->childAt(0), static_cast<BasicLink*>(screen));
    frames(3);
    EXPECT_EQ(stack->countChildren(), 2);

    // OK of the options screen: back to the Hall of Fame, which is entered again.
    clickOn(static_cast<MenuButtonBack*>(options->childAt(1)));
    frame();
    ASSERT_EQ(stack->countChildren(), 1);
    EXPECT_EQ(stack->active, screen);

    clickOn(screen->optionsButton);
    EXPECT_EQ(stack->countChildren(), 2);
    EXPECT_NE(dynamic_cast<ContextHighscoreOptions*>(stack->top()), nullptr);
}

TEST_F(HallOfFameTest, OkClosesTheHallOfFame)
{
    ContextHighscores* screen = pushHallOfFame();
    clickOn(static_cast<MenuButtonBack*>(screen->childAt(1)));
    frame();
    EXPECT_EQ(stack->countChildren(), 0);
}
