#ifndef SCREENRECT_H
#define SCREENRECT_H

#include <cstdint>

#include "Vector3.h"

// A rectangle in world units of a camera's plane, y upward: a proper rectangle has top above
// bottom. The result of Camera::getVisibleRect.
struct ScreenRect
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    // Immediate drawing in the plane z = 0 of the current camera, with the identity world
    // transform and without texture; colours are the engine's 32-bit colours (bytes R, G, B, A).
    void fill(uint32_t color) const;
    void drawOutline(uint32_t color) const;
    // From (left, top) in color to (right, bottom) in secondColor (color when that is 0).
    void drawLine(uint32_t color, uint32_t secondColor) const;
    // The point moved into the rectangle; z passes through.
    Vector3 clampPoint(float x, float y, float z) const;
};

#endif
