// The path mover: waits, curves by arc length or fixed length, automatic handles, joining and
// leaving the formation sway, and the single call of onPathFinished per run-out.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "PathMover.h"

namespace
{

class CountingMover : public PathMover
{
public:
    void onPathFinished() override { ++finished; }
    int finished = 0;
};

using PathMoverTest = gametest::GameFixture;

// Steps until the mover has finished its path (at most `limit`); the number of steps taken.
int stepsToFinish(CountingMover& mover, int limit = 10000)
{
    const int before = mover.finished;
    int steps = 0;
    while (mover.finished == before && steps < limit)
    {
        mover.step();
        ++steps;
    }
    return steps;
}

TEST_F(PathMoverTest, StepCountsOfWaitsAndCurves)
{
    const struct
    {
        const char* what;
        bool bArcLength;
        bool bSlowdown;
        double endX; // curve from (0, 0) to (endX, 0) with zero handles; < 0: a wait
        double seconds;
        int steps;
    } cases[] = {
        {"wait of 0 s", true, true, -1, 0.0, 1},
        {"wait of -1 s", true, false, -1, -1.0, 1},
        {"wait of 1 s at 30 frames", true, false, -1, 1.0, 30},
        {"curve shorter than a pixel", true, false, 0.5, 0.0, 1},
        {"the same slowed down", true, true, 0.5, 0.0, 2},
        {"fixed length, slowed: always 77", false, true, 5.0, 0.0, 77},
        {"fixed length, slowed, long curve", false, true, 3000.0, 0.0, 77},
        {"100 pixels at 10", true, false, 100.0, 0.0, 10},
    };
    for (const auto& c : cases)
    {
        CountingMover mover;
        mover.bArcLength = c.bArcLength;
        mover.bSlowdown = c.bSlowdown;
        mover.setStart(0.0, 0.0);
        if (c.endX < 0)
            mover.addWait(c.seconds);
        else
            mover.addSegment(c.endX, 0.0, 0.0, 0.0, 0.0, 0.0, 0);
        // 1 / 30 s a frame: accumulating the parameter may land a hair short of 1.
        const int steps = stepsToFinish(mover);
        EXPECT_NEAR(steps, c.steps, c.steps >= 10 ? 1 : 0) << c.what;
        EXPECT_EQ(mover.x, c.endX < 0 ? 0.0 : c.endX) << c.what;
        EXPECT_TRUE(mover.bPathFinished) << c.what;
    }
}

TEST_F(PathMoverTest, AutomaticHandlesContinueTheArrivalDirection)
{
    CountingMover mover;
    mover.setStart(100.0, 100.0);
    const double A = PathMover::AUTOMATIC;
    mover.addSegment(200.0, 100.0, A, A, A, A, 0);
    mover.addSegment(200.0, 300.0, A, A, A, A, 0);
    mover.step();
    // The first leaves with the handle of the start (0) and arrives heading right.
    EXPECT_EQ(mover.handle0X, 0.0);
    EXPECT_EQ(mover.handle0Y, 0.0);
    EXPECT_DOUBLE_EQ(mover.handle3X, 125.0);
    EXPECT_NEAR(mover.handle3Y, 0.0, 1e-12);
    while (mover.t < 1.0)
        mover.step();
    EXPECT_EQ(mover.x, 200.0);
    mover.step();
    // The second leaves the way the first arrived, and arrives heading down.
    EXPECT_DOUBLE_EQ(mover.handle0X, 125.0);
    EXPECT_NEAR(mover.handle0Y, 0.0, 1e-12);
    EXPECT_NEAR(mover.handle3X, 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(mover.handle3Y, 125.0);
    // Only both coordinates at the marker make a handle automatic.
    mover.setStart(0.0, 0.0);
    mover.addSegment(100.0, 0.0, A, 5.0, 0.0, 0.0, 0);
    mover.step();
    EXPECT_EQ(mover.handle0X, A);
    EXPECT_EQ(mover.handle0Y, 5.0);
}

TEST_F(PathMoverTest, TheCurveFollowsTheBezierAndReportsItsMovement)
{
    CountingMover mover;
    mover.bSlowdown = false;
    mover.bArcLength = false;
    mover.speed = 320.0; // dt = 0.5
    mover.setStart(0.0, 0.0);
    mover.addSegment(100.0, 0.0, 0.0, 100.0, 0.0, -100.0, 0);
    mover.step();
    // At t = 0.5 of (0,0), (0,100), (100,100), (100,0): (50, 75).
    EXPECT_DOUBLE_EQ(mover.x, 50.0);
    EXPECT_DOUBLE_EQ(mover.y, 75.0);
    EXPECT_DOUBLE_EQ(mover.moveX, 50.0);
    EXPECT_DOUBLE_EQ(mover.moveY, 75.0);
    mover.step();
    EXPECT_EQ(mover.x, 100.0);
    EXPECT_EQ(mover.y, 0.0);
    EXPECT_DOUBLE_EQ(mover.moveY, -75.0);
}

TEST_F(PathMoverTest, OnPathFinishedOncePerRunOut)
{
    CountingMover mover;
    mover.setStart(0.0, 0.0);
    mover.addWait(0.0);
    mover.addWait(0.0);
    mover.step();
    EXPECT_EQ(mover.finished, 0) << "one wait is still queued";
    mover.step();
    EXPECT_EQ(mover.finished, 1);
    for (int i = 0; i < 5; ++i)
        mover.step();
    EXPECT_EQ(mover.finished, 1);
    mover.addWait(0.0);
    EXPECT_TRUE(mover.bPathFinished);
    mover.step();
    EXPECT_EQ(mover.finished, 2);
    // setStart abandons the queue without a call.
    mover.addWait(5.0);
    mover.step();
    mover.setStart(1.0, 2.0);
    for (int i = 0; i < 5; ++i)
        mover.step();
    EXPECT_EQ(mover.finished, 2);
    EXPECT_EQ(mover.x, 1.0);
    EXPECT_EQ(mover.y, 2.0);
}

TEST_F(PathMoverTest, CurvesJoinOrLeaveTheFormationSway)
{
    // A straight curve from (0, 0) to (100, 0) in two steps (dt 0.5): halfway the plain curve is
    // at x 50, and the sway (read on every step) adds t x sway when joining, (1 - t) x sway when
    // leaving. After the curve the sway changes to `laterSway` and the mover, at rest, steps on.
    const struct
    {
        const char* what;
        int mode;
        int sway;
        double halfX;    // after the first step
        double endX;     // after the second (the curve's last)
        double endMoveX; // the movement of that step, before the snap to the end point
        int laterSway;
        double restX; // a step at rest after the sway changed
    } cases[] = {
        {"no sway flags", 0, 7, 50.0, 100.0, 50.0, 3, 100.0},
        {"joining", PathMover::SWAY_JOIN, 7, 53.5, 107.0, 53.5, 3, 103.0},
        {"joining a sway to the left", PathMover::SWAY_JOIN, -8, 46.0, 92.0, 46.0, 2, 102.0},
        {"joining without sway", PathMover::SWAY_JOIN, 0, 50.0, 100.0, 50.0, -5, 95.0},
        {"leaving", PathMover::SWAY_LEAVE, 7, 53.5, 100.0, 46.5, 3, 100.0},
        {"leaving a sway to the left", PathMover::SWAY_LEAVE, -8, 46.0, 100.0, 54.0, 2, 100.0},
        {"both flags: joining wins", PathMover::SWAY_JOIN | PathMover::SWAY_LEAVE, 7, 53.5, 107.0, 53.5, 3,
         103.0},
    };
    for (const auto& c : cases)
    {
        CountingMover mover;
        mover.bSlowdown = false;
        mover.bArcLength = false;
        mover.speed = 320.0; // dt = 320 / 640
        global->idleFormationSway = c.sway;
        mover.setStart(0.0, 0.0);
        mover.addSegment(100.0, 0.0, 0.0, 0.0, 0.0, 0.0, c.mode);
        mover.step();
        EXPECT_DOUBLE_EQ(mover.x, c.halfX) << c.what;
        EXPECT_EQ(mover.y, 0.0) << c.what;
        mover.step();
        EXPECT_EQ(mover.x, c.endX) << c.what;
        EXPECT_DOUBLE_EQ(mover.moveX, c.endMoveX) << c.what;
        EXPECT_EQ(mover.finished, 1) << c.what;
        global->idleFormationSway = c.laterSway;
        mover.step();
        EXPECT_EQ(mover.x, c.restX) << c.what;
        EXPECT_EQ(mover.y, 0.0) << c.what;
        EXPECT_EQ(mover.finished, 1) << c.what;
    }
}

TEST_F(PathMoverTest, ALeavingCurveStartsDisplacedByTheWholeSway)
{
    // The first step of a long curve (dt 1/64) is almost at its start point: leaving, it stands
    // almost the whole sway off it; joining, almost on it.
    const struct
    {
        int mode;
        double firstX;
    } cases[] = {
        {PathMover::SWAY_LEAVE, 12.0 * 63.0 / 64.0},
        {PathMover::SWAY_JOIN, 12.0 / 64.0},
    };
    for (const auto& c : cases)
    {
        CountingMover mover;
        mover.bSlowdown = false;
        mover.bArcLength = false;
        mover.speed = 10.0;
        global->idleFormationSway = 12;
        mover.setStart(0.0, 50.0);
        mover.addSegment(0.0, 300.0, 0.0, 0.0, 0.0, 0.0, c.mode);
        mover.step();
        EXPECT_DOUBLE_EQ(mover.x, c.firstX) << "mode " << c.mode;
        EXPECT_GT(mover.y, 50.0) << "mode " << c.mode;
        EXPECT_LT(mover.y, 51.0) << "mode " << c.mode;
    }
}

} // namespace
