#include "CutsceneSkid.h"

#include "GameGlobal.h"
#include "GameSound.h"

namespace
{

const double RACING_SPEED = 8.0; // pixels per draw
const int RACING_FLAME = 5;
const double SKID_AT = 3.0; // game seconds
const double BRAKED_SPEED = 4.0;
const int BRAKED_FLAME = 3;

} // namespace

CutsceneSkid::CutsceneSkid()
{
    setHeroPace(RACING_SPEED, RACING_FLAME);
    hero.setPosition(270.0, 550.0);
    hero.addWait(1.0);
    heroTo(270.0, -50.0);
    hero.addWait(1.0);
    heroTo(380.0, 180.0);
    hero.addWait(1.0);
    hero.addSegment(680.0, 240.0, 50.0, 150.0, 100.0, 0.0, 0);
    hero.addWait(1.0);
    appendChild(new Sprite(320.0, 240.0, getGameGlobal()->bmpCutsceneSigncurve));
}

CutsceneSkid::~CutsceneSkid() {}

void CutsceneSkid::renderOverlay()
{
    hero.draw();
    if (gameTime < SKID_AT)
        hero.emitEngineSmoke(this);
    if (timePassed(SKID_AT))
    {
        getGameGlobal()->wavSkid->play();
        // The curve under way keeps its pace; the legs after it take the new one.
        setHeroPace(BRAKED_SPEED, BRAKED_FLAME);
    }
    closeWhenHeroIsDone();
}
