// The ending picture after the last system: it plays the win music over the picture, closes by
// itself or on fire, and hands the music to the results scene that waits under it.

#include "CutsceneFixture.h"

#include "ContextEnding.h"
#include "MusicStream.h"
#include "ResourceManager.h"

using cutscenetest::CutsceneTest;

namespace
{

// Adds to the cutscene fixture a way to name music tracks.
class EndingTest : public CutsceneTest
{
protected:
    // The music resource registered under that name, so a test can compare it with the audio's
    // current music.
    MusicStream* track(const wchar_t* name) const
    {
        return static_cast<MusicStream*>(getResourceManager()->find(name, true));
    }
};

} // namespace

TEST_F(EndingTest, ThePictureLastsItsTimeToTheWinMusicThenTheCutsceneMusicTakesOver)
{
    ContextEnding* ending = new ContextEnding();
    stack->push(ending);
    frames(3);
    ASSERT_EQ(stack->top(), ending);
    EXPECT_EQ(engine->audio->currentMusic, track(L"musicWinRemastered"));
    // With the three frames before, 60 frames have run: two seconds at the fixture's 30 frames a
    // second.
    frames(57); // faded in
    shot("ending");
    // The scene's whole time in frames; 60 have already run, so running all but 90 more stops 30
    // frames, one second, short of it.
    const int framesToEnd = static_cast<int>(ContextEnding::SECONDS / FRAME_PERIOD);
    frames(framesToEnd - 90);
    EXPECT_EQ(stack->top(), ending) << "still up a second before its time";
    // From one second before its time, the ending has up to two seconds to close back to the run.
    ASSERT_TRUE(runUntil([&] { return stack->top() == game; }, 60));
    EXPECT_EQ(engine->audio->currentMusic, track(L"musicCutsceneRemastered"));
}

TEST_F(EndingTest, FireClosesItEarlyAndWithoutInGameMusicNoTrackIsStarted)
{
    // The first pass's ending closes back to the run, so the second pass starts from the same
    // stack.
    for (const bool inGameMusic : {true, false})
    {
        SCOPED_TRACE(inGameMusic ? "in-game music on" : "in-game music off");
        global->configuration.bInGameMusic = inGameMusic;
        global->playMusic(L"musicMenu");
        MusicStream* menu = engine->audio->currentMusic;
        ContextEnding* ending = new ContextEnding();
        stack->push(ending);
        frames(3);
        EXPECT_EQ(engine->audio->currentMusic, inGameMusic ? track(L"musicWinRemastered") : menu);
        // fireKey(1) is the second player's binding; the first player's is used nowhere here.
        tap(fireKey(1));
        frame();
        EXPECT_EQ(stack->top(), game) << "either player's fire closes it";
        // With in-game music off nothing new was started, so the menu music fades to none.
        if (inGameMusic)
            EXPECT_EQ(engine->audio->currentMusic, track(L"musicCutsceneRemastered"));
        else
            EXPECT_EQ(engine->audio->currentMusic, nullptr) << "the music fades out";
    }
}
