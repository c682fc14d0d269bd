#include "FixedStepClock.h"

const FrameTimer::Clock FixedStepClock::hooks = {FixedStepClock::readClock, FixedStepClock::sleepMilliseconds,
                                                 FixedStepClock::sleepGranularity};
double FixedStepClock::simulatedTime = 0.0;
int FixedStepClock::waitCount = 0;
bool FixedStepClock::bInstalled = false;

void FixedStepClock::install(double start)
{
    simulatedTime = start;
    waitCount = 0;
    bInstalled = true;
    FrameTimer::setClock(&hooks);
}

void FixedStepClock::uninstall()
{
    FrameTimer::setClock(nullptr);
    bInstalled = false;
}

bool FixedStepClock::isInstalled()
{
    return bInstalled;
}

double FixedStepClock::now()
{
    return simulatedTime;
}

int FixedStepClock::waits()
{
    return waitCount;
}

double FixedStepClock::readClock()
{
    return simulatedTime;
}

// The pacer asks for whole milliseconds short of its deadline; the time moves by exactly that,
// and the pacer still sets its next deadline one period after the last, so no frame's step
// carries the rounding.
void FixedStepClock::sleepMilliseconds(int milliseconds)
{
    ++waitCount;
    if (milliseconds > 0)
        simulatedTime += milliseconds / 1000.0;
}

double FixedStepClock::sleepGranularity()
{
    return 0.0;
}
