// Sounds, their playback handles and sound groups on an engine with a real (paused) device: the
// test mixes by hand and reads the channels the plays leave in the mixer.

#include "AudioFixture.h"

#include <unistd.h>

#include "DecodePrefetch.h"
#include "FileManagerFixture.h"

#include "Ixo.h"
#include "MixerOGGstatic.h"
#include "ResidentMemory.h"
#include "SharedRandom.h"
#include "Sound.h"
#include "SoundChannel.h"
#include "SoundGroup.h"

using namespace audiotest;

namespace
{
// Each test gets its own tone file, and reads the paused mixer's channel list directly instead of
// going through playback handles. startAudio comes from the base fixture, and every test here
// calls it before building a sound.
class SoundTest : public AudioEngineTest
{
protected:
    SoundTest()
    {
        // The tone has 11025 frames at a 22050 rate; later checks on totalFrames, the base
        // frequency and the play cursor rely on these figures.
        tonePath = writeData("tone.ogg", oggfixture::sineOgg(11025, 1, 22050, 441.0, 0.5f));
        // toneSize is the file's byte count. residentSoundBytes grows by exactly this much each
        // time a sound decodes the file.
        toneSize = static_cast<int32_t>(readFileBytes(wideToUtf8(tonePath)).size());
    }

    // The ids of the mixer's live channels, oldest first.
    std::vector<int> liveChannels()
    {
        std::vector<int> ids;
        // Walks the mixer's linked child list. Finished channels can still be linked, so they are
        // filtered out rather than counted as live.
        for (BasicLink* node = engine->audio->mixer->firstChild; node; node = node->next)
            if (!static_cast<MixerChannel*>(node)->isFinished())
                ids.push_back(static_cast<MixerChannel*>(node)->id);
        return ids;
    }
    // The most recently created channel. Tests make one channel per case, so this is the channel
    // whose frequency or pan was just set.
    MixerChannel* lastChannel() { return static_cast<MixerChannel*>(engine->audio->mixer->lastChild); }

    std::wstring tonePath;
    int32_t toneSize;
};
}

TEST_F(SoundTest, LoadingEverythingTakesTheSoundDecodedAheadFromTheArchive)
{
    startAudio();
    engine->bEnableDelayedLoad = false;
    FileManager* files = engine->fileManager;
    const std::string toneFile = readFileBytes(wideToUtf8(tonePath));
    const std::vector<uint8_t> tone(toneFile.begin(), toneFile.end());
    // The archive holds the tone under sfx/tone.ogg, and disk reads are turned off next, so both
    // sounds below can only come from the archive.
    files->useWad(writeData("sfx.dat", archiveOf({{"sfx/tone.ogg", tone}})));
    files->bReadFromDisk = false;
    files->prefetch({{L"sfx/tone.ogg", true, false, 2}});
    // Polls at most 2000 times at 5 ms, about ten seconds, until no prefetch request is pending.
    for (int i = 0; i < 2000 && files->decodePrefetch()->progress().pending > 0; ++i)
        usleep(5000);

    const int64_t before = residentSoundBytes;
    Sound ahead(L"sfx/tone.ogg", 0, 2);
    // The first sound takes the sample decoded ahead, so served becomes exactly 1.
    EXPECT_EQ(files->decodePrefetch()->progress().served, 1u);
    // After endPrefetch the second sound decodes the file itself, which gives a reference to
    // compare against frame for frame.
    files->endPrefetch();
    Sound own(L"sfx/tone.ogg", 0, 2);
    ASSERT_NE(ahead.pSample, nullptr);
    ASSERT_NE(own.pSample, nullptr);
    EXPECT_TRUE(ahead.pSample->bFatalErrors);
    ASSERT_EQ(ahead.pSample->bufferLength, own.pSample->bufferLength);
    EXPECT_EQ(std::memcmp(ahead.pSample->pFrames, own.pSample->pFrames,
                          sizeof(float) * size_t(own.pSample->bufferLength)),
              0);
    EXPECT_EQ(ahead.fileSize, toneSize);
    // Both sounds count the file, the one taken from the prefetch included, so resident bytes rise
    // by twice toneSize.
    EXPECT_EQ(residentSoundBytes, before + 2 * toneSize);
    ahead.play();
    EXPECT_EQ(liveChannels().size(), 1u);
}

// With delayed load on, construction decodes nothing and counts nothing. The first play decodes
// the file and counts toneSize once, and unload gives the bytes back.
TEST_F(SoundTest, DelayedLoadingDecodesAtFirstUseAndCountsTheFile)
{
    startAudio();
    engine->bEnableDelayedLoad = true;
    int64_t before = residentSoundBytes;
    Sound sound(tonePath, 0, 2);
    EXPECT_EQ(sound.pSample, nullptr);
    EXPECT_EQ(residentSoundBytes, before);
    sound.play();
    ASSERT_NE(sound.pSample, nullptr);
    EXPECT_EQ(sound.pSample->totalFrames, 11025);
    EXPECT_EQ(sound.fileSize, toneSize);
    EXPECT_EQ(residentSoundBytes, before + toneSize);
    sound.unload();
    EXPECT_EQ(residentSoundBytes, before);
    EXPECT_TRUE(liveChannels().empty()) << "unloading ends the sample's channels";

    // With delayed load off, construction decodes at once.
    engine->bEnableDelayedLoad = false;
    Sound eager(tonePath, 0, 2);
    EXPECT_NE(eager.pSample, nullptr);

    // Loading a loaded sound keeps its sample (and counts the file once); nothing leaks.
    MixerOGGstatic* sample = eager.pSample;
    int64_t loaded = residentSoundBytes;
    eager.load();
    EXPECT_EQ(eager.pSample, sample);
    EXPECT_EQ(residentSoundBytes, loaded);
}

// Even with delayed load on, a missing file ends the process with code 255 while the Sound is
// being constructed, not at its first play.
TEST_F(SoundTest, AMissingFileIsFatalAtConstruction)
{
    startAudio();
    engine->bEnableDelayedLoad = true;
    EXPECT_EXIT(Sound(utf8ToWide(home.file("missing.ogg")), 0, 2), testing::ExitedWithCode(255), "");
}

// The sound refuses a new start until repeatInterval has passed since lastPlayTime. At 5.01 only
// 0.01 has passed since the play at 5.0, so the second channel stays silent and lastPlayTime is
// still 5.0. At 5.03, 0.03 has passed, which is more than 0.025, so the third one starts.
TEST_F(SoundTest, RepeatIntervalKeepsASoundFromStartingTooOften)
{
    startAudio();
    Sound sound(tonePath, 0, 4);
    sound.repeatInterval = 0.025;
    setGameClock(5.0);
    SoundChannel first(&sound);
    first.play();
    EXPECT_TRUE(first.isPlaying());
    setGameClock(5.01);
    SoundChannel second(&sound);
    second.play();
    EXPECT_FALSE(second.isPlaying());
    EXPECT_NEAR(sound.lastPlayTime, 5.0, 0.005);
    setGameClock(5.03);
    SoundChannel third(&sound);
    third.play();
    EXPECT_TRUE(third.isPlaying());

    // A second sound with no interval set plays twice at the same clock time. Its limit of 4
    // playbacks leaves room, so the mixer holds two channels for the one sample.
    Sound free(tonePath, 0, 4);
    free.play();
    free.play();
    EXPECT_EQ(engine->audio->mixer->countSourceChannels(free.pSample), 2) << "no interval: both sound";
}

// Building a SoundChannel already creates a mixer channel. Destroying the handle removes that
// channel only if play was never called.
TEST_F(SoundTest, AnUnstartedHandleFreesItsChannelAStartedOneLeavesItPlaying)
{
    startAudio();
    Sound sound(tonePath, 0, 4);
    {
        SoundChannel unstarted(&sound);
        EXPECT_EQ(liveChannels().size(), 1u);
    }
    EXPECT_TRUE(liveChannels().empty());
    {
        SoundChannel started(&sound);
        started.play();
    }
    ASSERT_EQ(liveChannels().size(), 1u);
    EXPECT_TRUE(engine->audio->mixer->isChannelPlaying(liveChannels()[0]));
}

TEST_F(SoundTest, FrequencyIsHzAboveOneHundredAndAFactorOtherwise)
{
    startAudio();
    Sound sound(tonePath, 0, 8);
    const float lowest = engine->audio->mixer->getMinimumFrequency();
    const struct
    {
        float value;
        float hz;
    } cases[] = {
        {22050.0f, 22050.0f}, {1.0f, 22050.0f}, {100.0f, 2205000.0f}, {0.5f, 11025.0f},
        {100.5f, 100.5f},     {-3.0f, lowest},  {0.0f, lowest},
    };
    // Each case makes a fresh channel, so lastChannel is the one just set.
    for (auto c : cases)
    {
        SoundChannel channel(&sound);
        channel.setFrequency(c.value, 0.0);
        EXPECT_FLOAT_EQ(lastChannel()->frequency, c.hz) << "value " << c.value;
    }
}

TEST_F(SoundTest, PlayVariantsSetTheirPitchAndPan)
{
    startAudio();
    Sound sound(tonePath, 0, 8);
    sound.playSemitones(12);
    // The semitone ratio is 1.0595, not the exact twelfth root of two, so an octave up comes to
    // about 2.0008 times the base rate, and an octave down to about 0.4998.
    EXPECT_NEAR(lastChannel()->frequency / 22050.0, std::pow(1.0595, 12), 1e-5);
    EXPECT_NEAR(lastChannel()->frequency / 22050.0, 2.0008, 1e-4);
    sound.playSemitones(-12);
    EXPECT_NEAR(lastChannel()->frequency / 22050.0, 0.4998, 1e-4);
    // Zero semitones gives exactly 1, and -1 gives the reciprocal of 1.0595.
    EXPECT_EQ(Sound::semitoneFactor(0), 1.0f);
    EXPECT_FLOAT_EQ(Sound::semitoneFactor(-1), static_cast<float>(1.0 / 1.0595));
    sound.playPitched(2.0f);
    EXPECT_FLOAT_EQ(lastChannel()->frequency, 44100.0f);

    // With a pitch range of -0.5 to 0.5, playAt takes one draw from the shared generator. The test
    // steps the seed once as state*214013+2531011 and scales the top 16 bits into r in [0,1). The
    // expected frequency is then (0.5 + r) * 22050, and x 200 pans to 500.
    sound.pitchMin = -0.5f;
    sound.pitchMax = 0.5f;
    seedSharedRandom(1234);
    uint32_t expectedState = 1234u * 214013u + 2531011u;
    float r = static_cast<float>(expectedState >> 16) / 65536.0f;
    sound.playAt(Vector3(200.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(lastChannel()->frequency, (1.0f - 0.5f + r) * 22050.0f);
    EXPECT_FLOAT_EQ(lastChannel()->pan, 500.0f);
    EXPECT_EQ(sharedRandomState, expectedState) << "one draw";
}

// Pan rises linearly at 2.5 per unit of x and is clamped to ±1000. So 200 gives 500, and -400
// reaches -1000; 1000 and -1000 clamp.
TEST_F(SoundTest, PanFromXSpansTheDesignScreen)
{
    startAudio();
    Sound sound(tonePath, 0, 8);
    const struct
    {
        float x;
        float pan;
    } cases[] = {
        {-400.0f, -1000.0f}, {0.0f, 0.0f}, {200.0f, 500.0f}, {1000.0f, 1000.0f}, {-1000.0f, -1000.0f},
    };
    for (auto c : cases)
    {
        SoundChannel channel(&sound);
        channel.setPanFromX(Vector3(c.x, 0.0f, 0.0f));
        EXPECT_FLOAT_EQ(lastChannel()->pan, c.pan) << "x " << c.x;
    }
}

// With a limit of 3, the fourth play drops the oldest channel, so channel 0 is the one missing
// from the live ids.
TEST_F(SoundTest, MaxPlaybacksKeepsTheNewestChannels)
{
    startAudio();
    Sound sound(tonePath, 0, 3);
    for (int i = 0; i < 4; ++i)
        sound.play();
    std::vector<int> ids = liveChannels();
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3})) << "the first play's channel was dropped";
}

TEST_F(SoundTest, ChannelOperationsSteerTheMixedOutput)
{
    startAudio();
    Sound sound(tonePath, 1, 2);
    SoundChannel channel(&sound);
    channel.setVolume(0.5f, 0.0);
    channel.setPan(1.0f, 0.0);
    channel.setPosition(0.5f);
    channel.play();
    // The cursor is read right after play, before any mixing.
    EXPECT_EQ(lastChannel()->playCursor, 11024);
    std::vector<int16_t> out = mixS16(*engine->audio->mixer, 8192);
    // A pan of 1.0 leaves the left side silent.
    EXPECT_EQ(rms(side(out, 0)), 0.0);
    // A sine's RMS is its peak over √2, so this expects a right-side peak of 0.25 of full scale
    // after the 0.5 volume.
    EXPECT_NEAR(rms(side(out, 1)), 0.25 / std::sqrt(2.0) * 32760.0, 150.0);
    // The 8192 frames mixed from cursor 11024 run well past the tone's 11025 frames.
    EXPECT_TRUE(channel.isPlaying()) << "a looping sound plays on";
    channel.stop();
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_TRUE(liveChannels().empty());
}

// Losing the presentation frees the sample, ends its channels and gives back toneSize. Returning
// to OK does not reload the sample; only the next play does, and that counts the file again.
TEST_F(SoundTest, LosingThePresentationFreesTheSampleAndTheNextPlayReloadsIt)
{
    startAudio();
    engine->bEnableDelayedLoad = true;
    Sound sound(tonePath, 0, 2);
    sound.play();
    int64_t loaded = residentSoundBytes;
    engine->changeIXOmode(IXO_MODE_PRESENTATION_LOST);
    EXPECT_EQ(sound.pSample, nullptr);
    EXPECT_EQ(residentSoundBytes, loaded - toneSize);
    EXPECT_TRUE(liveChannels().empty());
    engine->changeIXOmode(IXO_MODE_OK);
    EXPECT_EQ(sound.pSample, nullptr) << "back on demand only";
    sound.play();
    EXPECT_NE(sound.pSample, nullptr);
    EXPECT_EQ(residentSoundBytes, loaded);
}

// Of the three decoded samples, the warning frees only idle's, because it has no channel. busy has
// a started channel and held has an unstarted one, and both of those keep their samples.
TEST_F(SoundTest, MemoryWarningFreesOnlySamplesWithoutALiveChannel)
{
    startAudio();
    Sound idle(tonePath, 0, 2);
    Sound busy(tonePath, 0, 2);
    Sound held(tonePath, 0, 2);
    idle.getSample();
    busy.play();
    SoundChannel unstarted(&held);
    engine->onLowMemoryWarning();
    EXPECT_EQ(idle.pSample, nullptr);
    EXPECT_NE(busy.pSample, nullptr);
    EXPECT_NE(held.pSample, nullptr) << "an unstarted channel counts too";
}

// With bNoAudio set, nothing is decoded, even with delayed load off. play still advances the
// shared generator by exactly one step from seed 99. A channel gets id -1, and setVolume, play and
// isPlaying on it do nothing.
TEST_F(SoundTest, WithAudioOffNothingIsDecodedButPlayStillDrawsOnce)
{
    engine->userConfig->setBool(L"IxoAudio", L"bNoAudio", true);
    startAudio(false);
    engine->bEnableDelayedLoad = false;
    Sound sound(tonePath, 0, 2);
    EXPECT_EQ(sound.pSample, nullptr);
    EXPECT_EQ(sound.getSample(), nullptr);
    seedSharedRandom(99);
    sound.play();
    EXPECT_EQ(sharedRandomState, 99u * 214013u + 2531011u);
    sound.playAt(Vector3(100.0f, 0.0f, 0.0f));
    sound.playSemitones(3);
    SoundChannel channel(&sound);
    EXPECT_EQ(channel.channelId, -1);
    channel.setVolume(0.5f, 1.0);
    channel.play();
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_EQ(sound.pSample, nullptr);
}

// Without a fixture, an engine built without parts is enough for a null sound to end the process
// with code 255.
TEST(SoundChannelFatal, AChannelNeedsASound)
{
    Ixo engine{Ixo::WithoutParts()};
    EXPECT_EXIT(SoundChannel(nullptr), testing::ExitedWithCode(255), "");
}

// In a group of three, each of 300 picks differs from the one before it, and every member comes up
// more than 50 times. In a group of two, at least one repeat shows up within 100 picks.
TEST_F(SoundTest, GroupOfMoreThanTwoNeverRepeatsAPickTwoMay)
{
    startAudio();
    Sound a(tonePath, 0, 2), b(tonePath, 0, 2), c(tonePath, 0, 2);
    SoundGroup three;
    three.addSound(&a);
    three.addSound(&b);
    three.addSound(&c);
    seedSharedRandom(7);
    Sound* previous = nullptr;
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i)
    {
        Sound* pick = three.pick();
        ASSERT_NE(pick, previous) << "pick " << i;
        counts[pick == &a ? 0 : pick == &b ? 1 : 2]++;
        previous = pick;
    }
    for (int n : counts)
        EXPECT_GT(n, 50);

    SoundGroup two;
    two.addSound(&a);
    two.addSound(&b);
    bool repeated = false;
    previous = nullptr;
    for (int i = 0; i < 100; ++i)
    {
        Sound* pick = two.pick();
        repeated = repeated || pick == previous;
        previous = pick;
    }
    EXPECT_TRUE(repeated);
}

// addSound copies the group's interval into the sound's repeatInterval at the time it is added, so
// later changes to interval do not reach sounds already in the group.
TEST_F(SoundTest, GroupIntervalSilencesPicksInsideIt)
{
    startAudio();
    Sound a(tonePath, 0, 4), b(tonePath, 0, 4), c(tonePath, 0, 4);
    SoundGroup group;
    group.interval = 0.2;
    group.addSound(&a);
    group.addSound(&b);
    group.addSound(&c);
    EXPECT_EQ(a.repeatInterval, 0.2);
    group.interval = 0.5;
    EXPECT_EQ(c.repeatInterval, 0.2) << "a later change does not reach sounds added before";
    group.interval = 0.2;

    // With interval 0.2, the pick at 10.1 falls 0.1 after 10.0 and is silent, so the group's
    // lastPlayTime stays at 10.0. The pick at 10.25 is 0.25 later, so it starts and moves
    // lastPlayTime to 10.25.
    const double times[] = {10.0, 10.1, 10.25};
    const bool sounds[] = {true, false, true};
    for (int i = 0; i < 3; ++i)
    {
        setGameClock(times[i]);
        Sound* pick = group.pick();
        SoundChannel channel(pick);
        channel.play();
        EXPECT_EQ(channel.bStarted, sounds[i]) << "pick at " << times[i];
        EXPECT_NEAR(group.lastPlayTime, (i < 2 ? 10.0 : 10.25), 0.005);
    }
}

// Nothing has played yet, but a pick at clock 0.1 with interval 0.2 is still refused, so the
// interval also counts from the clock's start. A group of one picks without using the shared
// generator.
TEST_F(SoundTest, GroupPickSoonAfterTheStartIsSilent)
{
    startAudio();
    Sound a(tonePath, 0, 4);
    SoundGroup group;
    group.interval = 0.2;
    group.addSound(&a);
    setGameClock(0.1);
    uint32_t state = sharedRandomState;
    SoundChannel channel(group.pick());
    channel.play();
    EXPECT_FALSE(channel.bStarted);
    EXPECT_EQ(sharedRandomState, state) << "a group of one draws nothing";
}

// Picking from an empty group ends the process with code 255.
TEST(SoundGroupFatal, PickingFromAnEmptyGroupIsFatal)
{
    Ixo engine{Ixo::WithoutParts()};
    SoundGroup group;
    EXPECT_EXIT(group.pick(), testing::ExitedWithCode(255), "");
}
