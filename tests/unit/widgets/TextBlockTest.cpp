// The text block: one label per colour run of each wrapped line, placed by the source label's
// alignment (horizontal per line, vertical for the whole block), carrying the source's timing,
// and its lifetime. Font metrics from the effects tests' measuring font: advance 6 per letter,
// 4 per space, font height 20.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../effects/TestFont.h"
#include "Ixo.h"
#include "TextBlock.h"
#include "TextLabel.h"
#include "PackedColour.h"

namespace
{
const wchar_t MARK = 30;

class TextBlockTest : public ::testing::Test
{
protected:
    TextBlockTest() : engine(new Ixo(Ixo::WithoutParts())) {}
    ~TextBlockTest() override { delete engine; }

    static std::vector<TextLabel*> labels(const TextBlock& block)
    {
        std::vector<TextLabel*> result;
        for (BasicLink* child = block.firstChild; child; child = child->next)
            result.push_back(static_cast<TextLabel*>(child));
        return result;
    }

    Ixo* engine;
    MeasuringFont measuring;
    FontQuad* font = &measuring.font;
};
}

TEST_F(TextBlockTest, SourceAlignmentPlacesEachLineAndTheWholeBlock)
{
    // "aa bb cc" is 44 wide, "dddd" 24; two lines.
    struct Case
    {
        int flags;
        int lineHeight;
        float x1, y1, x2, y2; // first label of each line
        float height;
    };
    const Case cases[] = {
        {0, -1, 100, 50, 100, 30, 40},      // starts at the point, the font's line height
        {3, -1, 100, 50, 100, 30, 40},      // 1 and 2 do nothing
        {4, -1, 78, 50, 88, 30, 40},        // each line centred on x
        {8, -1, 56, 50, 76, 30, 40},        // each line ends at x
        {4 | 0x10, 15, 78, 67, 88, 52, 35}, // up by trunc(35 / 2), not by half the font
        {0x20, 15, 100, 85, 100, 70, 35},   // up by the whole block
        {8 | 0x10, -1, 56, 70, 76, 50, 40},
    };
    for (const Case& c : cases)
    {
        TextLabel source(100.0f, 50.0f, 7.0f, L"aa bb cc|dddd", font, rgba(1, 2, 3, 4));
        source.alignFlags = c.flags;
        TextBlock block(&source, 1000, c.lineHeight);
        SCOPED_TRACE(testing::Message() << "flags " << c.flags << ", line height " << c.lineHeight);
        EXPECT_FLOAT_EQ(block.blockWidth, 44.0f);
        EXPECT_FLOAT_EQ(block.blockHeight, c.height);
        const std::vector<TextLabel*> made = labels(block);
        ASSERT_EQ(made.size(), 2u);
        EXPECT_EQ(made[0]->text, L"aa bb cc");
        EXPECT_EQ(made[1]->text, L"dddd");
        EXPECT_FLOAT_EQ(made[0]->position.x, c.x1);
        EXPECT_FLOAT_EQ(made[0]->position.y, c.y1);
        EXPECT_FLOAT_EQ(made[1]->position.x, c.x2);
        EXPECT_FLOAT_EQ(made[1]->position.y, c.y2);
        EXPECT_FLOAT_EQ(made[1]->position.z, 7.0f);
    }
}

TEST_F(TextBlockTest, WrapsAtTheWidthAndCentresEveryWrappedLine)
{
    // At width 28: "aa bb" (28), "cc dd" (28), "e" (6).
    TextLabel source(0.0f, 0.0f, 0.0f, L"aa bb cc dd e", font, rgba(255, 255, 255, 255));
    source.alignFlags = 4;
    TextBlock block(&source, 28, -1);
    const std::vector<TextLabel*> made = labels(block);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[2]->text, L"e");
    EXPECT_FLOAT_EQ(made[0]->position.x, -14.0f);
    EXPECT_FLOAT_EQ(made[1]->position.x, -14.0f);
    EXPECT_FLOAT_EQ(made[2]->position.x, -3.0f);
    EXPECT_FLOAT_EQ(made[2]->position.y, -40.0f);
    EXPECT_FLOAT_EQ(block.blockWidth, 28.0f);
    EXPECT_FLOAT_EQ(block.blockHeight, 60.0f);
}

TEST_F(TextBlockTest, RunsKeepMarkupColoursAndTakeTheSourceColourOtherwise)
{
    const uint32_t sourceColour = rgba(10, 20, 30, 40);
    const std::wstring text =
        L"ab " + std::wstring(1, MARK) + L"{ff0000}cd" + std::wstring(1, MARK) + L"{000001} ef";
    TextLabel source(100.0f, 50.0f, 0.0f, text, font, sourceColour);
    source.alignFlags = 0;
    TextBlock block(&source, 1000, -1);
    const std::vector<TextLabel*> made = labels(block);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0]->text, L"ab ");
    EXPECT_EQ(made[1]->text, L"cd");
    EXPECT_EQ(made[2]->text, L" ef");
    EXPECT_EQ(made[0]->getColor(), sourceColour);
    EXPECT_EQ(made[1]->getColor(), rgba(255, 0, 0, 255));
    EXPECT_EQ(made[2]->getColor(), sourceColour);
    // Each run starts where the one before it ends: "ab " is 16, "cd" 12.
    EXPECT_FLOAT_EQ(made[0]->position.x, 100.0f);
    EXPECT_FLOAT_EQ(made[1]->position.x, 116.0f);
    EXPECT_FLOAT_EQ(made[2]->position.x, 128.0f);
    for (TextLabel* label : made)
        EXPECT_FLOAT_EQ(label->position.y, 50.0f);
}

TEST_F(TextBlockTest, LabelsCarryTheSourceTimingAndStartAtTheirPoint)
{
    TextLabel source(0.0f, 0.0f, 0.0f, L"one|two", font, rgba(255, 255, 255, 255));
    source.bDeleteWhenDone = false;
    source.bShadow = false;
    source.delay = 0.5;
    source.duration = 2.5;
    source.fadeIn = 0.25;
    source.fadeOut = 0.75;
    source.alignFlags = 5;
    TextBlock block(&source, 1000, -1);
    EXPECT_FALSE(block.bDeleteWhenDone);
    for (TextLabel* label : labels(block))
    {
        EXPECT_FALSE(label->bDeleteWhenDone);
        EXPECT_FALSE(label->bShadow);
        EXPECT_EQ(label->delay, 0.5);
        EXPECT_EQ(label->duration, 2.5);
        EXPECT_EQ(label->fadeIn, 0.25);
        EXPECT_EQ(label->fadeOut, 0.75);
        EXPECT_EQ(label->alignFlags, 3);
        EXPECT_EQ(label->pFont, font);
    }
    // The source is only read.
    EXPECT_EQ(source.alignFlags, 5);
    EXPECT_EQ(source.text, L"one|two");
    EXPECT_EQ(source.parent, nullptr);
}

TEST_F(TextBlockTest, BlockGoesWithItsLastLabelOnlyWhenTheSourceSaysSo)
{
    IxoBase parent;
    TextLabel source(0.0f, 0.0f, 0.0f, L"one|two", font, rgba(255, 255, 255, 255));
    source.duration = 1.0;
    TextBlock* block = new TextBlock(&source, 1000, -1);
    parent.appendChild(block);
    ASSERT_EQ(block->countChildren(), 2);

    parent.tick(0.0, 0.5);
    parent.tick(0.0, 0.5);
    ASSERT_EQ(parent.firstChild, block); // the labels have just reached their duration
    EXPECT_EQ(block->countChildren(), 2);
    int ticks = 0;
    while (parent.firstChild && ticks < 5)
    {
        parent.tick(0.0, 0.5);
        ++ticks;
    }
    EXPECT_EQ(parent.firstChild, nullptr);
    EXPECT_LE(ticks, 3);

    // Without deleteWhenDone the labels stay, and so does the block once they are gone.
    source.bDeleteWhenDone = false;
    TextBlock* kept = new TextBlock(&source, 1000, -1);
    parent.appendChild(kept);
    for (int i = 0; i < 4; ++i)
        parent.tick(0.0, 0.5);
    EXPECT_EQ(kept->countChildren(), 2);
    kept->releaseChildren();
    for (int i = 0; i < 4; ++i)
        parent.tick(0.0, 0.5);
    ASSERT_EQ(parent.firstChild, kept);
    EXPECT_FALSE(kept->bDead);
}
