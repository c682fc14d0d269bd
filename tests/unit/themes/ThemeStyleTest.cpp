// The two themes' style tables with the program's own frame textures from the built main
// archive: which texture each style gives an item (normal, disabled and focused frames from
// skins 1, 0 and 2), the nine-slice margins (the tabs' own), the frame size from the content
// size and the inset (the thick frame's inset belongs to its item only), restyling, and the
// fatal errors for styles outside the tables.

#include "ThemeFixture.h"

#include <functional>

#include "FileManager.h"
#include "Platform.h"
#include "ResourceManager.h"
#include "Texture.h"

using namespace themetest;

namespace
{

struct StyleCase
{
    int style;
    const wchar_t* texture;
    int left, top, bottom, right; // expected margins, in the frame's order
    int inset;                    // expected inset
};

class ThemeStyleTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!mountMainArchive())
            GTEST_SKIP() << "no built main archive in VK_BIN_DIR";
        GUItheme::registerTextures();
    }

    Skin* skinOf(const wchar_t* texture, int index)
    {
        return static_cast<Skin*>(
            engine->resourceManager->find(formatString(L"%s:%d", texture, index), true));
    }

    // Every frame of the item comes from the texture's right skin with the expected margins
    // and the size of the 100 x 20 content plus the inset on every side.
    void expectFrames(const GUIitem& item, const StyleCase& c)
    {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        ASSERT_NE(item.pNormalFrame, nullptr);
        ASSERT_NE(item.pDisabledFrame, nullptr);
        ASSERT_NE(item.pFocusFrame, nullptr);
        EXPECT_EQ(static_cast<Skin*>(item.pNormalFrame->pSource), skinOf(c.texture, 1));
        EXPECT_EQ(static_cast<Skin*>(item.pDisabledFrame->pSource), skinOf(c.texture, 0));
        EXPECT_EQ(static_cast<Skin*>(item.pFocusFrame->pSource), skinOf(c.texture, 2));
        EXPECT_EQ(item.frameInset, c.inset);
        for (const SkinFrame* frame : {item.pNormalFrame, item.pDisabledFrame, item.pFocusFrame})
        {
            EXPECT_EQ(frame->marginLeft, c.left);
            EXPECT_EQ(frame->marginTop, c.top);
            EXPECT_EQ(frame->marginRight, c.right);
            EXPECT_EQ(frame->marginBottom, c.bottom);
            EXPECT_FLOAT_EQ(frame->width, 100.0f + 2 * c.inset);
            EXPECT_FLOAT_EQ(frame->height, 20.0f + 2 * c.inset);
        }
        // Until it is drawn the item hit-tests with its normal frame.
        EXPECT_EQ(item.pSkin, static_cast<Skin*>(item.pNormalFrame));
    }

    // An item of the style whose content size is set before the style is applied again, as a
    // screen sizes an item after making it.
    void styleSized(GUIitem& item, int style)
    {
        item.setSize(100, 20);
        item.restyle(style);
    }
};

TEST_F(ThemeStyleTest, ThemeTexturesAreRegisteredWithTheirThreeSkins)
{
    static const wchar_t* const names[] = {
        L"gui-invisible",          L"gui-standard-generic",      L"gui-standard-thickframe",
        L"gui-standard-thinframe", L"gui-standard-groove",       L"gui-standard-panel-bevelinner",
        L"gui-standard-editbox",   L"gui-standard-button",       L"gui-standard-button-nogroove",
        L"gui-standard-tab",       L"gui-standard-tab-selected", L"gui-minimal-generic",
    };
    for (const wchar_t* name : names)
    {
        SCOPED_TRACE(wideToUtf8(name));
        Texture* texture = dynamic_cast<Texture*>(engine->resourceManager->find(name, true));
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->skins.size(), 3u);
        EXPECT_EQ(texture->parent, static_cast<BasicLink*>(global->resourceNode));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(skinOf(name, i), texture->skins[size_t(i)]);
    }
    // A second registration (a second start-up half) leaves the registered ones alone.
    const int before = global->resourceNode->countChildren();
    GUItheme::registerTextures();
    EXPECT_EQ(global->resourceNode->countChildren(), before);
}

TEST_F(ThemeStyleTest, StandardThemeStyleTable)
{
    GUIthemeStandard theme;
    EXPECT_EQ(theme.captionGap, 3);
    EXPECT_EQ(theme.frameInset, 1);
    EXPECT_EQ(theme.pFont, global->fontSmall);

    const StyleCase cases[] = {
        {1, L"gui-invisible", 5, 5, 5, 5, 1},
        {2, L"gui-standard-generic", 5, 5, 5, 5, 1},
        {3, L"gui-standard-thickframe", 5, 5, 5, 5, 2},
        {4, L"gui-standard-thinframe", 5, 5, 5, 5, 1},
        {5, L"gui-standard-groove", 5, 5, 5, 5, 1},
        {6, L"gui-standard-panel-bevelinner", 5, 5, 5, 5, 1},
        {7, L"gui-standard-editbox", 5, 5, 5, 5, 1},
        {8, L"gui-standard-button", 5, 5, 5, 5, 1},
        {9, L"gui-standard-button-nogroove", 5, 5, 5, 5, 1},
        {10, L"gui-standard-tab", 10, 5, 5, 10, 1},
        {11, L"gui-standard-tab-selected", 10, 5, 5, 10, 1},
    };
    for (const StyleCase& c : cases)
    {
        GUIitem item(&theme, c.style);
        EXPECT_EQ(item.pFont, theme.pFont);
        styleSized(item, c.style);
        expectFrames(item, c);
    }
    // The thick frame's inset stayed with its items: the theme and every later item keep 1.
    EXPECT_EQ(theme.frameInset, 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(theme.frameMargins[i], 5);
}

TEST_F(ThemeStyleTest, MinimalThemeGivesEveryFramedStyleTheGenericFrame)
{
    GUIthemeMinimal theme;
    EXPECT_EQ(theme.captionGap, 1);
    EXPECT_EQ(theme.frameInset, 0);
    EXPECT_EQ(theme.pFont, global->fontTiny);

    GUIitem invisible(&theme, 1);
    styleSized(invisible, 1);
    expectFrames(invisible, {1, L"gui-invisible", 3, 3, 3, 3, 0});
    for (int style = 2; style <= 11; ++style)
    {
        GUIitem item(&theme, style);
        styleSized(item, style);
        expectFrames(item, {style, L"gui-minimal-generic", 3, 3, 3, 3, 0});
    }
}

TEST_F(ThemeStyleTest, ContentSizeSetsTheFrameSizeThroughTheInset)
{
    GUIthemeStandard standard;
    GUIthemeMinimal minimal;
    // Constructed unsized, then sized: the frames follow every size change.
    GUIitem item(&standard, 2);
    EXPECT_FLOAT_EQ(item.pNormalFrame->width, 2.0f);
    EXPECT_FLOAT_EQ(item.pNormalFrame->height, 2.0f);
    item.setSize(100, 20);
    for (const SkinFrame* frame : {item.pNormalFrame, item.pDisabledFrame, item.pFocusFrame})
    {
        EXPECT_FLOAT_EQ(frame->width, 102.0f);
        EXPECT_FLOAT_EQ(frame->height, 22.0f);
    }
    GUIitem flat(&minimal, 5);
    flat.setSize(100, 20);
    EXPECT_FLOAT_EQ(flat.pFocusFrame->width, 100.0f);
    EXPECT_FLOAT_EQ(flat.pFocusFrame->height, 20.0f);

    // The program's generic frame, drawn: it fills the frame's box and nothing outside it.
    item.position = Vector3(30.0f, -40.0f, 0.0f);
    item.updateVisuals();
    const fonttest::Picture picture = capture([&] { item.render(); });
    const fonttest::Picture::Box box = picture.litBox();
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.left, 400 + 30 - 51);
    EXPECT_LE(box.right, 400 + 30 + 50);
    EXPECT_GE(box.top, 240 + 40 - 11);
    EXPECT_LE(box.bottom, 240 + 40 + 10);
    EXPECT_GE(box.width(), 102 - 4);
    EXPECT_GE(box.bottom - box.top + 1, 22 - 4);
    EXPECT_TRUE(widgettest::near(probe(picture, 30.0f, -40.0f), probe(picture, 30.0f + 40.0f, -40.0f)))
        << "the middle of the frame is one flat colour";

    // The invisible frame draws nothing.
    GUIitem invisible(&standard, 1);
    invisible.setSize(100, 20);
    EXPECT_TRUE(capture([&] { invisible.render(); }).litBox().empty());
}

TEST_F(ThemeStyleTest, RestyleStartsAgainFromTheThemesValues)
{
    GUIthemeStandard theme;
    GUIitem item(&theme, 10);
    styleSized(item, 10);
    expectFrames(item, {10, L"gui-standard-tab", 10, 5, 5, 10, 1});
    item.restyle(2);
    expectFrames(item, {2, L"gui-standard-generic", 5, 5, 5, 5, 1});
    item.restyle(3);
    expectFrames(item, {3, L"gui-standard-thickframe", 5, 5, 5, 5, 2});
    item.restyle(4);
    expectFrames(item, {4, L"gui-standard-thinframe", 5, 5, 5, 5, 1});

    // Style 0 keeps the frames the item has.
    SkinFrame* normal = item.pNormalFrame;
    item.restyle(0);
    EXPECT_EQ(item.pNormalFrame, normal);
    expectFrames(item, {4, L"gui-standard-thinframe", 5, 5, 5, 5, 1});

    // A fresh item of style 0 has none: nothing to draw or hit.
    GUIitem bare(&theme, 0);
    EXPECT_EQ(bare.pNormalFrame, nullptr);
    EXPECT_EQ(bare.pFocusFrame, nullptr);
    EXPECT_EQ(bare.pDisabledFrame, nullptr);
    bare.setSize(100, 20);
    EXPECT_EQ(bare.pSkin, nullptr);
    EXPECT_TRUE(capture([&] { bare.render(); }).litBox().empty());
}

// The fatal checks run in a child process without a display; the crash log tells what was said.
class ThemeDeathTest : public fonttest::FontTest
{
protected:
    std::wstring crashLog() const
    {
        return utf8ToWide(
            readFileBytes(home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/crash.BrenqWelkodemo.log"));
    }

    void expectFatal(const std::function<void()>& run, const wchar_t* message, const char* what)
    {
        EXPECT_EXIT(run(), ::testing::ExitedWithCode(255), "") << what;
        EXPECT_NE(crashLog().find(message), std::wstring::npos) << what << "\n" << wideToUtf8(crashLog());
    }
};

TEST_F(ThemeDeathTest, StylesOutsideTheTablesAreFatal)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    GUIthemeStandard standard;
    GUIthemeMinimal minimal;
    GUIitem item(&standard, 0);
    for (int style : {12, -1})
    {
        SCOPED_TRACE(testing::Message() << "style " << style);
        expectFatal([&] { standard.setStyle(item, style); },
                    L"Error: Unhandled style\n Function: setStyle()\n File: GUIthemeStandard.cpp\n",
                    "standard");
        expectFatal([&] { minimal.setStyle(item, style); },
                    L"Error: Unhandled style\n Function: setStyle()\n File: GUIthemeMinimal.cpp\n",
                    "minimal");
        expectFatal([&] { GUIitem bad(&minimal, style); },
                    L"Error: Unhandled style\n Function: setStyle()\n File: GUIthemeMinimal.cpp\n",
                    "constructor");
    }
}

TEST_F(ThemeDeathTest, CaptionLocationOutsideTheTableIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    MeasuringFont font;
    GUIthemeStandard theme;
    theme.pFont = &font.font;
    GUIitem item(&theme, 0);
    item.caption = L"A";
    for (int location : {0, 7, -5})
    {
        item.captionLocation = location;
        expectFatal([&] { item.render(); },
                    L"Error: Invalid caption location.\n Function: render()\n File: GUIitem.cpp\n",
                    "location");
    }
}

} // namespace
