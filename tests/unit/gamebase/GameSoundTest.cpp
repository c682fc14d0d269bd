// A game sound played at a point of the game screen: the pan that reaches the mixer follows the
// point's x against the world scroll (the screen's edges -0.25 and 0.25, centred in the middle,
// further out beyond the edges), the sound plays at its own pitch, and its repeat interval holds.
// A real audio device (the dummy driver, paused: the test reads the mixer's channels itself).
#include "../audio/AudioFixture.h"

#include "GameGlobal.h"
#include "GameSound.h"
#include "SharedRandom.h"
#include "Sound.h"

using namespace audiotest;

namespace
{

class GameSoundTest : public AudioEngineTest
{
protected:
    GameSoundTest()
    {
        tonePath = writeData("tone.ogg", oggfixture::sineOgg(11025, 1, 22050, 441.0, 0.5f));
        startAudio();
        global = new GameGlobal();
        setGlobal(global);
        sound = new Sound(tonePath, 0, 64);
    }
    ~GameSoundTest() override
    {
        delete sound;
        setGlobal(nullptr);
        delete global;
    }

    // The newest channel that is not finished.
    MixerChannel* lastChannel()
    {
        MixerChannel* last = nullptr;
        for (BasicLink* node = engine->audio->mixer->firstChild; node; node = node->next)
            if (!static_cast<MixerChannel*>(node)->isFinished())
                last = static_cast<MixerChannel*>(node);
        return last;
    }
    // Channels taken and not finished (a handle dropped unstarted frees its channel).
    int channelCount()
    {
        int n = 0;
        for (BasicLink* node = engine->audio->mixer->firstChild; node; node = node->next)
            if (!static_cast<MixerChannel*>(node)->isFinished())
                ++n;
        return n;
    }

    std::wstring tonePath;
    GameGlobal* global = nullptr;
    Sound* sound = nullptr;
};

TEST_F(GameSoundTest, PlayAtPansByThePlaceOnTheGameScreen)
{
    // Mixer pan: -1000 fully left .. 1000 fully right.
    // clang-format off
    const struct
    {
        double scrollX;
        double x;
        float pan;
    } cases[] = {
        {0.0, 320.0, 0.0f},         // the screen's middle
        {0.0, 0.0, -250.0f},        // its left edge
        {0.0, 640.0, 250.0f},       // its right edge
        {0.0, 160.0, -125.0f},
        {0.0, 480.0, 125.0f},
        {0.0, 960.0, 500.0f},       // a screen's width off the right edge
        {0.0, -320.0, -500.0f},     // and off the left one
        {0.0, 320.5, 0.390625f},    // no rounding to whole pixels
        {100.0, 420.0, 0.0f},       // the world scrolled: the middle moves with it
        {100.0, 100.0, -250.0f},
        {100.0, 740.0, 250.0f},
        {100.0, 1060.0, 500.0f},
        {-40.0, 280.0, 0.0f},
        {-40.0, -40.0, -250.0f},
    };
    // clang-format on
    for (const auto& c : cases)
    {
        global->scrollX = c.scrollX;
        GameSound gameSound(sound);
        const int before = channelCount();
        gameSound.playAt(c.x);
        ASSERT_EQ(channelCount(), before + 1) << "x " << c.x << " scroll " << c.scrollX;
        MixerChannel* channel = lastChannel();
        EXPECT_FLOAT_EQ(channel->pan, c.pan) << "x " << c.x << " scroll " << c.scrollX;
        EXPECT_EQ(channel->panFadeSteps, 0) << "set at once";
        EXPECT_TRUE(engine->audio->mixer->isChannelPlaying(channel->id)) << "started, handle dropped";
        EXPECT_FLOAT_EQ(GameSound::panAt(c.x) * 1000.0f, c.pan) << "x " << c.x << " scroll " << c.scrollX;
    }
}

TEST_F(GameSoundTest, PlayAtKeepsThePitchAndDrawsNoRandomNumber)
{
    sound->pitchMin = -0.5f;
    sound->pitchMax = 0.5f;
    seedSharedRandom(4711);
    const uint32_t state = sharedRandomState;
    GameSound gameSound(sound);
    gameSound.playAt(600.0);
    EXPECT_FLOAT_EQ(lastChannel()->frequency, 22050.0f);
    EXPECT_EQ(sharedRandomState, state);
    // play() is the centred one, with the sound's pitch range (one draw).
    gameSound.play();
    EXPECT_EQ(lastChannel()->pan, 0.0f);
    EXPECT_NE(sharedRandomState, state);
}

TEST_F(GameSoundTest, TheLeftEdgeSoundsLouderOnTheLeft)
{
    GameSound gameSound(sound);
    gameSound.playAt(0.0);
    const std::vector<float> out = mixFloat(*engine->audio->mixer, 2048);
    const double left = rms(side(out, 0));
    const double right = rms(side(out, 1));
    EXPECT_GT(left, 0.0);
    EXPECT_GT(left, right * 1.2);
    EXPECT_GT(right, 0.0) << "a quarter to the left, not hard left";
}

TEST_F(GameSoundTest, TheRepeatIntervalHoldsForPannedPlays)
{
    setGameClock(10.0);
    sound->repeatInterval = 0.5;
    GameSound gameSound(sound);
    const int before = channelCount();
    gameSound.playAt(100.0);
    gameSound.playAt(500.0);
    EXPECT_EQ(channelCount(), before + 1) << "the second play comes too soon";
    EXPECT_FLOAT_EQ(lastChannel()->pan, -171.875f);
}

} // namespace
