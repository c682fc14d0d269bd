/*
 * Draws a rectangle's fill, outline or diagonal line, and clamps points into it. Each drawing
 * method lays its corners out in the order its primitive needs and hands them to drawCorners,
 * which builds a fresh vertex buffer for the one call; nothing is kept between draws.
 */
#include "ScreenRect.h"

#include <algorithm>
#include <cstring>

#include "ErrorManager.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "VertexBuffer.h"

namespace
{
struct Corner
{
    float x;
    float y;
    uint32_t color;
};

// A temporary buffer of the corners in order, drawn untextured from vertex 0 to the end with the
// identity world transform.
void drawCorners(const Corner* corners, int count, int kind)
{
    VertexBuffer buffer(count);
    for (int i = 0; i < count; ++i)
    {
        Vertex& v = buffer.data[i];
        v.u = 0.0f;
        v.v = 0.0f;
        // Copies the colour's four bytes as they lie in memory into the vertex from r on, so the
        // byte order R, G, B, A carries over unchanged.
        std::memcpy(&v.r, &corners[i].color, 4);
        v.x = corners[i].x;
        v.y = corners[i].y;
        v.z = 0.0f;
    }
    buffer.markWritten();
    Ixo* ixo = getIXO();
    ASSERT(ixo && ixo->graphics);
    ixo->graphics->resetWorldTransform();
    buffer.draw(nullptr, kind, 0, -1);
}
}

void ScreenRect::fill(uint32_t color) const
{
    // Strip order top-left, top-right, bottom-left, bottom-right: its two triangles cover the
    // rectangle; going round the corners instead would leave a diagonal gap.
    const Corner corners[4] = {
        {left, top, color}, {right, top, color}, {left, bottom, color}, {right, bottom, color}};
    drawCorners(corners, 4, VertexBuffer::TRIANGLE_STRIP);
}

void ScreenRect::drawOutline(uint32_t color) const
{
    // The first corner repeats at the end to close the line strip.
    const Corner corners[5] = {{left, top, color},
                               {right, top, color},
                               {right, bottom, color},
                               {left, bottom, color},
                               {left, top, color}};
    drawCorners(corners, 5, VertexBuffer::LINE_STRIP);
}

void ScreenRect::drawLine(uint32_t color, uint32_t secondColor) const
{
    const Corner corners[2] = {{left, top, color}, {right, bottom, secondColor ? secondColor : color}};
    drawCorners(corners, 2, VertexBuffer::LINE_STRIP);
}

Vector3 ScreenRect::clampPoint(float x, float y, float z) const
{
    // max before min: when left exceeds right the answer is right. Example: left 0, right 10,
    // bottom 0, top 5, point (12, -3) gives (10, 0).
    return Vector3(std::min(std::max(left, x), right), std::min(std::max(bottom, y), top), z);
}
