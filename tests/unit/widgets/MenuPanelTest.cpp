// The panel: a nine-slice frame of "gui-game-button" (plain or highlighted) at any size, and its
// caption in the application's medium font near the frame's top edge, unscaled.

#include "WidgetFixture.h"

#include <cmath>

#include "../effects/TestFont.h"
#include "Global.h"
#include "MemoryImageFile.h"
#include "MenuPanel.h"
#include "Quad.h"
#include "SkinFrame.h"

using namespace widgettest;

namespace
{
// The application object with nothing of the game: its files live in the fixture's home.
class PanelGlobal : public Global
{
public:
    void loadResources() override {}
};

class MenuPanelTest : public WidgetDrawTest
{
protected:
    void SetUp() override
    {
        WidgetDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        // Skins 0, 1 and 2 of the button texture: 60 x 50 blocks of blue, grey and green.
        makeTexture(256, 64,
                    {{0, 0, 60, 50, 0, 0, 255}, {64, 0, 124, 50, 90, 90, 90}, {128, 0, 188, 50, 0, 255, 0}},
                    {rect(0, 0, 60, 50), rect(64, 0, 124, 50), rect(128, 0, 188, 50)}, L"gui-game-button");
        global = new PanelGlobal();
        setGlobal(global);
    }

    void closeEngine() override
    {
        setGlobal(nullptr);
        delete global;
        global = nullptr;
        WidgetDrawTest::closeEngine();
    }

    // The pixels that differ between two pictures, as a box in window coordinates.
    static fonttest::Picture::Box changedBox(const fonttest::Picture& a, const fonttest::Picture& b)
    {
        return a.changedBox(b);
    }

    PanelGlobal* global = nullptr;
};
}

TEST_F(MenuPanelTest, FrameIsTheOwnedNineSliceOfThePlainOrHighlightedButton)
{
    const struct
    {
        bool highlighted;
        int skin;
        Colour colour;
    } cases[] = {{false, 0, {0, 0, 255}}, {true, 2, {0, 255, 0}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "highlighted " << c.highlighted);
        MenuPanel panel(20.0f, -10.0f, 0.0f, L"", 300.0f, 200.0f, c.highlighted);
        EXPECT_TRUE(panel.bOwnsSkin);
        SkinFrame* frame = dynamic_cast<SkinFrame*>(panel.pSkin);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(static_cast<Skin*>(frame->pSource),
                  engine->resourceManager->find(formatString(L"gui-game-button:%d", c.skin), true));
        EXPECT_EQ(frame->marginLeft, 25);
        EXPECT_EQ(frame->marginTop, 20);
        EXPECT_EQ(frame->marginRight, 25);
        EXPECT_EQ(frame->marginBottom, 20);
        EXPECT_FLOAT_EQ(frame->width, 300.0f);
        EXPECT_FLOAT_EQ(frame->height, 200.0f);

        const fonttest::Picture picture = capture([&] { panel.render(); });
        const fonttest::Picture::Box box = picture.litBox();
        EXPECT_NEAR(box.left, 400 + 20 - 150, 1);
        EXPECT_NEAR(box.right, 400 + 20 + 149, 1);
        EXPECT_NEAR(box.top, 240 + 10 - 100, 1);
        EXPECT_NEAR(box.bottom, 240 + 10 + 99, 1);
        EXPECT_COLOUR(picture, 20.0f, -10.0f, c.colour.r, c.colour.g, c.colour.b);
        EXPECT_COLOUR(picture, 20.0f - 145.0f, -10.0f + 95.0f, c.colour.r, c.colour.g, c.colour.b);
    }
}

TEST_F(MenuPanelTest, MarginsAre25AtTheSidesAnd20AtTopAndBottomAsTheArtIsDrawn)
{
    // A skin whose middle (columns 25..35, rows 20..30 under the right reading) is blue with a
    // magenta lower half, and whose right border is 5 columns of yellow, then red; the bottom
    // border is green. Read in another order (right 20, bottom 25) the yellow columns would
    // stretch over the panel's inside and the magenta would shrink to a strip.
    Texture* art = makeTexture(64, 64,
                               {{0, 0, 60, 50, 0, 0, 255},
                                {35, 0, 40, 50, 255, 255, 0},
                                {40, 0, 60, 50, 255, 0, 0},
                                {0, 25, 60, 30, 255, 0, 255},
                                {0, 30, 60, 50, 0, 255, 0}},
                               {rect(0, 0, 60, 50)});
    // Replaces the fixture's plain skin 0.
    engine->resourceManager->resourcesByName[L"gui-game-button:0"] = art->skins[0];
    MenuPanel panel(0.0f, 0.0f, 0.0f, L"", 300.0f, 200.0f, false);
    const fonttest::Picture picture = capture([&] { panel.render(); });
    EXPECT_COLOUR(picture, 100.0f, 40.0f, 0, 0, 255);   // inside: the middle columns
    EXPECT_COLOUR(picture, 127.0f, 40.0f, 255, 255, 0); // the right border's first 5 columns
    EXPECT_COLOUR(picture, 140.0f, 40.0f, 255, 0, 0);
    EXPECT_COLOUR(picture, 0.0f, 40.0f, 0, 0, 255); // the middle rows, stretched
    EXPECT_COLOUR(picture, 0.0f, -40.0f, 255, 0, 255);
    EXPECT_COLOUR(picture, 0.0f, -90.0f, 0, 255, 0); // the bottom border
}

TEST_F(MenuPanelTest, CaptionIsCentred30UnitsBelowTheTopEdgeWhateverTheScale)
{
    SheetFont sheetFont;
    global->fontMedium = &sheetFont.font;
    const float fontHeight = static_cast<float>(sheetFont.font.fontHeightRaw);
    ASSERT_GT(fontHeight, 0.0f);

    for (float scale : {1.0f, 2.0f})
    {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        MenuPanel plain(-50.0f, 20.0f, 0.0f, L"", 300.0f, 200.0f, false);
        MenuPanel captioned(-50.0f, 20.0f, 0.0f, L"ABCD", 300.0f, 200.0f, false);
        plain.setScale(scale);
        captioned.setScale(scale);
        EXPECT_EQ(captioned.caption, L"ABCD");

        const fonttest::Picture without = capture([&] { plain.render(); });
        const fonttest::Picture with = capture([&] { captioned.render(); });
        const fonttest::Picture::Box box = changedBox(without, with);
        ASSERT_FALSE(box.empty());
        // Four 6-unit glyphs with spacing 1: 27 wide, centred on x; centred on y + 100 - 30.
        const float textWidth = sheetFont.font.getTextExtents(L"ABCD", false, nullptr).x;
        EXPECT_NEAR(box.width(), textWidth, 1.5f);
        EXPECT_NEAR((box.left + box.right + 1) / 2.0f, 400.0f - 50.0f, 1.5f);
        EXPECT_NEAR((box.top + box.bottom + 1) / 2.0f, 240.0f - (20.0f + 100.0f - 30.0f), 3.0f);
        // Red at half alpha over the blue frame.
        const uint8_t* p = with.at((box.left + box.right) / 2 - 2, (box.top + box.bottom) / 2);
        EXPECT_GT(p[0], 100);
        EXPECT_EQ(p[1], 0);
    }

    // No caption, or no medium font yet: the frame alone.
    MenuPanel plain(0.0f, 0.0f, 0.0f, L"", 300.0f, 200.0f, false);
    MenuPanel captioned(0.0f, 0.0f, 0.0f, L"ABCD", 300.0f, 200.0f, false);
    const fonttest::Picture frameOnly = capture([&] { plain.render(); });
    global->fontMedium = nullptr;
    EXPECT_EQ(capture([&] { captioned.render(); }).differingPixels(frameOnly), 0);
    captioned.bHidden = true;
    EXPECT_TRUE(capture([&] { captioned.render(); }).litBox().empty());
}

// The program's own button texture from the built main archive, registered like the loader does.
TEST_F(MenuPanelTest, ProgramButtonFramesTheWholePanel)
{
    const std::string archive = fonttest::binDir() + "BrenqWelkodemo.dat";
    FILE* file = fonttest::binDir().empty() ? nullptr : std::fopen(archive.c_str(), "rb");
    if (!file)
        GTEST_SKIP() << "no built main archive in VK_BIN_DIR";
    std::fclose(file);
    engine->fileManager->useWad(utf8ToWide(archive));
    Texture* button = new Texture(L"welko-edition/gfx/gui/game/button.tga", 0);
    resourceRoot->appendChild(button);
    ASSERT_GE(button->skins.size(), 3u);
    // Replaces the fixture's stand-in registrations.
    for (int i = 0; i < 3; ++i)
        engine->resourceManager->resourcesByName[formatString(L"gui-game-button:%d", i)] =
            button->skins[size_t(i)];

    for (bool highlighted : {false, true})
    {
        SCOPED_TRACE(testing::Message() << "highlighted " << highlighted);
        MenuPanel panel(0.0f, 0.0f, 0.0f, L"", 500.0f, 300.0f, highlighted);
        const fonttest::Picture picture = capture([&] { panel.render(); });
        const fonttest::Picture::Box box = picture.litBox();
        ASSERT_FALSE(box.empty());
        EXPECT_NEAR(box.width(), 500, 4);
        EXPECT_NEAR(box.bottom - box.top + 1, 300, 4);
        EXPECT_NEAR((box.left + box.right + 1) / 2.0f, 400.0f, 2.0f);
        EXPECT_NEAR((box.top + box.bottom + 1) / 2.0f, 240.0f, 2.0f);
        fonttest::keepPicture(picture, highlighted ? "panel-highlighted" : "panel");

        // The four corners (25 units across, 20 down, as the art is drawn) show the skin's
        // corners pixel for pixel: with the margins read in another order one of them would be
        // cut or stretched.
        const Quad* skin = static_cast<const Quad*>(button->skins[highlighted ? 2 : 0]);
        const PixelRect& r = skin->pixelRect;
        MemoryImageFile art(L"welko-edition/gfx/gui/game/button.tga", 0);
        struct Corner
        {
            const char* name;
            int windowX, windowY; // top-left pixel of the corner in the window
            int artX, artY;       // the same in the image
        } corners[] = {
            {"top left", 150, 90, r.left, r.top},
            {"top right", 650 - 25, 90, r.right - 25, r.top},
            {"bottom left", 150, 390 - 20, r.left, r.bottom - 20},
            {"bottom right", 650 - 25, 390 - 20, r.right - 25, r.bottom - 20},
        };
        for (const Corner& corner : corners)
        {
            double difference = 0.0;
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 25; ++x)
                {
                    const uint8_t* drawn = picture.at(corner.windowX + x, corner.windowY + y);
                    const uint8_t* source =
                        art.pImageData + ((corner.artY + y) * art.width + corner.artX + x) * 4;
                    for (int c = 0; c < 3; ++c) // over the black window: colour times alpha
                        difference += std::abs(drawn[c] - source[c] * source[3] / 255.0);
                }
            EXPECT_LT(difference / (25 * 20 * 3), 6.0) << corner.name;
        }
    }
}
