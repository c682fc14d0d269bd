/*
 * Sets up the results scene: the Hall of Fame highlight is reset to -1, then the burger joint and
 * one ResultShip per joined player go up, so only ResultShips made here can set the highlight.
 */
#include "ContextResults.h"

#include "GameController.h"
#include "GameGlobal.h"
#include "PlayerData.h"
#include "ResultShip.h"
#include "SurfaceChain.h"

ContextResults::ContextResults()
{
    GameGlobal* global = getGameGlobal();
    global->highlightedHighscoreRow = -1;
    appendChild(new Sprite(320.0, 240.0, global->bmpBurgerJoint->getSurf(0)));
    const GameController* game = global->gameController;
    // Players 0 and 1 only; a player who never joined gets no ship and no entry.
    for (int32_t index = 0; index < 2; ++index)
        if (game->players[index]->hasJoined())
            appendChild(new ResultShip(index));
}

ContextResults::~ContextResults() {}
