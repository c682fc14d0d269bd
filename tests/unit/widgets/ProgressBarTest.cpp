// The progress bar: its fill grows to the right from a fixed left end, is clamped to the fill
// skin, follows the bar's transform and colour, and works on the program's own bar texture.

#include "WidgetFixture.h"

#include <cmath>

#include "GUIprogressBar.h"

using namespace widgettest;

namespace
{
// Frame: 200 x 30 blue at pixels (0, 0). Fill: 100 x 10 at (0, 40), red left half, green right.
const int FRAME_W = 200;
const int FILL_W = 100;

class ProgressBarTest : public WidgetDrawTest
{
protected:
    void SetUp() override
    {
        WidgetDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        texture = makeTexture(
            256, 64, {{0, 0, 200, 30, 0, 0, 255}, {0, 40, 50, 50, 255, 0, 0}, {50, 40, 100, 50, 0, 255, 0}},
            {rect(0, 0, 200, 30), rect(0, 40, 100, 50)});
    }

    const Quad* fillQuad(const GUIprogressBar& bar) const { return static_cast<const Quad*>(bar.fill.pSkin); }
    const Quad* fillSkin() const { return static_cast<const Quad*>(texture->skins[1]); }

    Texture* texture = nullptr;
};
}

TEST_F(ProgressBarTest, ProgressIsClampedAndNarrowsTheFillFromTheRight)
{
    GUIprogressBar bar(texture, 0, 1);
    EXPECT_EQ(bar.progress, 0.0f);
    EXPECT_EQ(fillQuad(bar)->width, 0.0f);
    EXPECT_TRUE(bar.bSkipVisibility);
    EXPECT_TRUE(bar.fill.bSkipVisibility);
    EXPECT_TRUE(bar.fill.bOwnsSkin);
    EXPECT_EQ(bar.pSkin, texture->skins[0]);

    const struct
    {
        float fraction;
        float stored;
        float width;
    } cases[] = {
        {-0.5f, 0.0f, 0.0f},         {2.0f, 1.0f, float(FILL_W)},
        {0.5f, 0.5f, FILL_W / 2.0f}, {0.25f, 0.25f, FILL_W / 4.0f},
        {1.0f, 1.0f, float(FILL_W)}, {std::nanf(""), 0.0f, 0.0f}, // never a NaN rectangle
    };
    const Quad* skin = fillSkin();
    for (const auto& c : cases)
    {
        bar.setProgress(c.fraction);
        const Quad* quad = fillQuad(bar);
        EXPECT_EQ(bar.progress, c.stored) << "fraction " << c.fraction;
        EXPECT_FLOAT_EQ(quad->width, c.width) << "fraction " << c.fraction;
        EXPECT_FLOAT_EQ(quad->height, skin->height);
        EXPECT_EQ(quad->uvLeft, skin->uvLeft);
        EXPECT_EQ(quad->uvTop, skin->uvTop);
        EXPECT_EQ(quad->uvBottom, skin->uvBottom);
        EXPECT_FLOAT_EQ(quad->uvRight, skin->uvLeft + (skin->uvRight - skin->uvLeft) * c.stored);
        // The left edge stays where the fill skin's left end is when the bar is centred on it.
        EXPECT_FLOAT_EQ(quad->origin.x, -c.width / 2.0f);
        EXPECT_FLOAT_EQ(bar.fill.position.x, -FILL_W / 2.0f);
    }
}

TEST_F(ProgressBarTest, FillShowsTheLeftPartOfItsSkinOverTheFrame)
{
    GUIprogressBar bar(texture, 0, 1);
    const struct
    {
        float fraction;
        Colour leftQuarter;  // world x -25
        Colour rightQuarter; // world x 25
    } cases[] = {
        {0.0f, {0, 0, 255}, {0, 0, 255}},  {0.5f, {255, 0, 0}, {0, 0, 255}}, {1.0f, {255, 0, 0}, {0, 255, 0}},
        {-0.5f, {0, 0, 255}, {0, 0, 255}}, {2.0f, {255, 0, 0}, {0, 255, 0}},
    };
    for (const auto& c : cases)
    {
        bar.setProgress(c.fraction);
        const fonttest::Picture picture = capture([&] { bar.render(); });
        SCOPED_TRACE(testing::Message() << "fraction " << c.fraction);
        EXPECT_COLOUR(picture, -25.0f, 0.0f, c.leftQuarter.r, c.leftQuarter.g, c.leftQuarter.b);
        EXPECT_COLOUR(picture, 25.0f, 0.0f, c.rightQuarter.r, c.rightQuarter.g, c.rightQuarter.b);
        EXPECT_COLOUR(picture, -45.0f, 0.0f, c.fraction > 0.0f ? 255 : 0, 0, c.fraction > 0.0f ? 0 : 255);
        EXPECT_COLOUR(picture, -75.0f, 0.0f, 0, 0, 255);  // frame outside the fill
        EXPECT_COLOUR(picture, -25.0f, 10.0f, 0, 0, 255); // frame above the fill
        EXPECT_COLOUR(picture, -120.0f, 0.0f, 0, 0, 0);   // beyond the frame
    }
}

TEST_F(ProgressBarTest, FillFollowsTheBarsPositionScaleAndColour)
{
    GUIprogressBar bar(texture, 0, 1);
    bar.setProgress(0.5f);
    bar.position = Vector3(100.0f, 50.0f, 0.0f);
    bar.setScale(2.0f); // updates the visuals
    bar.setColor(rgba(128, 128, 128, 255));

    const fonttest::Picture picture = capture([&] { bar.render(); });
    // Fill from x 100 - 100 to 100 at twice the size; the frame 400 wide, 60 high.
    EXPECT_COLOUR(picture, 10.0f, 50.0f, 128, 0, 0);
    EXPECT_COLOUR(picture, 90.0f, 50.0f, 128, 0, 0);
    EXPECT_COLOUR(picture, 110.0f, 50.0f, 0, 0, 128);
    EXPECT_COLOUR(picture, 100.0f - 190.0f, 50.0f, 0, 0, 128);
    EXPECT_COLOUR(picture, 90.0f, 50.0f + 25.0f, 0, 0, 128);
    EXPECT_EQ(bar.fill.getColor(), rgba(128, 128, 128, 255));

    // The fill takes the bar's whole colour, alpha included, in the frame it is drawn: fading
    // the bar fades both.
    bar.setColor(rgba(255, 255, 255, 0));
    EXPECT_TRUE(capture([&] { bar.render(); }).litBox().empty());
    EXPECT_EQ(bar.fill.getColor(), rgba(255, 255, 255, 0));
    bar.setColor(rgba(255, 255, 255, 128));
    const fonttest::Picture half = capture([&] { bar.render(); });
    EXPECT_COLOUR(half, 110.0f, 50.0f, 0, 0, 128);
    EXPECT_GE(probe(half, 50.0f, 50.0f).r, 120);
    EXPECT_LE(probe(half, 50.0f, 50.0f).r, 136);

    bar.bHidden = true;
    EXPECT_TRUE(capture([&] { bar.render(); }).litBox().empty());
}

TEST_F(ProgressBarTest, NegativeFrameIndexDrawsTheFillAlone)
{
    GUIprogressBar bar(texture, -1, 1);
    EXPECT_EQ(bar.pSkin, nullptr);
    bar.setProgress(1.0f);
    const fonttest::Picture picture = capture([&] { bar.render(); });
    EXPECT_COLOUR(picture, -25.0f, 0.0f, 255, 0, 0);
    EXPECT_COLOUR(picture, 25.0f, 0.0f, 0, 255, 0);
    EXPECT_COLOUR(picture, 75.0f, 0.0f, 0, 0, 0);
    const fonttest::Picture::Box box = picture.litBox();
    EXPECT_EQ(box.width(), FILL_W);
    EXPECT_EQ(box.left, 400 - FILL_W / 2);
}

// The program's own bar texture from the built main archive, with the loader's flags and skins.
TEST_F(ProgressBarTest, ProgramTextureFillsFromTheLeftEnd)
{
    const std::string archive = fonttest::binDir() + "BrenqWelkodemo.dat";
    FILE* file = fonttest::binDir().empty() ? nullptr : std::fopen(archive.c_str(), "rb");
    if (!file)
        GTEST_SKIP() << "no built main archive in VK_BIN_DIR";
    std::fclose(file);
    engine->fileManager->useWad(utf8ToWide(archive));
    Texture* real = new Texture(L"welko-edition/gfx/gui/game/progressbar.tga", Texture::FLAG_HALVE);
    resourceRoot->appendChild(real);
    ASSERT_GE(real->skins.size(), 2u);

    GUIprogressBar bar(real, 0, 1);
    const fonttest::Picture empty = capture([&] { bar.render(); });
    const fonttest::Picture::Box frameBox = empty.litBox();
    ASSERT_FALSE(frameBox.empty());

    const float fillWidth = real->skins[1]->width;
    int previous = 0;
    for (float fraction : {0.25f, 0.5f, 1.0f})
    {
        bar.setProgress(fraction);
        const fonttest::Picture picture = capture([&] { bar.render(); });
        const int changed = picture.differingPixels(empty);
        EXPECT_GT(changed, previous) << "fraction " << fraction;
        previous = changed;
        // Every changed pixel lies between the fill's fixed left end and its current right end.
        int outside = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
            {
                const uint8_t* a = picture.at(x, y);
                const uint8_t* b = empty.at(x, y);
                if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2])
                    continue;
                const float wx = x - 400.0f;
                if (wx < -fillWidth / 2.0f - 2.0f || wx > -fillWidth / 2.0f + fillWidth * fraction + 2.0f)
                    ++outside;
            }
        EXPECT_EQ(outside, 0) << "fraction " << fraction;
    }
}
