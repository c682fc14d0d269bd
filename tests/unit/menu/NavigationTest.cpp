// Keyboard and joystick navigation of the menu screens: the score of a focus point, the search
// over the navigation list, the per-frame step that turns keys into pointer moves and taps, the
// navigation mode and the program-wide right-to-left values.

#include "MenuFixture.h"

#include <fstream>
#include <iterator>

#include "ClassInfo.h"
#include "InputCodes.h"
#include "Logger.h"
#include "MenuButton.h"
#include "NavigationLink.h"
#include "RuntimeClassManager.h"

using namespace menutest;

namespace
{
const float NO = -1.0f; // an end-mark component

// The screen's camera maps world (0, 0) onto the design centre (400, 240), so a widget placed at
// world (0, 100) is found at design (400, 340). Each test builds on the fixture's menu stack,
// input and frame helpers.
class NavigationTest : public MenuFixture
{
protected:
    // A focusable widget at a world point, filed by the screen.
    MenuNavigable* addAt(MenuContext* screen, float x, float y)
    {
        MenuNavigable* widget = new MenuNavigable();
        widget->bFocusable = true;
        widget->position = Vector3(x, y, 0.0f);
        widget->updateVisuals();
        screen->addNavigable(widget);
        return widget;
    }

    // Unlike addAt, this widget's focus points are given directly in design units, in the order
    // its focusPoint returns them, with no camera mapping.
    PointsWidget* addPoints(MenuContext* screen, const std::vector<Vector3>& points)
    {
        PointsWidget* widget = new PointsWidget(points);
        screen->addNavigable(widget);
        return widget;
    }

    // A pushed and entered menu with a column of three widgets at design (400, 340), (400, 240)
    // and (400, 140) and one to the right at (600, 240); the pointer rests at (400, 300).
    TestMenu* columnMenu()
    {
        TestMenu* menu = pushMenu();
        addAt(menu, 0.0f, 100.0f);
        addAt(menu, 0.0f, 0.0f);
        addAt(menu, 0.0f, -100.0f);
        addAt(menu, 200.0f, 0.0f);
        // The frame after the move lets the menu enter with the pointer resting at (400, 300), so
        // each caller starts in pointer mode.
        mouseMove(400, 300);
        frame();
        return menu;
    }
};
}

TEST_F(NavigationTest, ScoreIsCosineOverDistanceAndNearestIsInverseDistance)
{
    // The expected scores follow 256 times the cosine between the move and the direction, over the
    // distance. Up to (100, 110) gives 256 · 1 / 10 = 25.6, and 45 degrees at 14.14 away gives 256
    // · 0.707 / 14.14 = 12.8. A point closer than 4 scores -1, and an unknown direction scores 0.
    // NAV_NEAREST drops the cosine and counts any distance under 1 as 1, so 0.5 away and 0 away
    // both give 256.
    const Vector3 o(100.0f, 100.0f, 0.0f);
    // clang-format off
    const struct
    {
        Vector3 to;
        int direction;
        float score;
    } cases[] = {
        { { 100.0f, 110.0f, 0.0f }, MenuContext::NAV_UP, 25.6f },
        { { 100.0f, 90.0f, 0.0f }, MenuContext::NAV_DOWN, 25.6f },
        { { 90.0f, 100.0f, 0.0f }, MenuContext::NAV_LEFT, 25.6f },
        { { 110.0f, 100.0f, 0.0f }, MenuContext::NAV_RIGHT, 25.6f },
        { { 100.0f, 90.0f, 0.0f }, MenuContext::NAV_UP, -25.6f },      // behind
        { { 110.0f, 100.0f, 0.0f }, MenuContext::NAV_UP, 0.0f },       // at a right angle
        { { 110.0f, 110.0f, 0.0f }, MenuContext::NAV_RIGHT, 12.8f },   // 45 degrees, 14.14 away
        { { 100.0f, 104.0f, 0.0f }, MenuContext::NAV_UP, 64.0f },      // exactly 4 counts
        { { 100.0f, 103.9f, 0.0f }, MenuContext::NAV_UP, -1.0f },      // closer is no move
        { { 100.0f, 100.0f, 4.0f }, MenuContext::NAV_UP, 0.0f },       // depth counts in the distance
        { { 100.0f, 110.0f, 0.0f }, 7, 0.0f },                         // no such direction
        { { 100.5f, 100.0f, 0.0f }, MenuContext::NAV_NEAREST, 256.0f },
        { { 101.0f, 100.0f, 0.0f }, MenuContext::NAV_NEAREST, 256.0f },
        { { 100.0f, 98.0f, 0.0f }, MenuContext::NAV_NEAREST, 128.0f },
        { { 100.0f, 100.0f, 0.0f }, MenuContext::NAV_NEAREST, 256.0f },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "to (" << c.to.x << ", " << c.to.y << ", " << c.to.z
                                        << ") direction " << c.direction);
        EXPECT_NEAR(MenuContext::navigationScore(o, c.to, c.direction), c.score, 0.01f);
    }
}

// The edge cases fix the design screen as 800 x 480 with a half-open box: x from 0 up to but not
// including 800, and y above 0 up to and including 480.
TEST_F(NavigationTest, SearchPicksTheBestCandidateInsideTheDesignScreen)
{
    // clang-format off
    const struct
    {
        const char* what;
        std::vector<std::vector<Vector3>> widgets;     // focus points per widget, in list order
        Vector3 from;
        int direction;
        // This is the start point whenever nothing ahead qualifies, so a failed search never moves
        // anything.
        Vector3 expected;
    } cases[] = {
        { "no widgets: the start point", {}, { 400, 240, 0 }, MenuContext::NAV_UP, { 400, 240, 0 } },
        { "straight ahead beats nearer but sideways",
          { { { 400, 400, 0 } }, { { 460, 270, 0 } } }, { 400, 240, 0 }, MenuContext::NAV_UP, { 460, 270, 0 } },
        { "nearer wins on the same line",
          { { { 400, 400, 0 } }, { { 400, 300, 0 } } }, { 400, 240, 0 }, MenuContext::NAV_UP, { 400, 300, 0 } },
        { "everything behind or too close: the start point",
          { { { 400, 100, 0 }, { 400, 243, 0 } } }, { 400, 240, 0 }, MenuContext::NAV_UP, { 400, 240, 0 } },
        { "a tie keeps the earlier link",
          { { { 300, 340, 0 } }, { { 500, 340, 0 } } }, { 400, 240, 0 }, MenuContext::NAV_UP, { 300, 340, 0 } },
        { "a tie inside a widget keeps the lower index",
          { { { 500, 340, 0 }, { 300, 340, 0 } } }, { 400, 240, 0 }, MenuContext::NAV_UP, { 500, 340, 0 } },
        { "x = W is outside", { { { 800, 240, 0 } } }, { 400, 240, 0 }, MenuContext::NAV_RIGHT, { 400, 240, 0 } },
        { "x = 0 is inside", { { { 0, 240, 0 } } }, { 400, 240, 0 }, MenuContext::NAV_LEFT, { 0, 240, 0 } },
        { "y = 0 is outside", { { { 400, 0, 0 } } }, { 400, 240, 0 }, MenuContext::NAV_DOWN, { 400, 240, 0 } },
        { "y = H is inside", { { { 400, 480, 0 } } }, { 400, 240, 0 }, MenuContext::NAV_UP, { 400, 480, 0 } },
        { "(-1, -1, z) is passed over and the list goes on",
          { { { NO, NO, 5 }, { 400, 300, 0 } } }, { 400, 240, 0 }, MenuContext::NAV_UP, { 400, 300, 0 } },
        { "the end mark ends a widget",
          { { { NO, NO, NO }, { 400, 300, 0 } } }, { 400, 240, 0 }, MenuContext::NAV_UP, { 400, 240, 0 } },
        { "nearest of all", { { { 100, 100, 0 } }, { { 390, 250, 0 } }, { { 700, 400, 0 } } }, { 400, 240, 0 },
          MenuContext::NAV_NEAREST, { 390, 250, 0 } },
        { "nearest counts a point under 1 unit like one at 1 unit: the earlier wins",
          { { { 401, 240, 0 } }, { { 400.5f, 240, 0 } } }, { 400, 240, 0 }, MenuContext::NAV_NEAREST,
          { 401, 240, 0 } },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh context per case keeps each navigation list to that case's widgets only.
        MenuContext screen;
        for (const std::vector<Vector3>& points : c.widgets)
            addPoints(&screen, points);
        const Vector3 found = screen.findNavigable(c.from, c.direction);
        EXPECT_POINT(found, c.expected.x, c.expected.y);
    }
}

TEST_F(NavigationTest, SearchPassesOverHiddenWidgetsAndReleasesLinksOfDeadOnes)
{
    MenuContext screen;
    PointsWidget* near = addPoints(&screen, {{400, 260, 0}});
    PointsWidget* far = addPoints(&screen, {{400, 400, 0}});
    addPoints(&screen, {{400, 460, 0}});
    EXPECT_EQ(screen.navigationList.countChildren(), 3);
    EXPECT_EQ(near->parent, &screen);

    // A hidden widget keeps its link but is skipped, so the search goes on to the next point up,
    // (400, 400).
    near->bHidden = true;
    EXPECT_POINT(screen.findNavigable(Vector3(400, 240, 0), MenuContext::NAV_UP), 400, 400);
    near->bHidden = false;
    EXPECT_POINT(screen.findNavigable(Vector3(400, 240, 0), MenuContext::NAV_UP), 400, 260);

    // The link of a deleted widget is cleared at once; the next walk drops its entry.
    delete near;
    // The first entry named near; its link now reads null, yet the entry still counts among the
    // children.
    NavigationLink* first = static_cast<NavigationLink*>(screen.navigationList.firstChild);
    EXPECT_EQ(first->link.get(), nullptr);
    EXPECT_EQ(screen.navigationList.countChildren(), 3);
    EXPECT_POINT(screen.findNavigable(Vector3(400, 240, 0), MenuContext::NAV_UP), 400, 400);
    // The search just made removed the dead entry, leaving far's entry first.
    EXPECT_EQ(screen.navigationList.countChildren(), 2);
    EXPECT_EQ(static_cast<NavigationLink*>(screen.navigationList.firstChild)->link.get(), far);

    // Releasing an entry leaves its widget alone.
    delete screen.navigationList.firstChild;
    // The widget keeps its parent, and its backLinks count drops to 0 with the entry gone.
    EXPECT_EQ(far->parent, &screen);
    EXPECT_EQ(far->backLinks.countChildren(), 0);
}

TEST_F(NavigationTest, FocusPointsOfPlainNavigablesFollowTheirContextsCamera)
{
    MenuContext screen;
    MenuNavigable* widget = new MenuNavigable();
    widget->position = Vector3(-100.0f, 50.0f, 0.0f);
    screen.addNavigable(widget);
    // Not focusable: no points at all.
    EXPECT_POINT(widget->focusPoint(0), -1, -1);
    // Once focusable, the widget has exactly one point: (-100, 50) plus the design centre (400,
    // 240) gives (300, 290). Index 1 is the end mark, with z = -1 as well.
    widget->bFocusable = true;
    EXPECT_POINT(widget->focusPoint(0), 300, 290);
    EXPECT_POINT(widget->focusPoint(1), -1, -1);
    EXPECT_FLOAT_EQ(widget->focusPoint(1).z, -1.0f);
}

TEST_F(NavigationTest, GroupsFileLinksElsewhereAndLinksAloneDoNotAdopt)
{
    MenuContext group;
    MenuContext screen;
    // With a group set, addNavigable still parents the widget to the screen but files its link in
    // the group's list.
    screen.setNavigationGroup(&group);
    MenuNavigable* grouped = addAt(&screen, 0.0f, 100.0f);
    EXPECT_EQ(grouped->parent, &screen);
    EXPECT_EQ(screen.navigationList.countChildren(), 0);
    EXPECT_EQ(group.navigationList.countChildren(), 1);
    // Only the group's search reaches it.
    EXPECT_POINT(group.findNavigable(Vector3(400, 240, 0), MenuContext::NAV_UP), 400, 340);
    // The screen's own list is empty, so its search returns the start point.
    EXPECT_POINT(screen.findNavigable(Vector3(400, 240, 0), MenuContext::NAV_UP), 400, 240);

    // Clearing the group sends later links back to the screen's own list.
    screen.setNavigationGroup(nullptr);
    addAt(&screen, 0.0f, -100.0f);
    EXPECT_EQ(screen.navigationList.countChildren(), 1);

    MenuNavigable* elsewhere = new MenuNavigable();
    elsewhere->bFocusable = true;
    group.appendChild(elsewhere);
    // addNavigableLink only adds an entry that names the widget; the widget stays a child of
    // group.
    NavigationLink* entry = screen.addNavigableLink(elsewhere);
    EXPECT_EQ(entry->link.get(), elsewhere);
    EXPECT_EQ(entry->parent, &screen.navigationList);
    EXPECT_EQ(elsewhere->parent, &group);
}

// Codes 256–259 and 304–307 run up, down, left, right, unlike the keyboard row listed up, down,
// right, left. From (400, 300), up finds (400, 340) at 256/40 = 6.4. Down prefers (400, 240), 60
// away, over (400, 140). Right reaches (600, 240) at about 256 · 0.958 / 208.8 ≈ 1.17, while (400,
// 240) lies at a right angle. Left finds nothing, so the pointer stays.
TEST_F(NavigationTest, DirectionKeysOfKeyboardAndBothJoysticksMoveThePointer)
{
    // clang-format off
    const struct
    {
        int code;
        float x, y;
    } cases[] = {
        { DIK_UP, 400, 340 }, { DIK_DOWN, 400, 240 }, { DIK_RIGHT, 600, 240 }, { DIK_LEFT, 400, 300 },
        { 256, 400, 340 }, { 257, 400, 240 }, { 258, 400, 300 }, { 259, 600, 240 },
        { 304, 400, 340 }, { 305, 400, 240 }, { 306, 400, 300 }, { 307, 600, 240 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        TestMenu* menu = columnMenu();
        ASSERT_EQ(menuNavigationMode, MenuContext::NAVIGATION_POINTER);
        EXPECT_POINT(pointer(), 400, 300);
        tapKey(c.code);
        EXPECT_POINT(pointer(), c.x, c.y);
        EXPECT_EQ(menuNavigationMode, MenuContext::NAVIGATION_KEYS);
        // A pointer moved by navigation leaves the input in mouse mode.
        EXPECT_EQ(input->inputMode, IxoInput::INPUT_MODE_MOUSE);
        // The mode and its frame stamp are globals that outlive the menu, so both are reset after
        // the menu is popped, giving the next case a clean start.
        menu->bFinished = true;
        frame();
        menuNavigationMode = MenuContext::NAVIGATION_POINTER;
        menuNavigationModeFrame = -1;
    }
}

TEST_F(NavigationTest, AKeyActsOnceWhenPressedAndNotInTheFrameAfterAModeChange)
{
    columnMenu();
    holdKey(DIK_DOWN);
    frame();
    EXPECT_POINT(pointer(), 400, 240);
    // The switch to keys happens on the press and stamps the current frame number.
    EXPECT_EQ(menuNavigationModeFrame, engine->frameNumber);
    frames(3); // held: no repeat
    EXPECT_POINT(pointer(), 400, 240);
    releaseKey(DIK_DOWN);
    frame();

    // A mode change, then a press in the very next frame is ignored; the same key later works.
    menuNavigationMode = MenuContext::NAVIGATION_POINTER;
    // Pointer mode was set without the setter, so this call is a real change and stamps the
    // current frame.
    setMenuNavigationMode(MenuContext::NAVIGATION_KEYS);
    holdKey(DIK_DOWN);
    // This press lands in the frame right after the stamp and is dropped, so the pointer stays at
    // (400, 240).
    frame();
    EXPECT_POINT(pointer(), 400, 240);
    releaseKey(DIK_DOWN);
    frame();
    holdKey(DIK_DOWN);
    // A fresh press after a release acts, moving down from (400, 240) to (400, 140).
    frame();
    EXPECT_POINT(pointer(), 400, 140);
}

TEST_F(NavigationTest, UpAndRightTogetherSearchUpFirstThenRightFromThere)
{
    // Up from (400, 240) finds only (400, 340), right from there (500, 240); the other order
    // would end on (400, 340).
    TestMenu* menu = pushMenu();
    addAt(menu, 0.0f, 100.0f);
    addAt(menu, 100.0f, 0.0f);
    mouseMove(400, 240);
    frame();
    holdKey(DIK_UP);
    holdKey(DIK_RIGHT);
    // Both keys held in the same frame are handled up first, then right from the new point.
    frame();
    EXPECT_POINT(pointer(), 500, 240);
}

TEST_F(NavigationTest, PointerMovementOverTwoUnitsHandsBackToThePointer)
{
    TestMenu* menu = columnMenu();
    tapKey(DIK_DOWN);
    ASSERT_EQ(menuNavigationMode, MenuContext::NAVIGATION_KEYS);
    // The jump the navigation made is not movement.
    frames(2);
    EXPECT_EQ(menuNavigationMode, MenuContext::NAVIGATION_KEYS);
    // Exactly 2 units (squared 4) keeps keys mode.
    mouseMove(402, 240);
    frame();
    EXPECT_EQ(menuNavigationMode, MenuContext::NAVIGATION_KEYS);
    // From (402, 240) to (404, 241) the squared step is 4 + 1 = 5, which is above 4. The mode goes
    // back to pointer and is stamped with this frame.
    mouseMove(404, 241);
    frame();
    EXPECT_EQ(menuNavigationMode, MenuContext::NAVIGATION_POINTER);
    EXPECT_EQ(menuNavigationModeFrame, engine->frameNumber);

    // With navigation off keys do nothing, but movement still ends keys mode.
    menu->bNavigationEnabled = false;
    // With navigation disabled, the tap neither moves the pointer nor switches to keys.
    tapKey(DIK_UP);
    EXPECT_POINT(pointer(), 404, 241);
    EXPECT_EQ(menuNavigationMode, MenuContext::NAVIGATION_POINTER);
    // Keys mode is set by hand so that the next mouse move has a mode to end.
    setMenuNavigationMode(MenuContext::NAVIGATION_KEYS);
    frame();
    mouseMove(300, 241);
    frame();
    EXPECT_EQ(menuNavigationMode, MenuContext::NAVIGATION_POINTER);
}

TEST_F(NavigationTest, TouchInputHandsBackToThePointerOnEveryLiveMenu)
{
    MenuContext screen;
    setMenuNavigationMode(MenuContext::NAVIGATION_KEYS);
    // Switching to mouse input leaves keys mode alone; only touch input resets it.
    input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    EXPECT_EQ(menuNavigationMode, MenuContext::NAVIGATION_KEYS);
    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    EXPECT_EQ(menuNavigationMode, MenuContext::NAVIGATION_POINTER);
}

TEST_F(NavigationTest, ConfirmReleaseTapsAtThePointerAndTheButtonClicks)
{
    TestMenu* menu = pushMenu();
    // The buttons sit at world y 100 and -100, that is, design y 340 and 140.
    MenuButton* top = new MenuButton(0.0f, 100.0f, 0.0f, L"Top", L"");
    MenuButton* bottom = new MenuButton(0.0f, -100.0f, 0.0f, L"Bottom", L"");
    menu->addNavigable(top);
    menu->addNavigable(bottom);
    mouseMove(400, 240);
    frame();

    // The keyboard's Return and one code from each joystick's set; each must act as confirm.
    const int confirms[] = {DIK_RETURN, 272, 320};
    for (int code : confirms)
    {
        SCOPED_TRACE(testing::Message() << "confirm " << code);
        // Putting the pointer back at the centre each round makes down land on the bottom button
        // again.
        mouseMove(400, 240);
        frames(2);
        tapKey(DIK_DOWN);
        // The focus point lies a quarter of the frame's height (48) below the centre.
        EXPECT_POINT(pointer(), 400, 240 - 100 - 12);
        holdKey(code);
        frame();
        // A press only marks the click as pending; no touch is queued until the key is released.
        EXPECT_TRUE(menu->bClickPending);
        EXPECT_EQ(input->touches.countChildren(), 0);
        releaseKey(code);
        frame();
        // The release queues exactly one touch at the pointer, but the button reports its click
        // only a few frames later.
        EXPECT_EQ(input->touches.countChildren(), 1);
        EXPECT_FALSE(bottom->wasClicked());
        frames(3);
        EXPECT_TRUE(bottom->wasClicked());
        EXPECT_FALSE(top->wasClicked());
    }
}

TEST_F(NavigationTest, TheReturnThatOpenedAScreenDoesNotClickOnIt)
{
    TestMenu* first = pushMenu();
    frame();
    holdKey(DIK_RETURN);
    frame();
    // The held Return marks the first menu's click as pending.
    EXPECT_TRUE(first->bClickPending);
    TestMenu* second = pushMenu();
    MenuButton* button = new MenuButton(0.0f, 0.0f, 0.0f, L"B", L"");
    second->addNavigable(button);
    frame();
    // A menu pushed while Return is down starts with no pending click, so the later release finds
    // nothing to tap.
    EXPECT_FALSE(second->bClickPending);
    releaseKey(DIK_RETURN);
    frame();
    EXPECT_EQ(menuNavigationMode, MenuContext::NAVIGATION_KEYS);
    EXPECT_EQ(input->touches.countChildren(), 0);
    frames(3);
    EXPECT_FALSE(button->wasClicked());
}

TEST_F(NavigationTest, SecondJoystickButtonClosesOnlyWhereEscapeClosesWithoutConfirmation)
{
    // clang-format off
    const struct
    {
        bool escapeCloses, confirmEscape;
        int code;
        bool closes;
    } cases[] = {
        { true, false, 273, true },  { true, false, 321, true },  { false, false, 273, false },
        { true, true, 273, false },  { true, false, 272, false }, { true, false, DIK_ESCAPE + 0, true },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "code " << c.code << " escape " << c.escapeCloses << " confirm " << c.confirmEscape);
        TestMenu* below = pushMenu();
        TestMenu* menu = pushMenu();
        menu->bEscapeCloses = c.escapeCloses;
        menu->bConfirmEscape = c.confirmEscape;
        // The menu below is kept from closing, so one tap can remove at most the menu under test.
        below->bEscapeCloses = false;
        frames(3);
        tapKey(c.code);
        // The check passes when menu has left the top exactly in the cases marked closes.
        EXPECT_NE(stack->top() == menu, c.closes);
        // Clean up whatever is left (the stack's Escape box included).
        while (stack->top())
        {
            // Finishing the top screen and ticking one frame pops one screen per pass until the
            // stack is empty.
            stack->top()->bFinished = true;
            frame();
        }
        menuNavigationMode = MenuContext::NAVIGATION_POINTER;
        menuNavigationModeFrame = -1;
    }
}

TEST_F(NavigationTest, EnteringInKeysModeSnapsToTheNearestWidgetFromWhereThePointerWas)
{
    TestMenu* menu = pushMenu();
    addAt(menu, 0.0f, 100.0f);
    addAt(menu, -200.0f, -100.0f);
    setMenuNavigationMode(MenuContext::NAVIGATION_KEYS);
    mouseMove(700, 50);
    // The first entry starts from the top centre: the top widget.
    EXPECT_POINT(menu->savedPointer, 400, 480);
    frame();
    // From (400, 480), the top widget is 140 away and (200, 140) is about 394 away, so the snap
    // takes the top widget.
    EXPECT_POINT(pointer(), 400, 340);
    EXPECT_EQ(input->inputMode, IxoInput::INPUT_MODE_MOUSE);
    frame();
    tapKey(DIK_DOWN);
    // Down from (400, 340) reaches (200, 140), scoring 256 · 0.707 / 282.8 ≈ 0.64, the only
    // candidate below.
    EXPECT_POINT(pointer(), 200, 140);

    // Covered: the pointer wanders, then the screen returns to its nearest widget.
    TestMenu* cover = pushMenu();
    frame();
    // Pushing a cover records where the covered menu's pointer stood.
    EXPECT_POINT(menu->savedPointer, 200, 140);
    mouseMove(410, 300);
    frame();
    setMenuNavigationMode(MenuContext::NAVIGATION_KEYS);
    cover->bFinished = true;
    frame();
    // Back in keys mode, the nearest widget to the saved (200, 140) is that widget itself,
    // whatever the pointer did in the meantime.
    EXPECT_POINT(pointer(), 200, 140);

    // In pointer mode an entry leaves the pointer alone.
    TestMenu* another = pushMenu();
    addAt(another, 0.0f, 0.0f);
    setMenuNavigationMode(MenuContext::NAVIGATION_POINTER);
    mouseMove(123, 321);
    frame();
    EXPECT_POINT(pointer(), 123, 321);
}

TEST_F(NavigationTest, EnteringOnTouchParksThePointerAtTheTopCentre)
{
    TestMenu* menu = pushMenu();
    addAt(menu, 0.0f, 0.0f);
    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    input->setPointerPosition(100.0f, 100.0f, 0.0f);
    // Ticking the stack directly enters the menu on touch input. The pointer is parked at the top
    // centre (400, 480), no widget is snapped to, and the input stays touch.
    stack->tickFrame(0.0, 0.0);
    EXPECT_POINT(input->pointerPosition, 400, 480);
    EXPECT_EQ(input->inputMode, IxoInput::INPUT_MODE_TOUCH);
}

TEST_F(NavigationTest, AScreenWithoutWidgetsSwitchesToKeysAndLeavesThePointer)
{
    pushMenu();
    mouseMove(250, 150);
    frame();
    tapKey(DIK_LEFT);
    EXPECT_EQ(menuNavigationMode, MenuContext::NAVIGATION_KEYS);
    // With no candidates the search returns the start point, so the mode switches but the pointer
    // does not move.
    EXPECT_POINT(pointer(), 250, 150);
}

TEST_F(NavigationTest, ModeChangesAreLoggedAndStampedOnlyWhenTheModeChanges)
{
    engine->logger = new Logger();
    engine->frameNumber = 41;
    // The mode is already pointer, so nothing changes: no stamp and no log line.
    setMenuNavigationMode(MenuContext::NAVIGATION_POINTER);
    EXPECT_EQ(menuNavigationModeFrame, -1);
    setMenuNavigationMode(MenuContext::NAVIGATION_KEYS);
    EXPECT_EQ(menuNavigationModeFrame, 41);
    engine->frameNumber = 50;
    // Repeating keys at a later frame is no change and keeps the first stamp.
    setMenuNavigationMode(MenuContext::NAVIGATION_KEYS);
    EXPECT_EQ(menuNavigationModeFrame, 41);
    const std::wstring path = engine->logger->logFilePath;
    // The file is read only after the logger has been deleted.
    delete engine->logger;
    engine->logger = nullptr;
    std::ifstream log(wideToUtf8(path), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    // The log names the new mode by number; the no-op call to pointer mode leaves no line.
    EXPECT_NE(text.find("setMenuNavigationMode(): Setting menu navigation mode to 2"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("navigation mode to 1"), std::string::npos);
}

TEST_F(NavigationTest, ConstructionTakesTheReadingOrderOfTheCurrentLanguage)
{
    MenuContext leftToRight;
    EXPECT_FLOAT_EQ(menuDirectionSign, 1.0f);
    EXPECT_EQ(menuStartAlignFlags, 2);
    EXPECT_EQ(menuCaptionLocation, 4);
    // Each MenuContext construction sets the three globals from the language's bRightToLeft, so
    // they change only when a new context is made.
    language->bRightToLeft = 1;
    MenuContext rightToLeft;
    EXPECT_FLOAT_EQ(menuDirectionSign, -1.0f);
    EXPECT_EQ(menuStartAlignFlags, 8);
    EXPECT_EQ(menuCaptionLocation, 6);
    language->bRightToLeft = 0;
    MenuContext again;
    EXPECT_FLOAT_EQ(menuDirectionSign, 1.0f);
    EXPECT_EQ(menuStartAlignFlags, 2);
    EXPECT_EQ(menuCaptionLocation, 4);

    // The metrics.
    EXPECT_EQ(again.rowSpacing, 50);
    EXPECT_EQ(again.marginBottom, 40);
    EXPECT_EQ(again.marginRight, 40);
    EXPECT_EQ(again.rightEdge, 385);
    EXPECT_EQ(again.bottomEdge, 200);
    EXPECT_TRUE(again.bNavigationEnabled);
    EXPECT_FALSE(again.bClickPending);
    EXPECT_EQ(again.navigationGroup, nullptr);
}

TEST_F(NavigationTest, MenuContextIsARegisteredClass)
{
    // The class info names Context's class as its parent, and its create() makes an object that
    // reports this same info.
    ClassInfo* info = MenuContext::staticClass();
    EXPECT_EQ(info->name, L"_4229753a");
    EXPECT_EQ(info->id, 0x4229753Au);
    EXPECT_EQ(info->parentClass, Context::staticClass());
    IxoBase* made = static_cast<Context*>(info->create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getClass(), info);
    delete made;
    RuntimeClassManager* manager = RuntimeClassManager::getInstance();
    // Rebuilding the class array with this class registered must flag no bad classes.
    manager->buildClassArray();
    EXPECT_FALSE(manager->bBadClasses);
}

TEST_F(NavigationTest, MovePointerToAndClickAtPointerGoThroughTheInput)
{
    TestMenu* menu = pushMenu();
    MenuButton* button = new MenuButton(-100.0f, 50.0f, 0.0f, L"B", L"");
    menu->addNavigable(button);
    frame();
    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    // (300, 290) is the button's focus point: world (-100, 50) plus (400, 240). Warping the
    // pointer there switches touch input back to mouse.
    menu->movePointerTo(300.0f, 290.0f, 0.0f);
    EXPECT_EQ(input->inputMode, IxoInput::INPUT_MODE_MOUSE);
    EXPECT_POINT(pointer(), 300, 290);
    input->setMousePosition(300, 290); // the warp's motion event
    frame();
    EXPECT_POINT(pointer(), 300, 290);
    // clickAtPointer queues one touch, as a confirm key's release does, and the click lands a few
    // frames later.
    menu->clickAtPointer();
    EXPECT_EQ(input->touches.countChildren(), 1);
    frames(3);
    EXPECT_TRUE(button->wasClicked());
}
