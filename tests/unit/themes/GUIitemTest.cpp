// The themed item as a screen shows it: hover and colour under the pointer fed through the
// input, the frame of each state (disabled over focused over normal), the hint of each state at
// the bottom of the screen, the caption's places around and inside the frame with the cut of
// an inside caption, and children that follow the item.

#include "ThemeFixture.h"
#include "PackedColour.h"

using namespace themetest;

namespace
{

// Packed colour bytes R, G, B, A from the least significant.
class GUIitemTest : public ThemeTest
{
protected:
    void SetUp() override
    {
        ThemeTest::SetUp();
        if (HasFatalFailure())
            return;
        registerStandIn(L"gui-standard-generic");
        registerStandIn(L"gui-invisible", true);
        theme.reset(new GUIthemeStandard());
    }

    void closeEngine() override
    {
        delete screen; // the items before their theme
        screen = nullptr;
        theme.reset();
        ThemeTest::closeEngine();
    }

    // An item on the screen at world (x, y) with content size w x h.
    GUIitem* addItem(int style, float x, float y, int w, int h)
    {
        GUIitem* item = new GUIitem(theme.get(), style);
        item->setSize(w, h);
        item->position = Vector3(x, y, 0.0f);
        item->updateVisuals();
        screen->appendChild(item);
        return item;
    }

    std::unique_ptr<GUIthemeStandard> theme;
};

TEST_F(GUIitemTest, HoverBlendsTheColourInAQuarterSecondEachWay)
{
    GUIitem* item = addItem(2, 0.0f, 0.0f, 100, 20);
    EXPECT_EQ(item->currentColour, rgba(255, 255, 255, 255)) << "white until the first tick";

    moveMouse(700, 50); // far from the item
    frame();
    EXPECT_FALSE(item->bHovered);
    EXPECT_EQ(item->currentColour, rgba(116, 122, 128, 255));

    moveMouse(420, 245); // over it (window pixels, y down)
    frame();             // the router finds it after the items' tick
    EXPECT_FALSE(item->bHovered);
    EXPECT_DOUBLE_EQ(item->hoverAmount, 0.0);
    frame();
    frame();
    EXPECT_TRUE(item->bHovered);
    EXPECT_DOUBLE_EQ(item->hoverAmount, 0.25); // two frames of 1/32 s at 4 per second
    // 116 + 0.25 x 88, 122 + 0.25 x 17 (126.25, truncated), 128 - 0.25 x 128.
    EXPECT_EQ(item->currentColour, rgba(138, 126, 96, 255));

    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_DOUBLE_EQ(item->hoverAmount, 1.0);
    EXPECT_EQ(item->currentColour, rgba(204, 139, 0, 255));

    moveMouse(700, 50);
    frame(); // still hovered during this tick
    frame();
    EXPECT_FALSE(item->bHovered);
    EXPECT_DOUBLE_EQ(item->hoverAmount, 0.875);
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_DOUBLE_EQ(item->hoverAmount, 0.0);
    EXPECT_EQ(item->currentColour, rgba(116, 122, 128, 255));
}

TEST_F(GUIitemTest, TheCaptionIsDrawnInTheCurrentColour)
{
    GUIitem* item = addItem(1, 0.0f, 0.0f, 100, 20);
    item->setTexts(L"AAA", L"", L""); // a glyph over the centre
    moveMouse(700, 50);
    frame();
    EXPECT_COLOUR(draw(), 0.0f, 0.0f, 116, 122, 128);
    moveMouse(400, 240);
    for (int i = 0; i < 12; ++i)
        frame();
    EXPECT_COLOUR(draw(), 0.0f, 0.0f, 204, 139, 0);
}

TEST_F(GUIitemTest, DisabledItemShowsItsDisabledFrameColourAndHintEvenWhileHovered)
{
    GUIitem* item = addItem(2, 0.0f, 0.0f, 100, 20);
    item->setTexts(L"", L"AAAA", L"BB");
    // The hints' strip at the bottom of the screen: the text's foot 4 units above the edge.
    auto hintBox = [&](const fonttest::Picture& picture) { return litBoxIn(picture, 0, 400, 800, 480); };

    moveMouse(700, 50);
    frame();
    fonttest::Picture picture = draw();
    EXPECT_COLOUR(picture, 30.0f, 0.0f, 90, 90, 90);
    EXPECT_TRUE(hintBox(picture).empty()) << "no hint while the pointer is elsewhere";

    moveMouse(400, 240);
    frame();
    frame();
    ASSERT_TRUE(item->bHovered);
    picture = draw();
    EXPECT_COLOUR(picture, 30.0f, 0.0f, 90, 90, 90);
    fonttest::Picture::Box box = hintBox(picture);
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(box.width(), 4 * 7 - 1) << "the enabled hint";
    EXPECT_NEAR((box.left + box.right + 1) / 2.0f, 400.0f, 1.0f);
    EXPECT_EQ(box.bottom, 480 - 4 - 1);
    EXPECT_EQ(box.top, 480 - 4 - 10);

    // Focused: the focus frame.
    engine->pointerRouter->setFocus(item);
    EXPECT_COLOUR(draw(), 30.0f, 0.0f, 0, 255, 0);

    // Disabled in the frame it is still hovered and focused: disabled frame, colour and hint.
    item->bDisabled = true;
    screen->tickFrame(0.0, 0.0);
    EXPECT_TRUE(item->bHovered);
    EXPECT_TRUE(item->hasFocus());
    EXPECT_EQ(item->currentColour, rgba(116, 122, 128, 128));
    picture = draw();
    EXPECT_COLOUR(picture, 30.0f, 0.0f, 0, 0, 255);
    box = hintBox(picture);
    ASSERT_FALSE(box.empty());
    EXPECT_EQ(box.width(), 2 * 7 - 1) << "the disabled hint";

    // Disabled through an ancestor: the same.
    item->bDisabled = false;
    IxoBase* group = new IxoBase();
    screen->appendChild(group);
    item->unlink();
    group->appendChild(item);
    group->bDisabled = true;
    screen->tickFrame(0.0, 0.0);
    EXPECT_EQ(item->currentColour, rgba(116, 122, 128, 128));
    EXPECT_COLOUR(draw(), 30.0f, 0.0f, 0, 0, 255);
}

TEST_F(GUIitemTest, CaptionPlacesAroundAndInsideTheFrame)
{
    // Content 40 x 20, inset 1: the frame is 42 x 22; the gap is 3; "AB" is 13 x 10.
    struct Case
    {
        int location;
        float left, right, top, bottom; // world extent of the caption's pixels
    } cases[] = {
        {4, -37.0f, -24.0f, 5.0f, -5.0f}, // ends 3 left of the frame
        {5, -6.5f, 6.5f, 5.0f, -5.0f},    // centred
        {6, 24.0f, 37.0f, 5.0f, -5.0f},   // starts 3 right of the frame
        {8, -6.5f, 6.5f, 24.0f, 14.0f},   // its foot 3 above the frame
        {-8, -6.5f, 6.5f, 8.0f, -2.0f},   // hanging from 3 below the frame's top
        {-6, 5.0f, 18.0f, 5.0f, -5.0f},   // ending 3 inside the right edge
        {-4, -18.0f, -5.0f, 5.0f, -5.0f}, // starting 3 inside the left edge
    };
    const float x0 = -100.0f;
    const float y0 = 60.0f;
    GUIitem* item = addItem(1, x0, y0, 40, 20);
    item->setTexts(L"AB", L"", L"");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "location " << c.location);
        item->captionLocation = c.location;
        const fonttest::Picture::Box box = draw().litBox();
        ASSERT_FALSE(box.empty());
        EXPECT_NEAR(box.left, 400.0f + x0 + c.left, 1.0f);
        EXPECT_NEAR(box.right + 1, 400.0f + x0 + c.right, 1.0f);
        EXPECT_NEAR(box.top, 240.0f - y0 - c.top, 1.0f);
        EXPECT_NEAR(box.bottom + 1, 240.0f - y0 - c.bottom, 1.0f);
    }
}

TEST_F(GUIitemTest, InsideCaptionThatDoesNotFitEndsInEllipsis)
{
    // Content 40 wide: an inside caption gets 40 - 2 x 3 = 34 units. "ABCDEFGH" is 55 wide;
    // "..." (three glyphless dots of 4) leaves 22, so "ABC" (20 wide) is drawn before it.
    GUIitem* item = addItem(1, 0.0f, 0.0f, 40, 20);
    item->setTexts(L"ABCDEFGH", L"", L"");
    for (int location : {-4, -6, -8})
    {
        SCOPED_TRACE(testing::Message() << "location " << location);
        item->captionLocation = location;
        const fonttest::Picture::Box box = draw().litBox();
        ASSERT_FALSE(box.empty());
        EXPECT_EQ(box.width(), 3 * 7 - 1);
    }
    // A caption that fits is drawn whole.
    item->captionLocation = -4;
    item->setTexts(L"ABCD", L"", L"");
    EXPECT_EQ(draw().litBox().width(), 4 * 7 - 1);
    // Beside the frame nothing is cut.
    item->setTexts(L"ABCDEFGH", L"", L"");
    for (int location : {4, 5, 6, 8})
    {
        SCOPED_TRACE(testing::Message() << "location " << location);
        item->captionLocation = location;
        EXPECT_EQ(draw().litBox().width(), 8 * 7 - 1);
    }
}

TEST_F(GUIitemTest, HiddenItemDrawsNothingNotEvenItsChildren)
{
    GUIitem* item = addItem(2, 0.0f, 0.0f, 100, 20);
    item->setTexts(L"AB", L"", L"");
    GUIitem* child = new GUIitem(theme.get(), 2);
    child->setSize(10, 10);
    child->position = Vector3(200.0f, 0.0f, 0.0f);
    item->addChild(child);
    fonttest::Picture picture = draw();
    EXPECT_COLOUR(picture, 0.0f + 30.0f, 0.0f, 90, 90, 90);
    EXPECT_COLOUR(picture, 200.0f, 0.0f, 90, 90, 90);
    item->bHidden = true;
    EXPECT_TRUE(draw().litBox().empty());
}

TEST_F(GUIitemTest, ChildrenFollowTheItem)
{
    GUIitem* item = addItem(2, 0.0f, 0.0f, 100, 20);
    Renderable* shown = new Renderable();
    shown->position = Vector3(10.0f, 5.0f, 0.0f);
    Renderable* hidden = new Renderable();
    hidden->bHidden = true;
    hidden->position = Vector3(-10.0f, 0.0f, 0.0f);
    item->addChild(shown);
    item->addChild(hidden);
    EXPECT_EQ(shown->parent, static_cast<BasicLink*>(item));
    auto origin = [](Renderable* r) { return r->local2world(Vector3(0.0f, 0.0f, 0.0f)); };
    EXPECT_NEAR(origin(shown).x, 10.0f, 1e-4f);
    EXPECT_NEAR(origin(shown).y, 5.0f, 1e-4f);

    item->position = Vector3(100.0f, 50.0f, 0.0f);
    item->setScale(2.0f);
    EXPECT_NEAR(origin(shown).x, 120.0f, 1e-4f);
    EXPECT_NEAR(origin(shown).y, 60.0f, 1e-4f);
    EXPECT_NEAR(origin(hidden).x, 80.0f, 1e-4f);
    EXPECT_NEAR(origin(hidden).y, 50.0f, 1e-4f);
}

} // namespace
