// Paragraphs, lines and spans without a display: word wrap at '|' and spaces (both reading
// orders), colour markup split into spans, widths and heights.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineLanguageHost.h"
#include "Ixo.h"
#include "Language.h"
#include "TestFont.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"
#include "PackedColour.h"

namespace
{
// Character 30 opens a colour token; the cases below show the eight characters after it being read
// as the token, or the whole run being kept as plain text when they do not form one.
const wchar_t MARK = 30;

// Colour markup for a token such as L"{ff0000}".
std::wstring markup(const wchar_t* token)
{
    return std::wstring(1, MARK) + token;
}

// RED is both the starting colour handed to lines and what "{ff0000}" yields, so the same value
// checks that a line's first span takes the colour it was given.
const uint32_t RED = rgba(255, 0, 0, 255);

class TextLayoutTest : public ::testing::Test
{
protected:
    TextLayoutTest() : engine(new Ixo(Ixo::WithoutParts())) {}
    ~TextLayoutTest() override
    {
        // RightToLeftWrapsFromTheEnd points language at a local Language that is gone by teardown,
        // so the pointer is cleared before the engine is deleted.
        engine->language = nullptr;
        delete engine;
    }

    // The lines' texts with their markup taken out (span texts joined).
    static std::vector<std::wstring> lineTexts(const TextParagraph& paragraph)
    {
        // Each child of the paragraph is a line; its spans' texts are joined, so markup never
        // appears and a line whose only span is empty comes out as an empty string.
        std::vector<std::wstring> texts;
        for (BasicLink* line = paragraph.firstChild; line; line = line->next)
        {
            std::wstring text;
            for (BasicLink* span = line->firstChild; span; span = span->next)
                text += static_cast<TextSpan*>(span)->text;
            texts.push_back(text);
        }
        return texts;
    }

    // The cast assumes every child of a line is a TextSpan, as every line built by TextLine is
    // here.
    static std::vector<TextSpan*> spans(BasicLink* line)
    {
        std::vector<TextSpan*> result;
        for (BasicLink* span = line->firstChild; span; span = span->next)
            result.push_back(static_cast<TextSpan*>(span));
        return result;
    }

    Ixo* engine;
    MeasuringFont measuring;
    // measuring is declared before font, so it is already constructed when this initialiser takes
    // its address.
    FontQuad* font = &measuring.font;
};

typedef std::vector<std::wstring> Lines;
}

TEST_F(TextLayoutTest, WrapsAtBarsAndAtTheLastSpaceThatFits)
{
    struct Case
    {
        const wchar_t* text;
        float maxWidth;
        Lines lines;
    };
    // Advance 6 per letter, 4 per space.
    const Case cases[] = {
        {L"one two|three", 1000.0f, {L"one two", L"three"}},
        {L"aa bb cc dd", 28.0f, {L"aa bb", L"cc dd"}}, // "aa bb" is exactly 28
        {L"aa bb cc dd", 27.0f, {L"aa", L"bb", L"cc", L"dd"}},
        {L"a bbbbbbbbbb c", 30.0f, {L"a", L"bbbbbbbbbb", L"c"}}, // the long word is never split
        {L"bbbbbbbbbb", 5.0f, {L"bbbbbbbbbb"}},
        {L"a|b|c", 1000.0f, {L"a", L"b", L"c"}},
        {L"a||b", 1000.0f, {L"a", L"", L"b"}}, // a bar is a line of its own
        {L"word", 1000.0f, {L"word"}},
    };
    // Case "aa bb" is 12 + 4 + 12 = 28, which fits at 28, so the limit is inclusive; at 27 no two
    // words fit together. A ten-letter word (60 wide) keeps a line to itself even at width 5.
    for (const Case& c : cases)
    {
        // A line spacing of -1 falls back to the font height, as HeightFollowsLineSpacing shows.
        TextParagraph paragraph(c.text, font, c.maxWidth, -1.0f);
        EXPECT_EQ(lineTexts(paragraph), c.lines)
            << "text '" << std::string(c.text, c.text + wcslen(c.text)) << "' in " << c.maxWidth;
    }
}

TEST_F(TextLayoutTest, TwoSpacesNeverMakeAnEmptyLine)
{
    // "aa" is 12 wide, "aa " 16: either the first line keeps one space or the second starts
    // with one.
    for (float width : {12.0f, 14.0f, 16.0f, 20.0f})
    {
        TextParagraph paragraph(L"aa  bb", font, width, -1.0f);
        const Lines lines = lineTexts(paragraph);
        ASSERT_EQ(lines.size(), 2u) << "width " << width;
        for (const std::wstring& line : lines)
        {
            EXPECT_FALSE(line.empty()) << "width " << width;
            // The two find results are equal only when both are npos, so this checks that each
            // line holds at least one of the two words.
            EXPECT_NE(line.find(L"aa"), line.find(L"bb")) << "width " << width;
        }
    }
}

TEST_F(TextLayoutTest, WrapWidthIgnoresMarkupAndCountsEachRunsLastSpacing)
{
    // "x" 6 + space 4 + "ab" 12 + "cd" 12 (each run with its last spacing) = 34.
    const std::wstring text = L"x ab" + markup(L"{ff0000}") + L"cd";
    // At 34, "x ab" plus the red run "cd" totals 6 + 4 + 12 + 12 = 34 and stays on one line; one
    // unit less pushes "abcd" down, and maxLineWidth becomes the widest line, "abcd" at 24.
    TextParagraph fits(text, font, 34.0f, -1.0f);
    EXPECT_EQ(lineTexts(fits), (Lines{L"x abcd"}));
    EXPECT_FLOAT_EQ(fits.maxLineWidth, 34.0f);

    TextParagraph tooNarrow(text, font, 33.0f, -1.0f);
    EXPECT_EQ(lineTexts(tooNarrow), (Lines{L"x", L"abcd"}));
    EXPECT_FLOAT_EQ(tooNarrow.maxLineWidth, 24.0f);
}

TEST_F(TextLayoutTest, ColourCarriesIntoTheNextLine)
{
    const std::wstring text = L"aa " + markup(L"{ff0000}") + L"bb cc|dd " + markup(L"{000001}") + L"ee";
    TextParagraph paragraph(text, font, 1000.0f, -1.0f);
    ASSERT_EQ(paragraph.countChildren(), 2);

    TextLine* first = static_cast<TextLine*>(paragraph.firstChild);
    std::vector<TextSpan*> s = spans(first);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]->text, L"aa ");
    EXPECT_EQ(s[0]->colour, TextLine::DEFAULT_COLOUR);
    EXPECT_EQ(s[1]->text, L"bb cc");
    EXPECT_EQ(s[1]->colour, RED);
    EXPECT_EQ(first->endColour, RED);
    // Here "aa " is 6 + 6 + 4 = 16 and "bb cc" is 12 + 4 + 12 = 28; each span's width adds to the
    // line's.
    EXPECT_FLOAT_EQ(first->lineWidth, 16.0f + 28.0f);

    TextLine* second = static_cast<TextLine*>(first->next);
    s = spans(second);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]->text, L"dd ");
    EXPECT_EQ(s[0]->colour, RED); // continued from the first line
    EXPECT_EQ(s[1]->text, L"ee");
    EXPECT_EQ(s[1]->colour, TextLine::DEFAULT_COLOUR);
    EXPECT_EQ(second->endColour, TextLine::DEFAULT_COLOUR);
}

TEST_F(TextLayoutTest, TokensGiveColoursOrTheDefaultMarker)
{
    struct Case
    {
        const wchar_t* token;
        uint32_t colour;
    };
    const Case cases[] = {
        {L"{ff0000}", RED},
        {L"{00ff00}", rgba(0, 255, 0, 255)},
        {L"{123456}", rgba(0x12, 0x34, 0x56, 255)},
        {L"{000001}", rgba(0, 0, 1, 0)},     // the default-colour marker
        {L"{000000}", rgba(0, 0, 0, 255)},   // opaque black
        {L"{ff}xyzw", rgba(0, 0, 255, 255)}, // fewer digits; the rest is ignored
    };
    for (const Case& c : cases)
    {
        // The span before the token takes the line's starting colour; the token sets both the
        // second span's colour and endColour, which the next line of a paragraph would start from.
        TextLine line(L"a" + markup(c.token) + L"b", font, RED);
        std::vector<TextSpan*> s = spans(&line);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0]->colour, RED);
        EXPECT_EQ(s[1]->colour, c.colour) << std::string(c.token, c.token + 8);
        EXPECT_EQ(line.endColour, c.colour);
        // Only "a" and "b" count, 6 each, so the marker and its eight token characters add
        // nothing.
        EXPECT_FLOAT_EQ(line.lineWidth, 12.0f); // markup takes no width
    }
    EXPECT_EQ(TextLine::DEFAULT_COLOUR, rgba(0, 0, 1, 0));
}

TEST_F(TextLayoutTest, LinesOfMarkupOnlyOrNothing)
{
    TextLine empty(L"", font, RED);
    // An empty line still gets one empty span in its starting colour, while a line of markup alone
    // gets no span but still updates endColour.
    ASSERT_EQ(empty.countChildren(), 1);
    EXPECT_EQ(static_cast<TextSpan*>(empty.firstChild)->text, L"");
    EXPECT_EQ(static_cast<TextSpan*>(empty.firstChild)->colour, RED);
    EXPECT_FLOAT_EQ(empty.lineWidth, 0.0f);

    TextLine onlyMarkup(markup(L"{00ff00}"), font, RED);
    EXPECT_EQ(onlyMarkup.countChildren(), 0);
    EXPECT_EQ(onlyMarkup.endColour, rgba(0, 255, 0, 255));

    TextParagraph paragraph(L"", font, 100.0f, -1.0f);
    ASSERT_EQ(paragraph.countChildren(), 1);
    EXPECT_EQ(paragraph.firstChild->countChildren(), 1);
    // An empty paragraph has one line yet a total height of 0, unlike "abc" below, whose single
    // line is 20 high.
    EXPECT_FLOAT_EQ(paragraph.totalHeight, 0.0f);
    EXPECT_FLOAT_EQ(paragraph.maxLineWidth, 0.0f);
}

TEST_F(TextLayoutTest, HeightFollowsLineSpacing)
{
    TextParagraph byFont(L"a|b|c", font, 100.0f, -1.0f);
    // MeasuringFont defaults to height 20, so three lines are 60; with spacing 25 they are 20 + 2
    // x 25 = 70, the first line counting the font height and each further one the spacing.
    EXPECT_FLOAT_EQ(byFont.lineSpacing, 20.0f);
    EXPECT_FLOAT_EQ(byFont.totalHeight, 60.0f);

    TextParagraph spaced(L"a|b|c", font, 100.0f, 25.0f);
    EXPECT_FLOAT_EQ(spaced.totalHeight, 70.0f);

    TextParagraph single(L"abc", font, 100.0f, 25.0f);
    EXPECT_FLOAT_EQ(single.totalHeight, 20.0f);
    // Here "abc" is 3 x 6 = 18 wide.
    EXPECT_FLOAT_EQ(single.maxLineWidth, 18.0f);
}

TEST_F(TextLayoutTest, RightToLeftWrapsFromTheEnd)
{
    // The paragraph reads bRightToLeft through engine->language, and the last case flips the flag
    // on this same object, so the flag is read each time a paragraph is built.
    Language language{EngineLanguageHost::engine()};
    language.bRightToLeft = 1;
    engine->language = &language;

    TextParagraph words(L"one two three", font, 30.0f, -1.0f);
    // Lines fill from the end of the text: "three" (30) fits exactly, then "two", then "one"; bar
    // segments come out in reverse order too.
    EXPECT_EQ(lineTexts(words), (Lines{L"three", L"two", L"one"}));

    TextParagraph bars(L"ab|cd ef", font, 1000.0f, -1.0f);
    EXPECT_EQ(lineTexts(bars), (Lines{L"cd ef", L"ab"}));

    TextParagraph all(L"ab cd", font, 1000.0f, -1.0f);
    EXPECT_EQ(lineTexts(all), (Lines{L"ab cd"}));

    TextParagraph longWord(L"a bbbbbbbbbb", font, 30.0f, -1.0f);
    EXPECT_EQ(lineTexts(longWord), (Lines{L"bbbbbbbbbb", L"a"}));

    language.bRightToLeft = 0;
    TextParagraph leftToRight(L"one two three", font, 30.0f, -1.0f);
    EXPECT_EQ(lineTexts(leftToRight), (Lines{L"one", L"two", L"three"}));
}

TEST_F(TextLayoutTest, MalformedMarkupIsDrawnAsText)
{
    const std::wstring texts[] = {
        L"ab" + markup(L"{zz0000}") + L"c", // no hexadecimal digit
        L"ab" + markup(L"ff0000xx") + L"c", // no opening brace
        L"ab" + markup(L"{ff00"),           // fewer than eight characters
        L"ab" + std::wstring(1, MARK),
        L"Hello" + markup(L"world"), // a server's reply as the network test met it
    };
    for (const std::wstring& text : texts)
    {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        // Each malformed case gives a single span holding the whole text, marker included, in the
        // starting colour, with a width greater than zero.
        TextLine line(text, font, RED);
        std::vector<TextSpan*> s = spans(&line);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0]->text, text);
        EXPECT_EQ(s[0]->colour, RED);
        EXPECT_EQ(line.endColour, RED);
        EXPECT_FLOAT_EQ(line.lineWidth, s[0]->spanWidth);
        EXPECT_GT(line.lineWidth, 0.0f);

        TextParagraph paragraph(text, font, 1000.0f, -1.0f);
        EXPECT_EQ(lineTexts(paragraph), (Lines{text}));
    }

    // Markup that reads still colours around a marker that does not.
    const std::wstring mixed = markup(L"{00ff00}") + L"x" + markup(L"oops") + markup(L"{ff0000}") + L"y";
    // The unreadable "oops" marker stays in the first span's text, while the valid tokens on
    // either side still set the colours and split the spans.
    TextLine line(mixed, font, TextLine::DEFAULT_COLOUR);
    std::vector<TextSpan*> s = spans(&line);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0]->text, L"x" + markup(L"oops"));
    EXPECT_EQ(s[0]->colour, rgba(0, 255, 0, 255));
    EXPECT_EQ(s[1]->text, L"y");
    EXPECT_EQ(s[1]->colour, RED);
}
