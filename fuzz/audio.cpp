// Ogg Vorbis data from memory through the sample sources' decoder callbacks: the whole decode of
// a sound (MixerOGGstatic), the block-wise decode of a looping music stream (MixerOGGstream) with
// a seek, and both mixed by a Mixer, so that whatever the decoder makes of damaged data also
// passes the channel's range handling and the conversion to device samples.
//
// Ogg pages carry a CRC, which random mutations almost always break, and libogg drops such pages
// before the Vorbis decoder sees them. Unless the input's length is a multiple of 7 (those inputs
// keep their CRCs and exercise the page check), every complete page gets its CRC recomputed
// first, so that mutations reach the Vorbis headers and packets.
//
// Seed corpus: run once with VK_FUZZ_SEED_DIR=<folder> to have encoded seeds written there
// (mono and stereo tones, a three-channel stream, a tiny stream, two chained streams).

#include "FuzzSeeds.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <ogg/ogg.h>

#include "Mixer.h"
#include "MixerOGGstatic.h"
#include "MixerOGGstream.h"
#include "OggFixture.h"

namespace
{
void fixPageChecksums(std::vector<uint8_t>& data)
{
    size_t pos = 0;
    while (pos + 27 <= data.size())
    {
        if (std::memcmp(&data[pos], "OggS", 4) != 0)
        {
            ++pos;
            continue;
        }
        size_t segments = data[pos + 26];
        size_t headerLength = 27 + segments;
        if (pos + headerLength > data.size())
            return;
        size_t bodyLength = 0;
        for (size_t i = 0; i < segments; ++i)
            bodyLength += data[pos + 27 + i];
        if (pos + headerLength + bodyLength > data.size())
            return;
        ogg_page page;
        page.header = &data[pos];
        page.header_len = static_cast<long>(headerLength);
        page.body = data.data() + pos + headerLength;
        page.body_len = static_cast<long>(bodyLength);
        ogg_page_checksum_set(&page);
        pos += headerLength + bodyLength;
    }
}


void mixSome(Mixer& mixer, int buffers)
{
    std::vector<uint8_t> stream(static_cast<size_t>(mixer.spec.size));
    for (int i = 0; i < buffers; ++i)
        mixer.mix(stream.data(), static_cast<int>(stream.size()));
}

SDL_AudioSpec deviceSpec()
{
    SDL_AudioSpec spec;
    std::memset(&spec, 0, sizeof spec);
    spec.freq = 22050;
    spec.format = AUDIO_S16LSB;
    spec.channels = 2;
    spec.samples = 512;
    spec.size = 512 * 4;
    return spec;
}
}

// libvorbisfile and libvorbis leak what they built for the headers when ov_open_callbacks
// fails on a read error in the middle of them; that is the libraries', and the program ends on
// such data anyway.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libvorbisfile.so\nleak:libvorbis.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* folder = std::getenv("VK_FUZZ_SEED_DIR"))
    {
        using namespace oggfixture;
        writeSeed(folder, "mono", sineOgg(4000, 1, 22050, 441.0, 0.5f));
        writeSeed(folder, "stereo", encode(sine(3000, 2, 44100, 1000.0, 0.7f), 2, 44100, 0.1f));
        writeSeed(folder, "three", encode(sine(2000, 3, 22050, 300.0, 0.5f), 3, 22050, 0.1f));
        writeSeed(folder, "tiny", sineOgg(10, 1, 8000, 100.0, 0.5f));
        std::vector<uint8_t> chained = sineOgg(1500, 1, 22050, 441.0, 0.5f);
        std::vector<uint8_t> second = encode(sine(1500, 2, 11025, 200.0, 0.5f), 2, 11025, 0.4f, 77);
        chained.insert(chained.end(), second.begin(), second.end());
        writeSeed(folder, "chained", chained);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size > (1u << 20))
        return 0;
    std::vector<uint8_t> data(bytes, bytes + size);
    if (size % 7 != 0)
        fixPageChecksums(data);
    const int32_t length = static_cast<int32_t>(data.size());

    Mixer mixer(deviceSpec());
    {
        MixerOGGstatic sound(data.data(), length, false, 2, false);
        int id = mixer.allocateChannel(&sound, false);
        mixer.setChannelFrequency(id, 2.5f * (sound.rate > 0 ? sound.rate : 1), 0.0);
        mixer.startChannel(id);
        mixSome(mixer, 4);
        mixer.stopSource(&sound);
    }
    {
        MixerOGGstream music(data.data(), length, true, 1, false);
        int id = mixer.allocateChannel(&music, true);
        mixer.startChannel(id);
        mixSome(mixer, 6);
        volatile float position = music.getPosition();
        (void)position;
        mixer.stopSource(&music);
        music.setPosition(0.5f);
        id = mixer.allocateChannel(&music, true);
        mixer.startChannel(id);
        mixSome(mixer, 2);
        mixer.stopSource(&music);
    }
    return 0;
}
