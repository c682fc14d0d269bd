// The game played by a bot through the real input path: key and mouse events queued in SDL and
// delivered through the entry module as the main loop delivers them, on the program's own data
// and screens, with the fixed-step clock and a seeded generator so that a seed replays a run
// exactly. The bot looks at the screen (where the enemies, eggs, bullets and pickups are) and
// plays; nothing in it damages an enemy or shields a ship.
//
// The short forms run in the unit tests: from the first screen through the menus and the first
// star system (rows, diving formations, an asteroid shower, the boss) into the second, with its
// opening scenes, a game over and a continue; and a run put at chosen waves the way the seeded
// wave-script run does, for two players and for a replay of a seed. The full runs, from
// the main menu through all 110 waves to the Hall of Fame with one and with two players, take
// a minute or two each (some 25 minutes of game) and run on request:
//   build/tests/gamebot --gtest_also_run_disabled_tests --gtest_filter='*FullRun*'
// VK_BOT_SEED sets their seed; VK_BOT_ECHO=1 prints every event as it happens (the full runs
// always do).
//
// Every frame is drawn (the entities act in their draw calls), into a window of 160 x 96 pixels:
// the game's logic never reads the window's size, and on the software renderer the fill of a
// full-size window is most of a frame's time.

#include <gtest/gtest.h>

#include <algorithm>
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
const int64_t SHORT_FORM_FRAMES = 20 * 60 * 30;   // twenty minutes of game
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
        for (int frame = 0; frame < 10 && (engine->bResetPresentation || engine->mode != IXO_MODE_OK);
             ++frame)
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
    // a game over) in its `times`th showing, the bot stops, or the frames run out. True when
    // cleared.
    bool playThrough(GameBot& bot, int last, int times = 1)
    {
        int shown = 0;
        bool bRunning = false;
        for (int64_t frame = 0; frame < SHORT_FORM_FRAMES; ++frame)
        {
            if (!bot.step())
                return false;
            GameController* game = global->gameController;
            const bool bRunningNow =
                game && game->wave == last && game->state == GameController::STATE_WAVE_RUNNING;
            if (bRunningNow && !bRunning)
                ++shown;
            if (bRunning && !bRunningNow && shown == times)
                return game && game->state != GameController::STATE_GAME_OVER &&
                       game->state != GameController::STATE_RUN_OVER;
            bRunning = bRunningNow;
            playFrame();
        }
        return false;
    }

    // The screens the bot met, in order.
    static std::vector<std::string> screensMet(const GameBot& bot)
    {
        std::vector<std::string> screens;
        for (const std::string& event : bot.events)
            if (event.rfind("screen ", 0) == 0)
                screens.push_back(event.substr(7));
        return screens;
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

        // Every later star system opens with its cutscene, in order (shown again after a continue
        // into it), and the run ends with the results scene.
        std::vector<int> cutscenes;
        std::vector<std::string> flybys;
        bool bResults = false;
        const std::string cutscene = "cutscene of system ";
        for (const std::string& screen : screensMet(bot))
        {
            if (screen.rfind(cutscene, 0) == 0)
            {
                const int system = std::stoi(screen.substr(cutscene.size()));
                if (cutscenes.empty() || system > cutscenes.back())
                    cutscenes.push_back(system);
            }
            if (screen.rfind("fly-by", 0) == 0)
                flybys.push_back(screen);
            bResults = bResults || screen == "results";
        }
        std::printf("[bot] cutscenes of systems %s; %zu fly-bys\n", testing::PrintToString(cutscenes).c_str(),
                    flybys.size());
        const std::vector<int> everySystem = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        EXPECT_EQ(cutscenes, everySystem) << "the systems' cutscenes, in order";
        EXPECT_TRUE(bResults) << "the results scene";
    }

    // The software renderer draws in the test's own thread: on a window this small its worker
    // threads cost more in hand-overs than they save (and would take every core of the machine).
    EnvironmentScope rasterThreads{"LP_NUM_THREADS", "0"};
};

TEST_F(GameBotTest, GoesThroughTheMenusAndTheFirstSystemAndAfterAGameOverContinuesAtTheNextSystem)
{
    // Whatever the program shows after loading (the logo, the intro, a name entry on a first
    // start), the main menu's start, the mission page's new mission and the start scene; the
    // first system's ten waves (rows, diving formations, an asteroid shower, the specials, the
    // saucer and the boss); then a player who stops caring in wave 11 loses every life, and
    // after the game over goes back through the main menu to the mission page's Continue, which
    // starts the second system again (its scenes, when it has them, skipped with fire).
    seedSharedRandom(SEED);
    GameBot bot(1, SEED);
    bot.bEcho = std::getenv("VK_BOT_ECHO") != nullptr;
    bot.carelessFromWave = 11;
    bot.carelessUntilGameOvers = 1;
    EXPECT_TRUE(playThrough(bot, 11, 2)) << bot.failure;
    EXPECT_EQ(bot.failure, "");
    EXPECT_EQ(bot.gameOvers, 1);
    EXPECT_EQ(bot.continues, 1);

    std::vector<int> expected;
    for (int wave = 1; wave <= 11; ++wave)
        expected.push_back(wave);
    expected.push_back(11);
    EXPECT_EQ(bot.wavesBegun, expected);
    const std::vector<std::string> screens = screensMet(bot);
    // Every screen on the way, each player's game over ending in the results and the Hall of
    // Fame, and the continue opening the second system again with its fly-by and cutscene.
    const std::vector<std::string> path = {"logo",
                                           "intro",
                                           "name entry",
                                           "main menu",
                                           "mission page",
                                           "fly-by of system 1",
                                           "start scene",
                                           "run",
                                           "fly-by of system 2",
                                           "cutscene of system 2",
                                           "run",
                                           "results",
                                           "Hall of Fame",
                                           "main menu",
                                           "mission page",
                                           "fly-by of system 2",
                                           "cutscene of system 2",
                                           "run"};
    EXPECT_EQ(screens, path);
    endRun();
}

TEST_F(GameBotTest, TwoPlayersClearAnAsteroidShowerAndASeedReplaysARun)
{
    // The rocks of a shower and the wave after it, each ship on its own keys.
    GameBot pair(2, SEED);
    pair.bEcho = std::getenv("VK_BOT_ECHO") != nullptr;
    runFrom(SEED, 14, 2);
    EXPECT_TRUE(playThrough(pair, 15)) << pair.failure;
    EXPECT_EQ(pair.wavesBegun, std::vector<int>({14, 15}));
    for (PlayerData* player : global->gameController->players)
        EXPECT_GT(player->score.get(), 0) << "player " << player->playerIndex + 1 << " shot nothing";
    endRun();

    // The same seed, the same run: every event on the same frame.
    std::vector<std::string> events[2];
    std::vector<int64_t> frames[2];
    for (int run = 0; run < 2; ++run)
    {
        GameBot bot(1, SEED);
        runFrom(SEED, 14, 1);
        EXPECT_TRUE(playThrough(bot, 14)) << bot.failure;
        events[run] = bot.events;
        frames[run] = bot.eventFrames;
        endRun();
    }
    EXPECT_EQ(events[0], events[1]);
    EXPECT_EQ(frames[0], frames[1]);
}

TEST_F(GameBotTest, AWaveThatOutlastsItsBoundStopsTheBotNamingTheWaveStateAndSeed)
{
    // The boss takes longer than two seconds to bring down.
    GameBot bot(1, 77);
    bot.longestWaveFrames = 60;
    runFrom(77, 20, 1);
    EXPECT_FALSE(playThrough(bot, 20));
    EXPECT_EQ(bot.failure,
              "stuck for 61 frames (bound 60): run, wave 20, state 3, seed 77, 1 player(s), from frame " +
                  std::to_string(bot.eventFrames.at(bot.events.size() - 2)));
    endRun();
}

// The full runs are asked for by name: without the built archives they fail rather than skip,
// since a skip would report success without a game played.
class GameBotFullRunTest : public GameBotTest
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(testdata::binDir().empty()) << "VK_BIN_DIR names no folder";
        ASSERT_TRUE(testdata::linkArchivesBesideProgram())
            << "no built archives in " << testdata::binDir()
            << " (build the data, or name their folder in VK_BIN_DIR)";
        GameBotTest::SetUp();
        ASSERT_FALSE(IsSkipped()) << "the full run needs the built archives";
    }
};

TEST_F(GameBotFullRunTest, DISABLED_FullRunOnePlayer)
{
    playWholeGame(1);
}

TEST_F(GameBotFullRunTest, DISABLED_FullRunTwoPlayers)
{
    playWholeGame(2);
}

} // namespace
