/*
 * Plays the police chase: the hero races straight up with engine smoke, and a police car with two
 * flames under it waits at carY. From sirenAt on it climbs carClimb pixels a draw and smokes from
 * both flames. The default constructor hides the car behind a billboard; subclasses choose their
 * own numbers through the protected constructor. Each frame the flames are set again from the
 * car's position.
 */
#include "CutscenePolice.h"

#include <cmath>

#include "EngineFlame.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "ResourceManager.h"
#include "Smoke.h"
#include "Sound.h"
#include "SurfaceChain.h"

namespace
{

const double RACING_SPEED = 8.0; // pixels per draw
const int RACING_FLAME = 5;
const int CAR_FLAME = 3;
const double CAR_FLAME_SIDE = 5.0;   // pixels either side of the car's centre
const double CAR_FLAME_BELOW = 15.0; // pixels below it
const double ENGINE_START_AT = 2.0;  // game seconds

} // namespace

// Hero at x 220, gone for 6 s, car at y 240 behind the billboard, siren at game second 7, then 5
// pixels a draw.
CutscenePolice::CutscenePolice() : CutscenePolice(220.0, 6.0, 240.0, true, 7.0, 5.0) {}

CutscenePolice::CutscenePolice(double heroX, double heroGoneWait, double carY, bool bBillboard,
                               double sirenAt, double carClimb)
    : car(nullptr), carFlameLeft(new EngineFlame()), carFlameRight(new EngineFlame()),
      siren(static_cast<Sound*>(getResourceManager()->find(L"wav_policeSiren", true))), sirenAt(sirenAt),
      carClimb(carClimb)
{
    setHeroPace(RACING_SPEED, RACING_FLAME);
    hero.setPosition(heroX, 550.0);
    hero.addWait(3.0);
    heroTo(heroX, -50.0);
    hero.addWait(heroGoneWait);

    GameGlobal* global = getGameGlobal();
    // Flames burn at level 3 against the hero's racing level 5.
    carFlameLeft->targetLevel = CAR_FLAME;
    carFlameRight->targetLevel = CAR_FLAME;
    appendChild(carFlameLeft);
    appendChild(carFlameRight);
    car = new Sprite(320.0, carY, global->bmpCutscenePolicecar->getSurf(0));
    appendChild(car);
    // The billboard is added after the car, so it hides the car until the car climbs past it.
    if (bBillboard)
        appendChild(new Sprite(320.0, 240.0, global->bmpCutsceneBillboard));
    // Under the car from the first frame on, not in the corner of the screen.
    placeCarFlames();
}

CutscenePolice::~CutscenePolice() {}

void CutscenePolice::renderOverlay()
{
    hero.draw();
    hero.emitEngineSmoke(this);
    // The three branches are exclusive, so the frames where the engine start or the siren begin do
    // not move the car; it climbs from the frame after.
    if (timePassed(ENGINE_START_AT))
        getGameGlobal()->wavEngineStart->play();
    else if (timePassed(sirenAt))
        siren.play();
    else if (gameTime > sirenAt)
    {
        car->y -= carClimb;
        for (const EngineFlame* flame : {carFlameLeft, carFlameRight})
            prependChild(new Smoke(flame->x, flame->y, 5, 3.0, M_PI / 2.0, M_PI));
    }
    // After the car has moved, so the flames stay under it in the same frame.
    placeCarFlames();
    closeWhenHeroIsDone();
}

void CutscenePolice::onClosedHook(bool closing)
{
    // The siren loops, so it is stopped here before the base hook runs.
    siren.stop();
    ContextCutscene::onClosedHook(closing);
}

void CutscenePolice::placeCarFlames()
{
    carFlameLeft->x = car->x - CAR_FLAME_SIDE;
    carFlameLeft->y = car->y + CAR_FLAME_BELOW;
    carFlameRight->x = car->x + CAR_FLAME_SIDE;
    carFlameRight->y = car->y + CAR_FLAME_BELOW;
}
