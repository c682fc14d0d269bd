#ifndef GAMERUNFIXTURE_H
#define GAMERUNFIXTURE_H

// A run's controller on the program's own data: the loaded game, a GameController built and
// made the running one (not on the screen stack unless a test starts it), the window focused.
#include "../gamebase/GameDataFixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include <unistd.h>

#include "ContextManager.h"
#include "ContextStart.h"
#include "FixedStepClock.h"
#include "GameConfiguration.h"
#include "GameController.h"
#include "PlayerData.h"
#include "PlayerShip.h"
#include "SharedRandom.h"

namespace runtest
{

class GameRunTest : public gametest::GameDataTest
{
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        engine->bHasFocus = true;
        game = new GameController();
        global->gameController = game;
    }

    void closeEngine() override
    {
        // A controller on the stack goes with the stack; one that never started goes here.
        if (game && !game->parent)
            delete game;
        game = nullptr;
        if (FixedStepClock::isInstalled())
            FixedStepClock::uninstall();
        GameDataTest::closeEngine();
    }

    PlayerData* player(int index) { return game->players[index]; }

    // Puts a player straight into a state without its entry action's delay mattering.
    void setPlayerState(int index, int state) { player(index)->setState(state, 0.0, true); }

    // The value the next draw of the shared generator gives, without taking it.
    static int32_t peekRandom()
    {
        const uint32_t saved = sharedRandomState;
        const int32_t value = sharedRandom();
        sharedRandomState = saved;
        return value;
    }

    int fireKey(int playerIndex) const
    {
        return global->configuration.keys[GameConfiguration::KEY_FIRE][playerIndex];
    }

    // Plays the screens a run opens over (the planet fly-by, then the start scene or the system's
    // cutscene) through `frame`, until the controller is the top screen again or `limit` frames
    // have passed; false at the limit. In the start scene the players named by `joining` (bit 0
    // player 1, bit 1 player 2) press their fire keys, as players do, to launch; the other scenes
    // play to their end, or with `skip` player 1 skips them with fire. Each screen that comes to
    // the top is added to `seen` by its class name.
    template <class Frame>
    bool playOpeningScenes(Frame frame, int joining = 1, std::vector<std::string>* seen = nullptr,
                           bool skip = false, int limit = 6000)
    {
        ContextManager* stack = global->contextManager;
        const Context* last = nullptr;
        int pressed = 0;
        for (int i = 0; i < limit; ++i)
        {
            Context* top = stack->top();
            if (top == game)
                return true;
            if (seen && top != last)
                seen->push_back(typeid(*top).name());
            last = top;
            if (dynamic_cast<ContextStart*>(top) && pressed != joining)
            {
                // One player a frame: the key goes down, and up in the next frame.
                const int index = (joining & ~pressed & 1) ? 0 : 1;
                menuapp::holdKey(engine->input, fireKey(index));
                frame();
                menuapp::releaseKey(engine->input, fireKey(index));
                pressed |= 1 << index;
            }
            else if (skip && !dynamic_cast<ContextStart*>(top))
            {
                menuapp::holdKey(engine->input, fireKey(0));
                frame();
                menuapp::releaseKey(engine->input, fireKey(0));
            }
            frame();
        }
        return stack->top() == game;
    }

    // Runs `run` in a forked child and expects the program's fatal end: exit status 255 and, in
    // the crash copy of the log the child leaves in this test's home, the lines `said` (texts
    // without their time prefixes) as the last ones before "Forced exit.". The child lets go of
    // the display and the input without a call into them, since it shares the parent's X
    // connection; its report goes to standard error.
    template <class Run> void expectFatal(Run run, const std::vector<std::string>& said)
    {
        GTEST_FLAG_SET(death_test_style, "fast");
        const std::string crashCopy =
            home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/crash.BrenqWelkodemo.log";
        std::remove(crashCopy.c_str());
        EXPECT_EXIT(
            {
                engine->graphics = nullptr;
                engine->input = nullptr;
                dup2(2, 1);
                run();
                std::fprintf(stderr, "still running\n");
                std::exit(0);
            },
            testing::ExitedWithCode(255), "");
        const std::vector<std::string> texts = logTexts(readFileBytes(crashCopy));
        std::vector<std::string> expected = said;
        expected.push_back("error(): Forced exit.");
        ASSERT_GE(texts.size(), expected.size()) << readFileBytes(crashCopy);
        EXPECT_EQ(std::vector<std::string>(texts.end() - static_cast<long>(expected.size()), texts.end()),
                  expected);
    }

    // The texts of a log's lines, each without what precedes its first tab; a line that reports
    // a source line number ends at " Line: ", the number being the source's business.
    static std::vector<std::string> logTexts(const std::string& log)
    {
        std::vector<std::string> texts;
        size_t start = log.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
        size_t end;
        while ((end = log.find('\n', start)) != std::string::npos)
        {
            std::string line = log.substr(start, end - start);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            line = line.substr(line.find('\t') + 1);
            if (line.rfind(" Line: ", 0) == 0)
                line = " Line: ";
            texts.push_back(line);
            start = end + 1;
        }
        return texts;
    }

    GameController* game = nullptr;
};

} // namespace runtest

#endif
