// Music tracks and the audio device's music control on an engine with a real (paused) device:
// streaming, looping, fades, stopping, and coming back after the presentation was lost.

#include "AudioFixture.h"

#include "MixerOGGstream.h"
#include "MusicStream.h"
#include "ResidentMemory.h"

using namespace audiotest;

namespace
{
// Drives MusicStream tracks and the IxoAudio music control against a mixer whose device stays
// paused, so each test pulls output itself through listen, which mixes 16-bit frames and keeps the
// left side. The fixture writes a four-second stereo tone to a file for each test and records the
// file's size, so tests can compare it with the growth of residentStreamBytes. Tests then check
// decoder state, channel fields such as volume, volumeFadeSteps and playMax, and the heard level
// and pitch against TONE_RMS and 441 Hz. They do this after plays, fades, stops, mode changes and
// low-memory warnings.
class MusicTest : public AudioEngineTest
{
protected:
    MusicTest()
    {
        // Four seconds of a 441 Hz tone at 0.5: several stream blocks long.
        trackPath = writeData("track.ogg", oggfixture::sineOgg(4 * 22050, 2, 22050, 441.0, 0.5f));
        // The byte count a loaded track should add to residentStreamBytes; the first test checks
        // it is added once per load and removed on unload.
        trackSize = static_cast<int32_t>(readFileBytes(wideToUtf8(trackPath)).size());
        // The first test expects a freshly built track to have no decoder, so loading waits until
        // play is called.
        engine->bEnableDelayedLoad = true;
    }

    Mixer* mixer() { return engine->audio->mixer; }
    // Looks the track's channel up by its channelId each time, because a replay can give the track
    // a different channel.
    MixerChannel* channelOf(MusicStream& track) { return mixer()->findChannel(track.channelId); }
    // Output frames of the mix, left side.
    std::vector<double> listen(int frames) { return side(mixS16(*mixer(), frames), 0); }

    std::wstring trackPath;
    int32_t trackSize;
};

// The RMS of a sine with peak 0.5 is 0.5/√2 ≈ 0.354; scaled by 32760 that is about 11582 in 16-bit
// output samples.
const double TONE_RMS = 0.5 / std::sqrt(2.0) * 32760.0;
}

TEST_F(MusicTest, PlayLoadsStreamsAndPlaysAtFullVolume)
{
    startAudio();
    // Taken after startAudio, so only this track's load shows in the difference.
    int64_t before = residentStreamBytes;
    MusicStream track(trackPath, 1);
    EXPECT_EQ(track.pDecoder, nullptr);
    // Asking whether a track plays must not decode it; the decoder is still unset afterwards.
    EXPECT_FALSE(track.isPlaying()) << "never loads";
    EXPECT_EQ(track.pDecoder, nullptr);
    track.play(0.0f);
    ASSERT_NE(track.pDecoder, nullptr);
    EXPECT_TRUE(track.isPlaying());
    EXPECT_EQ(residentStreamBytes, before + trackSize);
    EXPECT_GT(channelOf(track)->playMax, 0) << "the first block is decoded";
    EXPECT_TRUE(channelOf(track)->bMusic);

    // At 22050 Hz, three seconds is 66150 frames, which crosses at least one block boundary of
    // 32768 stereo frames (65536 values), so a gap between blocks would lower the level.
    std::vector<double> heard = listen(3 * 22050);
    EXPECT_NEAR(rms(heard, 1000), TONE_RMS, TONE_RMS * 0.03) << "streamed across blocks without a gap";
    EXPECT_NEAR(frequencyOf(heard, 22050), 441.0, 1.0);

    int id = track.channelId;
    // A second play with a nonzero start position is ignored while the track plays: same channel,
    // no second load.
    track.play(0.9f);
    EXPECT_EQ(track.channelId, id) << "playing already: nothing changes";
    EXPECT_EQ(residentStreamBytes, before + trackSize) << "counted once";
    track.unload();
    EXPECT_EQ(residentStreamBytes, before);
}

TEST_F(MusicTest, ALoopingTrackPlaysOnAndAOneShotEnds)
{
    startAudio();
    MusicStream looping(trackPath, 1);
    MusicStream once(trackPath, 0);
    looping.play(0.0f);
    once.play(0.0f);
    // Six seconds outlasts the four-second track, so the one-shot reaches its end while the
    // looping one wraps.
    listen(6 * 22050);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_FALSE(once.isPlaying());
    std::vector<double> heard = listen(22050);
    EXPECT_NEAR(rms(heard), TONE_RMS, TONE_RMS * 0.03) << "only the looping track is heard";
}

TEST_F(MusicTest, VolumeIsClampedAndSilenceMarksTheTrack)
{
    startAudio();
    MusicStream track(trackPath, 1);
    track.play(0.0f);
    // 1.5 is clamped to full volume, which the channel holds as 1000.
    track.setVolume(1.5f, 0.0);
    EXPECT_EQ(channelOf(track)->volume, 1000.0f);
    EXPECT_FALSE(track.bFadedToZero);
    // A negative volume is clamped to 0, which also sets bFadedToZero.
    track.setVolume(-0.5f, 0.0);
    EXPECT_EQ(channelOf(track)->volume, 0.0f);
    EXPECT_TRUE(track.bFadedToZero);
    EXPECT_EQ(rms(listen(4096)), 0.0);
}

TEST_F(MusicTest, FadeToSilenceEndsTheTrackAfterItsTime)
{
    startAudio();
    MusicStream track(trackPath, 1);
    track.play(0.0f);
    // Half a second at 22050 Hz is 11025 frames of fade.
    track.setVolume(0.0f, 0.5);
    // The 2048 extra frames give the mixer room to notice the fade has ended and close the
    // channel.
    std::vector<double> heard = listen(22050 / 2 + 2048);
    // The level falls linearly: about half way through, about half the level.
    std::vector<double> middle(heard.begin() + 5000, heard.begin() + 6000);
    // The window 5000..6000 is centred on frame 5500 of 11025, so the expected level is TONE_RMS ×
    // (1 − 0.499) ≈ 0.501 × TONE_RMS.
    EXPECT_NEAR(rms(middle), TONE_RMS * (1.0 - 5500.0 / 11025.0), TONE_RMS * 0.06);
    EXPECT_FALSE(track.isPlaying());
    // Everything after frame 11025 is past the fade and must be exact silence.
    EXPECT_EQ(rms(std::vector<double>(heard.begin() + 11025, heard.end())), 0.0);
}

TEST_F(MusicTest, DeviceMusicControlKeepsOneCurrentTrack)
{
    IxoAudio* audio = startAudio();
    MusicStream menu(trackPath, 1), game(trackPath, 1);
    audio->playMusic(&menu);
    EXPECT_EQ(audio->currentMusic, &menu);
    EXPECT_TRUE(menu.isPlaying());
    listen(4096);
    int id = menu.channelId;
    // Asking for the current track again is a no-op: same channel, still playing.
    audio->playMusic(&menu);
    EXPECT_EQ(menu.channelId, id) << "the current track is neither restarted nor stopped";
    audio->playMusic(&game);
    EXPECT_FALSE(menu.isPlaying());
    EXPECT_TRUE(game.isPlaying());
    // A fade to an audible level keeps the track as current music.
    audio->fadeMusic(0.5f, 1.0);
    EXPECT_EQ(audio->currentMusic, &game);
    audio->playMusic(nullptr);
    EXPECT_FALSE(game.isPlaying());
    EXPECT_EQ(audio->currentMusic, nullptr);
    audio->fadeMusic(0.0f, 2.0); // no current track: nothing
    // Stopping with no current track leaves currentMusic unset.
    audio->stopMusic();
    EXPECT_EQ(audio->currentMusic, nullptr);
}

TEST_F(MusicTest, FadeMusicToZeroForgetsTheTrackWhileItFadesOut)
{
    IxoAudio* audio = startAudio();
    MusicStream track(trackPath, 1);
    audio->playMusic(&track);
    // A fade to 0 drops currentMusic at once, while the channel keeps playing until the fade ends.
    audio->fadeMusic(0.0f, 2.0);
    EXPECT_EQ(audio->currentMusic, nullptr);
    // Two seconds at 22050 Hz is 44100 fade steps, one per output frame.
    EXPECT_EQ(channelOf(track)->volumeFadeSteps, 2 * 22050);
    listen(22050);
    EXPECT_TRUE(track.isPlaying()) << "still fading";
    listen(22050 + 2048);
    EXPECT_FALSE(track.isPlaying());

    MusicStream other(trackPath, 1);
    audio->playMusic(&other);
    audio->fadeMusic(-0.5f, 1.0);
    EXPECT_EQ(audio->currentMusic, nullptr) << "a negative volume asks for silence too";
}

// Requesting a track again while it still fades out to silence must not leave the current music
// silent: the fade is cancelled and the track plays on at full volume.
TEST_F(MusicTest, RequestingATrackThatFadesOutBringsItBackAtFullVolume)
{
    IxoAudio* audio = startAudio();
    MusicStream track(trackPath, 1);
    audio->playMusic(&track);
    audio->fadeMusic(0.0f, 2.0);
    listen(22050);
    // Requested again halfway through its fade, after 22050 of its 44100 fade steps.
    audio->playMusic(&track);
    EXPECT_EQ(audio->currentMusic, &track);
    ASSERT_TRUE(track.isPlaying());
    EXPECT_EQ(channelOf(track)->volume, 1000.0f);
    EXPECT_EQ(channelOf(track)->volumeFadeSteps, 0);
    // Three seconds is past where the cancelled fade would have ended, so a leftover fade would
    // show as silence.
    std::vector<double> heard = listen(3 * 22050);
    EXPECT_TRUE(track.isPlaying());
    EXPECT_NEAR(rms(heard), TONE_RMS, TONE_RMS * 0.03);
}

// A fade to a volume below the mixer's silence threshold ends the channel just like a fade to 0,
// so the track must stop counting as the current music: asked for again, it is heard.
TEST_F(MusicTest, AFadeThatEndsTheChannelForgetsTheTrackSoANewRequestIsHeard)
{
    IxoAudio* audio = startAudio();
    MusicStream track(trackPath, 1);
    audio->playMusic(&track);
    // 0.0005 lies under the mixer's silence threshold, so it is treated like a fade to zero.
    audio->fadeMusic(0.0005f, 0.5);
    EXPECT_EQ(audio->currentMusic, nullptr);
    EXPECT_TRUE(track.bFadedToZero);
    listen(22050 / 2 + 2048);
    ASSERT_FALSE(track.isPlaying()) << "the fade ended the channel";

    audio->playMusic(&track);
    EXPECT_EQ(audio->currentMusic, &track);
    EXPECT_TRUE(track.isPlaying());
    EXPECT_NEAR(rms(listen(22050)), TONE_RMS, TONE_RMS * 0.03);

    // A fade that stays audible keeps the track current.
    audio->fadeMusic(0.002f, 0.1);
    EXPECT_EQ(audio->currentMusic, &track);
    listen(22050 / 5);
    EXPECT_TRUE(track.isPlaying());
}

TEST_F(MusicTest, StoppedTrackStaysSilent)
{
    IxoAudio* audio = startAudio();
    MusicStream track(trackPath, 1);
    audio->playMusic(&track);
    audio->stopMusic();
    EXPECT_FALSE(track.isPlaying());
    EXPECT_EQ(audio->currentMusic, nullptr);
    // A stopped track has no resumePosition to come back from, so the return to OK leaves it
    // silent.
    engine->changeIXOmode(IXO_MODE_PRESENTATION_LOST);
    engine->changeIXOmode(IXO_MODE_OK);
    EXPECT_FALSE(track.isPlaying());
    EXPECT_EQ(rms(listen(4096)), 0.0);
}

TEST_F(MusicTest, AfterThePresentationReturnsAPlayingTrackResumesAtItsPosition)
{
    IxoAudio* audio = startAudio();
    MusicStream track(trackPath, 1);
    MusicStream faded(trackPath, 1);
    int64_t before = residentStreamBytes;
    audio->playMusic(&track);
    // A volume below full, to show the resume restores 1000 rather than the level the track had.
    track.setVolume(0.3f, 0.0);
    faded.play(0.0f);
    // Still fading to zero when the presentation is lost, so it is marked as not to be resumed.
    faded.setVolume(0.0f, 5.0);
    listen(2 * 22050);
    float position = track.pDecoder->getPosition();
    // Two seconds of a four-second track should put the position near 0.5, well past 0.3.
    ASSERT_GT(position, 0.3f);

    // Losing the presentation unloads every track and returns the stream bytes, but keeps the
    // playing track's position.
    engine->changeIXOmode(IXO_MODE_PRESENTATION_LOST);
    EXPECT_EQ(track.pDecoder, nullptr);
    EXPECT_EQ(faded.pDecoder, nullptr);
    EXPECT_EQ(residentStreamBytes, before);
    EXPECT_FLOAT_EQ(track.resumePosition, position);
    EXPECT_EQ(faded.resumePosition, 0.0f) << "a track fading to silence is not resumed";

    engine->changeIXOmode(IXO_MODE_OK);
    // Coming back unpauses the device; its callback would mix the same channels as the test's
    // listening below, each taking some of the track's frames.
    SDL_PauseAudio(1);
    // Locking and then unlocking waits for any callback that was already running, so its mixing is
    // done before the checks.
    SDL_LockAudio();
    SDL_UnlockAudio();
    EXPECT_TRUE(track.isPlaying());
    EXPECT_FALSE(faded.isPlaying());
    EXPECT_EQ(track.resumePosition, 0.0f);
    EXPECT_EQ(channelOf(track)->volume, 1000.0f) << "back at full volume";
    EXPECT_GE(track.pDecoder->getPosition(), position) << "from its position on";
    // 0.01 of a four-second track is 0.04 s, about 882 frames.
    EXPECT_NEAR(track.pDecoder->getPosition(), position, 0.01);
    std::vector<double> heard = listen(22050);
    EXPECT_NEAR(rms(heard), TONE_RMS, TONE_RMS * 0.03);
    EXPECT_EQ(audio->currentMusic, &track);
}

TEST_F(MusicTest, MemoryWarningUnloadsEveryTrackButThePlayingOne)
{
    startAudio();
    MusicStream playing(trackPath, 1), stopped(trackPath, 1);
    playing.play(0.0f);
    stopped.play(0.0f);
    stopped.stop();
    // Only a track that is playing keeps its decoder; the stopped one also loses its loaded file
    // bytes.
    engine->onLowMemoryWarning();
    EXPECT_NE(playing.pDecoder, nullptr);
    EXPECT_EQ(stopped.pDecoder, nullptr);
    EXPECT_EQ(stopped.file.bytes.bytes, nullptr);
}

TEST_F(MusicTest, WithAudioOffNothingIsDecodedAndNothingPlays)
{
    engine->userConfig->setBool(L"IxoAudio", L"bNoAudio", true);
    IxoAudio* audio = startAudio(false);
    // With delayed loading off, a track could decode as soon as it is built; with audio off it
    // still must not.
    engine->bEnableDelayedLoad = false;
    MusicStream track(trackPath, 1);
    audio->playMusic(&track);
    track.setVolume(0.5f, 1.0);
    EXPECT_EQ(track.pDecoder, nullptr);
    EXPECT_FALSE(track.isPlaying());
    // A position set by hand, to see that the mode change below clears it when there is no audio.
    track.resumePosition = 0.5f;
    engine->changeIXOmode(IXO_MODE_INACTIVE);
    engine->changeIXOmode(IXO_MODE_OK);
    EXPECT_EQ(track.resumePosition, 0.0f) << "a remembered position is dropped";
    audio->stopMusic();
}
