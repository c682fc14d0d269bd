#include "PlanetFlyby.h"

#include "GameController.h"
#include "GameGlobal.h"
#include "PlanetRow.h"
#include "SharedRandom.h"
#include "Snowflake.h"
#include "Surface.h"
#include "SurfaceChain.h"

namespace
{

const int SNOWFLAKES = 125;
const double START_SCROLL_X = -2320.0; // the first view: left of Pluto
const double FIRST_START_X = -2370.0;  // the first system's fighter comes from outside the view
const double FIRST_START_Y = 240.0;
const double FLIGHT_SPEED = 5.0;   // pixels per step along the path
const double PARKED_SECONDS = 2.0; // idling before the flight and after the arrival
const int FLIGHT_FLAME = 5;        // flame levels
const int IDLE_FLAME = 0;
const double FLAME_OFFSET_X = -16.0; // from the fighter's centre to its nozzle
const double FLAME_OFFSET_Y = 5.0;
const int FIGHTER_FRAME = 1; // of "bmp_fighterSideView": nose right
// The view keeps the fighter at the middle of the 640-pixel screen, once it gets there.
const double HALF_SCREEN = 320.0;

int32_t runningSystem()
{
    const GameController* game = getGameGlobal()->gameController;
    return game ? game->system : 0;
}

} // namespace

PlanetFlyby::PlanetFlyby() : PlanetFlyby(runningSystem()) {}

PlanetFlyby::PlanetFlyby(int32_t system)
    : sky(true), system(system),
      fighter(0.0, 0.0, getGameGlobal()->bmpFighterSideView->getSurf(FIGHTER_FRAME))
{
    GameGlobal* global = getGameGlobal();
    bDeleteWhenClosed = true;
    bAnyKeyCloses = true;
    bFadeIn = true;
    savedScrollX = START_SCROLL_X;
    savedScrollY = 0.0;
    speed = FLIGHT_SPEED;
    for (int i = 0; i < SNOWFLAKES; ++i)
        foreground.appendChild(new Snowflake(sharedRandom() % 3));
    for (int i = 0; i < PlanetRow::COUNT; ++i)
        planets.appendChild(
            new Sprite(PlanetRow::planetX(i), PlanetRow::PLANET_Y, global->bmpPlanets->getSurf(i)));
    setState(STATE_START);
}

PlanetFlyby::~PlanetFlyby() {}

double PlanetFlyby::parkingY(int planet)
{
    // Half the body's height below the row's centre line, just under the planet; the Sun is too
    // big for that, so the fighter stops in front of its lower half.
    const int height = getGameGlobal()->bmpPlanets->getSurf(planet)->height;
    return (planet == PlanetRow::SUN ? height / 4 : height / 2) + 240;
}

void PlanetFlyby::onStateChange()
{
    switch (state)
    {
    case STATE_START:
        if (system > 0)
            setStart(PlanetRow::planetX(system - 1), parkingY(system - 1));
        else
            setStart(FIRST_START_X, FIRST_START_Y);
        setState(STATE_FLIGHT, PARKED_SECONDS);
        break;
    case STATE_FLIGHT:
        flame.targetLevel = FLIGHT_FLAME;
        addSegment(PlanetRow::planetX(system), parkingY(system), AUTOMATIC, AUTOMATIC, 0.0, 0.0, 0);
        break;
    case STATE_ARRIVED:
        flame.targetLevel = IDLE_FLAME;
        setState(STATE_DONE, PARKED_SECONDS);
        break;
    case STATE_DONE:
        bFinished = true;
        break;
    default:
        break;
    }
}

void PlanetFlyby::onPathFinished()
{
    setState(STATE_ARRIVED);
}

void PlanetFlyby::renderOverlay()
{
    GameGlobal* global = getGameGlobal();
    PathMover::step();
    // The view follows the fighter to the right and never scrolls back.
    if (PathMover::x - HALF_SCREEN > global->scrollX)
        global->scrollX = PathMover::x - HALF_SCREEN;
    sky.draw();
    planets.draw();
    flame.x = PathMover::x + FLAME_OFFSET_X;
    flame.y = PathMover::y + FLAME_OFFSET_Y;
    flame.draw();
    fighter.x = PathMover::x;
    fighter.y = PathMover::y;
    fighter.draw();
    foreground.draw();
}
