// The mixer and its channels driven directly through Mixer::mix, over sources whose frames the
// test writes itself: what reaches the device bytes for each volume, pan, rate, fade and format.

#include "AudioFixture.h"

using namespace audiotest;

namespace
{
// Every test mixes at this device rate, so a source at RATE plays one source frame per output
// frame.
const int RATE = 22050;

class MixerTest : public ::testing::Test
{
protected:
    // 512 frames of stereo S16LSB give this fixture's mixer a buffer of 1024 values.
    MixerTest() : mixer(makeSpec(RATE, AUDIO_S16LSB, 512)) {}
    Mixer mixer;
};

// Allocates a channel for source and starts it, returning its id; bMusic routes the channel to the
// music volume instead of the sound volume.
int startedChannel(Mixer& mixer, MixerOGG* source, bool bMusic = false)
{
    int id = mixer.allocateChannel(source, bMusic);
    mixer.startChannel(id);
    return id;
}
}

TEST_F(MixerTest, BufferAndUnitsFollowTheObtainedSpec)
{
    EXPECT_EQ(mixer.mixBufferSize, 1024);
    EXPECT_EQ(mixer.bytesPerSample, 2);
    EXPECT_DOUBLE_EQ(mixer.secondsPerFrame, 1.0 / RATE);
    EXPECT_EQ(mixer.musicVolume.load(), 1.0f);
    EXPECT_EQ(mixer.soundVolume.load(), 1.0f);
    // Bytes per sample follow the format's bit width, so 8-bit U8 gives 1.
    Mixer eightBit(makeSpec(11025, AUDIO_U8, 256));
    EXPECT_EQ(eightBit.bytesPerSample, 1);
}

// Ids keep counting up after a stop, so a stopped id, or -1, finds no channel rather than someone
// else's.
TEST_F(MixerTest, IdsCountUpAndAreNeverReused)
{
    ArraySource source(levels(100, 0.1f, 0.1f), RATE);
    EXPECT_EQ(mixer.allocateChannel(&source, false), 0);
    EXPECT_EQ(mixer.allocateChannel(&source, false), 1);
    mixer.stopChannel(1);
    EXPECT_EQ(mixer.allocateChannel(&source, false), 2);
    EXPECT_EQ(mixer.findChannel(1), nullptr);
    EXPECT_EQ(mixer.findChannel(-1), nullptr);
    EXPECT_FALSE(mixer.isChannelPlaying(-1));
}

TEST_F(MixerTest, ChannelPlaysOnlyBetweenStartAndItsEnd)
{
    ArraySource source(levels(100, 0.5f, 0.5f), RATE);
    int id = mixer.allocateChannel(&source, false);
    EXPECT_FALSE(mixer.isChannelPlaying(id));
    std::vector<int16_t> out = mixS16(mixer, 50);
    EXPECT_EQ(out, std::vector<int16_t>(100, 0)) << "an unstarted channel adds nothing";
    EXPECT_EQ(mixer.findChannel(id)->playCursor, 0) << "and keeps its cursor";

    mixer.startChannel(id);
    EXPECT_TRUE(mixer.isChannelPlaying(id));
    // 100 source frames at level 0.5 give 200 values of 16380 (0.5 × 32760), and the remaining 50
    // frames are silence.
    out = mixS16(mixer, 150);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(out[i], 16380) << "frame " << i / 2;
    for (int i = 200; i < 300; ++i)
        EXPECT_EQ(out[i], 0) << "silence after the end, frame " << i / 2;
    EXPECT_FALSE(mixer.isChannelPlaying(id));
    EXPECT_EQ(mixer.getChannelCount(), 1) << "a finished channel stays until collected";
    mixer.collect();
    EXPECT_EQ(mixer.getChannelCount(), 0);
}

TEST_F(MixerTest, SilenceWhereNothingPlays)
{
    // Silence is a zero sample for signed formats but 128 for unsigned 8-bit.
    EXPECT_EQ(mixS16(mixer, 300), std::vector<int16_t>(600, 0));
    Mixer unsigned8(makeSpec(RATE, AUDIO_U8, 64));
    std::vector<uint8_t> bytes(128, 0);
    unsigned8.mix(bytes.data(), 128);
    EXPECT_EQ(bytes, std::vector<uint8_t>(128, 128));
}

TEST_F(MixerTest, LevelFollowsVolumeMasterAndPan)
{
    struct Case
    {
        // Expected levels are 0.5 × master × volume × 32760; for example 0.5 × 0.8 × 0.5 × 32760 =
        // 6552. A pan of 0.5 halves the left side only.
        float volume, master, pan;
        int16_t left, right;
    };
    // Source level 0.5 on both sides; gain = master x volume; pan attenuates one side linearly.
    const Case cases[] = {
        {1.0f, 1.0f, 0.0f, 16380, 16380}, {0.5f, 0.8f, 0.0f, 6552, 6552}, {1.0f, 1.0f, 0.5f, 8190, 16380},
        {1.0f, 1.0f, -1.0f, 16380, 0},    {1.0f, 1.0f, 1.0f, 0, 16380},   {0.5f, 0.8f, 0.5f, 3276, 6552},
        {2.0f, 1.0f, -3.0f, 16380, 0}, // volume and pan are clamped
        {-1.0f, 1.0f, 0.0f, 0, 0},
    };
    for (const Case& c : cases)
    {
        Mixer m(makeSpec(RATE, AUDIO_S16LSB, 256));
        ArraySource source(levels(1000, 0.5f, 0.5f), RATE);
        m.soundVolume = c.master;
        int id = m.allocateChannel(&source, false);
        m.setChannelVolume(id, c.volume, 0.0);
        m.setChannelPan(id, c.pan, 0.0);
        m.startChannel(id);
        std::vector<int16_t> out = mixS16(m, 100);
        SCOPED_TRACE(testing::Message()
                     << "volume " << c.volume << " master " << c.master << " pan " << c.pan);
        // Values 20 and 21 are frame 10's left and right, read from well inside the mix.
        EXPECT_NEAR(out[20], c.left, 1);
        EXPECT_NEAR(out[21], c.right, 1);
    }
}

TEST_F(MixerTest, MusicChannelsFollowTheMusicVolume)
{
    ArraySource source(levels(1000, 0.5f, 0.5f), RATE);
    mixer.musicVolume = 0.5f;
    mixer.soundVolume = 0.0f;
    startedChannel(mixer, &source, true);
    std::vector<int16_t> out = mixS16(mixer, 10);
    // Sound volume 0 does not reach a music channel: 0.5 × 0.5 × 32760 = 8190.
    EXPECT_EQ(out[0], 8190);
}

// Volume and pan are stored in thousandths, clamped to 0..1000 and -1000..1000. A fade time
// becomes a step count in frames: 1 s at RATE gives 22050 steps.
TEST_F(MixerTest, StoredValuesAreClampedAndPerMille)
{
    ArraySource source(levels(100, 0.1f, 0.1f), RATE);
    int id = mixer.allocateChannel(&source, false);
    MixerChannel* channel = mixer.findChannel(id);
    mixer.setChannelVolume(id, 2.0f, 0.0);
    EXPECT_EQ(channel->volume, 1000.0f);
    mixer.setChannelVolume(id, -1.0f, 0.0);
    EXPECT_EQ(channel->volume, 0.0f);
    mixer.setChannelPan(id, -3.0f, 0.0);
    EXPECT_EQ(channel->pan, -1000.0f);
    mixer.setChannelVolume(id, 0.5f, 1.0);
    EXPECT_EQ(channel->volumeFadeSteps, RATE) << "1 s at 22050 Hz";
    mixer.setChannelVolume(id, 0.25f, 0.5 / RATE);
    EXPECT_EQ(channel->volume, 250.0f) << "shorter than one frame: at once";
    EXPECT_EQ(channel->volumeFadeSteps, 0);
    mixer.setChannelPan(id, 1.0f, -1.0);
    EXPECT_LT(channel->panFadeSteps, 0);
    // Mixing with the negative step count left by a negative fade time moves nothing.
    std::vector<int16_t> out = mixS16(mixer, 10);
    EXPECT_EQ(channel->pan, -1000.0f) << "a negative fade time leaves the value";
}

TEST_F(MixerTest, PositionIsAnEvenCursorInsideTheRange)
{
    // The cursor counts values, two per frame, so 501 frames span 0..1002. A fraction is clamped
    // and rounded down to an even cursor: 0.999 × 1002 ≈ 1001 becomes 1000.
    ArraySource source(levels(501, 0.1f, 0.1f), RATE); // a range of 1002 values
    int id = mixer.allocateChannel(&source, false);
    MixerChannel* channel = mixer.findChannel(id);
    const struct
    {
        float fraction;
        int cursor;
    } cases[] = {
        {0.5f, 500}, {0.0f, 0}, {1.0f, 1002}, {2.0f, 1002}, {-1.0f, 0}, {0.999f, 1000},
    };
    for (auto c : cases)
    {
        mixer.setChannelPosition(id, c.fraction);
        EXPECT_EQ(channel->playCursor, c.cursor) << "fraction " << c.fraction;
    }
}

// The ramp's values are their own frame index, so the float mix shows which source frame each
// output frame used.
TEST_F(MixerTest, RateDecidesWhichSourceFramesArePlayed)
{
    struct Case
    {
        float hz;
        std::vector<float> frames; // source frame index heard at output frames 0..5
    };
    const Case cases[] = {
        {RATE, {0, 1, 2, 3, 4, 5}},
        {2.0f * RATE, {0, 2, 4, 6, 8, 10}},
        {0.5f * RATE, {0, 0, 1, 1, 2, 2}},
    };
    for (const Case& c : cases)
    {
        Mixer m(makeSpec(RATE, AUDIO_S16LSB, 256));
        ArraySource source(ramp(100), RATE);
        int id = m.allocateChannel(&source, false);
        m.setChannelFrequency(id, c.hz, 0.0);
        m.startChannel(id);
        // mixFloat reads the mixer's float buffer before conversion, so the values stay the source
        // indices, not device levels.
        std::vector<float> out = mixFloat(m, 6);
        EXPECT_EQ(side(out, 0), std::vector<double>(c.frames.begin(), c.frames.end())) << "rate " << c.hz;
    }
}

TEST_F(MixerTest, RateOfZeroOrBelowStillEndsAOneShot)
{
    for (float hz : {0.0f, -3.0f, -44100.0f})
    {
        Mixer m(makeSpec(RATE, AUDIO_S16LSB, 256));
        ArraySource source(levels(2, 0.5f, 0.5f), RATE);
        int id = m.allocateChannel(&source, false);
        m.setChannelFrequency(id, hz, 0.0);
        // A rate of zero or below is stored as the mixer's minimum, which is above zero so the
        // cursor always moves.
        EXPECT_EQ(m.findChannel(id)->frequency, m.getMinimumFrequency());
        EXPECT_GT(m.getMinimumFrequency(), 0.0f);
        m.startChannel(id);
        // The lowest rate moves two frames per device buffer, whose fraction each call drops.
        std::vector<int16_t> out = mixS16(m, 4 * 256);
        EXPECT_FALSE(m.isChannelPlaying(id)) << "rate " << hz;
        EXPECT_GT(out[0], 0) << "the first frame is heard";
    }
}

TEST_F(MixerTest, VolumeFadeIsLinearAndEndsTheChannelBelowOne)
{
    ArraySource source(levels(1000, 1.0f, 1.0f), RATE);
    int id = startedChannel(mixer, &source);
    const int steps = 100;
    // The extra nanosecond keeps the rounding of 100 × secondsPerFrame from giving 99 steps. From
    // 1000 down to 0 in 100 steps, each step lowers the volume by 10.
    mixer.setChannelVolume(id, 0.0f, steps * mixer.secondsPerFrame + 1e-9);
    ASSERT_EQ(mixer.findChannel(id)->volumeFadeSteps, steps);
    std::vector<double> out = side(mixFloat(mixer, 200), 0);
    for (int k = 0; k < 200; ++k)
    {
        // Frame k is mixed after k + 1 steps; the last step ends the channel unmixed.
        double v = k < steps - 1 ? (1000.0 - 10.0 * (k + 1)) / 1000.0 : 0.0;
        EXPECT_NEAR(out[k], v, 1e-4) << "frame " << k;
    }
    EXPECT_FALSE(mixer.isChannelPlaying(id));
}

// A fade ends its channel only if it lands below 1 in thousandths. 0.001 lands on 1 and keeps
// playing, 0.0005 lands on 0.5 and ends, and a direct set to zero is no fade at all.
TEST_F(MixerTest, FadeEndingAtOneOrSetToZeroKeepsTheChannel)
{
    ArraySource source(levels(5000, 1.0f, 1.0f), RATE, true);
    int fadesToOne = startedChannel(mixer, &source);
    int fadesToHalf = startedChannel(mixer, &source);
    int setToZero = startedChannel(mixer, &source);
    mixer.setChannelVolume(fadesToOne, 0.001f, 100 * mixer.secondsPerFrame + 1e-9);
    mixer.setChannelVolume(fadesToHalf, 0.0005f, 100 * mixer.secondsPerFrame + 1e-9);
    mixer.setChannelVolume(setToZero, 0.0f, 0.0);
    mixS16(mixer, 300);
    EXPECT_TRUE(mixer.isChannelPlaying(fadesToOne));
    EXPECT_FALSE(mixer.isChannelPlaying(fadesToHalf));
    EXPECT_TRUE(mixer.isChannelPlaying(setToZero));
}

TEST_F(MixerTest, PanAndFrequencyFadesGlideOneStepPerOutputFrame)
{
    ArraySource source(levels(1000, 1.0f, 1.0f), RATE);
    int id = startedChannel(mixer, &source);
    // 10 steps from pan 0 to 1000 move it 100 per frame; the frequency fade to twice RATE runs
    // over the same 10 frames.
    mixer.setChannelPan(id, 1.0f, 10 * mixer.secondsPerFrame + 1e-9);
    mixer.setChannelFrequency(id, 2.0f * RATE, 10 * mixer.secondsPerFrame + 1e-9);
    std::vector<float> out = mixFloat(mixer, 12);
    // Pan moves 100 per frame before the frame is mixed: left = 1 - pan / 1000.
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(out[2 * k], 1.0 - 0.1 * (k + 1), 1e-4) << "frame " << k;
    // After the fade, pan 1000 leaves the left side silent.
    EXPECT_NEAR(out[2 * 11], 0.0, 1e-6);
    MixerChannel* channel = mixer.findChannel(id);
    EXPECT_NEAR(channel->frequency, 2.0f * RATE, 0.5f);
    EXPECT_EQ(channel->frequencyFadeSteps, 0);
}

TEST_F(MixerTest, LoopingSourceContinuesWithoutAGap)
{
    // Seven frames wrap about 85 times within 600 output frames, and no value may fall to silence
    // at a wrap.
    ArraySource source(levels(7, 0.5f, 0.5f), RATE, true);
    startedChannel(mixer, &source);
    std::vector<int16_t> out = mixS16(mixer, 600);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i], 16380) << "value " << i;
}

// When a source already has its limit of live channels, allocating another deletes the oldest live
// one; the new channel's music flag does not exempt it.
TEST_F(MixerTest, MaxPlaybacksDropsTheOldestLiveChannel)
{
    ArraySource single(levels(100, 0.1f, 0.1f), RATE, false, 1);
    int first = startedChannel(mixer, &single);
    int second = mixer.allocateChannel(&single, true);
    EXPECT_EQ(mixer.findChannel(first), nullptr);
    EXPECT_NE(mixer.findChannel(second), nullptr);
    EXPECT_EQ(mixer.countSourceChannels(&single), 1);

    ArraySource three(levels(100, 0.1f, 0.1f), RATE, false, 3);
    int a = startedChannel(mixer, &three);
    int b = startedChannel(mixer, &three);
    int c = startedChannel(mixer, &three);
    int d = startedChannel(mixer, &three);
    EXPECT_EQ(mixer.findChannel(a), nullptr);
    EXPECT_NE(mixer.findChannel(b), nullptr);
    EXPECT_NE(mixer.findChannel(c), nullptr);
    EXPECT_NE(mixer.findChannel(d), nullptr);

    // A finished channel that is not yet collected does not count.
    mixer.findChannel(b)->setFinished();
    // c survives because b, though finished and still listed, no longer counts toward the limit of
    // three.
    int e = startedChannel(mixer, &three);
    EXPECT_NE(mixer.findChannel(c), nullptr);
    EXPECT_NE(mixer.findChannel(e), nullptr);
    EXPECT_EQ(mixer.countSourceChannels(&three), 3);
}

// stopSource removes a source's finished channels as well as its live ones, and leaves other
// sources' channels playing.
TEST_F(MixerTest, StopSourceLeavesNothingOfItBehind)
{
    ArraySource gone(levels(100, 0.1f, 0.1f), RATE);
    ArraySource kept(levels(100, 0.1f, 0.1f), RATE);
    startedChannel(mixer, &gone);
    int finished = startedChannel(mixer, &gone);
    mixer.findChannel(finished)->setFinished();
    int other = startedChannel(mixer, &kept);
    mixer.stopSource(&gone);
    EXPECT_EQ(mixer.getChannelCount(), 1);
    EXPECT_TRUE(mixer.isChannelPlaying(other));
}

// Values are scaled by 32760 (or its 8-bit equivalent, 125) and clamped. Unsigned formats add the
// midpoint: 0.5 in U16 is 32768 + 16380 = 49148, and -2 in U8 is 128 - 125 = 3.
TEST_F(MixerTest, ConversionToEachDeviceFormat)
{
    struct Case
    {
        uint16_t format;
        float value;
        std::vector<uint8_t> bytes; // of one value
    };
    const Case cases[] = {
        {AUDIO_S16LSB, 0.5f, {0xfc, 0x3f}},  // 16380
        {AUDIO_S16LSB, 1.5f, {0xf8, 0x7f}},  // 32760
        {AUDIO_S16LSB, -1.5f, {0x08, 0x80}}, // -32760
        {AUDIO_S16LSB, 0.0f, {0x00, 0x00}},
        {AUDIO_S16MSB, 0.5f, {0x3f, 0xfc}},
        {AUDIO_S16MSB, -1.5f, {0x80, 0x08}},
        {AUDIO_U16LSB, -1.0f, {0x08, 0x00}}, // 8
        {AUDIO_U16LSB, 2.0f, {0xf8, 0xff}},  // 65528
        {AUDIO_U16LSB, 0.0f, {0x00, 0x80}},  // 32768
        {AUDIO_U16MSB, -1.0f, {0x00, 0x08}},
        {AUDIO_U16MSB, 0.5f, {0xbf, 0xfc}}, // 49148
        {AUDIO_U8, 0.0f, {128}},
        {AUDIO_U8, -2.0f, {3}},
        {AUDIO_U8, 1.0f, {253}},
        {AUDIO_S8, -1.5f, {static_cast<uint8_t>(-125)}},
        {AUDIO_S8, 0.5f, {62}},
    };
    for (const Case& c : cases)
    {
        Mixer m(makeSpec(RATE, c.format, 16));
        ArraySource source(levels(100, c.value, c.value), RATE);
        startedChannel(m, &source);
        const size_t width = c.bytes.size();
        // The stream starts as 0xAA so that any byte the mix fails to write shows up as a
        // mismatch.
        std::vector<uint8_t> stream(16 * 2 * width, 0xAA);
        m.mix(stream.data(), static_cast<int>(stream.size()));
        SCOPED_TRACE(testing::Message()
                     << "format 0x" << std::hex << c.format << std::dec << " value " << c.value);
        for (size_t i = 0; i < stream.size(); i += width)
            ASSERT_EQ(std::vector<uint8_t>(stream.begin() + i, stream.begin() + i + width), c.bytes)
                << "value " << i / width;
    }
}

TEST_F(MixerTest, UnknownFormatLeavesTheStreamButChannelsAdvance)
{
    // 0x0020 is not handled as an output format. Its 32-bit width makes 128 bytes 16 frames, which
    // still advance the cursor by 32 values.
    Mixer m(makeSpec(RATE, 0x0020, 16));
    ArraySource source(ramp(100), RATE);
    int id = startedChannel(m, &source);
    std::vector<uint8_t> stream(16 * 2 * 4, 0x5A);
    m.mix(stream.data(), static_cast<int>(stream.size()));
    EXPECT_EQ(stream, std::vector<uint8_t>(stream.size(), 0x5A));
    EXPECT_EQ(m.findChannel(id)->playCursor, 32);
}

TEST_F(MixerTest, ACallbackOfExactlyTheBufferIsAcceptedAndALargerOneIsFatal)
{
    ArraySource source(levels(10000, 0.1f, 0.1f), RATE);
    startedChannel(mixer, &source);
    // The largest accepted callback is mixBufferSize values at two bytes each, which is 2048
    // bytes; four bytes more exits with code 255.
    std::vector<uint8_t> stream(mixer.mixBufferSize * 2 + 4);
    mixer.mix(stream.data(), mixer.mixBufferSize * 2);
    EXPECT_EXIT(mixer.mix(stream.data(), mixer.mixBufferSize * 2 + 4), testing::ExitedWithCode(255), "");
}

TEST(MixerFatal, NullSourceIsFatal)
{
    Mixer mixer(makeSpec(RATE, AUDIO_S16LSB, 256));
    // A null source exits the process with code 255 instead of returning an id.
    EXPECT_EXIT(mixer.allocateChannel(nullptr, false), testing::ExitedWithCode(255), "");
}
