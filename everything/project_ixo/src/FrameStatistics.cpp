/*
 * Turns the time stamps that the frame loop sets into the engine's frame rate, its busy time and
 * the duration of each phase. takeFrame also writes one entry into each history ring. takeFrame
 * runs after rendering and endFrame after pacing, both on the same ticked frame.
 */
#include "FrameStatistics.h"

#include "Ixo.h"
#include "ResidentMemory.h"

namespace
{
// The rate shown for an interval too short to measure: just below 100000.
const double RATE_LIMIT = 99999.99999999999;
// An interval or busy time below this counts as too short to measure.
const double SHORTEST_INTERVAL = 0.00001;
}

FrameStatistics::FrameStatistics()
    : tickStart(0.0), busyStart(0.0), tickEnd(0.0), consoleEnd(0.0), renderEnd(0.0), overlayEnd(0.0),
      presentEnd(0.0), waitEnd(0.0), hudSeconds(0.0), presentSeconds(0.0), waitSeconds(0.0),
      potentialRate(0.0), history{}
{
}

int32_t FrameStatistics::newestIndex(int32_t frameNumber)
{
    // The counter never goes negative in a run, but a wrapped one must still index the ring.
    int32_t index = frameNumber % HISTORY;
    // For example, frame 515 maps to entry 3, and a wrapped counter of -1 maps to entry 511.
    return index < 0 ? index + HISTORY : index;
}

int32_t FrameStatistics::toMilliseconds(double seconds)
{
    // For example, 0.0167 seconds gives 16.
    return static_cast<int32_t>(seconds * 1000.0);
}

void FrameStatistics::takeFrame(Ixo& ixo, double renderEndTime)
{
    renderEnd = renderEndTime;
    // The interval runs from the previous ticked frame's render end, and the engine then keeps
    // this one's for the next frame.
    const double interval = renderEnd - ixo.previousFrameEndTime;
    ixo.previousFrameEndTime = renderEnd;
    // Busy time ends at the render, so the overlay, presentation and wait are not part of it.
    const double busy = renderEnd - busyStart;
    ixo.totalBusyTime += busy;
    // For example, an interval of 0.02 seconds gives 50 frames per second.
    ixo.frameRate = interval < SHORTEST_INTERVAL ? RATE_LIMIT : 1.0 / interval;
    // A busy time too short to measure is recorded as 0 milliseconds.
    int32_t busyMilliseconds = 0;
    if (busy < SHORTEST_INTERVAL)
        potentialRate = RATE_LIMIT;
    else
    {
        potentialRate = 1.0 / busy;
        busyMilliseconds = toMilliseconds(busy);
    }

    const int32_t index = newestIndex(ixo.frameNumber);
    history[RING_BUSY_MS][index] = busyMilliseconds;
    history[RING_TEXTURES][index] = residentTextureBytes;
    history[RING_IMAGES][index] = residentMemoryImageFileBytes;
    history[RING_SOUNDS][index] = residentSoundBytes;
    history[RING_STREAMS][index] = residentStreamBytes;
}

void FrameStatistics::endFrame(double overlayEndTime, double presentEndTime, double waitEndTime)
{
    overlayEnd = overlayEndTime;
    presentEnd = presentEndTime;
    waitEnd = waitEndTime;
    // These values belong to this frame, but only the next frame's overlay reads them.
    hudSeconds = overlayEnd - renderEnd;
    presentSeconds = presentEnd - overlayEnd;
    waitSeconds = waitEnd - presentEnd;
}
