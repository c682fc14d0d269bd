// Text labels: the delay, duration and fades without a display, fitting to a width, and what
// they draw under Xvfb (colour, fade, shadow, waiting and expired labels), with paragraphs drawn
// span by span in their markup colours.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "EffectsDisplay.h"
#include "Ixo.h"
#include "TestFont.h"
#include "TextLabel.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"
#include "PackedColour.h"

namespace
{
class TextLabelTest : public ::testing::Test
{
protected:
    TextLabelTest() : engine(new Ixo(Ixo::WithoutParts())) {}
    ~TextLabelTest() override { delete engine; }

    Ixo* engine;
    MeasuringFont measuring;
    FontQuad* font = &measuring.font;
};
}

TEST_F(TextLabelTest, ConstructionDefaults)
{
    TextLabel label(10.0f, 20.0f, 0.5f, L"abc", font, rgba(1, 2, 3, 4));
    EXPECT_EQ(label.position, Vector3(10.0f, 20.0f, 0.5f));
    EXPECT_EQ(label.getColor(), rgba(1, 2, 3, 4));
    EXPECT_TRUE(label.bDeleteWhenDone);
    EXPECT_TRUE(label.bShadow);
    EXPECT_EQ(label.delay, 0.0);
    EXPECT_EQ(label.duration, 999999.0);
    EXPECT_EQ(label.fadeIn, 0.0);
    EXPECT_EQ(label.fadeOut, 0.0);
    EXPECT_EQ(label.alignFlags, 5);
    EXPECT_EQ(label.elapsed, 0.0);
    EXPECT_EQ(label.getClass(), Renderable::staticClass());
    EXPECT_FLOAT_EQ(label.Xform.m[12], 10.0f); // the world matrix is ready at once
}

TEST_F(TextLabelTest, FadesInAndOutOnTheAlphaOnly)
{
    TextLabel label(0.0f, 0.0f, 0.0f, L"abc", font, rgba(10, 20, 30, 255));
    label.fadeIn = 0.5;
    label.fadeOut = 0.5;
    label.duration = 1.5;
    // Alpha after each tick of 0.25 s.
    const int expected[] = {127, 255, 255, 255, 127, 0};
    for (int alpha : expected)
    {
        label.tick(0.0, 0.25);
        EXPECT_EQ(label.color[3], alpha) << "at " << label.elapsed << " s";
        EXPECT_EQ(label.color[0], 10);
        EXPECT_EQ(label.color[1], 20);
        EXPECT_EQ(label.color[2], 30);
    }
    EXPECT_EQ(label.elapsed, 1.5);
    EXPECT_FALSE(label.bDead);
    label.tick(0.0, 0.25); // expired
    EXPECT_TRUE(label.bDead);
    EXPECT_EQ(label.elapsed, 1.5);
}

TEST_F(TextLabelTest, WithoutFadesTheAlphaIsNeverChanged)
{
    TextLabel label(0.0f, 0.0f, 0.0f, L"abc", font, rgba(255, 255, 255, 99));
    label.duration = 1.0;
    for (int i = 0; i < 6; ++i)
        label.tick(0.0, 0.25);
    EXPECT_EQ(label.color[3], 99);
}

TEST_F(TextLabelTest, DelayComesFirstAndItsLastTickCountsWhole)
{
    TextLabel label(0.0f, 0.0f, 0.0f, L"abc", font, rgba(255, 255, 255, 255));
    label.delay = 0.4;
    label.bDeleteWhenDone = false;
    label.duration = 0.5;
    label.tick(0.0, 0.25);
    EXPECT_DOUBLE_EQ(label.delay, 0.15);
    EXPECT_EQ(label.elapsed, 0.0);
    label.tick(0.0, 0.25); // the delay ends and the whole step counts
    EXPECT_EQ(label.elapsed, 0.25);
    label.tick(0.0, 0.25);
    label.tick(0.0, 0.25);
    EXPECT_EQ(label.elapsed, 0.5);
    EXPECT_FALSE(label.bDead); // expired but kept
}

TEST_F(TextLabelTest, ParentReleasesAnExpiredLabel)
{
    IxoBase parent;
    TextLabel* label = new TextLabel(0.0f, 0.0f, 0.0f, L"abc", font, rgba(255, 255, 255, 255));
    label->duration = 0.2;
    parent.appendChild(label);
    parent.tick(0.0, 0.25);
    EXPECT_EQ(parent.countChildren(), 1);
    parent.tick(0.0, 0.25); // marks itself dead
    parent.tick(0.0, 0.25); // and the walk releases it
    EXPECT_EQ(parent.countChildren(), 0);
}

TEST_F(TextLabelTest, StartFadeOutAndSetText)
{
    TextLabel label(0.0f, 0.0f, 0.0f, L"abc", font, rgba(255, 255, 255, 255));
    label.fadeOut = 0.5;
    label.tick(0.0, 2.0);
    label.delay = 3.0;
    label.startFadeOut();
    EXPECT_EQ(label.duration, 2.5);
    EXPECT_EQ(label.delay, 0.0);

    TextLabel blank(0.0f, 0.0f, 0.0f, L"", font, rgba(255, 255, 255, 255));
    blank.fadeOut = 0.5;
    blank.startFadeOut();
    EXPECT_EQ(blank.duration, 999999.0);

    label.setText(L"new", 4.0, 1.0);
    EXPECT_EQ(label.text, L"new");
    EXPECT_EQ(label.duration, 4.0);
    EXPECT_EQ(label.delay, 1.0);
    EXPECT_EQ(label.elapsed, 0.0);
}

TEST_F(TextLabelTest, FitToWidthOnlyShrinks)
{
    // "abcd" is 4 x 6 - 1 = 23 wide without its last spacing.
    TextLabel label(0.0f, 0.0f, 0.0f, L"abcd", font, rgba(255, 255, 255, 255));
    label.fitToWidth(30, true);
    EXPECT_EQ(label.scale, Vector3(1.0f, 1.0f, 1.0f));
    label.fitToWidth(23, false);
    EXPECT_EQ(label.scale, Vector3(1.0f, 1.0f, 1.0f));

    label.fitToWidth(10, false);
    EXPECT_FLOAT_EQ(label.scale.x, 10.0f / 23.0f);
    EXPECT_FLOAT_EQ(label.scale.y, 1.0f);
    EXPECT_FLOAT_EQ(label.Xform.m[0], 10.0f / 23.0f); // the world matrix follows

    TextLabel uniform(0.0f, 0.0f, 0.0f, L"abcd", font, rgba(255, 255, 255, 255));
    uniform.fitToWidth(10, true);
    EXPECT_FLOAT_EQ(uniform.scale.x, 10.0f / 23.0f);
    EXPECT_FLOAT_EQ(uniform.scale.y, 10.0f / 23.0f);
    EXPECT_FLOAT_EQ(uniform.scale.z, 1.0f);
}

namespace
{
// Labels drawn with the sheet font: 'A' to 'H' are 6 x 10 white blocks with one unit between
// them. A label with flags 0 at (-100, 50) covers x -100..-94 and y 50..40 with its 'A'.
class TextLabelDrawTest : public EffectsDisplayTest
{
protected:
    void SetUp() override
    {
        EffectsDisplayTest::SetUp();
        if (HasFatalFailure())
            return;
        sheet.reset(new SheetFont());
        font = &sheet->font;
    }

    void TearDown() override
    {
        sheet.reset();
        EffectsDisplayTest::TearDown();
    }

    std::unique_ptr<TextLabel> label(const wchar_t* text, uint32_t colour)
    {
        std::unique_ptr<TextLabel> l(new TextLabel(-100.0f, 50.0f, 0.0f, text, font, colour));
        l->alignFlags = 0;
        return l;
    }

    void drawAlone(TextLabel& l)
    {
        beginFrame();
        l.render();
        grab();
    }

    std::unique_ptr<SheetFont> sheet;
    FontQuad* font = nullptr;
};
}

TEST_F(TextLabelDrawTest, DrawsItsTextInItsColour)
{
    for (bool cache : {false, true})
    {
        SCOPED_TRACE(cache ? "through the font cache" : "glyph by glyph");
        device->bEnableFontCache = cache;
        std::unique_ptr<TextLabel> l = label(L"ABCD", rgba(255, 0, 0, 255));
        drawAlone(*l);
        EXPECT_PIXEL(pixelAt(-97.0f, 45.0f), 255, 0, 0);                 // 'A'
        EXPECT_PIXEL(pixelAt(-93.5f, 45.0f), 0, 0, 0);                   // the spacing after it
        EXPECT_PIXEL(pixelAt(-100.0f + 21.0f + 3.0f, 45.0f), 255, 0, 0); // 'D'
        EXPECT_PIXEL(pixelAt(-100.0f + 28.0f + 3.0f, 45.0f), 0, 0, 0);   // nothing after it
        EXPECT_PIXEL(pixelAt(-97.0f, 38.0f), 0, 0, 0);                   // nothing below the cell
    }
}

TEST_F(TextLabelDrawTest, CentredByDefault)
{
    // "ABCD" is 27 wide without its last spacing: centring puts it at -13 from the point.
    std::unique_ptr<TextLabel> l(new TextLabel(0.0f, 0.0f, 0.0f, L"ABCD", font, rgba(0, 255, 0, 255)));
    drawAlone(*l);
    EXPECT_PIXEL(pixelAt(-10.0f, -5.0f), 0, 255, 0);
    EXPECT_PIXEL(pixelAt(-16.0f, -5.0f), 0, 0, 0);
    EXPECT_PIXEL(pixelAt(11.0f, -5.0f), 0, 255, 0);
    EXPECT_PIXEL(pixelAt(16.0f, -5.0f), 0, 0, 0);
}

TEST_F(TextLabelDrawTest, FadingLabelDrawsAtItsAlpha)
{
    std::unique_ptr<TextLabel> l = label(L"ABCD", rgba(255, 255, 255, 255));
    l->bShadow = false;
    l->fadeIn = 0.5;
    l->tick(0.0, 0.25);
    ASSERT_EQ(l->color[3], 127);
    drawAlone(*l);
    EXPECT_PIXEL(pixelAt(-97.0f, 45.0f), 127, 127, 127);
    l->tick(0.0, 0.25);
    drawAlone(*l);
    EXPECT_PIXEL(pixelAt(-97.0f, 45.0f), 255, 255, 255);
}

TEST_F(TextLabelDrawTest, WaitingHiddenAndExpiredLabelsDrawNothing)
{
    std::unique_ptr<TextLabel> waiting = label(L"ABCD", rgba(255, 255, 255, 255));
    waiting->delay = 1.0;
    drawAlone(*waiting);
    EXPECT_PIXEL(pixelAt(-97.0f, 45.0f), 0, 0, 0);

    std::unique_ptr<TextLabel> hidden = label(L"ABCD", rgba(255, 255, 255, 255));
    hidden->bHidden = true;
    drawAlone(*hidden);
    EXPECT_PIXEL(pixelAt(-97.0f, 45.0f), 0, 0, 0);

    std::unique_ptr<TextLabel> expired = label(L"ABCD", rgba(255, 255, 255, 255));
    expired->bDeleteWhenDone = false;
    expired->duration = 0.5;
    expired->tick(0.0, 1.0);
    drawAlone(*expired);
    EXPECT_PIXEL(pixelAt(-97.0f, 45.0f), 0, 0, 0);
    EXPECT_FALSE(expired->bDead);
}

TEST_F(TextLabelDrawTest, ShadowFollowsTheLabelAlphaAndTheDetailOption)
{
    const uint8_t white[4] = {255, 255, 255, 255};
    struct Case
    {
        bool highDetail;
        uint8_t alpha;
        int below; // grey level just below the glyph (the shadow is 2 units down)
    };
    // Shadow alpha = label alpha / 255 x 64: 64 over white leaves 191; a transparent label has
    // an invisible shadow; without the detail option there is no shadow.
    const Case cases[] = {{true, 255, 191}, {true, 0, 255}, {false, 255, 255}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "detail " << c.highDetail << ", alpha " << int(c.alpha));
        device->bHighDetail = c.highDetail;
        std::unique_ptr<TextLabel> l = label(L"ABCD", rgba(255, 0, 0, c.alpha));
        beginFrame();
        device->clearDevice(white);
        l->render();
        grab();
        EXPECT_PIXEL(pixelAt(-97.0f, 39.0f), c.below, c.below, c.below);
        EXPECT_PIXEL(pixelAt(-97.0f, 36.0f), 255, 255, 255);
        if (c.alpha == 255)
            EXPECT_PIXEL(pixelAt(-97.0f, 45.0f), 255, 0, 0);
    }
}

TEST_F(TextLabelDrawTest, ParagraphSpansDrawInTheirMarkupColours)
{
    const std::wstring text = L"AB " + std::wstring(1, wchar_t(30)) + L"{ff0000}CD|EF " +
                              std::wstring(1, wchar_t(30)) + L"{000001}GH";
    TextParagraph paragraph(text, font, 1000.0f, 15.0f);
    ASSERT_EQ(paragraph.countChildren(), 2);

    // The application's way: lines lineSpacing apart, spans one after the other by their
    // widths, the default-colour marker replaced by the caller's own colour (white here).
    beginFrame();
    const float left = -100.0f;
    float y = 50.0f;
    for (BasicLink* line = paragraph.firstChild; line; line = line->next)
    {
        float x = left;
        for (BasicLink* child = line->firstChild; child; child = child->next)
        {
            TextSpan* span = static_cast<TextSpan*>(child);
            uint32_t colour =
                span->colour == TextLine::DEFAULT_COLOUR ? rgba(255, 255, 255, 255) : span->colour;
            uint8_t bytes[4];
            std::memcpy(bytes, &colour, 4);
            font->drawTextAt(x, y, 0.0f, bytes, 0, span->text);
            x += span->spanWidth;
        }
        y -= paragraph.lineSpacing;
    }
    grab();

    // Line 1: "AB " white, "CD" red ('C' starts after 7 + 7 + 4 = 18 units).
    EXPECT_PIXEL(pixelAt(left + 3.0f, 45.0f), 255, 255, 255);
    EXPECT_PIXEL(pixelAt(left + 10.0f, 45.0f), 255, 255, 255);
    EXPECT_PIXEL(pixelAt(left + 21.0f, 45.0f), 255, 0, 0);
    EXPECT_PIXEL(pixelAt(left + 28.0f, 45.0f), 255, 0, 0);
    // Line 2, 15 units lower: "EF " still red, then "GH" back to the caller's colour.
    EXPECT_PIXEL(pixelAt(left + 3.0f, 30.0f), 255, 0, 0);
    EXPECT_PIXEL(pixelAt(left + 10.0f, 30.0f), 255, 0, 0);
    EXPECT_PIXEL(pixelAt(left + 21.0f, 30.0f), 255, 255, 255);
    EXPECT_PIXEL(pixelAt(left + 28.0f, 30.0f), 255, 255, 255);
    EXPECT_PIXEL(pixelAt(left + 3.0f, 37.0f), 0, 0, 0); // between the lines
}
