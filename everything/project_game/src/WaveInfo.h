#ifndef WAVEINFO_H
#define WAVEINFO_H

#include <cstdint>
#include <string>

// The texts and sky speed of one wave, shown by the banners when the wave starts.
struct WaveInfo
{
    std::wstring numberText; // "Wave 12"
    std::wstring title;
    std::wstring subtitle;   // empty when the wave has none
    int32_t numberBlink = 0; // blink periods in drawn frames; 0 does not blink
    int32_t titleBlink = 0;
    int32_t subtitleBlink = 0;
    int32_t skySpeed = -1; // the sky's target speed while the wave runs
};

#endif
