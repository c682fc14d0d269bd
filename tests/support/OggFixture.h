#ifndef OGGFIXTURE_H
#define OGGFIXTURE_H

// Ogg Vorbis fixtures made at run time with the data builder's encoder (link
// databuilder_oggencoder): test tones and other signals encoded into memory, for the audio tests,
// the audio fuzz target's seeds and the mixer benchmark.

#include <cmath>
#include <cstdint>
#include <vector>

#include "OggVorbisEncoder.h"

namespace oggfixture
{
// Interleaved frames (channels values each), nominally -1..1, encoded with VBR quality; serial
// numbers the stream (chained streams need one each).
inline std::vector<uint8_t> encode(const std::vector<float>& samples, int channels, int rate,
                                   float quality = 0.4f, int serial = 0x41554449)
{
    return databuilder::OggVorbisEncoder::encode(samples, channels, rate, quality, serial);
}

// A sine of hz at amplitude, frames long, the same on every channel.
inline std::vector<float> sine(int frames, int channels, int rate, double hz, float amplitude)
{
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
    {
        float v = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * i / rate));
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i) * channels + c] = v;
    }
    return samples;
}

// A constant level, frames long, per channel (left, right, ...).
inline std::vector<float> constant(int frames, const std::vector<float>& levels)
{
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(frames) * levels.size());
    for (int i = 0; i < frames; ++i)
        samples.insert(samples.end(), levels.begin(), levels.end());
    return samples;
}

// White noise at amplitude from a fixed generator; it compresses badly, so its Ogg data spans
// many pages.
inline std::vector<float> noise(int frames, int channels, float amplitude)
{
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    uint32_t state = 1;
    for (float& v : samples)
    {
        state = state * 1103515245u + 12345u;
        v = amplitude * (static_cast<float>((state >> 16) & 0x7fff) / 16384.0f - 1.0f);
    }
    return samples;
}

inline std::vector<uint8_t> sineOgg(int frames, int channels, int rate, double hz, float amplitude)
{
    return encode(sine(frames, channels, rate, hz, amplitude), channels, rate);
}
}

#endif
