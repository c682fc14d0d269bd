/*
 * Derives a display mode's aspect ratio by comparing width over height with a short table of
 * reference ratios, and formats the mode for display, showing the ratio only when one was found.
 */
#include "VideoMode.h"

#include <cmath>

#include "WideString.h"

VideoMode::VideoMode(int32_t w, int32_t h) : width(w), height(h), aspectX(w), aspectY(h)
{
    // The references are the rounded 1.33, 1.66 and 1.77 with a tolerance wide enough to take
    // 4:3, 5:3 and 16:9 in; the first rule that fits wins.
    struct Named
    {
        double ratio;
        int32_t x;
        int32_t y;
    };
    static const Named NAMED[] = {{1.25, 5, 4},  {1.33, 4, 3}, {1.5, 3, 2},
                                  {1.6, 16, 10}, {1.66, 5, 3}, {1.77, 16, 9}};
    // The float literal widens to a double just under 0.01.
    const double tolerance = 0.01f;
    // With a height of 0 the ratio stays width:0 and no division takes place.
    if (h == 0)
        return;
    // Example: 1920x1080 gives 1.7778, within 0.0078 of 1.77, so 16:9; 1280x768 gives 1.6667, too
    // far from 1.6 but within 0.0067 of 1.66, so 5:3.
    const double r = static_cast<double>(w) / h;
    for (const Named& named : NAMED)
    {
        if (std::fabs(r - named.ratio) < tolerance)
        {
            aspectX = named.x;
            aspectY = named.y;
            return;
        }
    }
    // Example: 2560x1280 has q 2 and r 2.0, so 2:1; 1024x600 has q 1 and r 1.7067, so the ratio
    // stays 1024:600.
    const int32_t q = w / h;
    if (std::fabs(r - q) < tolerance)
    {
        aspectX = q;
        aspectY = 1;
    }
}

VideoMode::~VideoMode() {}

std::wstring VideoMode::toString() const
{
    // An unnamed ratio leaves aspectX equal to the width, and that is what drops the parenthesised
    // part.
    if (aspectX == width)
        return formatString(L"%dx%d", width, height);
    return formatString(L"%dx%d (%d:%d)", width, height, aspectX, aspectY);
}
