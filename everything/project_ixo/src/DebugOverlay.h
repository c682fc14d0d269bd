#ifndef DEBUGOVERLAY_H
#define DEBUGOVERLAY_H

#include <cstdint>
#include <string>
#include <vector>

class Ixo;
struct ScreenRect;

// The engine's debug overlays, drawn by the frame loop after the console while debugLevel is
// not 0 (which needs the debug features unlocked). Through the console's camera, one world unit
// is one viewport pixel:
//   bit 0 (1)  one line of rates, average frame time, pacer accuracy and audio channels;
//   bit 1 (2)  the clock, the phase durations, the drawing counters, the resident memory, the
//              pointer, the mouse buttons, touches and joysticks, one line each;
//   bit 2 (4)  graphs along the bottom edge: the busy time of the last 512 frames against the
//              pacer's period, and the resident memory of textures, images, streams and sounds.
// Text lines are drawn in the debug font, white, from the top left corner downwards.
class DebugOverlay
{
public:
    // Draws the overlays that debugLevel selects.
    static void draw(Ixo& ixo);

    // The text lines of bits 0 and 1 of debugLevel, in drawing order, with the per-frame
    // counters as they stand now. The input lines need the engine's input.
    static std::vector<std::wstring> textLines(Ixo& ixo, int32_t debugLevel);

    // World units per megabyte of the memory graph: 16, halved while total megabytes at that
    // scale would reach above top.
    static float memoryGraphScale(double totalMegabytes, float top, float bottom);

    // A colour from its bytes, in the engine's memory order (R, G, B, A).
    static uint32_t colour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

private:
    static void drawGraphs(Ixo& ixo, const ScreenRect& rect);
};

#endif
