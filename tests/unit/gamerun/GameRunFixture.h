#ifndef GAMERUNFIXTURE_H
#define GAMERUNFIXTURE_H

// A run's controller on the program's own data: the loaded game, a GameController built and
// made the running one (not on the screen stack unless a test starts it), the window focused.
#include "../gamebase/GameDataFixture.h"

#include <string>
#include <typeinfo>
#include <vector>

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

    GameController* game = nullptr;
};

} // namespace runtest

#endif
