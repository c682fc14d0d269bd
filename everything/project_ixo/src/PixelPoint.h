#ifndef PIXELPOINT_H
#define PIXELPOINT_H

#include <cstdint>

// An integer point in image pixels, y downward.
struct PixelPoint
{
    int32_t x = 0;
    int32_t y = 0;
};

#endif
