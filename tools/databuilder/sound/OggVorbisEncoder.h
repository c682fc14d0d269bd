#pragma once
// Encodes float PCM into an Ogg Vorbis file in memory. The stream serial number is
// fixed unless given, so the same samples always give the same bytes.
#include <cstdint>
#include <vector>

namespace databuilder
{

class OggVorbisEncoder
{
public:
    // samples: interleaved frames (channels values each), nominally -1..1; values
    // outside are clipped. quality: libvorbis VBR quality, -0.1 (smallest) to 1.0.
    // The decoded stream has exactly samples.size() / channels frames. The game's data
    // is mono or stereo; test fixtures also make other channel counts, and chained
    // streams, whose parts need serial numbers of their own.
    static const int kDefaultSerial = 0x564b4c44;
    static std::vector<uint8_t> encode(const std::vector<float>& samples, int channels, int rate,
                                       float quality, int serial = kDefaultSerial);
};

} // namespace databuilder
