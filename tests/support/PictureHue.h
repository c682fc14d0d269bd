#pragma once
// The hue a picture is painted in: the mean hue, in degrees 0..360 (red 0, green 120, blue
// 240), of its strongly coloured, opaque pixels, so that white hulls, grey metal and dark
// outlines do not count. Tests of the art compare liveries with it.
#include <cmath>

#include "DataSink.h"

inline double hueOf(double r, double g, double b)
{
    const double hi = std::fmax(r, std::fmax(g, b)), lo = std::fmin(r, std::fmin(g, b));
    if (hi - lo <= 0.0)
        return 0.0;
    double h = hi == r   ? (g - b) / (hi - lo)
               : hi == g ? 2.0 + (b - r) / (hi - lo)
                         : 4.0 + (r - g) / (hi - lo);
    h *= 60.0;
    return h < 0.0 ? h + 360.0 : h;
}

inline double pictureHue(const databuilder::Image& image, const databuilder::SkinRect& r)
{
    double sx = 0.0, sy = 0.0;
    for (int y = r.top; y < r.top + r.height; ++y)
    {
        for (int x = r.left; x < r.left + r.width; ++x)
        {
            const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
            const double red = p[0] / 255.0, green = p[1] / 255.0, blue = p[2] / 255.0;
            const double hi = std::fmax(red, std::fmax(green, blue)),
                         lo = std::fmin(red, std::fmin(green, blue));
            if (p[3] < 200 || hi < 0.3 || (hi - lo) / hi < 0.5)
                continue;
            const double h = hueOf(red, green, blue) * M_PI / 180.0;
            sx += std::cos(h);
            sy += std::sin(h);
        }
    }
    const double h = std::atan2(sy, sx) * 180.0 / M_PI;
    return h < 0.0 ? h + 360.0 : h;
}

// The distance between two hues around the colour circle, 0..180 degrees.
inline double hueDistance(double a, double b)
{
    const double d = std::fabs(a - b);
    return d > 180.0 ? 360.0 - d : d;
}
