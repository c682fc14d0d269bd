// A whole run on the real frame loop with the fixed-step clock and a seeded generator: a bot
// that kills every enemy a moment after it shows on screen (the test's stand-in for a perfect
// shooter) plays from wave 1 through the first star system into the next (every frame is drawn
// by the software renderer, so the whole run would take too long here). The states come in the script's
// order, every wave shows its number and title, no wave takes longer than a bound, and the same seed replays
// the same run. With VK_WAVE_SHOTS naming a folder, screenshots of chosen waves go there (each
// one an extra drawing pass, so a run with shots differs from one without).

#include "WaveScriptFixture.h"

#include <cstdlib>
#include <string>

#include "ContextManager.h"
#include "FixedStepClock.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "WideString.h"

using wavetest::WaveScriptTest;

namespace
{

const double FRAME_PERIOD = 1.0 / 30.0;
const double BOT_REACTION = 1.5;  // seconds of a running wave before the bot shoots
const double LONGEST_WAVE = 40.0; // seconds from the spawn to the cleared wave
const int FRAME_LIMIT = 20000;
const int LAST_WAVE = 12; // the first system and the warp into the next

struct Step
{
    int state;
    int wave;
    std::wstring top;
    std::wstring middle;
    int frame;

    bool operator==(const Step& other) const
    {
        return state == other.state && wave == other.wave && top == other.top && middle == other.middle &&
               frame == other.frame;
    }
};

class SeededRunTest : public WaveScriptTest
{
protected:
    // Plays a new run until it ends (or until lastWave is cleared); the states seen, in order.
    std::vector<Step> play(uint32_t seed, int lastWave, double* longestWave)
    {
        if (game && game->parent)
        {
            // The run a previous play left running: the stack removes and deletes it.
            game->bFinished = true;
            engine->frame(global->contextManager);
            game = nullptr;
        }
        delete game;
        FixedStepClock::install(10.0);
        engine->frameTimer.reset(FRAME_PERIOD);
        // Before the controller is built: its formation sway starts at a random value.
        seedSharedRandom(seed);
        game = new GameController();
        global->gameController = game;
        const char* shots = std::getenv("VK_WAVE_SHOTS");

        GameController* run = game;
        ContextManager* stack = global->contextManager;
        run->start(GameController::START_NEW, nullptr);
        std::vector<Step> steps;
        int lastState = -1;
        int lastWaveSeen = -1;
        int spawnFrame = 0;
        *longestWave = 0.0;
        for (int frame = 0; frame < FRAME_LIMIT && stack->top() == run && !run->bFinished; ++frame)
        {
            if (run->state != lastState || run->wave != lastWaveSeen)
            {
                if (run->state == GameController::STATE_WAVE_RUNNING)
                    spawnFrame = frame;
                else if (lastState == GameController::STATE_WAVE_RUNNING)
                    *longestWave = std::max(*longestWave, (frame - spawnFrame) * FRAME_PERIOD);
                steps.push_back({run->state, run->wave, bannerText(run->topBanner),
                                 bannerText(run->middleBanner), frame});
                lastState = run->state;
                lastWaveSeen = run->wave;
                if (run->wave > lastWave)
                    break;
            }
            if (run->state == GameController::STATE_WAVE_RUNNING && run->timeInState > BOT_REACTION)
                shootEverythingOnScreen();
            engine->frame(stack);
            if (shots && run->state == GameController::STATE_WAVE_RUNNING)
                takeShot(shots, frame - spawnFrame);
        }
        FixedStepClock::uninstall();
        if (stack->top() != run)
            game = nullptr; // the stack removed and deleted the finished run
        return steps;
    }

    void shootEverythingOnScreen()
    {
        for (Enemy* enemy : enemies())
            if (!enemy->bDead && enemy->Sprite::x > 0 && enemy->Sprite::x < 640 && enemy->Sprite::y > 0 &&
                enemy->Sprite::y < 480)
                enemy->damage(enemy->hitPoints, 0);
    }

    // Waves 1 and 11 and the diving formation of wave 2 as the bot starts.
    void takeShot(const char* folder, int framesIntoWave)
    {
        const int wave = game->wave;
        const int at = static_cast<int>(BOT_REACTION / FRAME_PERIOD) - 1;
        if (framesIntoWave != at || (wave != 1 && wave != 2 && wave != 11))
            return;
        engine->graphics->setInitialFrameRenderState();
        global->contextManager->renderFrame();
        const std::string path = std::string(folder) + "/wave" + std::to_string(wave) + ".jpg";
        EXPECT_TRUE(engine->graphics->saveScreenshot(utf8ToWide(path))) << path;
    }
};

// The states a run shows, wave by wave, as seen once per frame (a state that hands over at once,
// like 4, is not seen).
std::vector<int> expectedStates(int lastWave)
{
    std::vector<int> states;
    for (int wave = 1; wave <= lastWave; ++wave)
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
    return states;
}

} // namespace

TEST_F(SeededRunTest, ABotPlaysThroughTheFirstSystemAndTheSameSeedReplaysIt)
{
    double longest = 0.0;
    const std::vector<Step> steps = play(20261215, LAST_WAVE, &longest);
    ASSERT_FALSE(steps.empty());

    std::vector<int> seen;
    for (const Step& step : steps)
        seen.push_back(step.state);
    std::vector<int> expected = expectedStates(LAST_WAVE);
    expected.push_back(GameController::STATE_NEW_WAVE); // wave 13 begins
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(steps.back().wave, LAST_WAVE + 1);
    EXPECT_GT(longest, BOT_REACTION);
    EXPECT_LT(longest, LONGEST_WAVE) << "every wave is cleared within a bound";

    GameController reference; // the wave table's texts
    for (const Step& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "wave " << step.wave << ", state " << step.state);
        if (step.state == GameController::STATE_WAVE_INTRO)
        {
            EXPECT_EQ(step.top, L"Wave " + std::to_wstring(step.wave));
            EXPECT_EQ(step.middle, reference.waveInfo[step.wave].title);
        }
        else if (step.state == GameController::STATE_APPROACH)
        {
            EXPECT_EQ(step.top, L"On approach to");
        }
        else if (step.state == GameController::STATE_SYSTEM_CLEARED)
        {
            EXPECT_EQ(step.middle, L"System Clear!");
        }
    }

    // The same seed gives the same run, frame for frame.
    double replayLongest = 0.0;
    const std::vector<Step> replay = play(20261215, LAST_WAVE, &replayLongest);
    EXPECT_TRUE(replay == steps);
    EXPECT_EQ(replayLongest, longest);
}

TEST_F(SeededRunTest, LaterSystemsOpenWithTheirApproachAndFirstWave)
{
    // A run put just before wave 21 and wave 51: the system's approach, the wave's banners and
    // its spawn (half a second into the belt's wave its forty asteroids are still on their way).
    const struct
    {
        int wave;
        const wchar_t* planet;
        const wchar_t* title;
        size_t enemies;
        double shotAt; // seconds into the running wave
    } cases[] = {{21, L"Uranus", L"Initial Approach", 3, BOT_REACTION},
                 {51, L"Asteroid Belt", L"Heads up!", 40, 0.5}};
    const char* shots = std::getenv("VK_WAVE_SHOTS");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        if (game && game->parent)
        {
            game->bFinished = true;
            engine->frame(global->contextManager);
            game = nullptr;
        }
        delete game;
        FixedStepClock::install(10.0);
        engine->frameTimer.reset(FRAME_PERIOD);
        seedSharedRandom(7);
        game = new GameController();
        global->gameController = game;
        game->wave = c.wave - 1;
        game->start(GameController::START_NEW, nullptr);
        game->bFinished = false; // no start scene in a later system
        std::wstring planet;
        std::wstring title;
        for (int frame = 0; frame < 600; ++frame)
        {
            if (game->state == GameController::STATE_APPROACH && planet.empty())
                planet = game->middleBanner->text;
            if (game->state == GameController::STATE_WAVE_INTRO && title.empty())
                title = game->middleBanner->text;
            if (game->state == GameController::STATE_WAVE_RUNNING && game->timeInState >= c.shotAt)
                break;
            engine->frame(global->contextManager);
        }
        EXPECT_EQ(planet, c.planet);
        EXPECT_EQ(title, c.title);
        ASSERT_EQ(game->state, GameController::STATE_WAVE_RUNNING);
        EXPECT_EQ(enemies().size(), c.enemies);
        if (shots)
        {
            engine->graphics->setInitialFrameRenderState();
            global->contextManager->renderFrame();
            const std::string path = std::string(shots) + "/wave" + std::to_string(c.wave) + ".jpg";
            EXPECT_TRUE(engine->graphics->saveScreenshot(utf8ToWide(path))) << path;
        }
        FixedStepClock::uninstall();
    }
}
