#ifndef FRAMESTATISTICS_H
#define FRAMESTATISTICS_H

#include <cstdint>

class Ixo;

// The engine's own timing, kept once per ticked frame inside the frame loop: the time stamps of
// the frame's phases, the rates, and short histories (rings) of the busy time and of the
// resident memory of each resource kind. The debug overlays (DebugOverlay) show them. Nothing
// here allocates: the rings are fixed arrays written in place.
//
// The rings are all written at the same index, the engine's frame counter modulo HISTORY, so the
// newest entry is at that index and the oldest at the next one.
class FrameStatistics
{
public:
    enum
    {
        HISTORY = 512,     // entries per ring
        RING_BUSY_MS = 0,  // the frame's busy time, whole milliseconds
        RING_TEXTURES = 1, // resident bytes of each kind
        RING_IMAGES = 2,
        RING_SOUNDS = 3,
        RING_STREAMS = 4,
        RING_COUNT = 5
    };

    FrameStatistics();

    // Right after the root context is rendered: the frame interval and busy time, the engine's
    // frame rate, previous frame end and total busy time, the potential rate and the rings.
    void takeFrame(Ixo& ixo, double renderEndTime);
    // After the frame is presented and paced: the durations of the overlay, the presentation and
    // the wait of this frame, which the next frame's overlay shows.
    void endFrame(double overlayEndTime, double presentEndTime, double waitEndTime);

    // The ring index of the newest entry for a frame counter.
    static int32_t newestIndex(int32_t frameNumber);
    // Whole milliseconds of a duration in seconds, truncated toward zero.
    static int32_t toMilliseconds(double seconds);

    // Time stamps of the current ticked frame, seconds of the game clock.
    double tickStart;
    double busyStart;  // equals tickStart but for the second clock read
    double tickEnd;    // root context ticked and the pointer routed
    double consoleEnd; // console ticked
    double renderEnd;  // root context rendered
    // Stamped after the overlays are drawn, so the overlays show the previous frame's.
    double overlayEnd;
    double presentEnd;
    double waitEnd;
    double hudSeconds;     // overlayEnd - renderEnd of the previous ticked frame
    double presentSeconds; // presentEnd - overlayEnd of the previous ticked frame
    double waitSeconds;    // waitEnd - presentEnd of the previous ticked frame

    double potentialRate; // frames per second the busy time alone would allow
    int64_t history[RING_COUNT][HISTORY];
};

#endif
