// A whole run on the real frame loop with the fixed-step clock and a seeded generator: a bot
// that damages every enemy on screen a moment into each wave (the test's stand-in for a perfect
// shooter, hitting every frame, so enemies that take many hits or split go down too) plays from
// wave 1 through all eleven star systems to the end of the run, after the intro and through every
// scene on the way: the fly-by and the start scene, where player 1 launches with the fire key,
// each system's fly-by and cutscene, the ending picture, the results and the Hall of Fame. The
// states come in the script's order, the screens in theirs, every wave shows its number, title
// and subtitle, no wave or scene takes longer than a bound, and the same seed replays the same
// run. A bot that never shoots and flies into the eggs instead
// loses every life, and the run ends in game over.
//
// Every frame is drawn, since the entities act in their draw calls, but into a window of 40 x 24
// pixels: on the software renderer the fill of the window's pixels (each covered by many layers)
// is most of a frame's time even at 160 x 96, and the game's logic never reads the window's size.
// With VK_WAVE_SHOTS naming a folder the window keeps its full size and the tests that put a run
// at a chosen moment leave a screenshot of it there (binary PPM).

#include "WaveScriptFixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "ChickenDiver.h"
#include "ContextEnding.h"
#include "ContextHighscores.h"
#include "ContextIntro.h"
#include "ContextManager.h"
#include "ContextResults.h"
#include "ContextStart.h"
#include "CutsceneGasPump.h"
#include "CutscenePigCrossing.h"
#include "CutscenePolice.h"
#include "CutsceneSaucerPass.h"
#include "CutsceneSiren.h"
#include "CutsceneSkid.h"
#include "CutsceneSystem10.h"
#include "CutsceneSystem5.h"
#include "CutsceneSystem6.h"
#include "CutsceneTrafficLight.h"
#include "FixedStepClock.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "PlanetFlyby.h"
#include "PlayerHud.h"
#include "WideString.h"

using wavetest::WaveScriptTest;

namespace
{

const double FRAME_PERIOD = 1.0 / 30.0;
const double BOT_REACTION = 1.5; // seconds of a running wave before the bot shoots
// Seconds a wave may run from its spawn to the last enemy gone (room for bosses that fly in
// before they can be hit and eggs that crack first), and that any other state may last (room for
// a system's scenes). A run stops at the first state that outlasts its bound.
const double LONGEST_WAVE = 60.0;
const double LONGEST_STEP = 60.0;
const int LAST_WAVE = GameController::WAVE_COUNT;
const int SMALL_WIDTH = 40; // the run's window; the design view's shape, 0.05 pixels a unit
const int SMALL_HEIGHT = 24;
const uint32_t SEED = 20261215;
const int ESCAPE_CODE = 1;
const double RESULTS_SECONDS = 6.0; // long enough for the results ship to place its score

struct Step
{
    int state;
    int wave;
    std::wstring top;
    std::wstring middle;
    std::wstring bottom;
    int frame;

    bool operator==(const Step& other) const
    {
        return state == other.state && wave == other.wave && top == other.top && middle == other.middle &&
               bottom == other.bottom && frame == other.frame;
    }
};

struct PlayedRun
{
    std::vector<Step> steps;
    double longestWave = 0.0; // seconds
    int longestWaveNumber = 0;
    bool bLeftStack = false;          // the finished run was taken off the screen stack
    std::vector<std::string> screens; // the screens that came to the top, in order
    int highlightedRow = -2;          // the Hall of Fame's highlighted row when it came to the top
    int highlightedScore = -1;        // the score in that row
    int score = -1;                   // player 1's score at the end of the run
    bool bIntroClosed = false;        // the intro closed at the end of its timeline
};

class SeededRunTest : public WaveScriptTest
{
protected:
    void SetUp() override
    {
        WaveScriptTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        shots = std::getenv("VK_WAVE_SHOTS");
        if (!shots)
        {
            ASSERT_NO_FATAL_FAILURE(resizeWindow(SMALL_WIDTH, SMALL_HEIGHT));
        }
    }

    // Asks for another window size the way the options do, and runs the engine's frames (with
    // no screen) until the presentation has been restored with it.
    void resizeWindow(int width, int height)
    {
        device->changePresentationParameters(width, height, false, device->bAllowLetterbox,
                                             device->bBilinearFilter, device->bUseVSync);
        for (int frame = 0; frame < 10 && (engine->bResetPresentation || engine->mode != IXO_MODE_OK);
             ++frame)
            engine->frame(nullptr);
        ASSERT_EQ(engine->mode, IXO_MODE_OK);
        ASSERT_EQ(device->windowWidth, width);
        ASSERT_EQ(device->windowHeight, height);
    }

    void TearDown() override
    {
        if (FixedStepClock::isInstalled())
            FixedStepClock::uninstall();
        WaveScriptTest::TearDown();
    }

    // A new run from wave `first` (1: the start of the game) with the generator seeded, on the
    // fixed-step clock from here to the end of the test (a frame on the wall clock after frames
    // on the simulated one would wait for the wall clock to catch up).
    void newRun(uint32_t seed, int first)
    {
        FixedStepClock::install(10.0);
        engine->frameTimer.reset(FRAME_PERIOD);
        if (game && game->parent)
        {
            // The run a previous play left running: the stack removes and deletes it.
            game->bFinished = true;
            engine->frame(global->contextManager);
            game = nullptr;
        }
        delete game;
        // The saucer and the mother egg fire by the engine's frame count: a replay starts on the
        // same count as the run it repeats.
        engine->frameNumber = 0;
        // Before the controller is built: its formation sway starts at a random value.
        seedSharedRandom(seed);
        game = new GameController();
        global->gameController = game;
        game->wave = first - 1;
        game->start(GameController::START_NEW, nullptr);
        if (first == 1)
            return; // player 1 launches in the start scene
        // A run put later in the game has no start scene: what player 1's launch there does.
        game->bFinished = false;
        game->players[0]->setState(PlayerData::STATE_ENTERING);
        // And what the system's approach does, for a run put in the middle of a system.
        game->huds[0]->bHidden = false;
        game->huds[1]->bHidden = false;
    }

    // Player 1 skips the screens a system opens with, if any, as a player in a hurry does.
    void skipOpeningScenes()
    {
        ASSERT_TRUE(playOpeningScenes([this] { engine->frame(global->contextManager); }, 1, nullptr, true));
    }

    bool isOnStack(const Context* screen) const
    {
        for (BasicLink* link = global->contextManager->firstChild; link; link = link->next)
            if (link == screen)
                return true;
        return false;
    }

    // One frame with `code` held down, the key let go before the next.
    void tap(int code)
    {
        menuapp::holdKey(engine->input, code);
        engine->frame(global->contextManager);
        menuapp::releaseKey(engine->input, code);
    }

    enum Bot
    {
        SHOOT,     // clears the waves
        CATCH_EGGS // never shoots, and flies under the lowest egg
    };

    // Plays a new run until it has left the screen stack or a state or a screen outlasts its
    // bound. The states seen, in order, once per frame, and the screens that came to the top.
    // Player 1 launches in the start scene and the other scenes play out, except the results
    // scene, which player 1 closes with fire once its ship has placed the score, and the Hall of
    // Fame, which Escape closes, as on the menus.
    PlayedRun play(uint32_t seed, Bot bot, bool withIntro = false)
    {
        ContextManager* stack = global->contextManager;
        PlayedRun result;
        if (withIntro)
            watchTheIntro(result);
        newRun(seed, 1);
        GameController* run = game;
        int lastState = -1;
        int lastWave = -1;
        int changeFrame = 0;
        const Context* lastTop = nullptr;
        int topFrame = 0;
        bool bLaunched = false;
        for (int frame = 0;; ++frame)
        {
            if (!isOnStack(run))
            {
                result.bLeftStack = true;
                game = nullptr; // deleted by the stack
                break;
            }
            Context* top = stack->top();
            if (top != lastTop)
            {
                result.screens.push_back(typeid(*top).name());
                if (dynamic_cast<ContextHighscores*>(top))
                    result.highlightedRow = global->highlightedHighscoreRow;
                lastTop = top;
                topFrame = frame;
            }
            if (run->state != lastState || run->wave != lastWave)
            {
                if (lastState == GameController::STATE_WAVE_RUNNING)
                {
                    const double seconds = (frame - changeFrame) * FRAME_PERIOD;
                    if (seconds > result.longestWave)
                    {
                        result.longestWave = seconds;
                        result.longestWaveNumber = lastWave;
                    }
                }
                result.steps.push_back({run->state, run->wave, bannerText(run->topBanner),
                                        bannerText(run->middleBanner), bannerText(run->bottomBanner), frame});
                lastState = run->state;
                lastWave = run->wave;
                changeFrame = frame;
            }
            const double bound =
                run->state == GameController::STATE_WAVE_RUNNING ? LONGEST_WAVE : LONGEST_STEP;
            if (run->state != GameController::STATE_RUN_OVER && (frame - changeFrame) * FRAME_PERIOD > bound)
                break;
            if (top != run && (frame - topFrame) * FRAME_PERIOD > LONGEST_STEP)
                break; // a screen that does not close
            if (top != run)
            {
                const double onTop = (frame - topFrame) * FRAME_PERIOD;
                if (dynamic_cast<ContextStart*>(top) && !bLaunched)
                {
                    tap(fireKey(0));
                    bLaunched = true;
                    continue;
                }
                if (dynamic_cast<ContextResults*>(top) && onTop > RESULTS_SECONDS)
                {
                    result.score = run->players[0]->score.peek();
                    tap(fireKey(0));
                    continue;
                }
                if (dynamic_cast<ContextHighscores*>(top) && onTop > 1.0)
                {
                    tap(ESCAPE_CODE);
                    continue;
                }
                engine->frame(stack);
                continue;
            }
            if (bot == CATCH_EGGS)
                flyUnderTheLowestEgg();
            else if (run->state == GameController::STATE_WAVE_RUNNING && run->timeInState > BOT_REACTION)
                shootEverythingOnScreen();
            if (bot == SHOOT)
                keepALifeInHand();
            engine->frame(stack);
        }
        if (result.bLeftStack && result.highlightedRow >= 0 &&
            result.highlightedRow < GameConfiguration::HIGHSCORE_COUNT)
            result.highlightedScore = global->configuration.highscores[result.highlightedRow].score;
        return result;
    }

    // The intro as the program shows it at start, its whole timeline, before the run begins.
    void watchTheIntro(PlayedRun& result)
    {
        FixedStepClock::install(10.0);
        engine->frameTimer.reset(FRAME_PERIOD);
        ContextIntro* intro = new ContextIntro();
        global->contextManager->push(intro);
        result.screens.push_back(typeid(ContextIntro).name());
        const int limit = static_cast<int>(ContextIntro::END_TIME / 1.2 / FRAME_PERIOD) + 60;
        for (int frame = 0; frame < limit && isOnStack(intro); ++frame)
            engine->frame(global->contextManager);
        result.bIntroClosed = !isOnStack(intro);
        FixedStepClock::uninstall();
    }

    // The shooting bot stands still under the bosses' bullets and eggs: it never runs out of
    // lives, so the run goes on to its end (lives lost still take the ship off for a while).
    void keepALifeInHand()
    {
        PlayerData* player = game->players[0];
        if (player->lives.peek() < 2)
            player->lives.set(2);
    }

    // Full damage to everything on the game screen, every frame.
    void shootEverythingOnScreen()
    {
        for (Enemy* enemy : enemies())
            if (!enemy->bDead && enemy->Sprite::x > 0 && enemy->Sprite::x < 640 && enemy->Sprite::y > 0 &&
                enemy->Sprite::y < 480)
                enemy->damage(enemy->hitPoints, 0);
    }

    void flyUnderTheLowestEgg()
    {
        PlayerShip* ship = game->players[0]->ship;
        const Sprite* lowest = nullptr;
        for (BasicLink* link = game->enemyProjectileLayer->firstChild; link; link = link->next)
        {
            const Sprite* egg = dynamic_cast<const Sprite*>(link);
            if (egg && egg->y < ship->y && (!lowest || egg->y > lowest->y))
                lowest = egg;
        }
        if (lowest)
            ship->targetX = static_cast<int32_t>(lowest->x);
    }

    // The frame drawn once more and kept, lossless, as "<name>.ppm" in the shots folder.
    void takeShot(const std::string& name)
    {
        const fonttest::Picture picture = capture([this] { global->contextManager->renderFrame(); });
        const std::string path = std::string(shots) + "/" + name + ".ppm";
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fprintf(file, "P6\n%d %d\n255\n", picture.width, picture.height);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                std::fwrite(picture.at(x, y), 1, 3, file);
        EXPECT_EQ(std::fclose(file), 0) << path;
    }

    const char* shots = nullptr;
    // The software renderer draws in the test's own thread: its worker threads cost more in
    // hand-overs than they save on a window this small (and would take every core of the machine).
    EnvironmentScope rasterThreads{"LP_NUM_THREADS", "0"};
};

// The states a whole run shows, wave by wave, as seen once per frame (a state that hands over at
// once, like 4, is not seen), up to the end of the run.
std::vector<int> expectedStates()
{
    std::vector<int> states;
    for (int wave = 1; wave <= LAST_WAVE; ++wave)
    {
        const int stage = (wave - 1) % 10;
        if (stage == 0)
        {
            states.push_back(GameController::STATE_NEW_SYSTEM);
            states.push_back(GameController::STATE_APPROACH);
        }
        else
        {
            states.push_back(GameController::STATE_NEW_WAVE);
        }
        states.push_back(GameController::STATE_WAVE_INTRO);
        states.push_back(GameController::STATE_WAVE_RUNNING);
        if (stage == 9)
            states.push_back(GameController::STATE_SYSTEM_CLEARED);
    }
    states.push_back(GameController::STATE_RUN_OVER);
    return states;
}

// The screens that come to the top in a run from its start to its end, in order: the fly-by and
// the start scene, the run; at each later system the fly-by, the system's cutscene and the run
// again; after the last system the ending picture, or after a game over in the first system
// nothing more; then the results and the Hall of Fame (the finished run leaves the stack when it
// is on top again, before it is entered).
std::vector<std::string> expectedScreens(bool complete)
{
    const std::string run = typeid(GameController).name();
    const std::string flyby = typeid(PlanetFlyby).name();
    std::vector<std::string> screens = {flyby, typeid(ContextStart).name(), run};
    if (complete)
    {
        const std::vector<std::string> cutscenes = {
            typeid(CutsceneTrafficLight).name(), typeid(CutscenePigCrossing).name(),
            typeid(CutsceneGasPump).name(),      typeid(CutsceneSkid).name(),
            typeid(CutsceneSystem5).name(),      typeid(CutsceneSystem6).name(),
            typeid(CutsceneSaucerPass).name(),   typeid(CutscenePolice).name(),
            typeid(CutsceneSiren).name(),        typeid(CutsceneSystem10).name()};
        for (const std::string& cutscene : cutscenes)
            screens.insert(screens.end(), {flyby, cutscene, run});
        screens.push_back(typeid(ContextEnding).name());
    }
    screens.push_back(typeid(ContextResults).name());
    screens.push_back(typeid(ContextHighscores).name());
    return screens;
}

} // namespace

TEST_F(SeededRunTest, ABotPlaysEveryWaveToTheEndOfTheRunAndTheSameSeedReplaysIt)
{
    const PlayedRun run = play(SEED, SHOOT, true);
    ASSERT_TRUE(run.bIntroClosed);
    ASSERT_FALSE(run.steps.empty());

    std::vector<int> seen;
    std::vector<int> waves;
    for (const Step& step : run.steps)
    {
        seen.push_back(step.state);
        if (step.state == GameController::STATE_WAVE_RUNNING)
            waves.push_back(step.wave);
    }
    EXPECT_EQ(seen, expectedStates());
    ASSERT_EQ(waves.size(), size_t(LAST_WAVE));
    for (int n = 1; n <= LAST_WAVE; ++n)
        EXPECT_EQ(waves[n - 1], n) << "the waves run in order, none left out";
    EXPECT_EQ(run.steps.back().wave, LAST_WAVE) << "there is no wave after the last";
    EXPECT_TRUE(run.bLeftStack) << "the finished run goes back to the menus";
    std::vector<std::string> screens = expectedScreens(true);
    screens.insert(screens.begin(), typeid(ContextIntro).name());
    EXPECT_EQ(run.screens, screens);
    EXPECT_GE(run.highlightedRow, 0) << "the run's score is in the Hall of Fame";
    EXPECT_EQ(run.highlightedScore, run.score);
    EXPECT_GT(run.longestWave, BOT_REACTION);
    EXPECT_LT(run.longestWave, LONGEST_WAVE) << "wave " << run.longestWaveNumber << " ran longest";

    GameController reference; // the wave table's texts
    for (const Step& step : run.steps)
    {
        SCOPED_TRACE(testing::Message() << "wave " << step.wave << ", state " << step.state);
        switch (step.state)
        {
        case GameController::STATE_WAVE_INTRO:
            EXPECT_EQ(step.top, L"Wave " + std::to_wstring(step.wave));
            EXPECT_EQ(step.middle, reference.waveInfo[step.wave].title);
            EXPECT_EQ(step.bottom, reference.waveInfo[step.wave].subtitle);
            break;
        case GameController::STATE_APPROACH:
            EXPECT_EQ(step.top, L"On approach to");
            EXPECT_FALSE(step.middle.empty()) << "the system's name";
            break;
        case GameController::STATE_SYSTEM_CLEARED:
            EXPECT_EQ(step.middle, step.wave == LAST_WAVE ? L"Oh Yeah!" : L"System Clear!");
            break;
        default:
            break;
        }
    }

    // The same seed gives the same run, frame for frame.
    const PlayedRun replay = play(SEED, SHOOT, true);
    EXPECT_TRUE(replay.steps == run.steps);
    EXPECT_EQ(replay.screens, run.screens);
    EXPECT_EQ(replay.score, run.score);
    EXPECT_EQ(replay.longestWave, run.longestWave);
}

TEST_F(SeededRunTest, APlayerWhoNeverShootsLosesEveryLifeAndTheRunEndsInGameOver)
{
    const PlayedRun run = play(SEED, CATCH_EGGS);
    ASSERT_GE(run.steps.size(), 3u);
    const Step& over = run.steps[run.steps.size() - 2];
    EXPECT_EQ(over.state, GameController::STATE_GAME_OVER);
    EXPECT_EQ(over.middle, L"Game Over!");
    EXPECT_EQ(run.steps.back().state, GameController::STATE_RUN_OVER);
    EXPECT_NEAR((run.steps.back().frame - over.frame) * FRAME_PERIOD, 5.0, 2 * FRAME_PERIOD);
    EXPECT_EQ(run.steps.back().wave, 1) << "no wave is cleared without a shot";
    EXPECT_TRUE(run.bLeftStack);
    EXPECT_EQ(run.screens, expectedScreens(false)) << "a game over has no ending picture";
}

TEST_F(SeededRunTest, SystemsOpenWithTheirApproachAndFirstWave)
{
    // A run put just before the first wave of a system: the system's approach, then the wave's
    // banners (still up 0.9 s into the wave) over its spawn (the belt's forty asteroids are still
    // on their way in from far above).
    const double shotAt = 0.9;
    const struct
    {
        int wave;
        const wchar_t* planet;
        const wchar_t* title;
        size_t enemies;
    } cases[] = {{1, L"Pluto", L"First Contact", 1},
                 {11, L"Neptune", L"Initial Approach", 2},
                 {21, L"Uranus", L"Initial Approach", 3},
                 {51, L"Asteroid Belt", L"Heads up!", 40}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        newRun(7, c.wave);
        skipOpeningScenes();
        std::wstring planet;
        std::wstring title;
        for (int frame = 0; frame < 600; ++frame)
        {
            if (game->state == GameController::STATE_APPROACH && planet.empty())
                planet = game->middleBanner->text;
            if (game->state == GameController::STATE_WAVE_INTRO && title.empty())
                title = game->middleBanner->text;
            if (game->state == GameController::STATE_WAVE_RUNNING && game->timeInState >= shotAt)
                break;
            engine->frame(global->contextManager);
        }
        EXPECT_EQ(planet, c.planet);
        EXPECT_EQ(title, c.title);
        ASSERT_EQ(game->state, GameController::STATE_WAVE_RUNNING);
        EXPECT_EQ(enemies().size(), c.enemies);
        EXPECT_EQ(bannerText(game->middleBanner), c.title);
        if (shots)
            takeShot("wave" + std::to_string(c.wave));
    }
}

TEST_F(SeededRunTest, ADiverLeavesTheFormationForTheShipWhileEggsAndPickupsFall)
{
    // The last system's formation, where divers leave most often. The bot shoots one chicken of
    // the formation now and then, for the food and gifts that fall from it, and lets the rest be.
    const int wave = 102;
    newRun(7, wave);
    ContextManager* stack = global->contextManager;
    const PlayerShip* ship = game->players[0]->ship;
    ChickenDiver* diver = nullptr;
    int shot = 0;
    for (int frame = 0; frame < 3000 && !diver; ++frame)
    {
        engine->frame(stack);
        ASSERT_EQ(game->wave, wave);
        if (game->state != GameController::STATE_WAVE_RUNNING)
            continue;
        std::vector<ChickenDiver*> home;
        for (Enemy* enemy : enemies())
        {
            ChickenDiver* chicken = dynamic_cast<ChickenDiver*>(enemy);
            ASSERT_NE(chicken, nullptr) << "the wave is all divers";
            if (chicken->state == ChickenDiver::STATE_IN_FORMATION)
                home.push_back(chicken);
            // Half-way down to the ship, its eggs and the pickups still in the air.
            else if (chicken->state == ChickenDiver::STATE_DIVING && chicken->Sprite::y > 300 &&
                     game->enemyProjectileLayer->firstChild && game->pickupLayer->firstChild)
                diver = chicken;
        }
        if (frame % 20 == 0 && home.size() > 20)
        {
            ChickenDiver* target = home[(frame / 20) % home.size()];
            target->damage(target->hitPoints, 0);
            ++shot;
        }
    }
    ASSERT_NE(diver, nullptr) << "no diver dived with eggs and pickups falling; " << shot << " shot";
    EXPECT_LT(diver->Sprite::y, ship->y);
    if (shots)
        takeShot("wave" + std::to_string(wave) + "-dive");
}
