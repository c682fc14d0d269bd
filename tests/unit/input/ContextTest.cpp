// The context's own clock, its current-context bracket, the background and foreground around
// it, and the pointer seen through its camera.

#include "InputFixture.h"

#include <vector>

#include "Camera.h"
#include "ClassInfo.h"
#include "Context.h"

namespace
{
// Writes down the time and step it is ticked with and which context was current then.
class Witness : public IxoBase
{
public:
    // Each tick appends to all three vectors, so the same index in each describes one call; the
    // current context is read from the engine at that moment, which shows whether the owner's
    // bracket was in force.
    void tick(double time, double dt) override
    {
        times.push_back(time);
        steps.push_back(dt);
        current.push_back(getIXO()->currentContext);
    }
    std::vector<double> times;
    std::vector<double> steps;
    std::vector<Context*> current;
};

// Records which context the engine calls current while the contents tick and render; the tick
// still calls the base class, so the context's own contents keep ticking.
class CurrentRecorder : public Context
{
public:
    void tickContents(double time, double dt) override
    {
        seenTicking = getIXO()->currentContext;
        Context::tickContents(time, dt);
    }
    void renderContents() override { seenRendering = getIXO()->currentContext; }
    Context* seenTicking = nullptr;
    Context* seenRendering = nullptr;
};
}

class ContextTest : public InputFixture
{
protected:
    // The cap stays out of the way unless a test sets it (frame steps here are 1/16 s).
    ContextTest() { engine->maxFrameDuration = 1.0; }
};

// Worked numbers: the frame delta 0.2 is capped to 0.05, then scaled by 2 to give a step of 0.1.
// Next, 0.01 is under the cap, so the step is 0.02 and the clock reaches 0.1 + 0.02 = 0.12.
TEST_F(ContextTest, TheStepIsCappedThenScaled)
{
    Context context;
    engine->maxFrameDuration = 0.05;
    setFrameDelta(0.2);
    context.timeScale = 2.0;
    context.tickFrame(0.0, 0.0);
    EXPECT_DOUBLE_EQ(context.contextStep, 0.1);
    EXPECT_DOUBLE_EQ(context.contextTime, 0.1);
    setFrameDelta(0.01);
    context.tickFrame(7.0, 7.0);
    EXPECT_DOUBLE_EQ(context.contextStep, 0.02) << "the arguments are not used";
    EXPECT_DOUBLE_EQ(context.contextTime, 0.12);
}

// 32 steps of 0.0625 add up exactly to 2.0 in binary floating point, so the exact comparison
// holds. Finishing needs the clock to go beyond the end time, which takes a 33rd step.
TEST_F(ContextTest, EndTimeFinishesTheContextOnceTheClockPassesIt)
{
    Context context;
    engine->maxFrameDuration = 0.0625;
    setFrameDelta(0.0625);
    context.endTime = 2.0;
    for (int i = 0; i < 32; ++i)
        context.tickFrame(0.0, 0.0);
    EXPECT_EQ(context.contextTime, 2.0);
    EXPECT_FALSE(context.bFinished) << "reaching the end time is not passing it";
    context.tickFrame(0.0, 0.0);
    EXPECT_TRUE(context.bFinished);
}

// A negative end time is passed by the first tick. With a zero scale every step is 0, so the clock
// never gets past 0.001.
TEST_F(ContextTest, ANegativeEndTimeFinishesAtOnceAndAZeroScaleFreezes)
{
    Context early;
    early.endTime = -1.0;
    early.tickFrame(0.0, 0.0);
    EXPECT_TRUE(early.bFinished);

    Context frozen;
    frozen.timeScale = 0.0;
    frozen.endTime = 0.001;
    for (int i = 0; i < 10; ++i)
        frozen.tickFrame(0.0, 0.0);
    EXPECT_EQ(frozen.contextTime, 0.0);
    EXPECT_FALSE(frozen.bFinished);
}

// With the fixture's 0.0625 frame delta, the background ticks before the clock advances, so it
// sees the previous time and step (0 on the first frame). The foreground sees the new time. Both
// run outside the bracket and see the outer context, while the contents see the context itself.
// After the tick and the render, the outer context is current again.
TEST_F(ContextTest, BackgroundGetsThePreviousClockAndForegroundTheNewOutsideTheBracket)
{
    CurrentRecorder context;
    Witness background;
    Witness foreground;
    context.pBackground = &background;
    context.pForeground = &foreground;
    // This marker is only compared and never dereferenced.
    Context* outer = reinterpret_cast<Context*>(&background); // any marker value
    engine->currentContext = outer;
    context.tickFrame(0.0, 0.0);
    context.tickFrame(0.0, 0.0);
    EXPECT_EQ(background.times, (std::vector<double>{0.0, 0.0625}));
    EXPECT_EQ(background.steps, (std::vector<double>{0.0, 0.0625}));
    EXPECT_EQ(foreground.times, (std::vector<double>{0.0625, 0.125}));
    EXPECT_EQ(foreground.current, (std::vector<Context*>{outer, outer}));
    EXPECT_EQ(background.current, (std::vector<Context*>{outer, outer}));
    EXPECT_EQ(context.seenTicking, &context);
    EXPECT_EQ(engine->currentContext, outer);

    context.renderFrame();
    EXPECT_EQ(context.seenRendering, &context);
    EXPECT_EQ(engine->currentContext, outer);
    // Cleared so the engine keeps no pointer to this test's local objects once they go out of
    // scope.
    engine->currentContext = nullptr;
}

// With no video device, window pixels are design units, and the default camera puts world (0, 0)
// at the middle of the 800 x 480 design. So world = (x - 400, y - 240); for example (150, 300)
// gives (-250, 60). The pointer's z of 55 does not reach the result.
TEST_F(ContextTest, ThePointerIsSeenInTheWorldThroughTheCamera)
{
    Context context;
    const struct
    {
        float x, y;
        Vector3 world;
    } cases[] = {
        {400.0f, 240.0f, Vector3(0.0f, 0.0f, 0.0f)},
        {0.0f, 0.0f, Vector3(-400.0f, -240.0f, 0.0f)},
        {800.0f, 480.0f, Vector3(400.0f, 240.0f, 0.0f)},
        {150.0f, 300.0f, Vector3(-250.0f, 60.0f, 0.0f)},
    };
    Vector3 previous;
    for (const auto& c : cases)
    {
        input->setPointerPosition(c.x, c.y, 55.0f);
        context.tickFrame(0.0, 0.0);
        EXPECT_NEAR(context.pointerWorld.x, c.world.x, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(context.pointerWorld.y, c.world.y, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(context.pointerWorld.z, 0.0f, 1e-3) << "depth 0 whatever the pointer's z";
        EXPECT_EQ(context.previousPointerWorld, previous);
        EXPECT_EQ(context.pointerWorldDelta, context.pointerWorld - previous);
        previous = context.pointerWorld;
    }
}

// The camera's centre now sits at (100, 50), so the middle of the window maps there rather than to
// the origin.
TEST_F(ContextTest, AMovedCameraMovesThePointersWorld)
{
    Context context;
    context.pCamera->position = Vector3(100.0f, 50.0f, context.pCamera->position.z);
    context.pCamera->target = Vector3(100.0f, 50.0f, 0.0f);
    input->setPointerPosition(400.0f, 240.0f, 0.0f);
    context.tickFrame(0.0, 0.0);
    EXPECT_NEAR(context.pointerWorld.x, 100.0f, 1e-3);
    EXPECT_NEAR(context.pointerWorld.y, 50.0f, 1e-3);
}

// A point converted into the moved context and back again should return within float tolerance.
// The looser 1e-2 bound allows for rounding through two camera transforms.
TEST_F(ContextTest, PointsConvertBetweenContextsAndBack)
{
    Context plain;
    Context moved;
    moved.pCamera->position = Vector3(-120.0f, 75.0f, moved.pCamera->position.z);
    moved.pCamera->target = Vector3(-120.0f, 75.0f, 0.0f);
    plain.tickFrame(0.0, 0.0);
    moved.tickFrame(0.0, 0.0);
    for (const Vector3& point :
         {Vector3(0.0f, 0.0f, 0.0f), Vector3(33.0f, -20.0f, 0.0f), Vector3(-250.0f, 100.0f, 150.0f)})
    {
        Vector3 there = moved.convertFromContext(&plain, point);
        EXPECT_NEAR(there.z, point.z, 1e-3) << "the depth is kept";
        Vector3 back = plain.convertFromContext(&moved, there);
        EXPECT_NEAR(back.x, point.x, 1e-2);
        EXPECT_NEAR(back.y, point.y, 1e-2);
        EXPECT_NEAR(back.z, point.z, 1e-3);
    }
    Vector3 origin = moved.convertFromContext(&plain, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_NEAR(origin.x, -120.0f, 1e-2) << "the plain world's origin is the moved camera's centre";
    EXPECT_NEAR(origin.y, 75.0f, 1e-2);
}

// Without a camera, ticking, updating the pointer and rendering all leave pointerWorld as it was.
// The clock still advances by one 0.0625 step.
TEST_F(ContextTest, AContextWithoutCameraLeavesItsPointerAlone)
{
    Context context;
    delete context.pCamera;
    context.pCamera = nullptr;
    context.pointerWorld = Vector3(1.0f, 2.0f, 3.0f);
    input->setPointerPosition(10.0f, 10.0f, 0.0f);
    context.tickFrame(0.0, 0.0);
    context.updatePointer();
    context.renderFrame();
    EXPECT_EQ(context.pointerWorld, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_DOUBLE_EQ(context.contextTime, 0.0625);
}

TEST_F(ContextTest, DefaultsAndClassRecord)
{
    Context context;
    EXPECT_FALSE(context.bFinished);
    EXPECT_TRUE(context.bEscapeCloses);
    EXPECT_TRUE(context.bShowPointer);
    EXPECT_TRUE(context.bFirstEnter);
    EXPECT_EQ(context.timeScale, 1.0);
    EXPECT_NE(context.pCamera, nullptr);
    EXPECT_EQ(context.getClass(), Context::staticClass());
    EXPECT_TRUE(context.getClass()->isKindOf(IxoBase::staticClass()));
}
