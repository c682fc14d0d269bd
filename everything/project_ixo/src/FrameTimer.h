#ifndef FRAMETIMER_H
#define FRAMETIMER_H

// The frame pacer embedded in the engine object. All four values are seconds of the game clock
// (TimeKeeper::getTime). While the loop keeps up, the deadline advances by exactly one period per
// frame; when it falls more than a period behind, the deadline jumps to catch up.
class FrameTimer
{
public:
    FrameTimer();
    ~FrameTimer();

    // previous deadline = next deadline = now; period = the argument; the lag stays.
    void reset(double newPeriod);
    // Sleeps until the next deadline (stopping short by the sleep granularity) and advances it.
    void wait();
    double getTimeSinceDeadline() const;

    // The clock and sleep the pacer uses: by default the engine's game clock, the platform sleep
    // and the TimeKeeper's measured sleep granularity. Tests put a simulated clock here; null
    // restores the defaults.
    struct Clock
    {
        double (*now)();
        void (*sleepMilliseconds)(int milliseconds);
        double (*sleepGranularity)();
    };
    static void setClock(const Clock* clock);

    double lag;          // how far the last wait overshot its deadline (negative: woke early)
    double nextDeadline; // the current frame's time stamp
    double previousDeadline;
    double period; // the target frame duration
};

#endif
