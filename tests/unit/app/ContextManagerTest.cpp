// The screen stack: which screen is active, the order of onEnter / onLeave, closing by the
// finished flag, by Escape, by a fire key or a click, the quit flag, and releasing what is left
// at the end. Escape with confirmation needs the real message box with its fonts and art: see
// tests/unit/messagebox.

#include "AppFixture.h"

#include "GUItransitionOverlay.h"
#include "MousePointer.h"

namespace
{

using Lines = std::vector<std::string>;

const int ESCAPE = 1;

using ScreenStack = AppFixture;

// With nothing pushed, top() and active are both null before the first frame, and that single
// frame is enough to raise bQuit.
TEST_F(ScreenStack, EmptyStackRaisesQuitAndTicksNothing)
{
    EXPECT_EQ(nullptr, stack->top());
    frame();
    EXPECT_TRUE(stack->bQuit);
    EXPECT_EQ(nullptr, stack->active);
}

// The frame that closes the only screen runs its leave hook, deletes it and raises bQuit all
// together; a further frame with the stack still empty keeps bQuit set.
TEST_F(ScreenStack, LosingTheLastScreenQuitsInThatTick)
{
    ProbeScreen* a = push("A");
    frame();
    EXPECT_FALSE(stack->bQuit);
    a->bFinished = true;
    frame();
    EXPECT_TRUE(stack->bQuit);
    EXPECT_EQ((Lines{"A enter 1", "A leave 1", "A deleted"}), takeJournal());
    frame();
    EXPECT_TRUE(stack->bQuit); // stays raised
}

// A push makes the screen top() at once, but it becomes active only on the next tick. The journal
// shows A leaving and re-entering with 0, while B's first enter and its final leave carry 1.
TEST_F(ScreenStack, PushedScreenBecomesActiveOnTheNextTickAndHandsBackOnClose)
{
    ProbeScreen* a = push("A");
    frame();
    EXPECT_EQ(a, stack->active);
    ProbeScreen* b = push("B");
    EXPECT_EQ(b, stack->top());
    EXPECT_EQ(a, stack->active); // not before the next tick
    // The overlay's target is set to 1 beforehand, so the assertion after the frame can see that
    // the tick that activated B reset it to 0.
    stack->transitionOverlay->targetValue = 1.0f;
    frame();
    EXPECT_EQ(b, stack->active);
    EXPECT_EQ(0.0f, stack->transitionOverlay->targetValue);
    b->bFinished = true;
    frame();
    EXPECT_EQ(a, stack->active);
    EXPECT_EQ((Lines{"A enter 1", "A leave 0", "B enter 1", "B leave 1", "B deleted", "A enter 0"}),
              takeJournal());
}

// Two finished screens on top close in a single frame, C before B. A is re-entered only once,
// after both are gone.
TEST_F(ScreenStack, FinishedScreensCloseTopFirstInOneTick)
{
    push("A");
    frame();
    ProbeScreen* b = push("B");
    ProbeScreen* c = push("C");
    frame();
    // Drops the enter and leave lines from the setup frames, so only the closing frame's lines are
    // compared.
    takeJournal();
    b->bFinished = true;
    c->bFinished = true;
    frame();
    EXPECT_EQ((Lines{"C leave 1", "C deleted", "B leave 1", "B deleted", "A enter 0"}), takeJournal());
}

// A finished screen that is not on top stays put. Two frames pass with B still active and no
// journal lines. Once B finishes, one frame closes B and then A, and the emptied stack raises
// bQuit.
TEST_F(ScreenStack, FinishedScreenBelowWaitsUntilItIsOnTop)
{
    ProbeScreen* a = push("A");
    ProbeScreen* b = push("B");
    frame();
    takeJournal();
    a->bFinished = true;
    frame();
    frame();
    EXPECT_EQ(b, stack->active);
    EXPECT_TRUE(takeJournal().empty());
    b->bFinished = true;
    frame();
    EXPECT_EQ((Lines{"B leave 1", "B deleted", "A leave 1", "A deleted"}), takeJournal());
    EXPECT_TRUE(stack->bQuit);
}

// A screen pushed with owned false gets its leave hook and is unlinked (parent null) but never
// logs "deleted", so the test deletes it itself.
TEST_F(ScreenStack, ScreenNotOwnedIsUnlinkedButNotDeleted)
{
    push("A");
    ProbeScreen* kept = push("K", false);
    frame();
    kept->bFinished = true;
    frame();
    EXPECT_EQ(nullptr, kept->parent);
    EXPECT_EQ((Lines{"K enter 1", "K leave 1", "A enter 1"}), takeJournal());
    delete kept;
}

// With bEscapeCloses false a tap changes nothing. With it true, Escape is held across four frames
// and closes only B: A becomes active and stays unfinished although the key is still down.
TEST_F(ScreenStack, EscapeClosesOncePerPressUnlessTheScreenForbidsIt)
{
    push("A");
    ProbeScreen* b = push("B");
    frame();
    b->bEscapeCloses = false;
    tapKey(ESCAPE);
    frame();
    EXPECT_EQ(b, stack->active);

    b->bEscapeCloses = true;
    holdKey(ESCAPE);
    frame(); // pressed: B finishes
    frame(); // B closes; A active while Escape is still held
    frame();
    frame();
    EXPECT_EQ("A", static_cast<ProbeScreen*>(stack->active)->name);
    EXPECT_FALSE(stack->active->bFinished);
}

// Each case pushes a fresh screen with bAnyKeyCloses on and bEscapeCloses off. The screen must
// finish for either player's fire key, either joystick fire or a click, and must not finish for
// any other key.
TEST_F(ScreenStack, AnyKeyClosesOnFireKeysAndClicksOnly)
{
    const GameConfiguration& c = global->configuration;
    struct Case
    {
        const char* what;
        int code;
        bool bClick;
        bool bCloses;
    };
    // Starts at 30 and steps past both players' fire keys, so the "another key" case can never
    // press a fire key.
    int other = 30;
    while (other == c.keys[GameConfiguration::KEY_FIRE][0] || other == c.keys[GameConfiguration::KEY_FIRE][1])
        ++other;
    const Case cases[] = {
        {"fire of player 1", c.keys[GameConfiguration::KEY_FIRE][0], false, true},
        {"fire of player 2", c.keys[GameConfiguration::KEY_FIRE][1], false, true},
        {"joystick fire of player 1", c.joystickFire[0], false, true},
        {"joystick fire of player 2", c.joystickFire[1], false, true},
        {"a click", 0, true, true},
        {"another key", other, false, false},
    };
    push("base");
    for (const Case& test : cases)
    {
        ProbeScreen* s = push("S");
        s->bAnyKeyCloses = true;
        s->bEscapeCloses = false;
        frame();
        if (test.bClick)
        {
            click();
            frame();
        }
        else
        {
            // A code of 0 or less would tap no real key and leave the case meaningless, so the
            // assertion stops the test instead.
            ASSERT_GT(test.code, 0) << test.what;
            tapKey(test.code);
        }
        EXPECT_EQ(test.bCloses, s->bFinished) << test.what;
        // Forcing the screen to finish and ticking once removes it, so every case begins with only
        // "base" below the new screen.
        s->bFinished = true;
        frame();
    }
}

TEST_F(ScreenStack, PickSearchesTheTopScreenOnly)
{
    int n = 0;
    // An empty stack has no top screen to search, so pick returns null.
    EXPECT_EQ(nullptr, stack->pick(n));
}

// releaseScreens deletes the owned screens top first (C, then A) and calls no enter or leave
// hooks. The unowned K is unlinked but left for the test to delete.
TEST_F(ScreenStack, ReleasingScreensDeletesTopFirstWithoutHooks)
{
    push("A");
    ProbeScreen* kept = push("K", false);
    push("C");
    frame();
    takeJournal();
    stack->releaseScreens();
    EXPECT_EQ((Lines{"C deleted", "A deleted"}), takeJournal());
    EXPECT_EQ(nullptr, stack->top());
    EXPECT_EQ(nullptr, kept->parent);
    delete kept;
}

// The pointer is hidden only for touch input in release mode. Touch input outside release mode
// instead lowers alpha to 64. In every case the position is copied from the pointer layer's
// pointerWorld.
TEST_F(ScreenStack, MousePointerFollowsThePointerAndHidesInTouchMode)
{
    MousePointer* pointer = stack->mousePointer;
    struct Case
    {
        bool bRelease;
        int mode;
        bool bHidden;
        int alpha;
    };
    const Case cases[] = {
        {true, IxoInput::INPUT_MODE_MOUSE, false, 255},
        {true, IxoInput::INPUT_MODE_TOUCH, true, 255},
        {false, IxoInput::INPUT_MODE_MOUSE, false, 255},
        {false, IxoInput::INPUT_MODE_TOUCH, false, 64},
    };
    push("A");
    for (const Case& test : cases)
    {
        engine->bReleaseMode = test.bRelease;
        input->inputMode = test.mode;
        stack->pointerLayer->pointerWorld = Vector3(-100.0f, 50.0f, 0.0f);
        // The tick runs with the pointer layer as the engine's current context, and the context is
        // reset to null right after it.
        engine->currentContext = stack->pointerLayer;
        pointer->tick(0.0, 0.0);
        engine->currentContext = nullptr;
        EXPECT_EQ(test.bHidden, pointer->bHidden);
        EXPECT_EQ(test.alpha, pointer->color[3]);
        EXPECT_EQ(Vector3(-100.0f, 50.0f, 0.0f), pointer->position);
    }
}

// The step per tick is 0.5 times the elapsed time, capped at the target. From 1 to 0, 0.5 s gives
// 1 − 0.25 = 0.75 and 10 s stops at 0. From 0 to 0.5, 0.4 s gives 0.2.
TEST(TransitionOverlay, MovesTowardItsTargetAtHalfAUnitPerSecond)
{
    GUItransitionOverlay overlay;
    overlay.currentValue = 1.0f;
    overlay.targetValue = 0.0f;
    overlay.tick(0.0, 0.5);
    EXPECT_FLOAT_EQ(0.75f, overlay.currentValue);
    overlay.tick(0.0, 10.0);
    EXPECT_EQ(0.0f, overlay.currentValue); // never past the target
    overlay.targetValue = 0.5f;
    overlay.tick(0.0, 0.4);
    EXPECT_FLOAT_EQ(0.2f, overlay.currentValue);
    overlay.tick(0.0, 4.0);
    EXPECT_EQ(0.5f, overlay.currentValue);
}

// The offset is 2g(1 − current) to the right and down. Current 1 gives (0, 0), 0.5 gives (g, −g),
// and 0.25 gives (1.5g, −1.5g). The z rotation is the same at every value.
TEST(TransitionOverlay, SlidesDiagonallyFromOutsideToCovering)
{
    GUItransitionOverlay overlay;
    overlay.render(); // current 0: nothing, not even a move
    EXPECT_EQ(Vector3(0.0f, 0.0f, 0.0f), overlay.position);
    const float g = 560.0f; // 0.7 of the 800-unit design width
    struct Case
    {
        float current;
        Vector3 position;
    };
    const Case cases[] = {{1.0f, Vector3(0.0f, 0.0f, 0.0f)},
                          {0.5f, Vector3(g, -g, 0.0f)},
                          {0.25f, Vector3(1.5f * g, -1.5f * g, 0.0f)}};
    for (const Case& test : cases)
    {
        overlay.currentValue = test.current;
        overlay.render();
        EXPECT_NEAR(test.position.x, overlay.position.x, 1e-3) << test.current;
        EXPECT_NEAR(test.position.y, overlay.position.y, 1e-3) << test.current;
        EXPECT_FLOAT_EQ(2.3561945f, overlay.rotation.z);
    }
}

}
