/*
 * Plays the final scene: the hero is held at (320, 260) for a 9-second wait beside a police car
 * drawn at (330, 220), with a whoop at game second 3 and a groan at 6. The scene closes when the
 * wait ends.
 */
#include "CutsceneSystem10.h"

#include "GameGlobal.h"
#include "GameSound.h"
#include "SurfaceChain.h"

namespace
{

const double HERO_X = 320.0;
const double HERO_Y = 260.0;
// Game seconds.
const double WHOOP_AT = 3.0;
const double BONEWAH_AT = 6.0;

} // namespace

CutsceneSystem10::CutsceneSystem10()
{
    hero.setPosition(HERO_X, HERO_Y);
    // The path is only this wait, so the scene lasts 9 s.
    hero.addWait(9.0);
    appendChild(new Sprite(330.0, 220.0, getGameGlobal()->bmpCutscenePolicecar->getSurf(0)));
}

CutsceneSystem10::~CutsceneSystem10() {}

void CutsceneSystem10::renderOverlay()
{
    // Pinned, so that no easing ever moves it.
    hero.Sprite::x = HERO_X;
    hero.Sprite::y = HERO_Y;
    hero.draw();
    GameGlobal* global = getGameGlobal();
    // The two cues are exclusive, so at most one sound starts in any frame.
    if (timePassed(WHOOP_AT))
        global->wavPoliceWhoop->play();
    else if (timePassed(BONEWAH_AT))
        global->wavBonewah->play();
    closeWhenHeroIsDone();
}
