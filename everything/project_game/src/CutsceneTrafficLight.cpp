/*
 * Scripts the traffic-light cutscene. The constructor queues the hero's stop-and-go route, sets up
 * a light that shows red and then stays green, and adds a saucer sprite whose frames a
 * PingPongCounter steps. Each renderOverlay advances the saucer's frame and starts its engine
 * sound with a pan sweep when timePassed reports SAUCER_AT. It then moves the saucer right until
 * SAUCER_GONE_X, where the sound stops, and closes after the hero's route. onClosedHook stops the
 * sound before the base hook runs.
 */
#include "CutsceneTrafficLight.h"

#include "GameGlobal.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "Surface.h"
#include "SurfaceChain.h"

namespace
{

const double SAUCER_START_X = -30.0;
const double SAUCER_Y = 200.0;
const double SAUCER_STEP = 5.0;     // pixels per draw
const double SAUCER_GONE_X = 670.0; // off the right edge: it stops and falls silent there
const double SAUCER_AT = 7.0;       // game seconds
const double ENGINE_SWEEP_SECONDS = 5.5;
const int RED_DRAWS = 100;
const int GREEN_DRAWS = 187;

} // namespace

CutsceneTrafficLight::CutsceneTrafficLight()
    : saucer(nullptr),
      engineSound(static_cast<Sound*>(getResourceManager()->find(L"wav_jetsonsEngine", true)))
{
    hero.setPosition(270.0, 550.0);
    hero.addWait(4.0);
    heroTo(270.0, 320.0);
    hero.addWait(6.0);
    heroTo(270.0, -50.0);
    hero.addWait(1.0);

    GameGlobal* global = getGameGlobal();
    // Red for a while, then green for good.
    SurfaceChain* light = global->bmpCutsceneTrafficlight;
    // frameDuration counts draws: red shows for 100 and green for 187.
    light->getSurf(0)->frameDuration = RED_DRAWS;
    light->getSurf(1)->frameDuration = GREEN_DRAWS;
    light->link(1, 0, -1);
    appendChild(new Sprite(320.0, 300.0, light->getSurf(0)));

    SurfaceChain* saucerFrames = global->bmpFlyingsaucer;
    saucer = new Sprite(SAUCER_START_X, SAUCER_Y, saucerFrames->getSurf(0));
    appendChild(saucer);
    saucerAnimation.init(0, saucerFrames->frameCount - 1, -1, 0);
}

CutsceneTrafficLight::~CutsceneTrafficLight() {}

void CutsceneTrafficLight::renderOverlay()
{
    hero.draw();
    saucer->frame = getGameGlobal()->bmpFlyingsaucer->getSurf(saucerAnimation.step());
    if (timePassed(SAUCER_AT))
    {
        // The pan jumps to full left, then is set towards full right with ENGINE_SWEEP_SECONDS as
        // the second argument, while the saucer crosses.
        engineSound.setPan(-1.0f, 0.0);
        engineSound.play();
        engineSound.setPan(1.0f, ENGINE_SWEEP_SECONDS);
    }
    // From x -30 at 5 pixels per draw, the saucer needs (670 + 30) / 5 = 140 draws to reach 670.
    // After that, every draw calls stop again.
    if (gameTime > SAUCER_AT)
    {
        if (saucer->x < SAUCER_GONE_X)
            saucer->x += SAUCER_STEP;
        else
            engineSound.stop();
    }
    closeWhenHeroIsDone();
}

void CutsceneTrafficLight::onClosedHook(bool closing)
{
    engineSound.stop();
    ContextCutscene::onClosedHook(closing);
}
