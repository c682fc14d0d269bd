// Touch records stepping through their states, and the pointer router turning them into focus,
// click, drag, pointer and key events, driven the way the entry module drives them.

#include "InputFixture.h"

#include <cmath>
#include <vector>

#include "Context.h"
#include "InputCodes.h"
#include "ObjectEvent.h"

namespace
{
// One journal entry: the event kind plus the names of its target and its other object. Equality
// and printing let EXPECT_EQ compare whole journals and show them when they differ.
struct Seen
{
    int kind;
    std::string target;
    std::string other;
    bool operator==(const Seen& o) const { return kind == o.kind && target == o.target && other == o.other; }
};

std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    return out << "{" << seen.kind << " " << seen.target << " " << seen.other << "}";
}

// RouterTest points this at its vector for the test's lifetime. Target and RouterListener push
// through it without checking, so they may only get events while a RouterTest exists.
std::vector<Seen>* journal = nullptr;

// Declared ahead so Target can use it; its body needs Target's full type for the dynamic_cast.
std::string nameOf(IxoBase* object);

// A rectangle of the design screen (the pointer's space) that writes the events it gets.
class Target : public IxoBase
{
public:
    Target(const char* name, float left, float bottom, float right, float top)
        : name(name), left(left), bottom(bottom), right(right), top(top)
    {
    }

    // The box is half-open: left and bottom are inclusive, right and top exclusive. So a (100 to
    // 300) and b (200 to 400) overlap only in [200, 300).
    bool isUnderPointer() override
    {
        const Vector3& p = getIXO()->input->pointerPosition;
        return p.x >= left && p.x < right && p.y >= bottom && p.y < top;
    }

    // Returning true marks the event handled, which the dispatch test relies on to show that a
    // handled event does not bubble.
    bool onEvent(ObjectEvent& event) override
    {
        journal->push_back({event.kind, nameOf(event.target), nameOf(event.other)});
        return true;
    }

    std::string name;
    float left, bottom, right, top;
};

// Hears what the router sends to itself, except the LinkCleared notes of its own hover and
// focus links.
class RouterListener : public IxoBase
{
public:
    // Returning false for LinkCleared leaves it unhandled and unrecorded. Every other event is
    // recorded with the target name "router".
    bool onEvent(ObjectEvent& event) override
    {
        if (event.kind == ObjectEvent::LinkCleared)
            return false;
        journal->push_back({event.kind, "router", nameOf(event.other)});
        return true;
    }
};

// Gives "-" for null, the name for a Target, and "?" for anything else, such as the router.
std::string nameOf(IxoBase* object)
{
    if (!object)
        return "-";
    if (Target* target = dynamic_cast<Target*>(object))
        return target->name;
    return "?";
}
}

class TouchTest : public InputFixture
{
protected:
    Touch* first() { return input->getTouch(0); }

    // Shows the state number, then P, R, D, T, G for pressed, released, down, tapped and dragging,
    // or "gone" when no record exists.
    std::string flags()
    {
        Touch* touch = first();
        if (!touch)
            return "gone";
        std::string text = std::to_string(touch->state) + ":";
        if (touch->bPressed)
            text += 'P';
        if (touch->bReleased)
            text += 'R';
        if (touch->bDown)
            text += 'D';
        if (touch->bTapped)
            text += 'T';
        if (touch->bDragging)
            text += 'G';
        return text;
    }
};

// A press and release before the first update still pass through two states: pressed in state 1,
// then released and tapped in state 3. After that the record is removed.
TEST_F(TouchTest, AClickWithinOneFramePassesPressedThenReleased)
{
    mousePress(100, 100);
    mouseRelease(100, 100);
    std::vector<std::string> states;
    for (int i = 0; i < 4; ++i)
    {
        update();
        states.push_back(flags());
    }
    EXPECT_EQ(states, (std::vector<std::string>{"1:PD", "3:RT", "gone", "gone"}));
    EXPECT_EQ(input->touches.countChildren(), 0);
}

TEST_F(TouchTest, AHeldContactIsPressedForOneFrameAndHeldUntilReleased)
{
    mousePress(100, 100);
    std::vector<std::string> states;
    for (int i = 0; i < 3; ++i)
    {
        update();
        states.push_back(flags());
    }
    mouseRelease(100, 100);
    update();
    states.push_back(flags());
    update();
    states.push_back(flags());
    EXPECT_EQ(states, (std::vector<std::string>{"1:PD", "2:D", "2:D", "3:RT", "gone"}));
}

// The threshold is the straight-line distance from the start. (12, 16) is exactly 20, so not a
// drag, while (12, 17) is about 20.8, so a drag. A release is tapped exactly when it is not a
// drag.
TEST_F(TouchTest, DraggingNeedsMoreThanTwentyWindowPixels)
{
    const struct
    {
        int dx;
        int dy;
        bool dragging;
    } cases[] = {{20, 0, false}, {21, 0, true}, {12, 16, false}, {12, 17, true}};
    for (const auto& c : cases)
    {
        mousePress(100, 100);
        update();
        mouseMove(100 + c.dx, 100 + c.dy);
        update();
        mouseRelease(100 + c.dx, 100 + c.dy);
        update();
        EXPECT_EQ(input->isTouchDragging(0), c.dragging) << c.dx << "," << c.dy;
        EXPECT_EQ(input->isTouchTapped(0), !c.dragging) << c.dx << "," << c.dy;
        EXPECT_TRUE(input->isTouchReleased(0));
        // The extra update removes the released record, so each case starts with none.
        update();
    }
}

// Velocity is movement over elapsed time: 100 / 0.5 = 200 units per second. It is held for 10
// frames without movement and zero on the 11th. A later move of 15 units in 2 s, that is 7.5 per
// second, falls under the 10 per second floor and gives zero.
TEST_F(TouchTest, VelocityIsMeasuredOnMovementAndFadesToZero)
{
    mousePress(100, 100);
    update();
    clock = 0.5;
    mouseMove(200, 100); // 100 units in 0.5 s
    update();
    EXPECT_FLOAT_EQ(first()->velocity.x, 200.0f);
    EXPECT_EQ(first()->velocity.y, 0.0f);
    EXPECT_EQ(first()->delta, Vector3(100.0f, 0.0f, 0.0f));
    for (int i = 0; i < 10; ++i)
        update();
    EXPECT_FLOAT_EQ(first()->velocity.x, 200.0f) << "10 frames after the movement it still holds";
    update();
    EXPECT_EQ(first()->velocity, Vector3()) << "11 frames after it is zero";

    clock = 2.5;
    mouseMove(215, 100); // 15 units in 2 s: below 10 units per second
    update();
    EXPECT_EQ(first()->velocity, Vector3());
}

TEST_F(TouchTest, ASampleWithoutTimeKeepsThePreviousVelocity)
{
    mousePress(100, 100);
    update();
    clock = 0.25;
    mouseMove(150, 100);
    update();
    EXPECT_FLOAT_EQ(first()->velocity.x, 200.0f);
    // With no time elapsed, the velocity is left as it was instead of being divided by zero.
    mouseMove(400, 100); // the same clock: no time passed
    update();
    EXPECT_FLOAT_EQ(first()->velocity.x, 200.0f);
}

// A second record is added by hand. A new left press then drops all records and starts one with
// tag 0 at the new position.
TEST_F(TouchTest, ANewLeftPressReplacesEveryRecord)
{
    mousePress(10, 10);
    update();
    input->addTouchAtPointer();
    EXPECT_EQ(input->touches.countChildren(), 2);
    mousePress(20, 20);
    EXPECT_EQ(input->touches.countChildren(), 1);
    EXPECT_EQ(first()->tag, 0);
    EXPECT_EQ(first()->startWindowPosition, Vector3(20.0f, 20.0f, 0.0f));
}

TEST_F(TouchTest, RecordsCountUpAndQueriesSkipDeadOnes)
{
    // Each constructed Touch takes the next id. Tag and pressFrame both start at -1.
    Touch one;
    Touch two;
    EXPECT_EQ(two.id, one.id + 1);
    EXPECT_EQ(one.tag, -1);
    EXPECT_EQ(one.pressFrame, -1);

    input->addTouchAtPointer();
    input->addTouchAtPointer();
    input->getTouch(0)->usage = 3;
    input->getTouch(1)->usage = 3;
    input->getTouch(1)->tag = 7;
    EXPECT_EQ(input->countTouchesByUsage(3), 2);
    EXPECT_EQ(input->findTouchByTag(7), input->getTouch(1));
    // A dead record is skipped by countTouchesByUsage and findTouchByTag, but it still holds its
    // index for getTouch.
    input->getTouch(1)->bDead = true;
    EXPECT_EQ(input->countTouchesByUsage(3), 1);
    EXPECT_EQ(input->findTouchByTag(7), nullptr);
    EXPECT_NE(input->getTouch(1), nullptr) << "positions count dead records";
}

TEST_F(TouchTest, ASyntheticTapAtThePointerIsPressedThenReleasedAndTapped)
{
    input->setInputMode();
    // In touch mode the pointer is centred, so the synthetic record starts at (400, 240).
    input->addTouchAtPointer();
    EXPECT_EQ(first()->windowPosition, Vector3(400.0f, 240.0f, 0.0f));
    update();
    EXPECT_TRUE(input->isTouchPressed(0));
    EXPECT_TRUE(input->isAnyTouchPressed());
    update();
    EXPECT_TRUE(input->isTouchReleased(0));
    EXPECT_TRUE(input->isAnyTouchReleased());
    EXPECT_TRUE(input->isTouchTapped(0));
    update();
    EXPECT_EQ(first(), nullptr);
}

// In touch mode the pointer follows record 0. The delta is measured from the centre: 650 - 400 =
// 250 and 100 - 240 = -140.
TEST_F(TouchTest, InTouchModeThePointerFollowsTheFirstRecord)
{
    input->setInputMode();
    input->addTouchAtPointer();
    input->getTouch(0)->windowPosition = Vector3(650.0f, 100.0f, 0.0f);
    update();
    EXPECT_EQ(input->pointerPosition, Vector3(650.0f, 100.0f, 0.0f));
    EXPECT_EQ(input->pointerDelta, Vector3(250.0f, -140.0f, 0.0f));
}

class RouterTest : public InputFixture
{
protected:
    // journal must be set before any Target can receive an event. The destructor undoes it in
    // reverse: it detaches the listener, deletes root, then clears journal.
    RouterTest()
    {
        journal = &seen;
        root = new Context();
        a = new Target("a", 100, 100, 300, 300);
        b = new Target("b", 200, 200, 400, 400); // after a: picked first where they overlap
        root->appendChild(a);
        root->appendChild(b);
        // The listener receives what the router sends to itself, such as pointer moves with no
        // object under them.
        router->listener = &listener;
    }

    ~RouterTest() override
    {
        router->listener = nullptr;
        delete root;
        journal = nullptr;
    }

    // The router's part of a ticked frame, after the input's update.
    void frame()
    {
        // Same order as a ticked frame: the input publishes, the router reads the published state,
        // then endFrame closes the frame.
        update();
        router->update(root);
        endFrame();
    }

    // The pointer is moved before the press so that the new record starts over the target.
    void click(int x, int y)
    {
        mouseMove(x, y);
        mousePress(x, y);
        mouseRelease(x, y);
    }

    std::vector<Seen> take()
    {
        std::vector<Seen> taken;
        // Swapping hands back the entries and leaves the journal empty for the next step.
        taken.swap(seen);
        return taken;
    }

    std::vector<Seen> seen;
    RouterListener listener;
    Context* root;
    Target* a;
    Target* b;
};

TEST_F(RouterTest, AClickFocusesTheHoveredObjectThenClicksIt)
{
    // Hovering without a press sends PointerMoved only to the router, since nothing has the focus.
    mouseMove(150, 150);
    frame();
    EXPECT_EQ(router->hoverLink.target, a);
    EXPECT_EQ(take(), (std::vector<Seen>{{ObjectEvent::PointerMoved, "router", "-"}}));

    click(150, 150);
    frame();
    EXPECT_EQ(router->focusLink.target, a);
    EXPECT_TRUE(a->hasFocus());
    EXPECT_TRUE(a->isHovered());
    // The press frame gives focus; the Click arrives one frame later, when the release is
    // published.
    EXPECT_EQ(take(), (std::vector<Seen>{{ObjectEvent::FocusGained, "a", "-"}}));
    frame();
    EXPECT_EQ(take(), (std::vector<Seen>{{ObjectEvent::Click, "a", "-"}}));
}

TEST_F(RouterTest, TheTopmostObjectIsHoveredAndTabTakesTheNextOne)
{
    // At (250, 250) both targets overlap, and b, appended later, is the one hovered. Tab then
    // moves the hover to a.
    mouseMove(250, 250);
    frame();
    EXPECT_EQ(router->hoverLink.target, b);
    keyDown(SDLK_TAB);
    frame();
    EXPECT_EQ(router->hoverLink.target, a);
    mouseMove(350, 350);
    frame();
    EXPECT_EQ(router->hoverLink.target, nullptr) << "only one object there";
}

TEST_F(RouterTest, AClickNeedsLessThanTwoUnitsOfMovement)
{
    // A finger-like record in touch mode, so that the pointer can move by fractions.
    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    // Movement is measured from the press position: 1.5 units still clicks, while 2.0 does not.
    const struct
    {
        float release;
        bool clicks;
    } cases[] = {{151.5f, true}, {152.0f, false}};
    for (const auto& c : cases)
    {
        Touch* touch = new Touch();
        touch->windowPosition = Vector3(150.0f, 150.0f, 0.0f);
        touch->startWindowPosition = touch->previousWindowPosition = touch->windowPosition;
        // Setting pressFrame to the next frame number makes the coming update treat the record as
        // just pressed; releaseFrame below works the same way for the release.
        touch->pressFrame = engine->frameNumber + 1;
        input->touches.appendChild(touch);
        frame();
        EXPECT_EQ(router->focusLink.target, a);
        EXPECT_EQ(router->pressPosition, Vector3(150.0f, 150.0f, 0.0f));
        take();
        touch->windowPosition.x = c.release;
        touch->releaseFrame = engine->frameNumber + 1;
        frame();
        bool clicked = false;
        for (const Seen& event : take())
            clicked = clicked || event.kind == ObjectEvent::Click;
        EXPECT_EQ(clicked, c.clicks) << "released at x " << c.release;
        frame();
        // After its release frame the record is gone, so each case starts with no touch.
        ASSERT_EQ(input->getTouch(0), nullptr);
    }
}

TEST_F(RouterTest, PressingOverEmptySpaceTakesTheFocusAway)
{
    click(150, 150);
    frame();
    frame();
    ASSERT_EQ(router->focusLink.target, a);
    take();
    // (600, 50) is outside both targets, so the press takes the focus away from a. The 450-unit
    // jump from (150, 150) reaches the router as PointerMoved and Drag, and the Click follows a
    // frame later.
    click(600, 50);
    frame();
    EXPECT_EQ(router->focusLink.target, nullptr);
    EXPECT_EQ(take(), (std::vector<Seen>{{ObjectEvent::FocusLost, "a", "-"},
                                         {ObjectEvent::PointerMoved, "router", "-"},
                                         {ObjectEvent::Drag, "router", "-"}}));
    frame();
    EXPECT_EQ(take(), (std::vector<Seen>{{ObjectEvent::Click, "router", "-"}}));
}

TEST_F(RouterTest, FocusMovesFromObjectToObjectWithTheNewOneNamed)
{
    // Focusing the object that already has focus sends nothing. On a change, FocusLost names the
    // new focus as its other object.
    router->setFocus(a);
    router->setFocus(a);
    router->setFocus(b);
    EXPECT_EQ(take(), (std::vector<Seen>{{ObjectEvent::FocusGained, "a", "-"},
                                         {ObjectEvent::FocusLost, "a", "b"},
                                         {ObjectEvent::FocusGained, "b", "-"}}));
    EXPECT_TRUE(router->isFocusInside(b));
    EXPECT_TRUE(router->isFocusInside(root));
    EXPECT_FALSE(router->isFocusInside(a));
    // Deleting the focused object clears the router's link, so no ancestor reports focus inside it
    // afterwards.
    delete b;
    EXPECT_EQ(router->focusLink.target, nullptr) << "a focused object that dies clears the link";
    EXPECT_FALSE(router->isFocusInside(root));
}

TEST_F(RouterTest, ADisabledObjectLosesTheFocusAndDoesNotTakeIt)
{
    router->setFocus(a);
    take();
    // On the next frame the router drops the focus of a disabled object, and that object gets no
    // FocusLost. Clicking it later does not give it focus, and bSkip drops the focus the same way.
    a->bDisabled = true;
    frame();
    EXPECT_EQ(router->focusLink.target, nullptr);
    EXPECT_EQ(take(), (std::vector<Seen>{})) << "a disabled target does not hear its FocusLost";

    click(150, 150);
    frame();
    EXPECT_EQ(router->focusLink.target, nullptr);

    a->bDisabled = false;
    router->setFocus(a);
    a->bSkip = true;
    frame();
    EXPECT_EQ(router->focusLink.target, nullptr) << "a skipped object loses it too";
}

TEST_F(RouterTest, DraggingSendsPointerMovedAndDragToTheFocus)
{
    mouseMove(150, 150);
    mousePress(150, 150);
    frame();
    take();
    // A 10-unit move while pressed sends PointerMoved and then Drag to the focused object.
    mouseMove(160, 150);
    frame();
    EXPECT_EQ(take(),
              (std::vector<Seen>{{ObjectEvent::PointerMoved, "a", "-"}, {ObjectEvent::Drag, "a", "-"}}));
    // The release comes 40 units from the press, past the 2-unit limit, so no Click is sent.
    mouseMove(190, 150);
    mouseRelease(190, 150);
    frame();
    EXPECT_EQ(take(), (std::vector<Seen>{{ObjectEvent::PointerMoved, "a", "-"}}))
        << "released after 40 units of movement: no click";
}

TEST_F(RouterTest, HeldKeysAndTypedCharactersSendKey)
{
    router->setFocus(b);
    take();
    // At 1/16 s per frame, the Key events fall on frame 1 when the key is new, frame 5 after the
    // 0.25 s delay, and frame 7 after one 0.125 s step.
    input->repeatDelay = 0.25;
    input->repeatRate = 0.125;
    keyDown(SDLK_UP);
    std::vector<int> keyFrames;
    for (int frameIndex = 1; frameIndex <= 7; ++frameIndex)
    {
        frame();
        for (const Seen& s : take())
            if (s.kind == ObjectEvent::Key && s.target == "b")
                keyFrames.push_back(frameIndex);
    }
    EXPECT_EQ(keyFrames, (std::vector<int>{1, 5, 7}));
    keyUp(SDLK_UP);
    frame();
    take();
    // Only the router update is run, without an input update, so the typed character set by hand
    // is the only source of this Key.
    input->typedChar = 0x263a; // a character alone, as the entry module can inject one
    router->update(root);
    EXPECT_EQ(take(), (std::vector<Seen>{{ObjectEvent::Key, "b", "-"}}));
}

TEST_F(RouterTest, DispatchRunsPreviewHandlerAndBubble)
{
    // Records the order of calls. stopInPreview decides whether the preview step ends the
    // dispatch.
    class Parent : public IxoBase
    {
    public:
        bool onPreviewEvent(ObjectEvent&) override
        {
            calls += "preview ";
            return stopInPreview;
        }
        bool onBubbleEvent(ObjectEvent&) override
        {
            calls += "bubble ";
            return false;
        }
        std::string calls;
        bool stopInPreview = false;
    };
    Parent parent;
    Target* child = new Target("child", 0, 0, 0, 0);
    parent.appendChild(child);

    // A null target dispatches nothing and returns false, but the event still records the router
    // and a null target.
    ObjectEvent event(ObjectEvent::Key, router);
    EXPECT_FALSE(router->dispatch(event, nullptr));
    EXPECT_EQ(event.router, router);
    EXPECT_EQ(event.target, nullptr);

    // A disabled target's own handler is skipped, while the parent's preview and bubble steps
    // still run.
    child->bDisabled = true;
    EXPECT_FALSE(router->dispatch(event, child));
    EXPECT_EQ(parent.calls, "preview bubble ");
    EXPECT_EQ(take(), (std::vector<Seen>{})) << "a disabled target does not hear its own event";

    child->bDisabled = false;
    parent.calls.clear();
    EXPECT_TRUE(router->dispatch(event, child));
    EXPECT_EQ(parent.calls, "preview ") << "a handled event does not bubble";
    EXPECT_EQ(take().size(), 1u);

    // A preview step that returns true ends the dispatch before the child, and sendEvent reports
    // that as handled.
    parent.stopInPreview = true;
    parent.calls.clear();
    EXPECT_TRUE(router->sendEvent(ObjectEvent::Click, router, child));
    EXPECT_EQ(parent.calls, "preview ");
    EXPECT_EQ(take(), (std::vector<Seen>{})) << "the preview stopped it";
}
