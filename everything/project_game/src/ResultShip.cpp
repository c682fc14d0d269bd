/*
 * Builds a player's ship for the results scene. The constructor enters the player's score into the
 * Hall of Fame and updates the shared highlighted row. It then starts a path from below the screen
 * up to the landing height. When that path ends, onPathFinished turns the flames down, releases
 * smoke and switches to the parked state. While parked, draw adds the placement and score texts on
 * top of the ship.
 */
#include "ResultShip.h"

#include <algorithm>
#include <cmath>

#include "ContextManager.h"
#include "GameController.h"
#include "GameFont.h"
#include "GameGlobal.h"
#include "Language.h"
#include "Logger.h"
#include "PlayerData.h"
#include "Smoke.h"
#include "WideString.h"

namespace
{

const double START_Y = 550.0;       // below the screen
const double START_HANDLE = -250.0; // sets off straight up
const double LANDING_Y = 240.0;
const int FLYING_FLAME = 5;
const double PARK_SECONDS = 1.0; // from the landing to the texts
const size_t SECOND_NAME_CHARACTERS = 14;
const int ALIGN_CENTRE = 4;
const uint32_t WHITE = 0xFFFFFFFFu;

} // namespace

// Player 2's name keeps at most 14 characters before "-2" is added. A 20-character name becomes
// its first 14 characters plus "-2", 16 in all; shorter names are kept whole.
std::wstring ResultShip::hallOfFameName(const std::wstring& profileName, int32_t playerIndex)
{
    if (playerIndex == 0)
        return profileName;
    return profileName.substr(0, SECOND_NAME_CHARACTERS) + L"-2";
}

ResultShip::ResultShip(int32_t playerIndex) : playerIndex(playerIndex), placement(-1)
{
    GameGlobal* global = getGameGlobal();
    // Player 1 flies at x 214 and waits 1.0 before starting; player 2 flies at x 427 and waits
    // 3.5.
    const double x = 214.0 + 213.0 * playerIndex;
    // The sprite starts there too: eased from the corner of the screen it would streak across it.
    setPosition(x, START_Y);
    handle3X = 0.0;
    handle3Y = START_HANDLE;
    // Player 2 comes in after player 1 has landed.
    addWait(2.5 * playerIndex + 1.0);

    const std::wstring name = hallOfFameName(global->profiles.getName(global->profiles.current), playerIndex);
    GameController* game = global->gameController;
    const int32_t score = game->players[playerIndex]->score.get();
    // A negative row means the score did not place. The last argument counts the run as verified
    // only when unverifiedRun is 0.
    placement = global->configuration.insertHighscore(name, score, game->wave, game->difficulty.get(),
                                                      game->unverifiedRun.get() == 0);
    // The Hall of Fame on the disk at once, not only when the menu appears or the program ends.
    if (placement >= 0)
        global->configuration.saveSoon();
    LOG_FUNCTION(L"ResultShip", L"Player %d: score %d, Hall of Fame row %d.", playerIndex + 1, score,
                 placement);
    int32_t& highlighted = global->highlightedHighscoreRow;
    // Player 1 sets the highlight outright. Player 2 can only move it to a smaller row index, and
    // only when both scores placed: rows 3 and 1 highlight row 1. If player 1 did not place,
    // player 2's row is not highlighted.
    if (playerIndex == 0)
        highlighted = placement;
    else if (highlighted >= 0 && placement >= 0)
        highlighted = std::min(highlighted, placement);

    // The only path segment ends at the landing height, straight above the start.
    addSegment(x, LANDING_Y, AUTOMATIC, AUTOMATIC, 0.0, 0.0, 0);
    flameLeft.targetLevel = FLYING_FLAME;
    flameRight.targetLevel = FLYING_FLAME;
    setState(STATE_FLYING_IN);
}

ResultShip::~ResultShip() {}

void ResultShip::onPathFinished()
{
    // Landing happens only once, from the flying-in state; in any other state the call does
    // nothing.
    if (state != STATE_FLYING_IN)
        return;
    flameLeft.targetLevel = 0;
    flameRight.targetLevel = 0;
    IxoBase* scene = getGameGlobal()->contextManager->top();
    // Two bursts of 50 smoke particles, 10 pixels left and right of the ship and 10 below it, with
    // heading pi/2 and spread pi.
    scene->prependChild(new Smoke(Sprite::x + 10.0, Sprite::y + 10.0, 50, 3.0, M_PI / 2.0, M_PI));
    scene->prependChild(new Smoke(Sprite::x - 10.0, Sprite::y + 10.0, 50, 3.0, M_PI / 2.0, M_PI));
    setState(STATE_PARKED, PARK_SECONDS);
}

void ResultShip::draw()
{
    // The ship is drawn first so the texts lie over it.
    CutsceneShip::draw();
    if (state != STATE_PARKED)
        return;
    GameGlobal* global = getGameGlobal();
    // Player 1's placement text is centred at x 160 and player 2's at 480, the middles of the
    // screen's two halves. Row 0 shows the TXT_RANKING1 text followed by "!".
    if (placement >= 0)
        global->gameFontLarge->drawText(playerIndex == 0 ? 160.0 : 480.0, 100.0,
                                        formatString(L"%s!", languageText(TXT_RANKING1 + placement)),
                                        ALIGN_CENTRE, WHITE);
    const int32_t score = global->gameController->players[playerIndex]->score.get();
    // The score is centred 50 pixels below the ship's anchor.
    global->gameFontMedium->drawText(Sprite::x, Sprite::y + 50.0, Global::formatThousands(score),
                                     ALIGN_CENTRE, WHITE);
}
