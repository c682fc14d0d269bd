// The wave script's states: their order and delays, the banners each shows with its texts and
// blinks, the sky and the HUDs, the end of a star system, game over and the end of the run.

#include "WaveScriptFixture.h"

#include "ContextEnding.h"
#include "ContextHighscores.h"
#include "ContextManager.h"
#include "ContextResults.h"
#include "ContextStart.h"
#include "PlanetFlyby.h"
#include "PlayerHud.h"
#include "SkyBackground.h"

using wavetest::WaveScriptTest;

namespace
{

// Drives the controller's state script by time and checks the banners each state shows.
class StateTest : public WaveScriptTest
{
protected:
    // The delay still to run before state `next` takes over, checked just before and after it.
    void expectSwitchAfter(double seconds, int next)
    {
        // The pending state and its remaining delay must already be set before any time runs.
        ASSERT_EQ(game->stateGoto, next);
        ASSERT_NEAR(game->stateLeft, seconds, 1e-9);
        const int before = game->state;
        advance(seconds - 0.05);
        EXPECT_EQ(game->state, before) << "not before " << seconds << " s";
        // The 1e-6 tolerance absorbs the error of subtracting many 1/30 steps.
        EXPECT_NEAR(game->stateLeft, 0.05, 1e-6);
        // Exactly the rest, so that none of the next delay runs here.
        game->tickState(0.0, game->stateLeft);
    }

    void expectBanner(const Banner* banner, const std::wstring& text, double seconds, int blink)
    {
        EXPECT_EQ(banner->text, text);
        EXPECT_NEAR(banner->timeLeft, seconds, 1e-9);
        EXPECT_EQ(banner->blinkPeriod, blink);
    }

    // Kills every enemy of the running wave and lets the controller notice it.
    void clearWave()
    {
        game->enemyLayer->releaseAllChildren();
        // Releasing the enemies alone does not start the cleared delay. The controller checks for
        // an empty wave in renderOverlay.
        game->renderOverlay();
    }
};

} // namespace

// Traces a fresh run from START_NEW through the approach and wave 1, up to wave 2's 40 divers.
TEST_F(StateTest, ANewRunOpensSystemZeroAndPlaysItsFirstWave)
{
    ContextManager* stack = global->contextManager;
    game->start(GameController::START_NEW, nullptr);
    GameController* run = game;
    // The fly-by plays first, then the start scene, where players join; both over the run.
    Context* top = stack->top();
    ASSERT_NE(dynamic_cast<PlanetFlyby*>(top), nullptr);
    ASSERT_NE(dynamic_cast<ContextStart*>(top->prev), nullptr);
    // The run sits under the start scene, which sits under the fly-by.
    EXPECT_EQ(top->prev->prev, run);

    // State 1 began wave 1, which opens a star system at once.
    EXPECT_EQ(run->wave, 1);
    EXPECT_EQ(run->state, GameController::STATE_NEW_SYSTEM);
    EXPECT_FALSE(player(0)->hasJoined());
    EXPECT_FALSE(player(1)->hasJoined());
    EXPECT_TRUE(run->bFinished) << "until a player launches";
    // What player 1's launch in the start scene does.
    player(0)->setState(PlayerData::STATE_ENTERING);
    // These two lines do by hand what a launch from the start scene would do.
    run->bFinished = false;
    EXPECT_TRUE(run->huds[0]->bHidden) << "the HUDs come with the approach";

    // The new system's delay is 3.0 s. The approach then shows the system's name and reveals both
    // HUDs.
    expectSwitchAfter(3.0, GameController::STATE_APPROACH);
    EXPECT_EQ(run->state, GameController::STATE_APPROACH);
    expectBanner(run->topBanner, L"On approach to", 2.0, 0);
    expectBanner(run->middleBanner, L"Pluto", 2.0, 0);
    EXPECT_FALSE(run->huds[0]->bHidden);
    EXPECT_FALSE(run->huds[1]->bHidden);

    expectSwitchAfter(3.0, GameController::STATE_WAVE_INTRO);
    EXPECT_EQ(run->state, GameController::STATE_WAVE_INTRO);
    expectBanner(run->topBanner, L"Wave 1", 2.0, 0);
    expectBanner(run->middleBanner, L"First Contact", 2.0, 0);
    expectBanner(run->bottomBanner, L"", 2.0, 0);
    EXPECT_DOUBLE_EQ(run->sky->targetVy, -1.0);
    EXPECT_EQ(run->enemyLayer->firstChild, nullptr) << "nothing before the wave runs";

    expectSwitchAfter(1.0, GameController::STATE_WAVE_RUNNING);
    EXPECT_EQ(run->state, GameController::STATE_WAVE_RUNNING);
    // Wave 1 is the single chicken of the row test.
    EXPECT_EQ(enemies().size(), 1u);

    // Cleared 1.0 s after the last enemy; the next wave's banners 1.0 s after that.
    clearWave();
    expectSwitchAfter(1.0, GameController::STATE_WAVE_CLEARED);
    // Right after the 1.0 s delay, state 4 has already passed to state 1. That step advances the
    // wave and stage and sets another 1.0 s delay.
    EXPECT_EQ(run->state, GameController::STATE_NEW_WAVE) << "state 4 goes on to state 1 at once";
    EXPECT_EQ(run->wave, 2);
    EXPECT_EQ(run->stage, 1);
    expectSwitchAfter(1.0, GameController::STATE_WAVE_INTRO);
    expectBanner(run->topBanner, L"Wave 2", 2.0, 0);
    expectBanner(run->middleBanner, L"Classic Invasion", 2.0, 0);
    EXPECT_DOUBLE_EQ(run->sky->targetVy, -2.0);
    expectSwitchAfter(1.0, GameController::STATE_WAVE_RUNNING);
    EXPECT_EQ(enemies().size(), 40u);
    game = nullptr; // the stack owns it
}

// Each case sets the wave directly and enters the intro. It checks the title and subtitle with
// their blink periods and the sky speed from the wave table.
TEST_F(StateTest, IntroBannersCarryTheWaveTablesTextsAndBlinks)
{
    const struct
    {
        int wave;
        const wchar_t* title;
        const wchar_t* subtitle;
        int titleBlink;
        int subtitleBlink;
        double sky;
    } cases[] = {
        {4, L"Meteor Shower", L"Watch out!", 0, 2, -4},
        {40, L"Mother-Hen Ship", L"Crack that shell!", 0, 1, -1},
        {45, L"Uh-oh", L"Terminator chickens", 2, 0, -5},
        {51, L"Heads up!", L"Incoming asteroids", 0, 2, -1},
        {70, L"Mother-Hen Ship", L"Crack that shell!", 0, 0, -1},
        {75, L"Berserk Chickens!", L"Don't make them mad!", 0, 0, -5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        game->wave = c.wave;
        // Stage and system are derived as in spawnWave. For example, wave 45 gives stage 4 and
        // system 4.
        game->stage = (c.wave - 1) % 10;
        game->system = (c.wave - 1) / 10;
        game->setState(GameController::STATE_WAVE_INTRO, 0.0, true);
        expectBanner(game->topBanner, L"Wave " + std::to_wstring(c.wave), 2.0, 0);
        expectBanner(game->middleBanner, c.title, 2.0, c.titleBlink);
        expectBanner(game->bottomBanner, c.subtitle, 2.0, c.subtitleBlink);
        EXPECT_DOUBLE_EQ(game->sky->targetVy, c.sky);
        EXPECT_EQ(game->stateGoto, GameController::STATE_WAVE_RUNNING);
        EXPECT_DOUBLE_EQ(game->stateLeft, 1.0);
    }
}

TEST_F(StateTest, TheTenthWaveClosesTheSystemAndWarpsToTheNext)
{
    // A playing player with a visible HUD, so that the system-cleared state is seen hiding it.
    player(0)->setState(PlayerData::STATE_PLAYING, 0.0, true);
    game->huds[0]->bHidden = false;
    game->wave = 10;
    game->stage = 9;
    game->system = 0;
    // A cleared wave at stage 9 goes straight on to system cleared, with a warp-speed sky of -32.
    game->setState(GameController::STATE_WAVE_CLEARED, 0.0, true);
    EXPECT_EQ(game->state, GameController::STATE_SYSTEM_CLEARED);
    expectBanner(game->middleBanner, L"System Clear!", 2.5, 0);
    expectBanner(game->bottomBanner, L"Prepare for warp", 2.5, 2);
    EXPECT_DOUBLE_EQ(game->sky->targetVy, -32.0);
    EXPECT_TRUE(game->huds[0]->bHidden);
    EXPECT_TRUE(game->huds[1]->bHidden);

    // After the 3.0 s warp, the new-wave state moves to wave 11 and system 1, then opens the new
    // system at once.
    expectSwitchAfter(3.0, GameController::STATE_NEW_WAVE);
    EXPECT_EQ(game->wave, 11);
    EXPECT_EQ(game->system, 1);
    EXPECT_EQ(game->state, GameController::STATE_NEW_SYSTEM);
    expectSwitchAfter(3.0, GameController::STATE_APPROACH);
    expectBanner(game->middleBanner, L"Neptune", 2.0, 0);
}

// System 10's last wave replaces the system-clear banners with its own longer, blinking ones.
// After 5.0 s it ends the run on the ending picture instead of warping.
TEST_F(StateTest, TheLastBossEndsTheRunAfterItsOwnBanners)
{
    game->wave = 110;
    game->stage = 9;
    game->system = 10;
    game->setState(GameController::STATE_WAVE_CLEARED, 0.0, true);
    EXPECT_EQ(game->state, GameController::STATE_SYSTEM_CLEARED);
    expectBanner(game->middleBanner, L"Oh Yeah!", 4.0, 1);
    expectBanner(game->bottomBanner, L"Die, egg!", 3.0, 1);
    EXPECT_FALSE(game->bFinished);
    expectSwitchAfter(5.0, GameController::STATE_RUN_OVER);
    EXPECT_EQ(game->state, GameController::STATE_RUN_OVER);
    EXPECT_TRUE(game->bFinished);
    EXPECT_EQ(game->wave, 110) << "there is no wave 111";
    EXPECT_NE(dynamic_cast<ContextEnding*>(global->contextManager->top()), nullptr) << "the ending picture";
}

// A game over ends the run 5.0 s after its banner. The results follow on top of the high-score
// table, without the ending picture.
TEST_F(StateTest, GameOverShowsItsBannerAndEndsTheRunFiveSecondsLater)
{
    game->wave = 23;
    game->setState(GameController::STATE_WAVE_RUNNING, 0.0, true);
    game->setState(GameController::STATE_GAME_OVER);
    expectBanner(game->middleBanner, L"Game Over!", 4.0, 1);
    EXPECT_FALSE(game->bFinished);
    expectSwitchAfter(5.0, GameController::STATE_RUN_OVER);
    EXPECT_TRUE(game->bFinished);
    Context* results = global->contextManager->top();
    EXPECT_NE(dynamic_cast<ContextResults*>(results), nullptr) << "no ending picture after a game over";
    EXPECT_NE(dynamic_cast<ContextHighscores*>(results->prev), nullptr);
    EXPECT_EQ(global->highlightedHighscoreRow, -1) << "until a results ship enters the table";
    // The finished run does nothing more, whatever is left on screen.
    advance(10.0);
    EXPECT_EQ(game->state, GameController::STATE_RUN_OVER);
}

// Losing the only player's last life switches to game over within the same call.
TEST_F(StateTest, TheLastPlayerOutTriggersGameOver)
{
    player(0)->setState(PlayerData::STATE_PLAYING, 0.0, true);
    player(0)->lives.set(1);
    game->setState(GameController::STATE_WAVE_RUNNING, 0.0, true);
    player(0)->loseLife();
    EXPECT_EQ(game->state, GameController::STATE_GAME_OVER);
    EXPECT_EQ(game->middleBanner->text, L"Game Over!");
}
