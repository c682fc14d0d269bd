#ifndef GAMERUNFIXTURE_H
#define GAMERUNFIXTURE_H

// A run's controller on the program's own data: the loaded game, a GameController built and
// made the running one (not on the screen stack unless a test starts it), the window focused.
#include "../gamebase/GameDataFixture.h"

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

    GameController* game = nullptr;
};

} // namespace runtest

#endif
