// The data builder's sounds and music: every file the loader and the game open is made
// once, decodes with vorbisfile (the program's own decoder) at its rate, channel count
// and length, peaks below full scale without an offset, joins its end to its start
// without a jump where the program loops it, and comes out byte for byte the same on
// every build.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BuildOptions.h"
#include "DataSink.h"
#include "MusicArrangements.h"
#include "MusicRenderer.h"
#include "SoundEffects.h"

namespace
{

// Every file the program reads: the loader's fixed table, the three sounds the game
// looks up beyond it, and the six music tracks.
struct Expected
{
    const char* path;
    int rate;
    int channels;
    bool bLoops; // looped by the program: a sound with the loop flag, or music
};

const Expected kExpected[] = {
    {"sfx/clickXP.ogg", 22050, 1, false},
    {"sfx/pop.ogg", 22050, 1, false},
    {"sfx/brenq/tr3_239.ogg", 22050, 1, false},
    {"sfx/brenq/laser.ogg", 22050, 1, false},
    {"sfx/brenq/halflife_0040.ogg", 22050, 1, false},
    {"sfx/brenq/gpbleep.ogg", 22050, 1, false},
    {"sfx/brenq/laserLow.ogg", 22050, 1, false},
    {"sfx/brenq/rdfx31.ogg", 22050, 1, false},
    {"sfx/brenq/rdfx31-16k.ogg", 16000, 1, false},
    {"sfx/brenq/fx39trimmed.ogg", 22050, 1, false},
    {"sfx/brenq/fx39trimmed-16k.ogg", 16000, 1, false},
    {"sfx/brenq/fx39start-11k.ogg", 11025, 1, false},
    {"sfx/brenq/chomp.ogg", 22050, 1, false},
    {"sfx/brenq/toon40.ogg", 22050, 1, false},
    {"sfx/brenq/fx110.ogg", 22050, 1, false},
    {"welko-edition/sfx/brenq/fx11.ogg", 22050, 1, false},
    {"sfx/brenq/gpolice_12.ogg", 22050, 1, false},
    {"sfx/brenq/fx113.ogg", 22050, 1, false},
    {"sfx/brenq/gp82.ogg", 22050, 1, false},
    {"sfx/brenq/cannonfire.ogg", 22050, 1, false},
    {"sfx/brenq/mouselb.ogg", 22050, 1, false},
    {"sfx/brenq/gasengstart.ogg", 22050, 1, false},
    {"sfx/brenq/gasengstop.ogg", 22050, 1, false},
    {"sfx/brenq/bonewah.ogg", 22050, 1, false},
    {"sfx/brenq/fanfare.ogg", 22050, 1, false},
    {"sfx/brenq/fanfar1.ogg", 22050, 1, false},
    {"sfx/brenq/palvaroB.ogg", 22050, 1, false},
    {"welko-edition/sfx/brenq/hb12.ogg", 22050, 1, true},
    {"sfx/brenq/dragnet.ogg", 22050, 1, false},
    {"sfx/brenq/coinbnce.ogg", 22050, 1, false},
    {"welko-edition/sfx/brenq/clickXP.ogg", 22050, 1, false},
    {"sfx/brenq/skid.ogg", 22050, 1, false},
    {"sfx/brenq/recordscratch.ogg", 22050, 1, false},
    {"sfx/brenq/crack.ogg", 22050, 1, false},
    {"sfx/brenq/carhorn.ogg", 22050, 1, false},
    {"welko-edition/sfx/brenq/tr3_286.ogg", 22050, 1, false},
    {"welko-edition/sfx/brenq/tr3_383.ogg", 22050, 1, false},
    {"welko-edition/sfx/brenq/policesiren.ogg", 22050, 1, true},
    {"welko-edition/sfx/brenq/policewhoop.ogg", 22050, 1, false},
    {"welko-edition/sfx/brenq/fanfarefinal.ogg", 22050, 1, false},
    {"welko-edition/sfx/music/welkomix-frosty.ogg", 22050, 2, true},
    {"welko-edition/sfx/music/Wishyou.ogg", 22050, 2, true},
    {"welko-edition/sfx/music/welkomix-jinglebells.ogg", 22050, 2, true},
    {"welko-edition/sfx/music/welkomix-santa.ogg", 22050, 2, true},
    {"welko-edition/sfx/music/deckthehalls.ogg", 22050, 2, true},
    {"welko-edition/sfx/music/faithful_without_intro.ogg", 22050, 2, true},
};

bool isMusic(const std::string& path)
{
    return path.find("/music/") != std::string::npos;
}

// What the sound producers hand over, by archive and path, with the pass it came in.
class RecordingSink : public databuilder::DataSink
{
public:
    struct File
    {
        std::string archive;
        int scale = 0;
        int count = 0;
        std::vector<uint8_t> bytes;
    };
    int scale = 1;
    std::map<std::string, File> files;

    void addImage(const std::string&, const std::string& path, const databuilder::Image&,
                  const std::vector<databuilder::SkinRect>&, databuilder::ImageFormat) override
    {
        ADD_FAILURE() << "a sound producer made an image: " << path;
    }
    void addFile(const std::string& archive, const std::string& path, std::vector<uint8_t> bytes) override
    {
        File& f = files[path];
        f.archive = archive;
        f.scale = scale;
        f.count += 1;
        f.bytes = std::move(bytes);
    }
};

RecordingSink runProducer(const char* name, int threads)
{
    databuilder::buildOptions().threads = threads;
    RecordingSink sink;
    for (int scale : {1, 2})
    {
        sink.scale = scale;
        for (const auto& p : databuilder::registeredProducers())
            if (std::strcmp(p.name, name) == 0)
                p.producer(sink, scale);
    }
    return sink;
}

// The program's way of reading an Ogg file from memory.
struct MemoryReader
{
    const std::vector<uint8_t>* bytes;
    size_t position = 0;

    static size_t read(void* out, size_t size, size_t count, void* self)
    {
        auto* r = static_cast<MemoryReader*>(self);
        const size_t left = r->position < r->bytes->size() ? r->bytes->size() - r->position : 0;
        const size_t n = std::min(size * count, left);
        std::memcpy(out, r->bytes->data() + r->position, n);
        r->position += n;
        return size ? n / size : 0;
    }
    static int seek(void* self, ogg_int64_t offset, int whence)
    {
        auto* r = static_cast<MemoryReader*>(self);
        if (whence == SEEK_SET)
            r->position = size_t(offset);
        else if (whence == SEEK_CUR)
            r->position = size_t(ogg_int64_t(r->position) + offset);
        else if (whence == SEEK_END)
            r->position = size_t(ogg_int64_t(r->bytes->size()) + offset);
        else
            return -1;
        return 0;
    }
    static long tell(void* self) { return long(static_cast<MemoryReader*>(self)->position); }
};

struct Decoded
{
    bool bOpened = false;
    int rate = 0;
    int channels = 0;
    long long totalFrames = -1;              // what the stream says
    std::vector<std::vector<float>> samples; // per channel, what decoding gives
};

Decoded decode(const std::vector<uint8_t>& bytes)
{
    Decoded d;
    MemoryReader reader{&bytes};
    OggVorbis_File vf;
    ov_callbacks cb = {&MemoryReader::read, &MemoryReader::seek, nullptr, &MemoryReader::tell};
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0)
        return d;
    d.bOpened = true;
    const vorbis_info* info = ov_info(&vf, -1);
    d.rate = int(info->rate);
    d.channels = info->channels;
    d.totalFrames = ov_pcm_total(&vf, -1);
    d.samples.resize(size_t(d.channels));
    for (;;)
    {
        float** pcm = nullptr;
        int section = 0;
        const long n = ov_read_float(&vf, &pcm, 65536, &section);
        if (n <= 0)
            break;
        for (int c = 0; c < d.channels; ++c)
            d.samples[size_t(c)].insert(d.samples[size_t(c)].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&vf);
    return d;
}

// Each producer runs once per test program: the music takes seconds to render.
const RecordingSink& made(const char* producer)
{
    static std::map<std::string, RecordingSink> cache;
    auto it = cache.find(producer);
    if (it == cache.end())
        it = cache.emplace(producer, runProducer(producer, 4)).first;
    return it->second;
}

// The step from the last sample to the first, as a second difference, against the
// second differences around it: a click stands far above them.
void expectSeamless(const std::vector<float>& x)
{
    const size_t n = x.size();
    ASSERT_GT(n, size_t(8000));
    std::vector<float> around(x.end() - 3000, x.end());
    around.insert(around.end(), x.begin(), x.begin() + 3000);
    std::vector<double> d2;
    for (size_t i = 1; i + 1 < around.size(); ++i)
        if (i < 2998 || i > 3001)
            d2.push_back(std::fabs(around[i + 1] - 2.0 * around[i] + around[i - 1]));
    std::sort(d2.begin(), d2.end());
    const double typical = d2[d2.size() * 99 / 100];
    const double seam =
        std::max(std::fabs(x[0] - 2.0 * x[n - 1] + x[n - 2]), std::fabs(x[1] - 2.0 * x[0] + x[n - 1]));
    EXPECT_LE(seam, 2.0 * typical + 1e-4);
}

// Checks one made file against what the program expects of it.
void expectPlayable(const RecordingSink& sink, const Expected& e, double minSeconds, double maxSeconds)
{
    SCOPED_TRACE(e.path);
    auto it = sink.files.find(e.path);
    ASSERT_NE(it, sink.files.end());
    EXPECT_EQ(it->second.archive, "main");
    EXPECT_EQ(it->second.count, 1);
    EXPECT_EQ(it->second.scale, 1) << "sounds do not depend on the resolution: the packer copies them";

    const Decoded d = decode(it->second.bytes);
    ASSERT_TRUE(d.bOpened);
    EXPECT_EQ(d.rate, e.rate);
    ASSERT_EQ(d.channels, e.channels);
    // The program sizes a sound's buffer by the stream's length and plays that many frames.
    EXPECT_EQ(d.totalFrames, (long long)d.samples[0].size());
    const double seconds = double(d.samples[0].size()) / e.rate;
    EXPECT_GE(seconds, minSeconds);
    EXPECT_LE(seconds, maxSeconds);

    double peak = 0.0;
    for (const auto& channel : d.samples)
    {
        double sum = 0.0;
        for (float v : channel)
        {
            peak = std::max(peak, double(std::fabs(v)));
            sum += v;
        }
        EXPECT_LT(std::fabs(sum / double(channel.size())), 0.005) << "DC offset";
        if (e.bLoops)
            expectSeamless(channel);
    }
    const double db = 20.0 * std::log10(peak);
    if (isMusic(e.path))
    {
        EXPECT_LT(db, -0.5) << "too close to clipping once mixed";
        EXPECT_GT(db, -9.0) << "far quieter than the other tracks";
    }
    else
    {
        EXPECT_LE(db, -6.0) << "two effects starting together would clip the mix";
    }
}

TEST(SoundEffects, EveryEffectIsMadeOnceDecodesLoopsCleanlyAndSitsAtItsLevel)
{
    const RecordingSink& sink = made("sound_effects");
    size_t count = 0;
    for (const Expected& e : kExpected)
    {
        if (isMusic(e.path))
            continue;
        expectPlayable(sink, e, 0.03, 6.0);
        ++count;
    }
    EXPECT_EQ(sink.files.size(), count) << "a file nobody opens";
}

TEST(Music, EveryTrackIsMadeOnceDecodesLoopsCleanlyAndSitsAtItsLevel)
{
    const RecordingSink& sink = made("sound_music");
    size_t count = 0;
    for (const Expected& e : kExpected)
    {
        if (!isMusic(e.path))
            continue;
        expectPlayable(sink, e, 60.0, 180.0);
        ++count;
    }
    EXPECT_EQ(sink.files.size(), count) << "a file nobody opens";
}

// RMS of the loudest 300 ms (the whole sound when shorter), dBFS, measured here on its own
// rather than with the builder's helper.
double loudestDb(const std::vector<float>& x, int rate)
{
    const size_t window = std::min(x.size(), size_t(0.3 * rate));
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        sum += double(x[i]) * x[i];
        if (i >= window)
            sum -= double(x[i - window]) * x[i - window];
        if (i + 1 >= window)
            best = std::max(best, sum);
    }
    return 10.0 * std::log10(best / double(window) + 1e-30);
}

// The share of a sound's energy above `hz` (a second-order Butterworth highpass).
double shareAbove(const std::vector<float>& x, int rate, double hz)
{
    const double k = std::tan(M_PI * hz / rate), norm = 1.0 / (1.0 + std::sqrt(2.0) * k + k * k);
    const double a0 = norm, a1 = -2.0 * norm, b1 = 2.0 * (k * k - 1.0) * norm,
                 b2 = (1.0 - std::sqrt(2.0) * k + k * k) * norm;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, all = 0, high = 0;
    for (float v : x)
    {
        const double y = a0 * v + a1 * x1 + a0 * x2 - b1 * y1 - b2 * y2;
        x2 = x1;
        x1 = v;
        y2 = y1;
        y1 = y;
        all += double(v) * v;
        high += y * y;
    }
    return all > 0.0 ? high / all : 0.0;
}

// Effects sit about 4 dB above the interface sounds and every sound of a class within a
// few dB of the others, so no effect drowns the music and none is lost under it. The
// suspense sound, a swell under a quiet scene, carries most of its sound above 150 Hz,
// where small speakers still play (explosions may rumble below it).
TEST(SoundEffects, EveryEffectSitsInItsClassLoudnessBandAndReachesSmallSpeakers)
{
    const RecordingSink& sink = made("sound_effects");
    using databuilder::SoundEffects;
    for (const databuilder::SoundEffect& effect : SoundEffects::all())
    {
        SCOPED_TRACE(effect.name);
        auto it = sink.files.find(effect.path);
        ASSERT_NE(it, sink.files.end());
        const Decoded d = decode(it->second.bytes);
        ASSERT_TRUE(d.bOpened);
        const std::vector<float>& x = d.samples[0];
        const double target = SoundEffects::loudnessDb(effect.level);
        const double loudness = loudestDb(x, d.rate);
        EXPECT_NEAR(loudness, target, 2.0) << "RMS of the loudest 300 ms, dBFS";
        if (effect.name == "wav_suspense")
        {
            EXPECT_GT(shareAbove(x, d.rate, 150.0), 0.5) << "energy above 150 Hz";
        }
    }
}

// Nothing may depend on the clock, on the threads or on memory left over: the effects
// made on four threads and on one are the same bytes, and two renders of a track the
// same samples.
TEST(SoundEffects, EveryBuildMakesTheSameBytes)
{
    const RecordingSink& first = made("sound_effects");
    const RecordingSink again = runProducer("sound_effects", 1);
    ASSERT_EQ(again.files.size(), first.files.size());
    for (const auto& [path, file] : first.files)
    {
        auto it = again.files.find(path);
        ASSERT_NE(it, again.files.end()) << path;
        EXPECT_TRUE(it->second.bytes == file.bytes) << path;
    }
}

TEST(Music, EveryRenderGivesTheSameSamples)
{
    const databuilder::MusicTrack& track = databuilder::MusicArrangements::tracks()[1];
    const std::vector<float> a = databuilder::MusicRenderer::render(track.arrange(), 22050, track.mix, 7);
    const std::vector<float> b = databuilder::MusicRenderer::render(track.arrange(), 22050, track.mix, 7);
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b);
}

} // namespace
