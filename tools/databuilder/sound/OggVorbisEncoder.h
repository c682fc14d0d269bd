#pragma once
// Encodes float PCM into an Ogg Vorbis file in memory. The stream serial number is
// fixed, so the same samples always give the same bytes.
#include <cstdint>
#include <vector>

namespace databuilder {

class OggVorbisEncoder {
public:
    // samples: interleaved frames (channels values each), nominally -1..1; values
    // outside are clipped. quality: libvorbis VBR quality, -0.1 (smallest) to 1.0.
    // The decoded stream has exactly samples.size() / channels frames.
    static std::vector<uint8_t> encode(const std::vector<float>& samples, int channels, int rate, float quality);
};

}  // namespace databuilder
