/*
 * Scripts one cutscene. The constructor queues the hero's route and adds a sign sprite. Each
 * renderOverlay draws the hero and its smoke, plays the engine sound when timePassed reports
 * ENGINE_START_AT, and lets the scene close once the hero's route is done.
 */
#include "CutsceneSystem6.h"

#include "GameGlobal.h"
#include "GameSound.h"

namespace
{

const double RACING_SPEED = 8.0; // pixels per draw
const int RACING_FLAME = 5;
const double ENGINE_START_AT = 2.0; // game seconds

} // namespace

CutsceneSystem6::CutsceneSystem6()
{
    setHeroPace(RACING_SPEED, RACING_FLAME);
    hero.setPosition(270.0, 550.0);
    hero.addWait(3.0);
    // Flies from y 550, below the screen, to y -50, above it, between two 3-second waits.
    heroTo(270.0, -50.0);
    hero.addWait(3.0);
    appendChild(new Sprite(320.0, 240.0, getGameGlobal()->bmpCutsceneSignnolimit));
}

CutsceneSystem6::~CutsceneSystem6() {}

void CutsceneSystem6::renderOverlay()
{
    hero.draw();
    hero.emitEngineSmoke(this);
    if (timePassed(ENGINE_START_AT))
        getGameGlobal()->wavEngineStart->play();
    closeWhenHeroIsDone();
}
