/*
 * Plays the falling-rocks scene: the hero waits 4 s below the screen, flies up to y 260, stops for
 * 2 s, leaves off the top and waits 2 s before the scene closes.
 */
#include "CutsceneSystem5.h"

#include "GameGlobal.h"

CutsceneSystem5::CutsceneSystem5()
{
    hero.setPosition(250.0, 550.0);
    hero.addWait(4.0);
    heroTo(250.0, 260.0);
    hero.addWait(2.0);
    heroTo(250.0, -50.0);
    hero.addWait(2.0);
    appendChild(new Sprite(320.0, 240.0, getGameGlobal()->bmpCutsceneSignrocks));
}

CutsceneSystem5::~CutsceneSystem5() {}

void CutsceneSystem5::renderOverlay()
{
    hero.draw();
    closeWhenHeroIsDone();
}
