#ifndef VIDEOMODE_H
#define VIDEOMODE_H

#include <cstdint>
#include <string>

#include "IxoBase.h"

// One full-screen display mode, a child of the video device's mode list. It has no class record
// of its own.
class VideoMode : public IxoBase
{
public:
    // Names the aspect ratio (5:4, 4:3, 3:2, 16:10, 5:3, 16:9, or n:1) when the size is within
    // 0.01 of one; otherwise aspectX and aspectY are the width and height.
    VideoMode(int32_t width, int32_t height);
    ~VideoMode() override;

    // "1920x1080 (16:9)", or "1024x600" for a size without a named ratio.
    std::wstring toString() const;

    int32_t width;   // pixels
    int32_t height;  // pixels
    int32_t aspectX; // named ratio, or width
    int32_t aspectY; // named ratio, or height
};

#endif
