// Engine modes and the frame loop on an engine without parts: which frames tick, which only
// render, and how mode changes reach every live object.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Context.h"
#include "Ixo.h"
#include "IxoBase.h"

namespace
{
// One entry per step an object was told of, as (oldMode, newMode) in the order received. Tests
// compare whole vectors, so both the order and the number of steps are checked.
typedef std::vector<std::pair<int, int>> ModeSteps;

// Records every mode step it is told of. Constructing one is what adds it to the engine's
// registry, and deleting it removes it, as ObjectsEnterAndLeaveTheRegistry shows. The expected
// steps show that IXO_MODE_OK is 3, IXO_MODE_INACTIVE is 2 and IXO_MODE_PRESENTATION_LOST is 1.
class ModeRecorder : public IxoBase
{
public:
    void onIXOmodeChange(int oldMode, int newMode) override { steps.emplace_back(oldMode, newMode); }
    ModeSteps steps;
};

// Counts how often a frame reaches tickContents and renderContents. This lets a test tell a
// running frame (one of each) from a render-only frame and from a frame that only changes the mode
// (neither).
class CountingContext : public Context
{
public:
    void tickContents(double, double) override { ++ticks; }
    void renderContents() override { ++renders; }
    int ticks = 0;
    int renders = 0;
};

class EngineTest : public ::testing::Test
{
protected:
    // Each test gets a new engine without parts. Constructing it is what sets the getIXO accessor,
    // which the first test checks.
    EngineTest() : engine(new Ixo(Ixo::WithoutParts())) {}
    // A test that deletes the engine itself sets the pointer to nullptr, so this delete does
    // nothing for it.
    ~EngineTest() override { delete engine; }

    Ixo* engine;
};
}

TEST_F(EngineTest, StartsRunningWithTheAccessorSet)
{
    EXPECT_EQ(getIXO(), engine);
    EXPECT_EQ(engine->mode, IXO_MODE_OK);
    EXPECT_TRUE(engine->bHasFocus);
    EXPECT_TRUE(engine->bReleaseMode);
    EXPECT_EQ(engine->frameNumber, 0);
    EXPECT_EQ(engine->maxFrameDuration, 0.05);
    EXPECT_EQ(engine->defaultLanguage, -2);
    EXPECT_EQ(engine->fontScalingSwitch, 1);
}

// After deletion the accessor must read nullptr rather than the freed engine. The pointer is
// cleared so the fixture's destructor does not delete the engine a second time.
TEST_F(EngineTest, AccessorIsClearedWhenTheEngineIsDeleted)
{
    delete engine;
    engine = nullptr;
    EXPECT_EQ(getIXO(), nullptr);
}

// Only the difference from the starting count is checked, so this holds whatever the engine
// registered for itself. Deleting the two objects at separate points shows that each destruction
// removes exactly one entry.
TEST_F(EngineTest, ObjectsEnterAndLeaveTheRegistry)
{
    int before = engine->registry.countChildren();
    ModeRecorder* first = new ModeRecorder();
    ModeRecorder* second = new ModeRecorder();
    EXPECT_EQ(engine->registry.countChildren(), before + 2);
    delete first;
    EXPECT_EQ(engine->registry.countChildren(), before + 1);
    delete second;
    EXPECT_EQ(engine->registry.countChildren(), before);
}

// A change from 3 to 1 is delivered as two steps, 3 to 2 and then 2 to 1, never as one jump, and
// every live object gets the same list. The way back up runs in the opposite order, and asking for
// the current mode sends nothing.
TEST_F(EngineTest, ModeChangesGoOneStepAtATimeAndReachEveryObject)
{
    ModeRecorder a;
    ModeRecorder b;
    engine->changeIXOmode(IXO_MODE_PRESENTATION_LOST);
    const ModeSteps down = {{3, 2}, {2, 1}};
    EXPECT_EQ(a.steps, down);
    EXPECT_EQ(b.steps, down);
    EXPECT_EQ(engine->mode, IXO_MODE_PRESENTATION_LOST);

    a.steps.clear();
    engine->changeIXOmode(IXO_MODE_OK);
    const ModeSteps up = {{1, 2}, {2, 3}};
    EXPECT_EQ(a.steps, up);

    a.steps.clear();
    engine->changeIXOmode(IXO_MODE_OK);
    EXPECT_TRUE(a.steps.empty()) << "no step when the mode is already the target";
}

// While bShutdownInProgress is set, changeIXOmode leaves the mode at 3 and tells no object
// anything.
TEST_F(EngineTest, ModeChangesAreIgnoredDuringAFatalError)
{
    ModeRecorder recorder;
    engine->bShutdownInProgress = true;
    engine->changeIXOmode(IXO_MODE_INACTIVE);
    EXPECT_EQ(engine->mode, IXO_MODE_OK);
    EXPECT_TRUE(recorder.steps.empty());
}

// The first object deletes itself inside its own notification, which takes it out of the registry
// during the walk. The recorder created after it must still get its single step {3, 2} exactly
// once.
TEST_F(EngineTest, AnObjectThatDiesDuringNotificationDoesNotBreakTheWalk)
{
    class SelfDeleting : public IxoBase
    {
    public:
        void onIXOmodeChange(int, int) override { delete this; }
    };
    new SelfDeleting();
    ModeRecorder after;
    engine->changeIXOmode(IXO_MODE_INACTIVE);
    EXPECT_EQ(after.steps, (ModeSteps{{3, 2}}));
}

// Losing focus while running costs one frame that only changes the mode from 3 to 2: no tick, no
// render, and frameNumber stays 0. Regaining focus costs another such frame. The third frame is
// the first real one: one tick, one render, frameNumber 1.
TEST_F(EngineTest, LosingFocusChangesTheModeInAFrameOfItsOwn)
{
    CountingContext root;
    engine->bHasFocus = false;
    engine->frame(&root);
    EXPECT_EQ(engine->mode, IXO_MODE_INACTIVE);
    EXPECT_EQ(engine->frameNumber, 0);
    EXPECT_EQ(root.ticks, 0);
    EXPECT_EQ(root.renders, 0);

    engine->bHasFocus = true;
    engine->frame(&root);
    EXPECT_EQ(engine->mode, IXO_MODE_OK);
    EXPECT_EQ(root.ticks + root.renders, 0) << "regaining focus is a frame of its own too";

    engine->frame(&root);
    EXPECT_EQ(engine->frameNumber, 1);
    EXPECT_EQ(root.ticks, 1);
    EXPECT_EQ(root.renders, 1);
}

// The mode is set directly, so no object is notified. With bTickWhilePaused and no focus, the
// engine stays at 2, and each of the two frames ticks, renders and counts, giving 2, 2 and 2.
TEST_F(EngineTest, AnInactiveWindowKeepsTickingWhenAsked)
{
    CountingContext root;
    engine->bTickWhilePaused = true;
    engine->mode = IXO_MODE_INACTIVE;
    engine->bHasFocus = false;
    engine->frame(&root);
    engine->frame(&root);
    EXPECT_EQ(engine->mode, IXO_MODE_INACTIVE);
    EXPECT_EQ(engine->frameNumber, 2);
    EXPECT_EQ(root.ticks, 2);
    EXPECT_EQ(root.renders, 2);
}

// Without bTickWhilePaused, an inactive frame draws the last state but neither ticks nor advances
// frameNumber.
TEST_F(EngineTest, AnInactiveWindowOnlyRendersOtherwise)
{
    CountingContext root;
    engine->bTickWhilePaused = false;
    engine->mode = IXO_MODE_INACTIVE;
    engine->bHasFocus = false;
    engine->frame(&root); // sleeps 500 ms, then renders without ticking
    EXPECT_EQ(engine->frameNumber, 0);
    EXPECT_EQ(root.ticks, 0);
    EXPECT_EQ(root.renders, 1);
}

// Without focus, a lost presentation stays lost. Once focus returns, the mode climbs one step per
// frame, 1 to 2 and then 2 to 3, and neither of those frames ticks or renders.
TEST_F(EngineTest, LostPresentationWaitsForFocusThenRestoresThroughInactive)
{
    CountingContext root;
    engine->mode = IXO_MODE_PRESENTATION_LOST;
    engine->bHasFocus = false;
    engine->frame(&root); // sleeps 100 ms
    EXPECT_EQ(engine->mode, IXO_MODE_PRESENTATION_LOST);

    engine->bHasFocus = true;
    engine->frame(&root);
    EXPECT_EQ(engine->mode, IXO_MODE_INACTIVE);
    engine->frame(&root);
    EXPECT_EQ(engine->mode, IXO_MODE_OK);
    EXPECT_EQ(root.ticks + root.renders, 0);
}

// The running frame still ticks before it acts on the request. It then ends in PRESENTATION_LOST
// and clears the flag.
TEST_F(EngineTest, PresentationResetIsTakenAtTheEndOfARunningFrame)
{
    CountingContext root;
    engine->bResetPresentation = true;
    engine->frame(&root);
    EXPECT_EQ(root.ticks, 1);
    EXPECT_EQ(engine->mode, IXO_MODE_PRESENTATION_LOST);
    EXPECT_FALSE(engine->bResetPresentation);
}

// While the engine is inactive, a reset request only survives the frame, even though that frame
// ticks.
TEST_F(EngineTest, PresentationResetWaitsWhileTheWindowIsInactive)
{
    CountingContext root;
    engine->bTickWhilePaused = true;
    engine->mode = IXO_MODE_INACTIVE;
    engine->bHasFocus = false;
    engine->bResetPresentation = true;
    engine->frame(&root);
    EXPECT_EQ(engine->mode, IXO_MODE_INACTIVE);
    EXPECT_TRUE(engine->bResetPresentation) << "kept for when the engine runs again";

    engine->bHasFocus = true;
    engine->frame(&root); // 2 -> 3
    engine->frame(&root); // a running frame takes the reset
    EXPECT_EQ(engine->mode, IXO_MODE_PRESENTATION_LOST);
    EXPECT_FALSE(engine->bResetPresentation);
}

// getFrameTime is the pacer's nextDeadline, and getFrameDelta is nextDeadline minus
// previousDeadline: 1.25 - 1.0 = 0.25.
TEST_F(EngineTest, FrameDeltaIsThePacersPeriodAsSeen)
{
    engine->frameTimer.previousDeadline = 1.0;
    engine->frameTimer.nextDeadline = 1.25;
    EXPECT_EQ(engine->getFrameTime(), 1.25);
    EXPECT_EQ(engine->getFrameDelta(), 0.25);
    EXPECT_EQ(engine->getAverageFrameTime(), 0.0f) << "no ticked frame yet";
}

// Both arguments are 0.0, so the step comes from the engine's frame timer. The delta of 0.2 is
// capped to maxFrameDuration 0.05 and then multiplied by timeScale. That gives time 0.05; then
// 0.05 + 2 × 0.05 = 0.15; then with timeScale 0 the clock does not move.
TEST_F(EngineTest, ContextClockTakesTheCappedScaledStep)
{
    CountingContext context;
    engine->maxFrameDuration = 0.05;
    engine->frameTimer.previousDeadline = 0.0;
    engine->frameTimer.nextDeadline = 0.2;
    context.tickFrame(0.0, 0.0);
    EXPECT_DOUBLE_EQ(context.contextStep, 0.05);
    EXPECT_DOUBLE_EQ(context.contextTime, 0.05);

    context.timeScale = 2.0;
    context.tickFrame(0.0, 0.0);
    EXPECT_DOUBLE_EQ(context.contextTime, 0.15);

    context.timeScale = 0.0;
    context.endTime = 0.1;
    context.tickFrame(0.0, 0.0);
    EXPECT_DOUBLE_EQ(context.contextTime, 0.15);
}

// A delta of 0.25 lies under the cap of 1.0 and is exact in binary, so eight ticks sum to exactly
// 2.0 and plain equality can be used. Reaching endTime does not finish the context; the ninth
// tick, which passes it, does. An endTime below zero is passed on the very first tick.
TEST_F(EngineTest, ContextFinishesOnTheTickThatPassesItsEndTime)
{
    engine->maxFrameDuration = 1.0;
    engine->frameTimer.previousDeadline = 0.0;
    engine->frameTimer.nextDeadline = 0.25;

    CountingContext context;
    context.endTime = 2.0;
    for (int tick = 0; tick < 8; ++tick)
        context.tickFrame(0.0, 0.0);
    EXPECT_EQ(context.contextTime, 2.0);
    EXPECT_FALSE(context.bFinished) << "reaching the end time exactly is not passing it";
    context.tickFrame(0.0, 0.0);
    EXPECT_TRUE(context.bFinished);

    CountingContext negative;
    negative.endTime = -1.0;
    negative.tickFrame(0.0, 0.0);
    EXPECT_TRUE(negative.bFinished);
}

// Probe reads currentContext from inside its own tick and render. Since it is a child of outer,
// both reads must see outer, and the engine's value must be nullptr again once outer is done.
TEST_F(EngineTest, ContextIsCurrentWhileItTicksAndRenders)
{
    class Probe : public IxoBase
    {
    public:
        void tick(double, double) override { seenInTick = getIXO()->currentContext; }
        void render() override { seenInRender = getIXO()->currentContext; }
        Context* seenInTick = nullptr;
        Context* seenInRender = nullptr;
    };
    Context outer;
    Probe* probe = new Probe();
    outer.appendChild(probe);
    outer.tickFrame(0.0, 0.0);
    outer.renderFrame();
    EXPECT_EQ(probe->seenInTick, &outer);
    EXPECT_EQ(probe->seenInRender, &outer);
    EXPECT_EQ(engine->currentContext, nullptr) << "restored afterwards";
}
