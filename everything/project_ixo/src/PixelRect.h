#ifndef PIXELRECT_H
#define PIXELRECT_H

#include <cstdint>

// An integer rectangle in pixels, y downward; members in the order left, top, bottom, right.
// It covers the columns left .. right - 1 and the rows top .. bottom - 1.
struct PixelRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};

#endif
