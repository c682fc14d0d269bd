// The test seams of a repeatable run: the frame pacer on the fixed-step clock (no sleeping on the
// wall clock, every frame one period), the shared generator seeded, the input mode chosen. Two
// runs of the real frame loop with the same seed see the same clock, steps and draws.

#include <gtest/gtest.h>

#include <vector>

#include "Context.h"
#include "FixedStepClock.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "SharedRandom.h"

namespace
{
// What one tick of a screen saw: its clock, its step and one draw of the shared generator (game
// objects draw per frame the same way).
struct TickRecord
{
    double time;
    double step;
    int32_t draw;
    int inputMode;

    bool operator==(const TickRecord& other) const
    {
        return time == other.time && step == other.step && draw == other.draw && inputMode == other.inputMode;
    }
};

class RecordingScreen : public Context
{
public:
    void tickContents(double time, double dt) override
    {
        Ixo* ixo = getIXO();
        records.push_back({time, dt, sharedRandom(), ixo->input ? ixo->input->inputMode : -1});
    }
    std::vector<TickRecord> records;
};

const double FRAME_PERIOD = 1.0 / 30.0;

// A fresh engine run for frames frames of the real frame loop with the seams set.
std::vector<TickRecord> seededRun(uint32_t seed, int frames, int inputMode)
{
    Ixo* engine = new Ixo(Ixo::WithoutParts());
    engine->input = new IxoInput();
    engine->input->setInputMode(inputMode);
    FixedStepClock::install(100.0);
    engine->frameTimer.reset(FRAME_PERIOD);
    seedSharedRandom(seed);

    RecordingScreen screen;
    for (int i = 0; i < frames; ++i)
        engine->frame(&screen);
    const int waits = FixedStepClock::waits();
    FixedStepClock::uninstall();
    delete engine->input;
    engine->input = nullptr;
    delete engine;

    EXPECT_EQ(waits, frames) << "every frame's wait went to the fixed-step clock";
    return screen.records;
}
}

TEST(FixedStepClockTest, EveryFrameStepIsThePeriodAndNothingSleeps)
{
    const int frames = 90;
    const std::vector<TickRecord> run = seededRun(7u, frames, IxoInput::INPUT_MODE_MOUSE);
    ASSERT_EQ(run.size(), static_cast<size_t>(frames));
    // The first frame's step is the pacer's reset (no deadline behind it yet); every later one
    // is one period (up to the rounding of the deadlines' difference, which is the same in every
    // run).
    for (int i = 1; i < frames; ++i)
    {
        EXPECT_NEAR(run[i].step, FRAME_PERIOD, 1e-12) << "frame " << i;
        EXPECT_NEAR(run[i].time - run[i - 1].time, FRAME_PERIOD, 1e-12) << "frame " << i;
    }
    // Three seconds of frames passed on the simulated clock, none on the wall clock's account.
    EXPECT_NEAR(FixedStepClock::now(), 100.0 + frames * FRAME_PERIOD, 0.002);
    EXPECT_FALSE(FixedStepClock::isInstalled());
}

TEST(FixedStepClockTest, ASeededRunRepeatsExactly)
{
    struct Case
    {
        uint32_t seed;
        int inputMode;
    };
    const Case cases[] = {
        {1u, IxoInput::INPUT_MODE_KEYBOARD},
        {20261215u, IxoInput::INPUT_MODE_MOUSE},
        {0xFFFFFFFFu, IxoInput::INPUT_MODE_TOUCH},
    };
    for (const Case& c : cases)
    {
        const std::vector<TickRecord> first = seededRun(c.seed, 60, c.inputMode);
        const std::vector<TickRecord> second = seededRun(c.seed, 60, c.inputMode);
        ASSERT_EQ(first.size(), 60u);
        EXPECT_TRUE(first == second) << "seed " << c.seed;
        for (const TickRecord& record : first)
            EXPECT_EQ(record.inputMode, c.inputMode) << "the chosen input mode holds for the run";
    }
    // A different seed is a different run: the seed, not the clock, chooses the draws.
    EXPECT_FALSE(seededRun(1u, 60, IxoInput::INPUT_MODE_MOUSE) ==
                 seededRun(2u, 60, IxoInput::INPUT_MODE_MOUSE));
}
