/*
 * Builds the debug overlay's text from the engine's counters and draws it, plus graphs, through
 * the console's camera. draw collects the text lines before drawing anything, then sets up the
 * console camera and prints them downwards from the top left corner. drawGraphs reads the ring
 * buffers in FrameStatistics from the newest entry backwards. Each frame in the history gets one
 * pixel, running leftwards from the right edge, with the value shown as a height above the bottom
 * edge. Colours are packed by byte order in memory, and setVertex copies those bytes into a vertex
 * unchanged.
 */
#include "DebugOverlay.h"

#include <cstdint>
#include <cstring>

#include "Camera.h"
#include "Console.h"
#include "FontGDI.h"
#include "FrameStatistics.h"
#include "InputCodes.h"
#include "Ixo.h"
#include "IxoAudio.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "Mixer.h"
#include "ResidentMemory.h"
#include "ScreenRect.h"
#include "Touch.h"
#include "VertexBuffer.h"
#include "WideString.h"

namespace
{
const double MEGABYTE = 1048576.0;      // bytes
const float FIRST_MEMORY_SCALE = 16.0f; // world units per megabyte before halving

// An unset flag gives an empty string, so its slot in the format stays blank and the columns keep
// their order.
const wchar_t* flag(bool set, const wchar_t* text)
{
    return set ? text : L"";
}

// Texture coordinates and depth are zeroed. The colour's four bytes are copied in their memory
// order starting at r, which keeps the R, G, B, A order that colour() produces.
void setVertex(Vertex& vertex, float x, float y, uint32_t colour)
{
    vertex.u = 0.0f;
    vertex.v = 0.0f;
    std::memcpy(&vertex.r, &colour, 4);
    vertex.x = x;
    vertex.y = y;
    vertex.z = 0.0f;
}
}

// Copying the bytes rather than shifting them gives the same R, G, B, A memory order on either
// byte order of the machine.
uint32_t DebugOverlay::colour(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t value = 0;
    std::memcpy(&value, bytes, 4);
    return value;
}

// Example: with top 300 and bottom -300, a total of 10 MB keeps 16 (160 - 300 = -140). A total of
// 50 MB gives 800 - 300 = 500, which is above 300, so the scale halves to 8: 400 - 300 = 100,
// which fits.
float DebugOverlay::memoryGraphScale(double totalMegabytes, float top, float bottom)
{
    float scale = FIRST_MEMORY_SCALE;
    // A total of 0 (or below) always fits; the loop ends once the scale underflows to 0 anyway.
    while (scale > 0.0f && static_cast<double>(scale) * totalMegabytes + bottom > top)
        scale /= 2.0f;
    return scale;
}

std::vector<std::wstring> DebugOverlay::textLines(Ixo& ixo, int32_t debugLevel)
{
    std::vector<std::wstring> lines;
    const FrameStatistics& stats = ixo.statistics;

    if (debugLevel & 1)
    {
        int channels = 0;
        if (ixo.audio && !ixo.audio->bNoAudio && ixo.audio->mixer)
            channels = ixo.audio->mixer->getChannelCount();
        // The average busy time in milliseconds over every frame so far. Before the first frame it
        // is 0 rather than a division by zero.
        const double average = ixo.frameNumber > 0 ? ixo.totalBusyTime * 1000.0 / ixo.frameNumber : 0.0;
        lines.push_back(
            formatString(L"frame: fps=%.1lf(forced=%.1lf), avg=%.1lfms, accuracy=%.1lfms, %d audio channels",
                         stats.potentialRate, ixo.frameRate, average, ixo.frameTimer.lag * 1000.0, channels));
    }
    // Bit 1 gates every remaining line, so with only bit 0 set the result is the single rate line.
    if (!(debugLevel & 2))
        return lines;

    lines.push_back(
        formatString(L"global clock: %.3lf , delta %.3lf", ixo.frameTimer.nextDeadline, ixo.getFrameDelta()));
    // Phase lengths are differences of the frame's timestamps: tick runs from busyStart to
    // tickEnd, console from tickEnd to consoleEnd, and render from consoleEnd to renderEnd. Misc
    // is the gap between the end of the wait and the next tick start.
    lines.push_back(formatString(L"tick(%2dms), console(%2dms), render(%2dms), hud(%2dms), present(%2dms), "
                                 L"timerwait(%2dms), misc(%2dms)",
                                 FrameStatistics::toMilliseconds(stats.tickEnd - stats.busyStart),
                                 FrameStatistics::toMilliseconds(stats.consoleEnd - stats.tickEnd),
                                 FrameStatistics::toMilliseconds(stats.renderEnd - stats.consoleEnd),
                                 FrameStatistics::toMilliseconds(stats.hudSeconds),
                                 FrameStatistics::toMilliseconds(stats.presentSeconds),
                                 FrameStatistics::toMilliseconds(stats.waitSeconds),
                                 FrameStatistics::toMilliseconds(stats.tickStart - stats.waitEnd)));
    lines.push_back(formatString(
        L"%d/%d renderables, %d vertices, %d vbuffer writes, %d update visuals, %d invXforms, %d collisions",
        ixo.statRenderablesVisible, ixo.statRenderablesConsidered, ixo.statVertices, ixo.statVBufferWrites,
        ixo.statUpdateVisuals, ixo.statInvXforms, ixo.statCollisions));
    // Texels are 4 bytes each; the product is taken unsigned so that a large count stays positive.
    const uint32_t texelKilobytes = static_cast<uint32_t>(ixo.statTexelsUsed) * 4u / 1024u;
    lines.push_back(formatString(
        L"resident: %lldK textures (%d used: %dK), %lldK memoryimagefiles, %lldK sounds, "
        L"%lldK streams, %lldK memoryfiles.",
        static_cast<long long>(residentTextureBytes / 1024), ixo.statTexturesUsed,
        static_cast<int>(texelKilobytes), static_cast<long long>(residentMemoryImageFileBytes / 1024),
        static_cast<long long>(residentSoundBytes / 1024), static_cast<long long>(residentStreamBytes / 1024),
        static_cast<long long>(residentMemoryFileBytes / 1024)));

    IxoInput* input = ixo.input;
    // Without an input device the list ends after the memory line.
    if (!input)
        return lines;
    lines.push_back(formatString(L"inputMode %d. mouse: %.3lf,%.3lf,%.3lf", input->inputMode,
                                 static_cast<double>(input->pointerPosition.x),
                                 static_cast<double>(input->pointerPosition.y),
                                 static_cast<double>(input->pointerPosition.z)));
    // Touches and mouse buttons 0 to 3 share one line per index: touch states on the left, mouse
    // states on the right.
    for (int i = 0; i < 4; ++i)
        lines.push_back(formatString(
            L"button: %s %s %s | %s %s %s", flag(input->isTouchPressed(i), L"DOWN"),
            flag(input->isTouchDown(i), L"PRESSED"), flag(input->isTouchReleased(i), L"UP"),
            flag(input->isMouseButtonPressed(i), L"MDOWN"), flag(input->isMouseButtonDown(i), L"MPRESSED"),
            flag(input->isMouseButtonReleased(i), L"MUP")));
    for (int j = 0; j < 4; ++j)
    {
        std::wstring presses = L"buttonPresses: ";
        // Joystick j's buttons are keyDown entries from joystickCodeBase(j) + DIK_JOYBUTTON0
        // upwards. Each held button is listed by its number.
        for (int b = 0; b < JOYSTICK_BUTTONS; ++b)
            if (input->keyDown[joystickCodeBase(j) + DIK_JOYBUTTON0 + b])
                presses += formatString(L"%d ", b);
        const Vector3 stick = input->getStick(j);
        const Vector3 hat = input->getHat(j);
        lines.push_back(formatString(L"joystick %d: analogue=(%.3lf,%.3lf) pad=(%.3lf,%.3lf) %s", j,
                                     static_cast<double>(stick.x), static_cast<double>(stick.y),
                                     static_cast<double>(hat.x), static_cast<double>(hat.y),
                                     presses.c_str()));
    }
    int number = 0;
    for (BasicLink* link = input->touches.firstChild; link; link = link->next)
    {
        // Dead touches are skipped without using up a number, so the numbers count live touches
        // only.
        if (link->bDead)
            continue;
        Touch* touch = static_cast<Touch*>(link);
        // The handling object's identity: its address, low 32 bits, 0 when none.
        const unsigned handled = static_cast<unsigned>(reinterpret_cast<uintptr_t>(touch->handled));
        lines.push_back(formatString(
            L"touch:%d tag:%08x state:%d pos:%.1lf, %.1lf %s usage:%d handled:%x", number,
            static_cast<unsigned>(touch->tag), touch->state, static_cast<double>(touch->position.x),
            static_cast<double>(touch->position.y), flag(touch->bDragging, L"DRAG"), touch->usage, handled));
        ++number;
    }
    return lines;
}

void DebugOverlay::draw(Ixo& ixo)
{
    // Nothing is drawn without the console's camera and the debug font.
    if (!ixo.console || !ixo.console->pCamera || !ixo.fontGDI)
        return;
    // Take the lines first: drawing them bumps the counters they show.
    const std::vector<std::wstring> lines = textLines(ixo, ixo.debugLevel);

    Camera* camera = ixo.console->pCamera;
    // The console camera is set up here so that text coordinates are viewport pixels.
    camera->render();
    const ScreenRect rect = camera->getVisibleRect(0.0f);
    FontGDI* font = ixo.fontGDI;
    const uint32_t white = colour(255, 255, 255, 255);
    float y = rect.top;
    for (const std::wstring& line : lines)
    {
        font->drawTextAt(rect.left, y, 0.0f, white, 0, line);
        // Each line sits one raw font height below the previous one.
        y -= static_cast<float>(font->fontHeightRaw);
    }
    if (ixo.debugLevel & 4)
        drawGraphs(ixo, rect);
}

void DebugOverlay::drawGraphs(Ixo& ixo, const ScreenRect& rect)
{
    const FrameStatistics& stats = ixo.statistics;
    const int32_t newest = FrameStatistics::newestIndex(ixo.frameNumber);
    // Entry n steps back from the newest, wrapping around the ring.
    auto entry = [&](int ring, int n)
    { return stats.history[ring][(newest - n + FrameStatistics::HISTORY) % FrameStatistics::HISTORY]; };
    FontGDI* font = ixo.fontGDI;
    // Every label leaves its own world transform behind: each graph resets it first.
    auto drawLines = [&ixo](VertexBuffer& buffer, int kind)
    {
        if (ixo.graphics)
            ixo.graphics->resetWorldTransform();
        buffer.draw(nullptr, kind, 0, -1);
    };

    const uint32_t red = colour(255, 0, 0, 255);
    VertexBuffer frameGraph(FrameStatistics::HISTORY);
    // Vertex n lies n pixels left of the right edge, and its height is the busy time in
    // milliseconds: 1 ms is one pixel.
    for (int n = 0; n < FrameStatistics::HISTORY; ++n)
        setVertex(frameGraph.data[n], rect.right - static_cast<float>(n),
                  rect.bottom + static_cast<float>(entry(FrameStatistics::RING_BUSY_MS, n)), red);
    frameGraph.markWritten();
    drawLines(frameGraph, VertexBuffer::LINE_STRIP);
    // The label sits at vertex 0, the newest frame, and shows its busy time.
    font->drawTextAt(frameGraph.data[0].x, frameGraph.data[0].y, 0.0f, red, 0x28,
                     formatString(L"%.0lfms", static_cast<double>(entry(FrameStatistics::RING_BUSY_MS, 0))));

    VertexBuffer target(2);
    // The target line uses the busy graph's scale: a period of 1/60 s puts it about 16.7 pixels
    // above the bottom edge.
    const float targetY = rect.bottom + static_cast<float>(ixo.frameTimer.period * 1000.0);
    const uint32_t faintRed = colour(255, 0, 0, 128);
    setVertex(target.data[0], rect.right - static_cast<float>(FrameStatistics::HISTORY), targetY, faintRed);
    setVertex(target.data[1], rect.right, targetY, faintRed);
    target.markWritten();
    drawLines(target, VertexBuffer::LINES);

    struct Series
    {
        int ring;
        const wchar_t* label;
        uint32_t colour;
    };
    const Series series[4] = {
        {FrameStatistics::RING_TEXTURES, L"tex", colour(0, 255, 0, 128)},
        {FrameStatistics::RING_IMAGES, L"image", colour(0, 255, 0, 128)},
        {FrameStatistics::RING_STREAMS, L"stream", colour(0, 255, 0, 128)},
        {FrameStatistics::RING_SOUNDS, L"sfx", colour(0, 255, 0, 255)},
    };
    double newestTotal = 0.0;
    // The newest total chooses the scale, so the top curve's newest point stays at or below the
    // top edge.
    for (const Series& s : series)
        newestTotal += entry(s.ring, 0) / MEGABYTE;
    const float scale = memoryGraphScale(newestTotal, rect.top, rect.bottom);

    VertexBuffer memoryGraph(FrameStatistics::HISTORY);
    // The curves are stacked: curve k plots the sum of series 0 to k. Example: at scale 16, 2 MB
    // of textures and 1 MB of images put the tex curve 32 pixels up and the image curve 48 pixels
    // up. The same buffer is refilled for each curve and marked written each time.
    for (int k = 0; k < 4; ++k)
    {
        for (int n = 0; n < FrameStatistics::HISTORY; ++n)
        {
            double sum = 0.0;
            for (int i = 0; i <= k; ++i)
                sum += entry(series[i].ring, n) / MEGABYTE;
            setVertex(memoryGraph.data[n], rect.right - static_cast<float>(n),
                      rect.bottom + static_cast<float>(scale * sum), series[k].colour);
        }
        memoryGraph.markWritten();
        drawLines(memoryGraph, VertexBuffer::LINE_STRIP);
        const float labelX = memoryGraph.data[0].x;
        const float labelY = memoryGraph.data[0].y;
        // Each label shows only its own series' newest megabytes, not the stacked sum.
        font->drawTextAt(labelX, labelY, 0.0f, series[k].colour, 9,
                         formatString(L"%s %.1lf", series[k].label, entry(series[k].ring, 0) / MEGABYTE));
        // Only the last curve, whose height is the whole stack, also gets the total label.
        if (k == 3)
            font->drawTextAt(labelX, labelY, 0.0f, series[k].colour, 0x28,
                             formatString(L"%.1lfMB", newestTotal));
    }
}
