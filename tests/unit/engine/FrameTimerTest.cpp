// The frame pacer against a simulated clock: sleeps advance the clock by exactly what was asked.

#include <gtest/gtest.h>

#include <vector>

#include "FrameTimer.h"

namespace
{
double simulatedNow = 0.0;
double simulatedGranularity = 0.001;
std::vector<int> sleeps; // milliseconds asked for, in order

double readClock()
{
    return simulatedNow;
}
void sleepFor(int milliseconds)
{
    sleeps.push_back(milliseconds);
    simulatedNow += milliseconds / 1000.0;
}
double granularity()
{
    return simulatedGranularity;
}

const FrameTimer::Clock simulatedClock = {readClock, sleepFor, granularity};

class FrameTimerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        simulatedNow = 0.0;
        simulatedGranularity = 0.001;
        sleeps.clear();
        FrameTimer::setClock(&simulatedClock);
    }
    void TearDown() override { FrameTimer::setClock(nullptr); }
};
}

TEST_F(FrameTimerTest, StartsAtZeroAndResetKeepsTheLag)
{
    FrameTimer timer;
    EXPECT_EQ(timer.lag, 0.0);
    EXPECT_EQ(timer.nextDeadline, 0.0);
    EXPECT_EQ(timer.previousDeadline, 0.0);
    EXPECT_EQ(timer.period, 0.0);

    timer.lag = 0.25;
    simulatedNow = 3.5;
    timer.reset(0.02);
    EXPECT_EQ(timer.previousDeadline, 3.5);
    EXPECT_EQ(timer.nextDeadline, 3.5);
    EXPECT_EQ(timer.period, 0.02);
    EXPECT_EQ(timer.lag, 0.25);
}

TEST_F(FrameTimerTest, KeepsExactDeadlinesWhileTheLoopKeepsUp)
{
    const double period = 1.0 / 30.0;
    FrameTimer timer;
    timer.reset(period);
    double expectedDeadline = 0.0;
    for (int frame = 0; frame < 100; ++frame)
    {
        simulatedNow += 0.010; // the frame's own work
        double previous = timer.nextDeadline;
        timer.wait();
        expectedDeadline += period;
        EXPECT_EQ(timer.nextDeadline, expectedDeadline) << "frame " << frame;
        EXPECT_EQ(timer.previousDeadline, previous);
        // Woken early by the granularity and the whole-millisecond truncation, never late.
        EXPECT_LE(timer.lag, 0.0);
        EXPECT_GT(timer.lag, -0.0021);
        EXPECT_NEAR(timer.getTimeSinceDeadline(), timer.lag, 1e-12);
    }
}

TEST_F(FrameTimerTest, CatchesUpAfterAStall)
{
    const double period = 1.0 / 30.0;
    FrameTimer timer;
    timer.reset(period);
    simulatedNow += 1.0; // a one-second stall
    timer.wait();
    EXPECT_TRUE(sleeps.empty()) << "no sleep when the deadline has passed";
    EXPECT_DOUBLE_EQ(timer.nextDeadline, simulatedNow + period);
    EXPECT_DOUBLE_EQ(timer.previousDeadline, 0.0);
    EXPECT_DOUBLE_EQ(timer.lag, 1.0 - period);
}

TEST_F(FrameTimerTest, SleepLengthFollowsTheRemainingTimeAndGranularity)
{
    struct Case
    {
        double remaining; // seconds until the next deadline when wait() is called
        double granularity;
        int expectedSleep; // milliseconds; -1 for no sleep
    };
    const Case cases[] = {
        {0.0333, 0.001, 32}, // (0.0333 - 0.001) * 1000 truncated
        {0.0015, 0.001, 0},  // still above 0 after the granularity: truncated to 0 ms
        {0.0008, 0.001, 1},  // at or below the granularity: the shortest sleep
        {0.0200, 0.0, 20},   // no measured granularity: the whole remaining time
        {0.0, 0.001, -1},    // deadline reached: no sleep
        {-0.5, 0.001, -1},
    };
    for (const Case& c : cases)
    {
        sleeps.clear();
        simulatedGranularity = c.granularity;
        FrameTimer timer;
        simulatedNow = 0.0;
        if (c.remaining > 0.0)
        {
            timer.reset(c.remaining);
        }
        else
        {
            timer.reset(0.1);
            simulatedNow = 0.1 - c.remaining;
        }
        timer.wait();
        if (c.expectedSleep < 0)
            EXPECT_TRUE(sleeps.empty()) << "remaining " << c.remaining;
        else
            EXPECT_EQ(sleeps, std::vector<int>{c.expectedSleep}) << "remaining " << c.remaining;
    }
}
