/*
 * Paces frames against a clock that can be swapped out. It uses the engine's game clock by
 * default. wait sleeps toward the next deadline and then moves it on. All FrameTimer instances
 * share the active hooks.
 */
#include "FrameTimer.h"

#include "Ixo.h"
#include "TimeKeeper.h"
#include "Platform.h"

namespace
{
double engineClock()
{
    return getGameTime();
}

void platformSleep(int milliseconds)
{
    sleep(milliseconds);
}

double engineSleepGranularity()
{
    Ixo* ixo = getIXO();
    // With no engine or TimeKeeper, the granularity is 0, so the sleep is not cut short.
    return (ixo && ixo->timeKeeper) ? ixo->timeKeeper->sleepGranularity : 0.0;
}

const FrameTimer::Clock engineClockHooks = {engineClock, platformSleep, engineSleepGranularity};
const FrameTimer::Clock* activeClock = &engineClockHooks;

double gameClock()
{
    return activeClock->now();
}
}

void FrameTimer::setClock(const Clock* clock)
{
    activeClock = clock ? clock : &engineClockHooks;
}

FrameTimer::FrameTimer() : lag(0.0), nextDeadline(0.0), previousDeadline(0.0), period(0.0) {}

FrameTimer::~FrameTimer() {}

void FrameTimer::reset(double newPeriod)
{
    double now = gameClock();
    previousDeadline = now;
    nextDeadline = now;
    period = newPeriod;
}

void FrameTimer::wait()
{
    // For example, with period 0.02, deadline 10.0, clock 10.005 and granularity 0.002, the target
    // is 10.02 and the remaining time is 0.015, so the timer sleeps 13 ms.
    double target = nextDeadline + period;
    double remaining = target - gameClock();
    if (remaining > 0.0)
    {
        // Wake up early by the measured granularity so that oversleeping does not eat the next frame.
        double shortened = remaining - activeClock->sleepGranularity();
        // When the remaining time is within the granularity, the timer still sleeps 1 ms.
        if (shortened > 0.0)
            activeClock->sleepMilliseconds(static_cast<int>(shortened * 1000.0));
        else
            activeClock->sleepMilliseconds(1);
    }
    double now = gameClock();
    lag = now - target;
    previousDeadline = nextDeadline;
    nextDeadline = target;
    // For example, if the target is 10.02 and the clock reads 10.05, which is past 10.04, the
    // deadline becomes 10.07 instead of piling up missed frames.
    if (now > nextDeadline + period)
        nextDeadline = now + period;
}

double FrameTimer::getTimeSinceDeadline() const
{
    // The result is negative until the clock reaches the current deadline.
    return gameClock() - nextDeadline;
}
