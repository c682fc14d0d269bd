// Labels and paragraphs with the program's real fonts: the glyph sheets the data builder packs
// into the font archives of the program's folder, loaded the way the application's loader does
// (the font tests' fixture). Skipped when the program's folder holds no built data.

#include "../fonts/FontFixture.h"

#include <algorithm>
#include <memory>

#include "TextLabel.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"
#include "PackedColour.h"

using namespace fonttest;

namespace
{
// Fixture for drawing text with a real font archive: setup loads the medium font once, and each
// test draws into a captured picture and measures what lit up.
class RealFontEffects : public FontDrawTest
{
protected:
    void SetUp() override
    {
        FontDrawTest::SetUp();
        // If the base fixture's setup failed fatally there is no display to draw on, so the font
        // must not be loaded.
        if (HasFatalFailure())
            return;
        // Without a built archive the test is skipped rather than failed.
        if (!builtFontArchive("1252"))
            GTEST_SKIP() << "no built font archives in VK_BIN_DIR";
        font = loadFont(MEDIUM);
    }

    // The brightest channel value of the picture.
    static int brightest(const Picture& picture)
    {
        // Scans RGBA quadruples and ignores alpha; the i + 3 bound skips a trailing partial pixel,
        // and an empty picture gives 0.
        int best = 0;
        for (size_t i = 0; i + 3 < picture.pixels.size(); i += 4)
            best = std::max(
                {best, int(picture.pixels[i]), int(picture.pixels[i + 1]), int(picture.pixels[i + 2])});
        return best;
    }

    FontQuad* font = nullptr;
};
}

TEST_F(RealFontEffects, FadingLabelDrawsCentredAtItsAlpha)
{
    const Vector3 p = world(400.0f, 300.0f);
    TextLabel label(p.x, p.y, p.z, L"Vantorra KLD", font, rgba(255, 255, 255, 255));
    label.bShadow = false;
    label.fadeIn = 1.0;

    // Half of a one-second fade-in: 255 × 0.5 = 127.5, which the label holds as 127.
    label.tick(0.0, 0.5);
    ASSERT_EQ(label.color[3], 127);
    const Picture half = capture([&] { label.render(); });
    const Picture::Box box = half.litBox();
    ASSERT_FALSE(box.empty());
    const float width = font->getTextExtents(label.text, false, nullptr).x;
    EXPECT_NEAR(box.width(), width, 3.0f);
    // The right edge of the box is inclusive, so a box from 350 to 449 has its centre at (350 +
    // 449 + 1) / 2 = 400.
    EXPECT_NEAR((box.left + box.right + 1) / 2.0f, 400.0f, 2.0f); // centred on its position
    // White at alpha 127 over the black frame gives channels near 127, hence this range.
    EXPECT_LE(brightest(half), 130);
    EXPECT_GE(brightest(half), 100);

    label.tick(0.0, 0.5);
    const Picture full = capture([&] { label.render(); });
    EXPECT_GE(brightest(full), 240);
    // The fade changes only brightness, never where the text starts.
    EXPECT_EQ(full.litBox().left, box.left);

    label.delay = 1.0;
    // A delay longer than the time elapsed hides the label.
    EXPECT_TRUE(capture([&] { label.render(); }).litBox().empty()); // waiting
    label.delay = 0.0;
    // An elapsed time equal to the duration already counts as expired.
    label.duration = label.elapsed;
    EXPECT_TRUE(capture([&] { label.render(); }).litBox().empty()); // expired
}

TEST_F(RealFontEffects, ParagraphWrapsRealWidths)
{
    const std::wstring text = L"Chickens fly in formations, dive at the ships and drop eggs on them.";
    const float maxWidth = 150.0f;
    TextParagraph paragraph(text, font, maxWidth, -1.0f);
    // At 150 units this sentence cannot fit on fewer than three lines.
    ASSERT_GE(paragraph.countChildren(), 3);

    std::wstring joined;
    for (BasicLink* line = paragraph.firstChild; line; line = line->next)
    {
        std::wstring lineText;
        for (BasicLink* span = line->firstChild; span; span = span->next)
            lineText += static_cast<TextSpan*>(span)->text;
        // Only a single word may be wider than the width.
        if (lineText.find(L' ') != std::wstring::npos)
        {
            // A line with a space holds several words and must fit the width, measured with the
            // markup-aware extents.
            EXPECT_LE(font->getMarkupTextExtents(lineText).x, maxWidth)
                << "line '" << std::string(lineText.begin(), lineText.end()) << "'";
        }
        // The next word would not have fitted on this line.
        if (line->next)
        {
            const TextSpan* nextFirst = static_cast<TextSpan*>(line->next->firstChild);
            // The next line's first word is its first span's text up to the first space, or the
            // whole span if it has none.
            const std::wstring nextWord = nextFirst->text.substr(0, nextFirst->text.find(L' '));
            EXPECT_GT(font->getMarkupTextExtents(lineText + L" " + nextWord).x, maxWidth);
        }
        // Rejoining with single spaces must rebuild the text exactly, so each break removes one
        // space and nothing else.
        joined += (joined.empty() ? L"" : L" ") + lineText;
    }
    EXPECT_EQ(joined, text);
    // Expected height is one font height per line: (n − 1) × h + h.
    EXPECT_FLOAT_EQ(
        paragraph.totalHeight,
        static_cast<float>((paragraph.countChildren() - 1) * font->fontHeight + font->fontHeight));
}

TEST_F(RealFontEffects, MarkupSpansDrawInTheirColours)
{
    const std::wstring mark(1, wchar_t(30));
    TextParagraph paragraph(L"Press " + mark + L"{ff0000}FIRE" + mark + L"{000001} to start", font, 1000.0f,
                            -1.0f);
    // A width of 1000 keeps the whole sentence on one line, so all spans are children of the first
    // line.
    ASSERT_EQ(paragraph.countChildren(), 1);

    // One label per span, the application text block's way: left-aligned, one after the other.
    std::vector<std::unique_ptr<TextLabel>> labels;
    float x = 100.0f;
    float redLeft = 0.0f;
    float redRight = 0.0f;
    for (BasicLink* child = paragraph.firstChild->firstChild; child; child = child->next)
    {
        TextSpan* span = static_cast<TextSpan*>(child);
        // Spans left in the default colour are drawn white so that they can be told apart from the
        // red span.
        const bool isDefault = span->colour == TextLine::DEFAULT_COLOUR;
        const Vector3 p = world(x, 300.0f);
        labels.emplace_back(new TextLabel(p.x, p.y, p.z, span->text, font,
                                          isDefault ? rgba(255, 255, 255, 255) : span->colour));
        labels.back()->alignFlags = 0;
        labels.back()->bShadow = false;
        if (!isDefault)
        {
            redLeft = x;
            // The red span's horizontal extent is recorded so that red pixels can be checked
            // against it.
            redRight = x + span->spanWidth;
        }
        x += span->spanWidth;
    }
    ASSERT_LT(redLeft, redRight);

    const Picture picture = capture(
        [&]
        {
            for (auto& label : labels)
                label->render();
        });
    int red = 0;
    int white = 0;
    int misplacedRed = 0;
    for (int py = 0; py < picture.height; ++py)
    {
        for (int px = 0; px < picture.width; ++px)
        {
            const uint8_t* c = picture.at(px, py);
            const bool isRed = c[0] > 200 && c[1] < 60 && c[2] < 60;
            if (isRed)
            {
                ++red;
                // Red is allowed one pixel of slack on either side of the span's extent.
                if (px < redLeft - 1 || px > redRight + 1)
                    ++misplacedRed;
            }
            if (c[0] > 200 && c[1] > 200 && c[2] > 200)
                ++white;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 40);
    EXPECT_EQ(misplacedRed, 0);
}
