// The Ogg Vorbis sample sources over fixtures encoded in the test: what they decode, the ranges
// they hand a channel, the decoder callbacks and what damaged data gets.

#include "AudioFixture.h"
#include "MixerOGGstatic.h"
#include "MixerOGGstream.h"

using namespace audiotest;

namespace
{
// The fatal message the child process printed, for EXPECT_EXIT bodies.
class FatalOutput
{
public:
    // Tests the Ogg Vorbis sources: MixerOGGstatic, which has the whole sound decoded once it is
    // built, and MixerOGGstream, which decodes a block on each refill. Fixtures come from
    // oggfixture and are sometimes damaged by rewriting page bytes and recomputing the page CRC.
    // Sources are read either directly, through played and refill, or through a Mixer producing
    // float or 16-bit output. Errors are checked twice: a source built with a final false argument
    // records them in error, while the default one ends the process. EXPECT_EXIT runs that in a
    // child whose stdout FatalOutput sends to a temporary file, which the test then searches.
    FatalOutput() : path(folder.file("stdout")) {}
    void redirect() const
    {
        // Called inside the child process, so the fatal message lands in the file; if stdout
        // cannot be reopened the child aborts, and the exit-code check fails.
        if (!std::freopen(path.c_str(), "w", stdout))
            std::abort();
    }
    // Read in the parent after the child has exited, since its matcher argument is empty and
    // checks no output.
    std::string text() const { return readFileBytes(path); }

private:
    TempFolder folder;
    std::string path;
};

// What a channel plays of a source: left and right of every frame, whatever the source keeps.
std::vector<float> played(const MixerOGG& source)
{
    // playLength counts two values per frame even for mono, so this is left, right, left, right
    // for every frame.
    std::vector<float> values;
    for (int32_t i = 0; i < source.playLength; ++i)
        values.push_back(source.valueAt(i));
    return values;
}

std::vector<float> decodeAll(const std::vector<uint8_t>& ogg, bool loop = false, int32_t* frames = nullptr)
{
    // Four-argument form: errors end the process rather than being recorded.
    MixerOGGstatic source(ogg.data(), static_cast<int32_t>(ogg.size()), loop, 2);
    // frames is optional; the declared length is copied out only when asked for.
    if (frames)
        *frames = source.totalFrames;
    return played(source);
}

// 60000 frames of noise at 22050 Hz, over many pages.
std::vector<uint8_t> noiseOgg()
{
    return oggfixture::encode(oggfixture::noise(60000, 1, 0.8f), 1, 22050, 0.9f);
}

// The granule position of the last page set to granule (a length the data does not hold), its
// CRC recomputed.
std::vector<uint8_t> withLastGranule(std::vector<uint8_t> ogg, int64_t granule)
{
    // Keeps the offset of the last "OggS" capture pattern, the start of the last page.
    size_t last = 0;
    for (size_t pos = 0; pos + 4 <= ogg.size(); ++pos)
        if (std::memcmp(&ogg[pos], "OggS", 4) == 0)
            last = pos;
    // The granule position is 8 bytes, little-endian, at offset 6 of the page header.
    for (int i = 0; i < 8; ++i)
        ogg[last + 6 + i] = static_cast<uint8_t>(granule >> (8 * i));
    // The segment count sits at header offset 26; the header is 27 bytes plus one lacing byte per
    // segment.
    size_t segments = ogg[last + 26];
    ogg_page page;
    page.header = &ogg[last];
    page.header_len = static_cast<long>(27 + segments);
    page.body = ogg.data() + last + 27 + segments;
    // The last page runs to the end of the data, so its body is everything after its header.
    page.body_len = static_cast<long>(ogg.size() - last - 27 - segments);
    // Recomputes the CRC over header and body, so the decoder accepts the rewritten page.
    ogg_page_checksum_set(&page);
    return ogg;
}
}

TEST(OggStatic, MonoPlaysTheSameOnBothSidesAndStereoKeepsItsSides)
{
    int32_t frames = 0;
    std::vector<float> mono = decodeAll(oggfixture::sineOgg(22050, 1, 22050, 441.0, 0.5f), false, &frames);
    EXPECT_EQ(frames, 22050);
    ASSERT_EQ(mono.size(), 2u * 22050);
    // Mono is played as the same value on both sides of each frame.
    for (size_t i = 0; i < mono.size(); i += 2)
        ASSERT_EQ(mono[i], mono[i + 1]) << "frame " << i / 2;
    EXPECT_NEAR(rms(side(mono, 0), 2000), 0.5 / std::sqrt(2.0), 0.02);

    std::vector<float> leftOnly = oggfixture::sine(22050, 2, 22050, 441.0, 0.5f);
    // Silences the right side, so any leak between sides would show as level on the right.
    for (size_t i = 1; i < leftOnly.size(); i += 2)
        leftOnly[i] = 0.0f;
    std::vector<float> stereo = decodeAll(oggfixture::encode(leftOnly, 2, 22050));
    EXPECT_NEAR(rms(side(stereo, 0), 2000), 0.5 / std::sqrt(2.0), 0.02);
    EXPECT_LT(rms(side(stereo, 1), 2000), 0.01);
}

TEST(OggStatic, MonoIsKeptAsOneValueAFrameAndMixesToTheSameBytesAsItsStereoCopy)
{
    std::vector<uint8_t> ogg = oggfixture::encode(oggfixture::noise(30000, 1, 0.9f), 1, 22050, 0.9f);
    MixerOGGstatic mono(ogg.data(), static_cast<int32_t>(ogg.size()), true, 4);
    ASSERT_EQ(mono.valuesPerFrame, 1);
    // 30000 mono frames take 30000 floats instead of 60000.
    EXPECT_EQ(mono.bufferLength, mono.totalFrames) << "one float a frame";
    EXPECT_EQ(mono.playLength, 2 * mono.totalFrames) << "the range still counts two values a frame";
    // The same frames laid out as before, left and right.
    ArraySource stereo(played(mono), mono.rate, true, 4);

    // Loud enough that the sum clips; fades of every kind, a rate that skips and one that repeats
    // frames, a start inside the sound, and the loop's wrap (30000 frames in 40000).
    struct Case
    {
        float volume, pan, hz;
        double fadeSeconds;
        float position;
    };
    const Case cases[] = {
        {1.0f, 0.0f, 22050.0f, 0.0, 0.0f},   {0.6f, -0.7f, 22050.0f, 0.0, 0.0f},
        {1.0f, 1.0f, 31000.0f, 0.0, 0.5f},   {0.8f, 0.3f, 9000.0f, 0.0, 0.9f},
        {0.2f, -1.0f, 40000.0f, 0.5, 0.25f}, {0.9f, 0.5f, 15000.0f, 1.5, 0.0f},
    };
    for (const Case& c : cases)
    {
        std::vector<float> sums[2];
        std::vector<int16_t> device[2];
        MixerOGG* sources[2] = {&mono, &stereo};
        for (int which = 0; which < 2; ++which)
        {
            Mixer mixer(makeSpec(22050, AUDIO_S16LSB, 512));
            for (int voice = 0; voice < 2; ++voice)
            {
                int id = mixer.allocateChannel(sources[which], false);
                // The second voice starts at half the first one's position, so two different
                // offsets are tested in one mix.
                mixer.setChannelPosition(id, c.position / (voice + 1));
                mixer.setChannelVolume(id, c.volume, c.fadeSeconds);
                // Opposite pans on the two voices send them to different sides.
                mixer.setChannelPan(id, voice ? -c.pan : c.pan, c.fadeSeconds);
                mixer.setChannelFrequency(id, c.hz, c.fadeSeconds);
                mixer.startChannel(id);
            }
            // 40 chunks of 512 is 20480 frames; float sums are compared exactly before clipping
            // can hide a difference.
            for (int chunk = 0; chunk < 40; ++chunk)
            {
                std::vector<float> part = mixFloat(mixer, 512);
                sums[which].insert(sums[which].end(), part.begin(), part.end());
            }
            // Then 20000 16-bit frames, where loud cases clip, starting from where the float mix
            // stopped.
            device[which] = mixS16(mixer, 20000);
        }
        SCOPED_TRACE("volume " + std::to_string(c.volume) + ", pan " + std::to_string(c.pan) + ", rate " +
                     std::to_string(c.hz));
        ASSERT_EQ(sums[0].size(), sums[1].size());
        for (size_t i = 0; i < sums[0].size(); ++i)
            ASSERT_EQ(sums[0][i], sums[1][i]) << "value " << i;
        EXPECT_EQ(device[0], device[1]);
        // Guards against both mixes being equal only because both are silent.
        EXPECT_GT(rms(side(device[0], 0)), 1000.0) << "the sound was heard";
    }
}

TEST(OggStatic, RangeCoversTheSoundAndLoopsOnlyWhenAsked)
{
    std::vector<uint8_t> ogg = oggfixture::sineOgg(1000, 1, 22050, 441.0, 0.5f);
    for (bool loop : {false, true})
    {
        MixerOGGstatic source(ogg.data(), static_cast<int32_t>(ogg.size()), loop, 2);
        EXPECT_EQ(source.rate, 22050);
        EXPECT_EQ(source.numChannels, 1);
        EXPECT_EQ(source.data, nullptr) << "the caller may free the bytes";
        int32_t cursor = -1, max = -1;
        // The first refill hands out the whole sound: 1000 mono frames make a range of 2000
        // values.
        ASSERT_TRUE(source.refill(cursor, max));
        EXPECT_EQ(cursor, 0);
        EXPECT_EQ(max, 2000);
        cursor = 1000;
        EXPECT_TRUE(source.refill(cursor, max));
        EXPECT_EQ(cursor, 1000) << "inside the range nothing changes";
        // Past the end of the range: a looping source wraps the cursor to 0 and returns true;
        // otherwise it returns false.
        cursor = 2004;
        EXPECT_EQ(source.refill(cursor, max), loop);
        if (loop)
        {
            EXPECT_EQ(cursor, 0);
        }
    }
}

TEST(OggStatic, DeclaredFramesTheDecoderNeverDeliversAreSilent)
{
    std::vector<uint8_t> ogg = withLastGranule(noiseOgg(), 70000);
    MixerOGGstatic source(ogg.data(), static_cast<int32_t>(ogg.size()), false, 2);
    // The declared length comes from the rewritten granule, not from what the data decodes to.
    ASSERT_EQ(source.totalFrames, 70000);
    // The 60000 encoded frames are all that can be decoded, with at most 1000 frames of slack.
    EXPECT_LE(source.decodedFrames, 61000);
    EXPECT_GE(source.decodedFrames, 60000);
    // The range still covers the declared 70000 frames, two values each.
    ASSERT_EQ(source.playLength, 140000);
    // The last decoded frame holds noise, so the silence check below starts exactly where decoding
    // stopped.
    EXPECT_NE(source.valueAt(2 * source.decodedFrames - 2), 0.0f);
    for (int32_t i = 2 * source.decodedFrames; i < source.playLength; ++i)
        ASSERT_EQ(source.valueAt(i), 0.0f) << "value " << i;
}

TEST(OggStatic, ALengthTheDataCannotHoldIsNotAllocated)
{
    std::vector<uint8_t> ogg = withLastGranule(noiseOgg(), int64_t(1) << 40);
    MixerOGGstatic source(ogg.data(), static_cast<int32_t>(ogg.size()), false, 2);
    // A declared length of 2^40 frames is clamped so that two values per frame still fit in an
    // int32.
    EXPECT_EQ(source.totalFrames, INT32_MAX / 2);
    // The buffer is bounded by the size of the data, not by the declared length.
    EXPECT_LE(source.bufferLength, 2 * 4096 * static_cast<int32_t>(ogg.size()));
    EXPECT_GE(source.decodedFrames, 60000);
}

TEST(OggStatic, DamagedDataIsFatalOrRecorded)
{
    // 500 bytes of one repeated value: nothing vorbisfile can open.
    std::vector<uint8_t> garbage(500, 0x5A);
    MixerOGGstatic lenient(garbage.data(), 500, false, 2, false);
    EXPECT_EQ(lenient.error, MixerOGG::ERROR_OPEN);
    int32_t cursor = -1, max = -1;
    EXPECT_FALSE(lenient.refill(cursor, max)) << "nothing to play";

    FatalOutput output;
    EXPECT_EXIT(
        {
            output.redirect();
            MixerOGGstatic fatal(garbage.data(), 500, false, 2);
        },
        testing::ExitedWithCode(255), "");
    // The child's fatal message quotes the statement that failed, here the open of the stream.
    EXPECT_NE(output.text().find("Statement: ov_open_callbacks(this, &vf, NULL, 0, cb)==0"),
              std::string::npos)
        << output.text();
}

TEST(OggStatic, ThreeChannelsAreNotHandled)
{
    // Three channels at 44100 Hz, which the sources reject after opening.
    std::vector<uint8_t> ogg = oggfixture::encode(oggfixture::sine(2000, 3, 44100, 300.0, 0.5f), 3, 44100);
    ASSERT_FALSE(ogg.empty());
    MixerOGGstatic lenient(ogg.data(), static_cast<int32_t>(ogg.size()), false, 2, false);
    EXPECT_EQ(lenient.error, MixerOGG::ERROR_CHANNELS);

    FatalOutput output;
    EXPECT_EXIT(
        {
            output.redirect();
            MixerOGGstatic fatal(ogg.data(), static_cast<int32_t>(ogg.size()), false, 2);
        },
        testing::ExitedWithCode(255), "");
    EXPECT_NE(output.text().find("Unhandled number of channels: 3"), std::string::npos) << output.text();
}

TEST(OggCallbacks, ReadsAndSeeksStayInsideTheData)
{
    std::vector<uint8_t> ogg = oggfixture::sineOgg(500, 1, 22050, 441.0, 0.5f);
    const int32_t size = static_cast<int32_t>(ogg.size());
    MixerOGGstream source(ogg.data(), size, false, 1);
    uint8_t buffer[64];

    // The position counts from the start, from the current position, or back from the end.
    EXPECT_EQ(MixerOGG::seek(&source, 10, SEEK_SET), 0);
    EXPECT_EQ(MixerOGG::tell(&source), 10);
    EXPECT_EQ(MixerOGG::seek(&source, 5, SEEK_CUR), 0);
    EXPECT_EQ(MixerOGG::tell(&source), 15);
    EXPECT_EQ(MixerOGG::seek(&source, -4, SEEK_END), 0);
    EXPECT_EQ(MixerOGG::tell(&source), size - 4);
    // Size 3, with 4 bytes left, gives one whole item.
    EXPECT_EQ(MixerOGG::read(buffer, 3, 10, &source), 1u) << "whole items of the 4 bytes left";
    EXPECT_EQ(MixerOGG::tell(&source), size);
    // A read at the end returns 0 items.
    EXPECT_EQ(MixerOGG::read(buffer, 1, 10, &source), 0u) << "at the end";

    const struct
    {
        ogg_int64_t offset;
        int whence;
    } refused[] = {
        {0, 3},
        {-1, SEEK_SET},
        {size + 1, SEEK_SET},
        {1, SEEK_END},
        {-(size + 1), SEEK_END},
        {ogg_int64_t(1) << 40, SEEK_SET},
        {-(ogg_int64_t(1) << 40), SEEK_CUR},
    };
    for (auto r : refused)
    {
        EXPECT_EQ(MixerOGG::seek(&source, r.offset, r.whence), -1) << r.offset << " whence " << r.whence;
        // Every refused seek leaves the position at the end, where the reads above left it.
        EXPECT_EQ(MixerOGG::tell(&source), size) << "position unchanged";
    }
}

TEST(OggStream, BlocksFollowEachOtherThenEndOrLoop)
{
    const int frames = 50000;
    std::vector<uint8_t> ogg = oggfixture::sineOgg(frames, 2, 22050, 441.0, 0.5f);
    for (bool loop : {false, true})
    {
        MixerOGGstream source(ogg.data(), static_cast<int32_t>(ogg.size()), loop, 1);
        // A block holds 65536 values, 32768 stereo frames, so 50000 frames need two blocks.
        EXPECT_EQ(source.bufferLength, 65536);
        EXPECT_EQ(source.getPosition(), 0.0f) << "nothing decoded yet";
        int32_t cursor = -1, max = -1;
        int64_t played = 0;
        bool ended = false;
        for (int block = 0; block < 400; ++block)
        {
            if (!source.refill(cursor, max))
            {
                ended = true;
                break;
            }
            // Each block starts the range at 0 and fills at most one buffer.
            ASSERT_EQ(cursor, 0);
            ASSERT_GT(max, 0);
            ASSERT_LE(max, 65536);
            // max counts values, two per stereo frame.
            played += max / 2;
            // Places the cursor at the end of the block, so the next refill must load a new one.
            cursor = max;
        }
        if (loop)
        {
            EXPECT_FALSE(ended);
            // Over 100000 frames means it wrapped at least twice instead of stopping.
            EXPECT_GT(played, 2 * frames) << "went on from the first frame";
        }
        else
        {
            EXPECT_TRUE(ended);
            EXPECT_EQ(played, frames);
            int32_t before = max;
            // At the end a refill fails and keeps the last range, without emptying it.
            EXPECT_FALSE(source.refill(cursor, max));
            EXPECT_EQ(max, before) << "the range stays as it was";
        }
    }
}

TEST(OggStream, PositionIsAFractionOfTheStream)
{
    std::vector<uint8_t> ogg = oggfixture::sineOgg(40000, 1, 22050, 441.0, 0.5f);
    MixerOGGstream source(ogg.data(), static_cast<int32_t>(ogg.size()), false, 1);
    // Positions are fractions of the stream: 1.5 is clamped to the last frame, 39999 of 40000.
    source.setPosition(1.5f);
    EXPECT_EQ(ov_pcm_tell(&source.vf), 39999) << "the last frame";
    source.setPosition(-1.0f);
    EXPECT_EQ(ov_pcm_tell(&source.vf), 0);
    source.setPosition(0.5f);
    EXPECT_NEAR(source.getPosition(), 0.5f, 0.001f);
    int32_t cursor = -1, max = -1;
    ASSERT_TRUE(source.refill(cursor, max));
    // A refill decodes a block ahead, so the decoder's position is past where the block starts.
    EXPECT_GT(source.getPosition(), 0.5f) << "the decoder's position runs ahead of the block";
}

TEST(OggStream, MoreThanOnePlaybackIsFatal)
{
    std::vector<uint8_t> ogg = oggfixture::sineOgg(1000, 1, 22050, 441.0, 0.5f);
    FatalOutput output;
    EXPECT_EXIT(
        {
            output.redirect();
            MixerOGGstream source(ogg.data(), static_cast<int32_t>(ogg.size()), false, 2);
        },
        testing::ExitedWithCode(255), "");
    EXPECT_NE(output.text().find("maxPlaybacks==1"), std::string::npos) << output.text();
}

TEST(OggMixing, ToneLevelAndPitchReachTheDeviceSamples)
{
    // A 441 Hz tone at 0.5 decoded and mixed at 22050 Hz: its RMS after volume and pan, and its
    // pitch at the sample's rate and at twice it.
    std::vector<uint8_t> ogg = oggfixture::sineOgg(44100, 1, 22050, 441.0, 0.5f);
    MixerOGGstatic sound(ogg.data(), static_cast<int32_t>(ogg.size()), false, 4);
    const double toneRms = 0.5 / std::sqrt(2.0) * 32760.0;

    Mixer mixer(makeSpec(22050, AUDIO_S16LSB, 2048));
    int id = mixer.allocateChannel(&sound, false);
    // Volume 0.5 with pan 0.5 gives a quarter of the tone's RMS on the left (≈2896) and half on
    // the right (≈5791).
    mixer.setChannelVolume(id, 0.5f, 0.0);
    mixer.setChannelPan(id, 0.5f, 0.0);
    mixer.startChannel(id);
    std::vector<int16_t> out = mixS16(mixer, 8192);
    EXPECT_NEAR(rms(side(out, 0), 2048), toneRms * 0.25, toneRms * 0.01);
    EXPECT_NEAR(rms(side(out, 1), 2048), toneRms * 0.5, toneRms * 0.02);
    EXPECT_NEAR(frequencyOf(side(out, 1), 22050, 2048), 441.0, 2.0);

    // Playing the 22050 Hz sample at 44100 Hz doubles the pitch, from 441 to 882 Hz.
    mixer.setChannelFrequency(id, 44100.0f, 0.0);
    out = mixS16(mixer, 8192);
    EXPECT_NEAR(frequencyOf(side(out, 1), 22050), 882.0, 4.0);
}

// Data found by the fuzz target: a tone whose setup header has four bytes swapped. vorbisfile
// opens it, but decoding and seeking fail, and libvorbis divides by zero if it is asked to decode
// after a failed seek. The stream treats the failed seek as a decoding error.
TEST(OggStream, AFailedSeekIsADecodingError)
{
    std::vector<uint8_t> ogg = oggfixture::sineOgg(4000, 1, 22050, 441.0, 0.5f);
    // The byte offsets below only fit the encoder's output at this exact size.
    if (ogg.size() != 3741)
        GTEST_SKIP() << "the encoder makes other bytes than the ones the damage was found in";
    std::swap(ogg[2013], ogg[2015]);
    std::swap(ogg[2014], ogg[2016]);
    const size_t page = 58, segments = ogg[page + 26];
    size_t body = 0;
    // The page body length is the sum of its lacing values.
    for (size_t i = 0; i < segments; ++i)
        body += ogg[page + 27 + i];
    ogg_page header = {&ogg[page], static_cast<long>(27 + segments), &ogg[page + 27 + segments],
                       static_cast<long>(body)};
    // Recomputed so the damaged page still passes the CRC check and reaches the decoder.
    ogg_page_checksum_set(&header);
    const int32_t size = static_cast<int32_t>(ogg.size());

    // Looping, with one playback and errors recorded.
    MixerOGGstream lenient(ogg.data(), size, true, 1, false);
    // The seek fails, and the source then records a decoding error instead of decoding any
    // further.
    lenient.setPosition(0.5f);
    EXPECT_EQ(lenient.error, MixerOGG::ERROR_DECODE);
    int32_t cursor = -1, max = -1;
    EXPECT_FALSE(lenient.refill(cursor, max)) << "a faulty stream decodes nothing more";

    FatalOutput output;
    EXPECT_EXIT(
        {
            output.redirect();
            MixerOGGstream fatal(ogg.data(), size, true, 1);
            fatal.setPosition(0.5f);
        },
        testing::ExitedWithCode(255), "");
    // The fatal variant names the failed seek as its statement.
    EXPECT_NE(output.text().find("Statement: ov_pcm_seek(&vf,frame)==0"), std::string::npos) << output.text();
}
