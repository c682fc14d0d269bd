#include "CutscenePigCrossing.h"

#include "GameGlobal.h"
#include "GameSound.h"
#include "SurfaceChain.h"

namespace
{

// Game seconds.
const double PIG_MOVES_AFTER = 5.5;
const double SWERVE_AT = 6.0;
const double SMOKE_UNTIL = 6.25;
const double HORN_AT = 6.5;
const double BONEWAH_AT = 9.0;

const double PIG_STEP = 4.0;         // pixels per draw, down and to the right alike
const double SWERVE_LEFT = 100.0;    // pixels
const double SWERVE_HANDLE = -125.0; // it keeps going up as it turns away
const double AFTER_SWERVE_WAIT = 4.0;

} // namespace

CutscenePigCrossing::CutscenePigCrossing() : pig(nullptr)
{
    hero.setPosition(270.0, 550.0);
    hero.addWait(2.0);
    heroTo(270.0, -50.0);
    hero.addWait(1.0);

    GameGlobal* global = getGameGlobal();
    appendChild(new Sprite(320.0, 300.0, global->bmpCutsceneSignattention));
    pig = new Sprite(260.0, -50.0, global->bmpCutscenePig->getSurf(0));
    appendChild(pig);
}

CutscenePigCrossing::~CutscenePigCrossing() {}

void CutscenePigCrossing::renderOverlay()
{
    hero.draw();
    GameGlobal* global = getGameGlobal();
    if (timePassed(SWERVE_AT))
    {
        // A new path from where it is now: the rest of the old one is dropped.
        const double x = hero.PathMover::x;
        hero.setStart(x, hero.PathMover::y);
        hero.addSegment(x - SWERVE_LEFT, -50.0, 0.0, SWERVE_HANDLE, 0.0, 0.0, 0);
        hero.addWait(AFTER_SWERVE_WAIT);
        global->wavSkid->play();
    }
    if (gameTime > PIG_MOVES_AFTER)
    {
        pig->x += PIG_STEP;
        pig->y += PIG_STEP;
    }
    if (gameTime > SWERVE_AT && gameTime < SMOKE_UNTIL)
        hero.emitEngineSmoke(this);
    if (timePassed(HORN_AT))
        global->wavCarhorn->play();
    if (timePassed(BONEWAH_AT))
        global->wavBonewah->play();
    closeWhenHeroIsDone();
}
