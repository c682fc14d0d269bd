// The audio device part: its settings, the SDL device it opens and logs, pausing with the engine
// modes, audio off, the real output through SDL's disk driver, and the channel list under the
// audio thread.

#include "AudioFixture.h"

#include <chrono>
#include <thread>

#include "ClassInfo.h"
#include "LogTexts.h"
#include "Logger.h"
#include "MixerOGGstatic.h"

using namespace audiotest;

namespace
{
class DeviceTest : public AudioEngineTest
{
protected:
    // The log's texts after the per-line prefix.
    std::vector<std::string> logTexts()
    {
        // The logger is deleted before its file is read so that everything it wrote is on disk;
        // the pointer is cleared so the engine holds no deleted logger afterwards.
        delete engine->logger;
        engine->logger = nullptr;
        return logTextsOf(
            readFileBytes(home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/BrenqWelkodemo.log"));
    }
    // Returns up to count texts, starting at the first text equal to first. It returns fewer when
    // the log ends sooner, and an empty list when first never appears.
    static std::vector<std::string> linesFrom(const std::vector<std::string>& texts, const std::string& first,
                                              size_t count)
    {
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == first)
                return std::vector<std::string>(texts.begin() + i,
                                                texts.begin() + std::min(texts.size(), i + count));
        return {};
    }
};
}

// Every expected count is rate × duration rounded down to a multiple of 256, kept between 256 and
// 65280. For example, 22050 × 0.1 = 2205 gives 2048, and 44100 × 0.1 = 4410 gives 4352.
TEST(DeviceBuffer, FramesPerBufferFollowRateAndDuration)
{
    const struct
    {
        int32_t rate;
        double duration;
        int32_t frames;
    } cases[] = {
        {22050, 0.1, 2048},         {11025, 0.1, 1024},  {44100, 0.1, 4352},
        {22050, 0.05, 1024},        {22050, 0.001, 256}, // would be 0 frames
        {44100, 10.0, 65280},                            // would not fit SDL's 16-bit field
        {22050, std::nan(""), 256},
    };
    for (auto c : cases)
        EXPECT_EQ(IxoAudio::bufferFrames(c.rate, c.duration), c.frames)
            << c.rate << " Hz, " << c.duration << " s";
}

// With nothing configured, the start writes its defaults to the user configuration and asks for
// 2048 frames. The log's mix buffer of 4096 samples is those frames times two channels.
TEST_F(DeviceTest, ADefaultStartWritesTheSettingsOpensTheDeviceAndLogsItsSpecs)
{
    engine->logger = new Logger();
    IxoAudio* audio = startAudio();
    MemoryIniFile* config = engine->userConfig;
    EXPECT_EQ(config->getString(L"IxoAudio", L"bNoAudio"), L"No");
    EXPECT_EQ(config->getString(L"IxoAudio", L"frequency"), L"22050");
    EXPECT_EQ(config->getString(L"IxoAudio", L"mixBufferDuration"), L"0.10000000");
    ASSERT_NE(audio->mixer, nullptr);
    EXPECT_EQ(audio->mixer->spec.freq, 22050);
    EXPECT_EQ(audio->mixer->spec.samples, 2048);
    EXPECT_EQ(audio->mixer->spec.format, AUDIO_S16LSB);
    EXPECT_EQ(audio->getClass()->name, L"IxoAudio");

    std::vector<std::string> texts = logTexts();
    const std::vector<std::string> desired = {
        "IxoAudio(): Desired audio spec:", "dumpInfo(): \tfreq: 22050", "dumpInfo(): \tformat: AUDIO_S16LSB",
        "dumpInfo(): \tchannels 2",        "dumpInfo(): \tsilence 0",   "dumpInfo(): \tsamples 2048",
        "dumpInfo(): \tpadding 0",         "dumpInfo(): \tsize 0",      "IxoAudio(): Obtained audio spec:",
    };
    // The desired spec is dumped before the device fills in its own values, which is why its
    // padding and size lines read 0.
    EXPECT_EQ(linesFrom(texts, desired[0], desired.size()), desired);
    std::vector<std::string> tail = linesFrom(texts, "Mixer(): Allocating mix buffer: 4096 samples", 2);
    EXPECT_EQ(tail, (std::vector<std::string>{"Mixer(): Allocating mix buffer: 4096 samples",
                                              "IxoAudio(): Started."}));
    EXPECT_FALSE(linesFrom(texts, "IxoAudio(): Starting...", 1).empty());
}

TEST_F(DeviceTest, ConfiguredRateAndBufferAreAskedOfTheDevice)
{
    engine->userConfig->setInt(L"IxoAudio", L"frequency", 44100);
    IxoAudio* audio = startAudio();
    EXPECT_EQ(audio->frequency, 44100);
    EXPECT_EQ(audio->mixer->spec.freq, 44100);
    // 44100 × 0.1 = 4410 rounds down to 4352 frames; the mix buffer holds both channels, 8704
    // values.
    EXPECT_EQ(audio->mixer->spec.samples, 4352);
    EXPECT_EQ(audio->mixer->mixBufferSize, 8704);
}

// Expected frames follow the same rule: 8000 × 0.1 = 800 gives 768, and 192000 × 0.1 gives 19200
// rounded down to a multiple of 256. A clamped duration is saved with eight decimals, while one
// already in range keeps the text it was given.
TEST_F(DeviceTest, NumbersOutsideTheirWorkingRangeArePulledToTheNearestLimit)
{
    // A rate or a length at a limit plays as well as one inside; only what is no number at all
    // (text, NaN, infinity) takes the default. The file keeps what was used.
    const struct
    {
        const wchar_t* frequency;
        const wchar_t* duration;
        int32_t rate;
        const wchar_t* savedDuration;
        int32_t frames;
    } cases[] = {
        {L"0", L"0.1", 8000, L"0.1", 768},
        {L"-5", L"0", 8000, L"0.00100000", 256},
        {L"1000000", L"0.1", 192000, L"0.1", 19200 & ~0xFF},
        {L"250000", L"0.1", 192000, L"0.1", 19200 & ~0xFF},
        {L"99999999999", L"0.1", 192000, L"0.1", 19200 & ~0xFF},
        {L"7999", L"0.05", 8000, L"0.05", 256},
        {L"8000", L"0.5", 8000, L"0.5", 3840},
        {L"192000", L"0.1", 192000, L"0.1", 19200 & ~0xFF},
        {L"22050", L"-1", 22050, L"0.00100000", 256},
        {L"22050", L"0.0005", 22050, L"0.00100000", 256},
        {L"22050", L"100", 22050, L"10.00000000", 65280},
        {L"22050", L"10", 22050, L"10", 65280},
        {L"nonsense", L"nonsense", 22050, L"0.10000000", 2048},
        {L"inf", L"nan", 22050, L"0.10000000", 2048},
        {L"nan", L"inf", 22050, L"0.10000000", 2048},
    };
    // Each case opens and tears down its own device, quitting SDL's audio subsystem so that the
    // next startAudio opens it afresh with the new settings.
    for (auto c : cases)
    {
        engine->userConfig->setString(L"IxoAudio", L"frequency", c.frequency);
        engine->userConfig->setString(L"IxoAudio", L"mixBufferDuration", c.duration);
        IxoAudio* audio = startAudio();
        SCOPED_TRACE(testing::Message()
                     << "frequency " << wideToUtf8(c.frequency) << " duration " << wideToUtf8(c.duration));
        EXPECT_EQ(audio->frequency, c.rate);
        EXPECT_EQ(engine->userConfig->getInt(L"IxoAudio", L"frequency"), c.rate);
        EXPECT_EQ(engine->userConfig->getString(L"IxoAudio", L"mixBufferDuration"), c.savedDuration);
        ASSERT_NE(audio->mixer, nullptr);
        EXPECT_EQ(audio->mixer->spec.freq, c.rate);
        EXPECT_EQ(audio->mixer->spec.samples, c.frames);
        EXPECT_GT(audio->mixer->mixBufferSize, 0);
        delete audio;
        engine->audio = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// With bNoAudio set, SDL audio is never initialised and there is no mixer. Update, the volume
// setters and stopAll must still run without one.
TEST_F(DeviceTest, NoAudioStartsNothingAndLogsThatSoundIsMuted)
{
    engine->logger = new Logger();
    engine->userConfig->setBool(L"IxoAudio", L"bNoAudio", true);
    IxoAudio* audio = startAudio(false);
    EXPECT_TRUE(audio->bNoAudio);
    EXPECT_EQ(audio->mixer, nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(IxoAudio::activeMixer(), nullptr);
    audio->update();
    audio->setSoundVolume(0.5f);
    audio->setMusicVolume(0.5f);
    audio->stopAll();
    std::vector<std::string> texts = logTexts();
    EXPECT_EQ(linesFrom(texts, "IxoAudio(): Starting...", 3),
              (std::vector<std::string>{"IxoAudio(): Starting...", "IxoAudio(): Sound has been muted.",
                                        "IxoAudio(): Started."}));
    EXPECT_TRUE(linesFrom(texts, "IxoAudio(): Desired audio spec:", 1).empty());
}

// AUDIO_U8 has no name in the dump, so its format line is skipped. The size line is 512 frames × 2
// channels × 1 byte = 1024.
TEST_F(DeviceTest, ASpecInAFormatWithoutANameIsDumpedWithoutAFormatLine)
{
    engine->logger = new Logger();
    engine->userConfig->setBool(L"IxoAudio", L"bNoAudio", true);
    IxoAudio* audio = startAudio(false);
    SDL_AudioSpec spec = makeSpec(11025, AUDIO_U8, 512);
    audio->dumpInfo(spec);
    // Seven lines are asked for but six are expected, which also shows the dump is the last thing
    // in the log.
    std::vector<std::string> dump = linesFrom(logTexts(), "dumpInfo(): \tfreq: 11025", 7);
    EXPECT_EQ(dump, (std::vector<std::string>{"dumpInfo(): \tfreq: 11025", "dumpInfo(): \tchannels 2",
                                              "dumpInfo(): \tsilence 0", "dumpInfo(): \tsamples 512",
                                              "dumpInfo(): \tpadding 0", "dumpInfo(): \tsize 1024"}));
}

// The device is started unpaused here so that the mode changes are what pause and resume it.
TEST_F(DeviceTest, DevicePausesWhileTheEngineIsNotRunningAndWhenDeleted)
{
    startAudio(false);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    const struct
    {
        int target;
        SDL_audiostatus status;
    } steps[] = {
        {IXO_MODE_INACTIVE, SDL_AUDIO_PAUSED},
        {IXO_MODE_PRESENTATION_LOST, SDL_AUDIO_PAUSED},
        {IXO_MODE_INACTIVE, SDL_AUDIO_PAUSED},
        {IXO_MODE_OK, SDL_AUDIO_PLAYING},
    };
    // Only IXO_MODE_OK plays; each other mode pauses, including a second INACTIVE after
    // PRESENTATION_LOST.
    for (auto s : steps)
    {
        engine->changeIXOmode(s.target);
        EXPECT_EQ(SDL_GetAudioStatus(), s.status) << "mode " << s.target;
    }
    delete engine->audio;
    engine->audio = nullptr;
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
}

TEST_F(DeviceTest, TheOutputRateIsWrittenBeforeTheConfigurationIsSaved)
{
    IxoAudio* audio = startAudio();
    // The mixer keeps running at its opened rate; only the saved file is checked to see the new
    // value.
    audio->frequency = 44100; // as the options write it; it takes effect at the next start
    std::string path = home.file("user.cfg");
    engine->userConfig->fileName = utf8ToWide(path);
    engine->saveUserConfig();
    MemoryIniFile saved(utf8ToWide(path));
    EXPECT_EQ(saved.getInt(L"IxoAudio", L"frequency"), 44100);
}

// One source may back several channels. stopAll removes them all and also clears the current
// music.
TEST_F(DeviceTest, VolumesAndStopAllReachTheMixer)
{
    IxoAudio* audio = startAudio();
    audio->setSoundVolume(0.25f);
    audio->setMusicVolume(0.75f);
    EXPECT_EQ(audio->mixer->soundVolume.load(), 0.25f);
    EXPECT_EQ(audio->mixer->musicVolume.load(), 0.75f);
    ArraySource source(levels(100, 0.5f, 0.5f), 22050);
    audio->mixer->allocateChannel(&source, false);
    audio->mixer->allocateChannel(&source, false);
    audio->stopAll();
    EXPECT_EQ(audio->mixer->getChannelCount(), 0);
    EXPECT_EQ(audio->currentMusic, nullptr);
}

// The source holds 10 frames, so mixing 100 finishes the channel. The channel stays listed until
// update collects it.
TEST_F(DeviceTest, UpdateCollectsFinishedChannels)
{
    IxoAudio* audio = startAudio();
    ArraySource source(levels(10, 0.5f, 0.5f), 22050);
    int id = audio->mixer->allocateChannel(&source, false);
    audio->mixer->startChannel(id);
    mixS16(*audio->mixer, 100);
    EXPECT_EQ(audio->mixer->getChannelCount(), 1);
    audio->update();
    EXPECT_EQ(audio->mixer->getChannelCount(), 0);
}

// The device plays through SDL's disk driver, which writes every buffer the callback filled to a
// file: silence before the tone starts, then the tone at its level in S16LSB stereo.
TEST_F(DeviceTest, TheDiskDriverRecordsTheMixedTone)
{
    // The disk driver records every buffer the callback fills into this file; the short delay
    // keeps the driver's callbacks coming quickly.
    std::string recording = home.file("out.raw");
    EnvironmentScope driver("SDL_AUDIODRIVER", "disk");
    EnvironmentScope file("SDL_DISKAUDIOFILE", recording.c_str());
    EnvironmentScope delay("SDL_DISKAUDIODELAY", "5");
    // 0.05 s at 22050 Hz is 1102 frames, which rounds down to 1024 frames, or 2048 values per
    // buffer. That is the span checked for silence below.
    engine->userConfig->setDouble(L"IxoAudio", L"mixBufferDuration", 0.05);
    IxoAudio* audio = startAudio(false);
    ASSERT_EQ(audio->mixer->spec.format, AUDIO_S16LSB);
    // Waiting before the tone is allocated lets at least the first buffer be recorded as silence.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    std::vector<uint8_t> ogg = oggfixture::sineOgg(22050, 1, 22050, 441.0, 0.5f);
    MixerOGGstatic tone(ogg.data(), static_cast<int32_t>(ogg.size()), true, 1);
    int id = audio->mixer->allocateChannel(&tone, false);
    // Pan -1 keeps the left side only. Volume 0.5 on a 0.5 sine gives a 0.25 peak, so the expected
    // left RMS is 0.25 / √2 × 32760.
    audio->mixer->setChannelPan(id, -1.0f, 0.0);
    audio->mixer->setChannelVolume(id, 0.5f, 0.0);
    audio->mixer->startChannel(id);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The callback is paused before the source is stopped and the device closed, so nothing more
    // is mixed from a tone being torn down.
    SDL_PauseAudio(1);
    audio->mixer->stopSource(&tone);
    SDL_CloseAudio();

    std::string bytes = readFileBytes(recording);
    ASSERT_GT(bytes.size(), 4u * 4096);
    std::vector<int16_t> values(bytes.size() / 2);
    std::memcpy(values.data(), bytes.data(), values.size() * 2);
    // The first buffer was written before the tone started.
    for (size_t i = 0; i < 2048; ++i)
        ASSERT_EQ(values[i], 0) << "value " << i;
    std::vector<double> left = side(values, 0), right = side(values, 1);
    // The tone starts at the first nonzero left value, which skips the leading silence, however
    // many buffers it took.
    size_t start = 0;
    while (start < left.size() && left[start] == 0.0)
        ++start;
    ASSERT_LT(start + 4096, left.size()) << "the tone was recorded";
    std::vector<double> toneLeft(left.begin() + start, left.begin() + start + 4096);
    EXPECT_NEAR(rms(toneLeft), 0.25 / std::sqrt(2.0) * 32760.0, 200.0);
    // 441 Hz at 22050 Hz is one period per 50 frames, measured by upward zero crossings.
    EXPECT_NEAR(frequencyOf(toneLeft, 22050), 441.0, 3.0);
    EXPECT_EQ(rms(std::vector<double>(right.begin() + start, right.begin() + start + 4096)), 0.0)
        << "panned left";
}

// The audio thread mixes while the main thread allocates, starts, fades, stops and collects
// channels: every change of the list is made under the audio lock, so nothing mixed is ever a
// deleted channel (the sanitizer build would see it).
TEST_F(DeviceTest, ChannelListChangesWhileTheAudioThreadMixes)
{
    // 0.012 s at 22050 Hz is 264 frames, which rounds down to 256-frame buffers. The callback
    // therefore runs often while the main thread edits the list.
    engine->userConfig->setDouble(L"IxoAudio", L"mixBufferDuration", 0.012);
    IxoAudio* audio = startAudio(false);
    Mixer* mixer = audio->mixer;
    ArraySource shortSound(levels(64, 0.2f, 0.2f), 22050, false, 3);
    ArraySource loop(levels(300, 0.1f, 0.1f), 22050, true, 2);
    std::vector<int> ids;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    int round = 0;
    while (std::chrono::steady_clock::now() < until)
    {
        // Rounds alternate between the two sources, so both reach their playback limits of three
        // and two, and older channels get dropped while the audio thread mixes them.
        int id = mixer->allocateChannel(round % 2 ? &shortSound : &loop, false);
        mixer->setChannelVolume(id, 0.5f, 0.01);
        mixer->setChannelPan(id, (round % 5) / 5.0f, 0.005);
        mixer->startChannel(id);
        ids.push_back(id);
        if (round % 3 == 0)
            mixer->stopChannel(ids[ids.size() / 2]);
        if (round % 7 == 0)
            mixer->stopSource(&loop);
        audio->update();
        ++round;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    SDL_PauseAudio(1);
    EXPECT_GT(round, 100);
    // However the rounds interleave, a source never has more channels than its playback limit.
    EXPECT_LE(mixer->countSourceChannels(&shortSound), 3);
    EXPECT_LE(mixer->countSourceChannels(&loop), 2);
    audio->stopAll();
}
