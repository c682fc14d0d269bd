/*
 * Drives a player's fighter in the start scene as a three-state machine. In STATE_WAITING, draw
 * shows the names bound to fire and polls for fire or, for player 0, a touch. The launch state
 * lights the flames, plays the engine sound, puts the player into PlayerData::STATE_ENTERING,
 * clears the controller's finished flag and schedules the take-off after IDLE_SECONDS. The
 * take-off raises the flames and adds a path segment up past the screen top, and draw puffs smoke
 * while t is under 0.5. When the path ends, onPathFinished marks the top context as finished.
 */
#include "PlayerLaunch.h"

#include <cmath>

#include "ContextManager.h"
#include "GameConfiguration.h"
#include "GameController.h"
#include "GameFont.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"
#include "Logger.h"
#include "PlayerData.h"
#include "ShipBase.h"
#include "Smoke.h"

namespace
{

const double LAUNCH_SPEED = 7.0;
const double GROUND_Y = 300.0;
const double IDLE_SECONDS = 1.0; // engines idling before the take-off
const int TAKE_OFF_FLAME = 5;
const double TAKE_OFF_Y = -100.0;      // above the top of the screen
const double TAKE_OFF_HANDLE = -250.0; // arrives going straight up
const int ALIGN_CENTRE = 4;
const uint32_t WHITE = 0xFFFFFFFFu;

std::wstring keyName(const IxoInput* input, int code)
{
    // An out-of-range code, such as a negative unbound one, gives an empty name, so nothing is
    // drawn for it.
    return code >= 0 && code < IxoInput::CODE_COUNT ? input->keyNames[code] : std::wstring();
}

} // namespace

PlayerLaunch::PlayerLaunch(int32_t playerIndex) : playerIndex(playerIndex)
{
    flameLeft.bFlameOn = false;
    flameRight.bFlameOn = false;
    speed = LAUNCH_SPEED;
    // The ships stand at x 214 and 427, the same x at which PlayerShip starts each player's
    // target.
    setPosition(214.0 + 213.0 * playerIndex, GROUND_Y);
    setState(STATE_WAITING);
}

PlayerLaunch::~PlayerLaunch() {}

void PlayerLaunch::draw()
{
    CutsceneShip::draw();
    GameGlobal* global = getGameGlobal();
    if (state == STATE_WAITING)
    {
        const GameConfiguration& config = global->configuration;
        IxoInput* input = getIXO()->input;
        GameFont* font = global->gameFontSmall;
        font->drawText(Sprite::x, Sprite::y + 50.0,
                       keyName(input, config.keys[GameConfiguration::KEY_FIRE][playerIndex]), ALIGN_CENTRE,
                       WHITE);
        font->drawText(Sprite::x, Sprite::y + 65.0, keyName(input, config.joystickFire[playerIndex]),
                       ALIGN_CENTRE, WHITE);
        if (playerIndex == 0 && input->inputMode == IxoInput::INPUT_MODE_MOUSE)
            font->drawText(Sprite::x, Sprite::y + 80.0, languageText(TXT_DIK_MOUSEBUTTON0), ALIGN_CENTRE,
                           WHITE);
        // Fire is polled in draw, so the launch happens on the first frame the press is seen. Only
        // player 0 can launch by touch.
        if (ShipBase::isFirePressed(playerIndex) || (playerIndex == 0 && input->isTouchPressed(0)))
            setState(STATE_LAUNCHING);
    }
    else if (state == STATE_TAKE_OFF && t < 0.5)
    {
        IxoBase* scene = global->contextManager->top();
        // Each frame in this window adds two puffs, 10 units either side of the ship and 10 below
        // its position.
        scene->prependChild(new Smoke(Sprite::x + 10.0, Sprite::y + 10.0, 5, 3.0, M_PI / 2.0, M_PI));
        scene->prependChild(new Smoke(Sprite::x - 10.0, Sprite::y + 10.0, 5, 3.0, M_PI / 2.0, M_PI));
    }
}

void PlayerLaunch::onStateChange()
{
    GameGlobal* global = getGameGlobal();
    if (state == STATE_LAUNCHING)
    {
        flameLeft.bFlameOn = true;
        flameRight.bFlameOn = true;
        flameLeft.targetLevel = 0;
        flameRight.targetLevel = 0;
        global->wavEngineStart->play();
        LOG_FUNCTION(L"onStateChange", L"Player %d joins the run.", playerIndex + 1);
        if (GameController* game = global->gameController)
        {
            // The player only joins here, so a player whose ship never launches stays out of the
            // run.
            game->players[playerIndex]->setState(PlayerData::STATE_ENTERING);
            // The run goes on when the scene closes.
            game->bFinished = false;
        }
        // Only after IDLE_SECONDS does the state move on to the take-off, so the flames idle at
        // level 0 for that long.
        setState(STATE_TAKE_OFF, IDLE_SECONDS);
    }
    else if (state == STATE_TAKE_OFF)
    {
        flameLeft.targetLevel = TAKE_OFF_FLAME;
        flameRight.targetLevel = TAKE_OFF_FLAME;
        // The segment keeps the current x and ends at TAKE_OFF_Y. TAKE_OFF_HANDLE is passed among
        // the segment's arguments.
        addSegment(PathMover::x, TAKE_OFF_Y, AUTOMATIC, AUTOMATIC, 0.0, TAKE_OFF_HANDLE, 0);
    }
}

void PlayerLaunch::onPathFinished()
{
    // This runs for whichever ship's path ends first, so the other player's chance to launch ends
    // with it.
    getGameGlobal()->contextManager->top()->bFinished = true;
}
