// The game played by a bot through the real input path: key events handed to the entry module
// as SDL delivers them, on the program's own data and screens, with the fixed-step clock and a
// seeded generator so that a seed replays a run exactly. The bot looks at the screen (where the
// enemies, eggs, bullets and pickups are) and plays; nothing in it damages an enemy or shields
// a ship.
//
// The short forms put a run at chosen waves the way the seeded wave-script run does (a row, a
// diving formation, an asteroid shower, a boss, and the opening of a star system with its
// scenes) and check that the bot clears them; they run in the unit tests. The full runs, from
// the main menu through all 110 waves to the Hall of Fame with one and with two players, take
// many minutes and run on request:
//   build/tests/gamebot --gtest_also_run_disabled_tests --gtest_filter='*FullRun*'
// VK_BOT_SEED sets their seed; VK_BOT_ECHO=1 prints every event as it happens (the full runs
// always do).
//
// Every frame is drawn (the entities act in their draw calls), into a window of 160 x 96 pixels:
// the game's logic never reads the window's size, and on the software renderer the fill of a
// full-size window is most of a frame's time.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../unit/gamebase/GameDataFixture.h"

#include "ContextManager.h"
#include "FixedStepClock.h"
#include "GameBot.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "PlayerData.h"
#include "PlayerHud.h"
#include "SharedRandom.h"

namespace
{

const double FRAME_PERIOD = 1.0 / 30.0;
const int SMALL_WIDTH = 160;
const int SMALL_HEIGHT = 96;
const uint32_t SEED = 20261215;
const int32_t FIRST_FRAME = 100000;
const int64_t FULL_RUN_FRAMES = 110LL * 300 * 30; // far beyond any run that goes on

uint32_t chosenSeed()
{
    const char* text = std::getenv("VK_BOT_SEED");
    return text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : SEED;
}

class GameBotTest : public gametest::GameDataTest
{
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        engine->bHasFocus = true;
        device->changePresentationParameters(SMALL_WIDTH, SMALL_HEIGHT, false, device->bAllowLetterbox,
                                             device->bBilinearFilter, device->bUseVSync);
        for (int frame = 0; frame < 10 && (engine->bResetPresentation || engine->mode != IXO_MODE_OK); ++frame)
            engine->frame(nullptr);
        ASSERT_EQ(engine->mode, IXO_MODE_OK);
        FixedStepClock::install(10.0);
        engine->frameTimer.reset(FRAME_PERIOD);
        // The saucer and the mother egg fire by the engine's frame count, and the loader took as
        // many frames as the machine needed: a whole game starts on a fixed count, past any the
        // screens already met (the menus compare their own stamps with it).
        engine->frameNumber = FIRST_FRAME;
    }

    void TearDown() override
    {
        if (FixedStepClock::isInstalled())
            FixedStepClock::uninstall();
        GameDataTest::TearDown();
    }

    // One frame of the program's loop: the events SDL has queued, then the engine's frame.
    void playFrame()
    {
        BotKeys::deliver();
        engine->frame(global->contextManager);
    }

    // A run put just before wave `first` with the generator seeded, the way a run from the
    // mission page starts except that the start scene's launch is done here: the players join.
    GameController* runFrom(uint32_t seed, int first, int players)
    {
        engine->frameNumber = FIRST_FRAME;
        seedSharedRandom(seed);
        GameController* game = new GameController();
        global->gameController = game;
        game->wave = first - 1;
        game->start(GameController::START_NEW, nullptr);
        game->bFinished = false;
        for (int index = 0; index < players; ++index)
            game->players[index]->setState(PlayerData::STATE_ENTERING);
        game->huds[0]->bHidden = false;
        game->huds[1]->bHidden = false;
        return game;
    }

    // Plays until wave `last` has been cleared (the run has moved past its running state without
    // a game over), the bot stops, or the frames run out. True when cleared.
    bool playThrough(GameBot& bot, int last)
    {
        bool bRunning = false;
        for (int64_t frame = 0; frame < 20000; ++frame)
        {
            if (!bot.step())
                return false;
            GameController* game = global->gameController;
            if (game && game->wave == last && game->state == GameController::STATE_WAVE_RUNNING)
                bRunning = true;
            else if (game && bRunning)
                return game->state != GameController::STATE_GAME_OVER && game->state != GameController::STATE_RUN_OVER;
            playFrame();
        }
        return false;
    }

    // Drops the run on the stack, as leaving it does.
    void endRun()
    {
        GameController* game = global->gameController;
        if (game && game->parent)
        {
            game->bFinished = true;
            for (int frame = 0; frame < 300 && global->contextManager->top() == game; ++frame)
            {
                playFrame();
            }
        }
    }

    // A whole game from the screen the program shows first after loading, to the Hall of Fame.
    void playWholeGame(int players)
    {
        const uint32_t seed = chosenSeed();
        seedSharedRandom(seed);
        GameBot bot(players, seed);
        bot.bEcho = true;
        std::printf("[bot] %d player(s), seed %u\n", players, seed);
        for (int64_t frame = 0; frame < FULL_RUN_FRAMES && bot.step(); ++frame)
        {
            playFrame();
        }
        std::printf("[bot] %lld frames (%.0f s of game), %d lives lost, %d game overs, %d continues, "
                    "slowest wave %d (%.0f s)\n",
                    static_cast<long long>(bot.frame), bot.frame * FRAME_PERIOD, bot.livesLost, bot.gameOvers,
                    bot.continues, bot.slowestWave, bot.longestWaveSeen * FRAME_PERIOD);

        EXPECT_EQ(bot.failure, "");
        EXPECT_TRUE(bot.bRunComplete) << "the run was played to its last wave";
        EXPECT_TRUE(bot.bScoreInHallOfFame) << "the run's score is in the Hall of Fame";
        // Every wave, in order: each first showing of a wave follows the one before it.
        int highest = 0;
        for (int wave : bot.wavesBegun)
            if (wave > highest)
            {
                EXPECT_EQ(wave, highest + 1) << "a wave was left out";
                highest = wave;
            }
        EXPECT_EQ(highest, GameController::WAVE_COUNT);
        EXPECT_EQ(bot.finalScores.size(), static_cast<size_t>(players)) << "every player joined";
    }

    // The software renderer draws in the test's own thread: on a window this small its worker
    // threads cost more in hand-overs than they save (and would take every core of the machine).
    EnvironmentScope rasterThreads{"LP_NUM_THREADS", "0"};
};

TEST_F(GameBotTest, ClearsARowADivingFormationAnAsteroidShowerAndABossByPlaying)
{
    // Wave 11 opens the second star system (its scenes, when it has them, are skipped with fire
    // like any player does), wave 12 is a diving formation, 14 an asteroid shower, 20 a boss.
    const struct
    {
        int first;
        int last;
        int players;
    } segments[] = {{11, 12, 1}, {14, 14, 1}, {20, 20, 1}, {14, 14, 2}};
    for (const auto& segment : segments)
    {
        SCOPED_TRACE(testing::Message() << "waves " << segment.first << " to " << segment.last << ", "
                                        << segment.players << " player(s)");
        GameBot bot(segment.players, SEED);
        bot.bEcho = std::getenv("VK_BOT_ECHO") != nullptr;
        runFrom(SEED, segment.first, segment.players);
        EXPECT_TRUE(playThrough(bot, segment.last)) << bot.failure;
        EXPECT_EQ(bot.failure, "");
        EXPECT_EQ(bot.gameOvers, 0);
        ASSERT_FALSE(bot.wavesBegun.empty());
        EXPECT_EQ(bot.wavesBegun.front(), segment.first);
        EXPECT_EQ(bot.wavesBegun.back(), segment.last);
        endRun();
    }
}

TEST_F(GameBotTest, GoesFromTheFirstScreenThroughTheMenusIntoARunAndClearsItsFirstWave)
{
    // Whatever the program shows after loading (the logo, the intro, a name entry on a first
    // start), then the main menu's start, the mission page's new mission and the start scene.
    seedSharedRandom(SEED);
    GameBot bot(1, SEED);
    bot.bEcho = std::getenv("VK_BOT_ECHO") != nullptr;
    EXPECT_TRUE(playThrough(bot, 1)) << bot.failure;
    EXPECT_EQ(bot.failure, "");
    ASSERT_FALSE(bot.wavesBegun.empty());
    EXPECT_EQ(bot.wavesBegun.front(), 1);
    bool bMainMenu = false;
    bool bMissionPage = false;
    for (const std::string& event : bot.events)
    {
        bMainMenu = bMainMenu || event == "screen main menu";
        bMissionPage = bMissionPage || event == "screen mission page";
    }
    EXPECT_TRUE(bMainMenu);
    EXPECT_TRUE(bMissionPage);
    endRun();
}

TEST_F(GameBotTest, DISABLED_FullRunOnePlayer)
{
    playWholeGame(1);
}

TEST_F(GameBotTest, DISABLED_FullRunTwoPlayers)
{
    playWholeGame(2);
}

} // namespace
