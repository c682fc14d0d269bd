#ifndef TIMEKEEPER_H
#define TIMEKEEPER_H

#include "IxoBase.h"

// The game clock: seconds since the engine was built, never running backwards between readings,
// with the time the engine spent paused taken out once the pause is over. The only clock game
// logic may read.
class TimeKeeper : public IxoBase
{
public:
    TimeKeeper();
    ClassInfo* getClass() const override;
    ~TimeKeeper() override;

    static ClassInfo* staticClass();

    double getMonotonicTime();
    double getTime();
    // Starts and ends discard periods: 3->2 .. 2->3, or 2->1 .. 1->2 with bTickWhilePaused.
    void onIXOmodeChange(int oldMode, int newMode) override;

    double sleepGranularity;   // shortest measured 1 ms sleep, seconds; 0 when all took 1 s or more
    double discardStartTime;   // monotonic time at which the current discard period began
    double discardedTime;      // total length of the finished discard periods
    double lastMonotonicTime;  // largest monotonic time handed out so far
    double absoluteTimeOrigin; // platform clock when the clock was built
};

// The game clock accessor: the engine's TimeKeeper time in seconds, 0 while there is no engine or
// no clock.
double getGameTime();

#endif
