#ifndef FIXEDSTEPCLOCK_H
#define FIXEDSTEPCLOCK_H

#include "FrameTimer.h"

// A test seam, never installed by the program itself: a clock for the frame pacer that only its
// own waits move. Installed, every FrameTimer::wait returns at once and the pacer's deadlines
// advance by exactly one period per frame, so every frame's step (Ixo::getFrameDelta, and with it
// every Context's clock) is the period, however long the frame took on the wall clock and however
// loaded the machine is. Together with a seeded shared generator (seedSharedRandom) and a chosen
// input mode (IxoInput::setInputMode) a run of frames then repeats exactly.
//
// The engine's TimeKeeper is left alone: only the frame statistics read it, never game logic.
//
// A probe built on the program's own entry (main.cpp, linked with vk_link_program) sets the seams
// in its createApplicationObject, which runs right after the engine is built (the engine seeds the
// generator from the wall clock in its constructor) and before the loader's first frame.
class FixedStepClock
{
public:
    // Puts the clock behind every FrameTimer, starting at the given time (seconds).
    static void install(double start = 0.0);
    // Gives the pacers back the engine's clock and the platform sleep.
    static void uninstall();
    static bool isInstalled();

    // The simulated time: the start plus every wait so far, seconds.
    static double now();
    // How many waits asked for a sleep since install.
    static int waits();

private:
    static double readClock();
    static void sleepMilliseconds(int milliseconds);
    static double sleepGranularity();

    static const FrameTimer::Clock hooks;
    static double simulatedTime;
    static int waitCount;
    static bool bInstalled;
};

#endif
