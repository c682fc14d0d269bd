// The game clock and its discard periods: paused time is taken out once the pause ends.

#include <gtest/gtest.h>

#include "Ixo.h"
#include "Platform.h"
#include "SharedRandom.h"
#include "TimeKeeper.h"

namespace
{
class TimeKeeperTest : public ::testing::Test
{
protected:
    // Each test builds a fresh engine without its parts and a fresh clock, so discarded time never
    // carries over from one test to the next.
    TimeKeeperTest() : engine(new Ixo(Ixo::WithoutParts())), clock(new TimeKeeper()) {}
    ~TimeKeeperTest() override
    {
        delete clock;
        delete engine;
    }

    Ixo* engine;
    TimeKeeper* clock;
};
}

TEST_F(TimeKeeperTest, NeverRunsBackwardsOutsideDiscardPeriods)
{
    double previous = clock->getTime();
    // A thousand back-to-back reads with no mode change must never decrease; the clock drops only
    // when a discard period ends.
    for (int i = 0; i < 1000; ++i)
    {
        double now = clock->getTime();
        EXPECT_GE(now, previous);
        previous = now;
    }
    EXPECT_GE(clock->sleepGranularity, 0.0);
    EXPECT_LT(clock->sleepGranularity, 1.0);
}

TEST_F(TimeKeeperTest, InactiveTimeIsDiscardedWhenTheEngineRunsAgain)
{
    engine->bTickWhilePaused = false;
    // With bTickWhilePaused false, leaving IXO_MODE_OK for IXO_MODE_INACTIVE opens a discard
    // period, and the bound 0.029 under the 30 slept leaves the measured pause some slack.
    clock->onIXOmodeChange(IXO_MODE_OK, IXO_MODE_INACTIVE);
    sleep(30);
    double lastInPause = clock->getTime();
    clock->onIXOmodeChange(IXO_MODE_INACTIVE, IXO_MODE_OK);
    EXPECT_GE(clock->discardedTime, 0.029);
    EXPECT_LT(clock->getTime(), lastInPause) << "the whole pause is taken out at once";
}

TEST_F(TimeKeeperTest, TickingWhilePausedDiscardsOnlyLostPresentation)
{
    engine->bTickWhilePaused = true;
    // With bTickWhilePaused set, an inactive pause counts as running time, while time spent in
    // IXO_MODE_PRESENTATION_LOST is still taken out.
    clock->onIXOmodeChange(IXO_MODE_OK, IXO_MODE_INACTIVE);
    sleep(20);
    clock->onIXOmodeChange(IXO_MODE_INACTIVE, IXO_MODE_OK);
    EXPECT_EQ(clock->discardedTime, 0.0);

    clock->onIXOmodeChange(IXO_MODE_INACTIVE, IXO_MODE_PRESENTATION_LOST);
    sleep(20);
    clock->onIXOmodeChange(IXO_MODE_PRESENTATION_LOST, IXO_MODE_INACTIVE);
    EXPECT_GE(clock->discardedTime, 0.019);
}

TEST(SharedRandomTest, FollowsTheLinearCongruentialSequence)
{
    seedSharedRandom(0);
    // Seed 0 gives one step of 0 * 214013 + 2531011 = 2531011, which is also the stored state.
    EXPECT_EQ(sharedRandom(), 38); // 2531011 >> 16
    EXPECT_EQ(sharedRandomState, 2531011u);
    seedSharedRandom(12345);
    uint32_t state = 12345;
    for (int i = 0; i < 5; ++i)
    {
        state = state * 214013u + 2531011u;
        EXPECT_EQ(sharedRandom(), static_cast<int32_t>(state >> 16));
    }
    seedSharedRandom(0xFFFFFFFFu);
    // The value is the 32-bit state shifted right by 16, so for any seed it lies in 0..65535.
    for (int i = 0; i < 100; ++i)
    {
        int32_t value = sharedRandom();
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 65535);
    }
}
