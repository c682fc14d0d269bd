// What menu items and menu screens draw, read back from a real OpenGL window (one design unit per
// pixel, world (x, y) at window pixel (400 + x, 240 - y)): the caption in each of its places,
// the caption fit, the hint line, the highlight's fade and the debug markers of the navigation.

#include "../widgets/WidgetFixture.h"

#include "../effects/TestFont.h"
#include "Global.h"
#include "MenuContext.h"
#include "MenuButton.h"
#include "MenuItem.h"
#include "MenuNavigable.h"

using namespace widgettest;

namespace
{
// Loads no resources, so only the textures the fixture makes itself exist.
class DrawGlobal : public Global
{
public:
    void loadResources() override {}
};

class MenuDrawTest : public WidgetDrawTest
{
protected:
    void SetUp() override
    {
        WidgetDrawTest::SetUp();
        // A fatal failure in the base set-up leaves no window to draw into, so the set-up stops
        // there.
        if (HasFatalFailure())
            return;
        // Frame: solid blue 64 x 40; highlight: solid green 64 x 40.
        makeTexture(128, 64, {{0, 0, 64, 40, 0, 0, 255}, {64, 0, 128, 40, 0, 255, 0}},
                    {rect(0, 0, 64, 40), rect(64, 0, 128, 40)}, L"gui-game-editbox");
        // The fixture's global is registered, and both fonts point at one sheet font, so captions
        // and hints have widths the tests can measure.
        global = new DrawGlobal();
        setGlobal(global);
        sheetFont = new SheetFont();
        global->fontSmall = &sheetFont->font;
        global->fontMedium = &sheetFont->font;
        menuNavigationMode = MenuContext::NAVIGATION_POINTER;
    }

    void closeEngine() override
    {
        // The global is unregistered before it is deleted. The navigation mode and its frame are
        // shared state, so they are reset for the next test.
        setGlobal(nullptr);
        delete global;
        global = nullptr;
        delete sheetFont;
        sheetFont = nullptr;
        WidgetDrawTest::closeEngine();
        menuNavigationMode = MenuContext::NAVIGATION_POINTER;
        menuNavigationModeFrame = -1;
    }

    // A caption-free twin of an item's drawing against the item's own: the caption's pixels.
    fonttest::Picture::Box captionBox(MenuItem& item)
    {
        // The item is drawn once without its caption and once with it restored. The box of the
        // pixels that differ between the two drawings is taken as the caption's box.
        const std::wstring caption = item.caption;
        item.caption.clear();
        const fonttest::Picture without = capture([&] { item.render(); });
        item.caption = caption;
        const fonttest::Picture with = capture([&] { item.render(); });
        return changedBox(without, with);
    }

    static fonttest::Picture::Box changedBox(const fonttest::Picture& a, const fonttest::Picture& b)
    {
        return a.changedBox(b);
    }

    DrawGlobal* global = nullptr;
    SheetFont* sheetFont = nullptr;
};
}

TEST_F(MenuDrawTest, CaptionGoesLeftInsideRightOrAboveTheFrame)
{
    // The item stands at world (0, 0): its frame spans window x 272..527 and y 220..259.
    MenuItem item(0.0f, 0.0f, 0.0f, L"ABCD", L"");
    item.bShadow = false;
    item.tick(0.0, 0.0);
    const float textWidth = sheetFont->font.getTextExtents(L"ABCD", false, nullptr).x;
    ASSERT_GT(textWidth, 20.0f);

    // Location 4 puts the caption on the left: its right edge is expected at 400 - 128 - 5 = 267,
    // five units left of the frame's edge at 272.
    item.captionLocation = 4;
    fonttest::Picture::Box box = captionBox(item);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.right + 1, 400 - 128 - 5, 1.5);
    EXPECT_NEAR(box.width(), textWidth, 1.5);
    EXPECT_NEAR((box.top + box.bottom + 1) / 2.0f, 240.0f, 6.0f);

    // Location 6 puts it on the right, starting five units past the frame's right edge at 400 +
    // 128 + 5 = 533.
    item.captionLocation = 6;
    box = captionBox(item);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.left, 400 + 128 + 5, 1.5);
    EXPECT_NEAR((box.top + box.bottom + 1) / 2.0f, 240.0f, 6.0f);

    // Location 5 centres it inside, within the frame's rows from 220 to 259.
    item.captionLocation = 5;
    box = captionBox(item);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR((box.left + box.right + 1) / 2.0f, 400.0f, 1.5f);
    EXPECT_NEAR(box.width(), textWidth, 1.5);
    EXPECT_GT(box.top, 220);
    EXPECT_LT(box.bottom, 260);

    // Location 8 puts it above: its bottom must be above row 240 - 20 - 5 + 1 = 216, which is at
    // least five units over the frame's top.
    item.captionLocation = 8;
    box = captionBox(item);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR((box.left + box.right + 1) / 2.0f, 400.0f, 1.5f);
    EXPECT_LT(box.bottom, 240 - 20 - 5 + 1);

    // The caption's colour is the tick's current colour: the normal colour at hover 0.
    item.captionLocation = 6;
    const fonttest::Picture picture = capture([&] { item.render(); });
    bool bFoundNormal = false;
    // The strip searched is 27 pixels wide, starting at the right caption's left edge, 533. It
    // looks for a pixel whose red is above 240 and whose green and blue are within 3 of 128.
    for (int x = 533; x < 533 + 27 && !bFoundNormal; ++x)
        for (int y = 220; y < 260 && !bFoundNormal; ++y)
        {
            const uint8_t* p = picture.at(x, y);
            bFoundNormal = p[0] > 240 && std::abs(p[1] - 128) <= 3 && std::abs(p[2] - 128) <= 3;
        }
    EXPECT_TRUE(bFoundNormal);
}

TEST_F(MenuDrawTest, AnInsideCaptionShrinksToTheFrameLessItsHeight)
{
    std::wstring text;
    for (int i = 0; i < 5; ++i)
        text += L"ABCDEFGH";
    MenuItem item(0.0f, 0.0f, 0.0f, text, L"");
    item.bShadow = false;
    item.captionLocation = 5;
    item.tick(0.0, 0.0);
    const float textWidth = sheetFont->font.getTextExtents(text, false, nullptr).x;
    // Forty characters are wider than 216, which is the 256-wide frame less its height of 40. The
    // scale 216 / textWidth therefore brings the drawn width to about 216.
    ASSERT_GT(textWidth, 256.0f - 40.0f);
    EXPECT_FLOAT_EQ(item.fitTextScale(text), 216.0f / textWidth);
    const fonttest::Picture::Box box = captionBox(item);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.width(), 216.0f, 2.5f);
    EXPECT_NEAR((box.left + box.right + 1) / 2.0f, 400.0f, 1.5f);
}

TEST_F(MenuDrawTest, TheHintShowsAtTheBottomCentreWhileHovered)
{
    // The item stands at y 100, but the hint is still expected at the window's bottom centre.
    MenuItem item(0.0f, 100.0f, 0.0f, L"", L"ABCDEF");
    item.inactiveHint = L"AB";
    item.tick(0.0, 0.0);
    const fonttest::Picture plain = capture([&] { item.render(); });

    item.bHovered = true;
    fonttest::Picture::Box box = changedBox(plain, capture([&] { item.render(); }));
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.width(), sheetFont->font.getTextExtents(L"ABCDEF", false, nullptr).x, 1.5);
    EXPECT_NEAR((box.left + box.right + 1) / 2.0f, 400.0f, 1.5f);
    // Raised by the font's height from two units above the bottom edge.
    EXPECT_GT(box.top, 480 - 2 - 10 - 4);
    EXPECT_LE(box.bottom, 480 - 2);

    // Inactive: the inactive hint instead.
    item.bInactive = true;
    box = changedBox(plain, capture([&] { item.render(); }));
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.width(), sheetFont->font.getTextExtents(L"AB", false, nullptr).x, 1.5);

    // An empty hint draws nothing.
    item.bInactive = false;
    item.hint.clear();
    // With the hint empty, the drawing matches the plain picture in every pixel.
    EXPECT_EQ(capture([&] { item.render(); }).differingPixels(plain), 0);
}

TEST_F(MenuDrawTest, TheHighlightFadesWithTheHoverAndNeverShowsWhenInactive)
{
    MenuItem item(0.0f, 0.0f, 0.0f, L"", L"");
    const struct
    {
        double hover;
        bool inactive;
        Colour colour;
    } cases[] = {
        {0.0, false, {0, 0, 255}}, {1.0, false, {0, 255, 0}}, {0.5, false, {0, 127, 128}},
        {2.0, false, {0, 255, 0}}, {1.0, true, {0, 0, 255}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hover " << c.hover << " inactive " << c.inactive);
        item.hoverAmount = c.hover;
        item.bInactive = c.inactive;
        const fonttest::Picture picture = capture([&] { item.render(); });
        // Samples are taken at the centre and near a corner, both inside the 256 × 40 frame.
        EXPECT_COLOUR(picture, 0.0f, 0.0f, c.colour.r, c.colour.g, c.colour.b);
        EXPECT_COLOUR(picture, 120.0f, 15.0f, c.colour.r, c.colour.g, c.colour.b);
    }

    // Hidden: nothing at all, hint included.
    item.hoverAmount = 1.0;
    item.bInactive = false;
    item.bHovered = true;
    item.hint = L"ABC";
    // Hidden draws nothing even while the item is hovered with a hint.
    item.bHidden = true;
    EXPECT_TRUE(capture([&] { item.render(); }).litBox().empty());
}

TEST_F(MenuDrawTest, DebugBuildsMarkEveryFocusPointWithASquare)
{
    MenuContext screen;
    // White behind, so that the black markers show.
    for (uint8_t& c : screen.clearColor)
        c = 255;
    MenuNavigable* widget = new MenuNavigable();
    widget->bFocusable = true;
    // By the mapping (400 + x, 240 - y), world (-100, 50) lands at window pixel (300, 190).
    widget->position = Vector3(-100.0f, 50.0f, 0.0f);
    screen.addNavigable(widget);

    // The marked pixels around a window point, as a box.
    auto marks = [&](const fonttest::Picture& picture, int cx, int cy)
    {
        // The box starts empty and grows around every pixel that is not nearly white in the 25 ×
        // 25 square around the point.
        fonttest::Picture::Box box;
        for (int y = cy - 12; y <= cy + 12; ++y)
            for (int x = cx - 12; x <= cx + 12; ++x)
            {
                const uint8_t* p = picture.at(x, y);
                if (p[0] < 250 || p[1] < 250 || p[2] < 250)
                {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
            }
        return box;
    };

    // In release mode no marker is drawn.
    engine->bReleaseMode = true;
    EXPECT_TRUE(marks(capture([&] { screen.render(); }), 300, 190).empty());

    engine->bReleaseMode = false;
    fonttest::Picture picture = capture([&] { screen.render(); });
    fonttest::Picture::Box box = marks(picture, 300, 190);
    ASSERT_FALSE(box.empty());
    // In debug mode the marker is a square about 11 pixels wide, centred on the point, with a
    // black left edge.
    EXPECT_NEAR(box.width(), 11, 1.5);
    EXPECT_NEAR(box.bottom - box.top + 1, 11, 1.5);
    EXPECT_NEAR((box.left + box.right) / 2.0f, 300.0f, 1.0f);
    EXPECT_NEAR((box.top + box.bottom) / 2.0f, 190.0f, 1.0f);
    const uint8_t* edge = picture.at(box.left, (box.top + box.bottom) / 2);
    EXPECT_LT(edge[0], 10);
    EXPECT_LT(edge[2], 10);

    // Keys mode blinks magenta and black every 0.2 s of the screen's clock.
    menuNavigationMode = MenuContext::NAVIGATION_KEYS;
    // At 0.3 s the edge is magenta (red and blue high, green low). At 0.5 s, in a later 0.2 s
    // slot, it is black again.
    screen.contextTime = 0.3;
    picture = capture([&] { screen.render(); });
    box = marks(picture, 300, 190);
    ASSERT_FALSE(box.empty());
    edge = picture.at(box.left, (box.top + box.bottom) / 2);
    EXPECT_GT(edge[0], 245);
    EXPECT_LT(edge[1], 10);
    EXPECT_GT(edge[2], 245);
    screen.contextTime = 0.5;
    picture = capture([&] { screen.render(); });
    edge = picture.at(box.left, (box.top + box.bottom) / 2);
    EXPECT_LT(edge[0], 10);

    // Hidden widgets are not marked.
    widget->bHidden = true;
    EXPECT_TRUE(marks(capture([&] { screen.render(); }), 300, 190).empty());
}

// The program's own frames from the built main archive and its medium font, loaded as the loader
// does: a button draws its 256-wide frame with the caption centred inside, an item its frame with
// the caption on the left.
TEST_F(MenuDrawTest, ProgramDataDrawsButtonAndItem)
{
    const std::string archive = fonttest::binDir() + "BrenqWelkodemo.dat";
    FILE* file = fonttest::binDir().empty() ? nullptr : std::fopen(archive.c_str(), "rb");
    // The test is skipped when the main archive or the built font archive is absent; an open file
    // is closed before skipping.
    if (!file || !fonttest::builtFontArchive("1252"))
    {
        if (file)
            std::fclose(file);
        GTEST_SKIP() << "no built archives in VK_BIN_DIR";
    }
    std::fclose(file);
    engine->fileManager->useWad(utf8ToWide(archive));
    const struct
    {
        const wchar_t* name;
        const wchar_t* path;
    } textures[] = {{L"gui-game-editbox", L"welko-edition/gfx/gui/game/editbox.tga"},
                    {L"gui-game-button", L"welko-edition/gfx/gui/game/button.tga"}};
    for (const auto& t : textures)
    {
        // Each texture is loaded from the archive and registered under the name the widgets look
        // up, so it replaces the fixture's synthetic frame. It must yield at least two skins.
        Texture* texture = new Texture(t.path, Texture::FLAG_HALVE | Texture::FLAG_NO_DITHER);
        resourceRoot->appendChild(texture);
        ASSERT_GE(texture->skins.size(), 2u);
        engine->resourceManager->resourcesByName[t.name] = texture;
    }
    FontQuad* medium = loadFont(MEDIUM);
    global->fontMedium = medium;

    MenuButton button(0.0f, 0.0f, 0.0f, L"OK", L"");
    button.tick(0.0, 0.0);
    // The frame's lit box must be about 256 wide, as high as the button's skin and centred on
    // column 400.
    const float buttonHeight = button.pSkin->height;
    const std::wstring caption = button.caption;
    button.caption.clear();
    const fonttest::Picture frameOnly = capture([&] { button.render(); });
    fonttest::Picture::Box box = frameOnly.litBox();
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.width(), 256, 3);
    EXPECT_NEAR(box.bottom - box.top + 1, buttonHeight, 3);
    EXPECT_NEAR((box.left + box.right + 1) / 2.0f, 400.0f, 2.0f);
    button.caption = caption;
    // The caption is measured against the frame-only picture: centred, about the width of "OK" in
    // the medium font, and within the frame's rows.
    box = changedBox(frameOnly, capture([&] { button.render(); }));
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR((box.left + box.right + 1) / 2.0f, 400.0f, 3.0f);
    EXPECT_NEAR(box.width(), medium->getTextExtents(L"OK", false, nullptr).x, 4.0f);
    EXPECT_GT(box.top, 240 - buttonHeight / 2 - 4);
    EXPECT_LT(box.bottom, 240 + buttonHeight / 2 + 4);

    MenuItem item(0.0f, 0.0f, 0.0f, L"Name", L"");
    item.bShadow = false;
    item.tick(0.0, 0.0);
    // The item's frame is also 256 wide, and its left caption ends near column 267, as in the
    // synthetic test.
    EXPECT_FLOAT_EQ(item.pSkin->width, 256.0f);
    box = captionBox(item);
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.right + 1, 400 - 128 - 5, 2.5);
}
