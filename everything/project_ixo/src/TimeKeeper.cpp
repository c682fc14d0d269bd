/*
 * Keeps the game clock. The constructor fixes the platform clock's origin and measures the clock's
 * step and the shortest short sleep. getMonotonicTime never returns less than it did before, and
 * getTime subtracts the finished pause periods. onIXOmodeChange opens and closes those periods on
 * two exact mode transitions, and getGameTime reads the clock through the engine.
 */
#include "TimeKeeper.h"

#include <algorithm>

#include "ClassInfo.h"
#include "Ixo.h"
#include "Logger.h"
#include "Platform.h"

static ClassInfo timeKeeperClass(L"TimeKeeper", nullptr, nullptr);

double getGameTime()
{
    Ixo* ixo = getIXO();
    return (ixo && ixo->timeKeeper) ? ixo->timeKeeper->getTime() : 0.0;
}

ClassInfo* TimeKeeper::staticClass()
{
    return &timeKeeperClass;
}

ClassInfo* TimeKeeper::getClass() const
{
    return &timeKeeperClass;
}

TimeKeeper::TimeKeeper()
    : sleepGranularity(0.0), discardStartTime(0.0), discardedTime(0.0), lastMonotonicTime(0.0),
      absoluteTimeOrigin(0.0)
{
    LOG_FUNCTION(L"TimeKeeper", L"Starting...");
    absoluteTimeOrigin = getAbsoluteTime();
    LOG_FUNCTION(L"TimeKeeper", L"absoluteTimeOrigin: %.6lf.", absoluteTimeOrigin);

    // Spins until the platform clock changes, so t2 - t1 is one step of that clock.
    double t1 = getAbsoluteTime();
    double t2 = t1;
    while (t2 == t1)
        t2 = getAbsoluteTime();
    LOG_FUNCTION(L"TimeKeeper", L"t1=%.9lf, t2=%.9lf", t1, t2);
    LOG_FUNCTION(L"TimeKeeper", L"getAbsoluteTime() resolution: %.9lf ms", (t2 - t1) * 1000.0);

    // Each of six tries times the second of two sleep(1) calls, and the minimum is kept; 999 is
    // only a start value.
    double shortest = 999.0;
    for (int i = 0; i < 6; ++i)
    {
        sleep(1);
        double a = getTime();
        sleep(1);
        double b = getTime();
        shortest = std::min(shortest, b - a);
    }
    if (shortest < 1.0)
        sleepGranularity = shortest;
    LOG_FUNCTION(L"TimeKeeper", L"sleep() granularity: %.3lf ms.", sleepGranularity * 1000.0);
    LOG_FUNCTION(L"TimeKeeper", L"Started.");
}

TimeKeeper::~TimeKeeper() {}

double TimeKeeper::getMonotonicTime()
{
    // A platform clock that steps back cannot pull the time back: a last value of 5.0 and a
    // reading of 4.9 still give 5.0.
    lastMonotonicTime = std::max(lastMonotonicTime, getAbsoluteTime() - absoluteTimeOrigin);
    return lastMonotonicTime;
}

double TimeKeeper::getTime()
{
    return getMonotonicTime() - discardedTime;
}

void TimeKeeper::onIXOmodeChange(int oldMode, int newMode)
{
    Ixo* ixo = getIXO();
    bool bTickWhilePaused = ixo && ixo->bTickWhilePaused;
    // Only these exact transitions count; any other mode change leaves the periods alone. E.g.
    // pausing at 10.0 and resuming at 13.5 adds 3.5 to discardedTime, so getTime carries on from
    // 10.0.
    int pauseFrom = bTickWhilePaused ? IXO_MODE_INACTIVE : IXO_MODE_OK;
    int pauseTo = bTickWhilePaused ? IXO_MODE_PRESENTATION_LOST : IXO_MODE_INACTIVE;

    if (oldMode == pauseFrom && newMode == pauseTo)
    {
        double t = getMonotonicTime();
        discardStartTime = t;
        LOG_FUNCTION(L"onIXOmodeChange", L"Starting to discard time at %.3lf.", t);
    }
    else if (oldMode == pauseTo && newMode == pauseFrom)
    {
        double t = getMonotonicTime();
        discardedTime += t - discardStartTime;
        LOG_FUNCTION(L"onIXOmodeChange", L"Discarded time is now %.3lf.", discardedTime);
    }
}
