// What the value widgets draw, read back from the window: the checkbox mark, the spin arrows and
// when they show, the slider's bars in both reading orders, the option list's label fitted
// between the arrows, and the spin's two focus points.

#include "ValueWidgetFixture.h"

#include <vector>

#include "FontQuad.h"
#include "GUIcheckbox.h"
#include "GUIoptionList.h"
#include "GUIslider.h"
#include "GUIspin.h"
#include "Language.h"

using namespace valuewidgettest;
using fonttest::Picture;

namespace
{
class ValueWidgetDrawingTest : public ValueWidgetTest
{
protected:
    // The box of pixels that differ between two pictures, window coordinates (y down).
    static Picture::Box changedBox(const Picture& a, const Picture& b, int left = 0, int right = 800)
    {
        return a.changedBox(b, left, right);
    }

    float glyphWidth(FontQuad* font, const std::wstring& text)
    {
        return font->getTextExtents(text, false, nullptr).x;
    }
};
}

TEST_F(ValueWidgetDrawingTest, CheckboxMarkIsTheMediumFontsGlyphOverTheCentre)
{
    bool value = false;
    GUIcheckbox* box = add(new GUIcheckbox(-120.0f, 40.0f, 0.0f, L"", L"", &value));
    box->font = global->fontSmall; // the mark keeps to the medium font all the same
    frame();
    const Picture off = picture();
    value = true;
    const Picture on = picture();
    const Picture::Box mark = changedBox(off, on);
    ASSERT_FALSE(mark.empty()) << "the mark shows while the value is set";
    const std::wstring glyph(1, wchar_t(1));
    EXPECT_NEAR(mark.width(), glyphWidth(global->fontMedium, glyph), 2.0f);
    EXPECT_NEAR((mark.left + mark.right + 1) / 2.0f, 400.0f - 120.0f, 2.0f);
    EXPECT_NEAR((mark.top + mark.bottom + 1) / 2.0f, 240.0f - 40.0f, 3.0f);
    EXPECT_LE(mark.bottom - mark.top + 1, global->fontMedium->fontHeight);

    box->bHidden = true;
    EXPECT_TRUE(picture().litBox().empty()) << "a hidden checkbox draws nothing, mark included";
}

// Each arrow shows while a press on it can change the value; inactive items show none.
TEST_F(ValueWidgetDrawingTest, SpinArrowsShowWhileAPressOnThemCanChangeTheValue)
{
    const struct
    {
        const char* what;
        bool rtl;
        int32_t value;
        bool inactive;
        bool touch;
        bool left, right; // arrows expected
    } cases[] = {
        {"in the middle of the range", false, 3, false, false, true, true},
        {"at the minimum", false, 0, false, false, false, true},
        {"at the maximum", false, 5, false, false, true, false},
        {"right-to-left at the minimum", true, 0, false, false, true, false},
        {"right-to-left at the maximum", true, 5, false, false, false, true},
        {"inactive", false, 3, true, false, false, false},
        {"touch input, not hovered", false, 3, false, true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setRightToLeft(c.rtl);
        rebuildScreen();
        int32_t value = c.value;
        GUIspin* spin = add(new GUIspin(40.0f, 0.0f, 0.0f, L"", L"", &value, 0, 5, 1));
        spin->bInactive = c.inactive;
        input->setInputMode(c.touch ? IxoInput::INPUT_MODE_TOUCH : IxoInput::INPUT_MODE_MOUSE);
        moveTo(300.0f, 200.0f);
        if (c.touch)
            input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
        frame();
        if (!c.touch)
            spin->hoverAmount = 1.0; // arrows at full alpha
        ASSERT_FALSE(spin->bHovered);

        const Picture full = drawn([&] { spin->render(); });
        const Picture item = drawn([&] { spin->MenuItem::render(); });
        const float x = 400.0f + spin->position.x;
        const int middle = static_cast<int>(x);
        const Picture::Box left = changedBox(item, full, 0, middle);
        const Picture::Box right = changedBox(item, full, middle, 800);
        EXPECT_EQ(!left.empty(), c.left);
        EXPECT_EQ(!right.empty(), c.right);
        // The left arrow starts 15 units inside the frame's left end, the right one ends 15
        // units inside its right end.
        if (!left.empty())
        {
            EXPECT_NEAR(left.left, x - 128.0f + 15.0f, 2.0f);
        }
        if (!right.empty())
        {
            EXPECT_NEAR(right.right + 1, x + 128.0f - 15.0f, 2.0f);
        }
    }
    input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
}

TEST_F(ValueWidgetDrawingTest, SpinValueIsTheNumberCentredOnTheItem)
{
    int32_t value = -17;
    GUIspin* spin = add(new GUIspin(-50.0f, 60.0f, 0.0f, L"", L"", &value, -20, 20, 1));
    frame();
    const Picture text =
        drawn([&] { spin->drawValue(spin->position.x, spin->position.y, spin->position.z); });
    const Picture::Box box = text.litBox();
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR(box.width(), glyphWidth(spin->font, L"-17"), 2.0f);
    EXPECT_NEAR((box.left + box.right + 1) / 2.0f, 400.0f - 50.0f, 2.0f);
    EXPECT_NEAR((box.top + box.bottom + 1) / 2.0f, 240.0f - 60.0f, 4.0f);
}

// Bars 7 units apart from 84 units left of the centre, mirrored right to left; none for 0.
TEST_F(ValueWidgetDrawingTest, SliderBarsGrowInTheReadingDirection)
{
    const struct
    {
        bool rtl;
        int32_t value;
        float first, last; // world x of the first and the last bar, from the item's centre
    } cases[] = {
        {false, 1, -84.0f, -84.0f}, {false, 2, -84.0f, -77.0f}, {false, 24, -84.0f, 77.0f},
        {true, 1, 84.0f, 84.0f},    {true, 24, 84.0f, -77.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "rtl " << c.rtl << ", value " << c.value);
        setRightToLeft(c.rtl);
        rebuildScreen();
        int32_t value = 0;
        GUIslider* slider = add(new GUIslider(30.0f, -20.0f, 0.0f, L"", L"", &value, 0, 24));
        frame();
        auto bars = [&] { return drawn([&] { slider->drawValue(0.0f, 0.0f, 0.0f); }).litBox(); };
        EXPECT_TRUE(bars().empty()) << "no bars at 0";
        value = 1;
        const Picture::Box one = bars();
        ASSERT_FALSE(one.empty());

        value = c.value;
        const Picture::Box box = bars();
        // The ink of the bars, whatever blank the glyph cell has around its stroke.
        const float centre = 400.0f + slider->position.x;
        EXPECT_NEAR((box.left + box.right + 1) / 2.0f, centre + (c.first + c.last) / 2.0f, 1.5f);
        EXPECT_NEAR(box.width() - one.width(), std::fabs(c.last - c.first), 1.0f);
        EXPECT_NEAR((box.top + box.bottom + 1) / 2.0f, 240.0f + 20.0f, 4.0f);
    }
}

TEST_F(ValueWidgetDrawingTest, OptionListLabelIsShrunkToTheRoomBetweenTheArrows)
{
    const std::vector<std::wstring> labels = {
        L"Short", L"A label much too long to stand between the two arrows of this frame"};
    int32_t value = 0;
    GUIoptionList* list = add(new GUIoptionList(0.0f, 0.0f, 0.0f, L"", L"", &value, 0, 1, &labels));
    frame();
    const float room = std::trunc(list->pSkin->width - list->pSkin->height);
    ASSERT_GT(room, 10.0f);
    auto labelBox = [&] {
        return drawn([&] { list->drawValue(list->position.x, list->position.y, list->position.z); }).litBox();
    };

    EXPECT_EQ(list->label(), L"Short");
    EXPECT_FLOAT_EQ(list->fitTextScale(L"Short"), 1.0f);
    Picture::Box box = labelBox();
    EXPECT_NEAR(box.width(), glyphWidth(list->font, L"Short"), 2.0f);

    value = 1;
    const float longWidth = glyphWidth(list->font, labels[1]);
    ASSERT_GT(longWidth, room);
    EXPECT_NEAR(list->fitTextScale(labels[1]), room / longWidth, 1e-4);
    box = labelBox();
    EXPECT_NEAR(box.width(), room, 3.0f);
    EXPECT_NEAR((box.left + box.right + 1) / 2.0f, 400.0f, 2.0f);

    // A value written from outside, beyond the list, shows no label until a press clamps it.
    value = 7;
    EXPECT_EQ(list->label(), L"");
    EXPECT_TRUE(labelBox().empty());
}

TEST_F(ValueWidgetDrawingTest, OptionListTextIdModeShowsTheLanguagesText)
{
    int32_t value = 1;
    GUIoptionList* list = add(new GUIoptionList(0.0f, 0.0f, 0.0f, L"", L"", &value, 0, 1,
                                                static_cast<int32_t>(TXT_ENUMDIFFICULTY0)));
    EXPECT_EQ(list->pLabels, nullptr);
    EXPECT_EQ(list->label(), std::wstring(language->getText(TXT_ENUMDIFFICULTY1)));
    value = 0;
    EXPECT_EQ(list->label(), std::wstring(language->getText(TXT_ENUMDIFFICULTY0)));
    frame();
    const Picture::Box box =
        drawn([&] { list->drawValue(list->position.x, list->position.y, list->position.z); }).litBox();
    EXPECT_NEAR(box.width(), glyphWidth(list->font, list->label()) * list->fitTextScale(list->label()), 2.0f);
}

// A spin offers its two arrow points to the navigation; a checkbox keeps the item's one point.
TEST_F(ValueWidgetDrawingTest, SpinFocusPointsAreItsArrowPoints)
{
    int32_t value = 0;
    bool flag = false;
    GUIspin* spin = add(new GUIspin(50.0f, -30.0f, 0.0f, L"", L"", &value, 0, 5, 1));
    GUIcheckbox* box = add(new GUIcheckbox(-200.0f, 100.0f, 0.0f, L"", L"", &flag));
    const struct
    {
        MenuNavigable* widget;
        int index;
        Vector3 expected;
    } cases[] = {
        {spin, 0, Vector3(400.0f + 50.0f - 104.0f, 240.0f - 30.0f, 0.0f)},
        {spin, 1, Vector3(400.0f + 50.0f + 104.0f, 240.0f - 30.0f, 0.0f)},
        {spin, 2, Vector3(-1.0f, -1.0f, -1.0f)},
        {spin, -1, Vector3(-1.0f, -1.0f, -1.0f)},
        {box, 0, Vector3(200.0f, 340.0f - box->pSkin->height * 0.25f, 0.0f)},
        {box, 1, Vector3(-1.0f, -1.0f, -1.0f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        const Vector3 p = c.widget->focusPoint(c.index);
        EXPECT_NEAR(p.x, c.expected.x, 0.01f);
        EXPECT_NEAR(p.y, c.expected.y, 0.01f);
        EXPECT_NEAR(p.z, c.expected.z, 0.01f);
    }

    // A narrower spin brings its points in with its ends.
    spin->setWidth(100);
    EXPECT_NEAR(spin->focusPoint(0).x, 400.0f + 50.0f - 26.0f, 0.01f);
    EXPECT_NEAR(spin->focusPoint(1).x, 400.0f + 50.0f + 26.0f, 0.01f);
}
