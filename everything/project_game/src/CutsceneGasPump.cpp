/*
 * Plays the petrol-pump scene: the hero climbs from below the screen to y 240, stands there for 6
 * s, then leaves off the top, with an engine-stop sound at game second 3 and a coin at 12.
 */
#include "CutsceneGasPump.h"

#include "GameGlobal.h"
#include "GameSound.h"

namespace
{

// Game seconds.
const double ENGINE_STOP_AT = 3.0;
const double COIN_AT = 12.0;

} // namespace

CutsceneGasPump::CutsceneGasPump()
{
    hero.setPosition(260.0, 550.0);
    hero.addWait(4.0);
    heroTo(260.0, 240.0);
    hero.addWait(6.0);
    heroTo(260.0, -50.0);
    hero.addWait(1.0);
    // The scene lasts about as long as its path: 4 + flight + 6 + flight + 1 s.
    appendChild(new Sprite(320.0, 240.0, getGameGlobal()->bmpCutsceneGaspump));
}

CutsceneGasPump::~CutsceneGasPump() {}

void CutsceneGasPump::renderOverlay()
{
    hero.draw();
    GameGlobal* global = getGameGlobal();
    if (timePassed(ENGINE_STOP_AT))
        global->wavEngineStop->play();
    if (timePassed(COIN_AT))
        global->wavCoinBounce->play();
    closeWhenHeroIsDone();
}
