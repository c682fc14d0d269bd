#ifndef PLANETFLYBY_H
#define PLANETFLYBY_H

#include <cstdint>

#include "ContextGameBase.h"
#include "EngineFlame.h"
#include "EntityLayer.h"
#include "PathMover.h"
#include "SkyBackground.h"
#include "Sprite.h"

// The interlude at the start of every star system: the fighter, seen from the side, flies along
// the row of planets (PlanetRow) from the planet just cleared to the one of the new system, the
// view scrolling after it and snow falling in front. The fighter idles 2 s below the planet it
// comes from, flies, idles 2 s on arrival and the screen closes; a fire key, a click or Escape
// skips it. The screen's own path mover moves the fighter, one step per drawn frame.
//
// The game pushes it above the new system's cutscene, so it plays first. It keeps its own world
// scroll, so the screens below find theirs unchanged.
class PlanetFlyby : public ContextGameBase, public PathMover
{
public:
    enum
    {
        STATE_FLIGHT = 1,  // on the way to the new system's planet
        STATE_ARRIVED = 2, // parked below it, the engine idling down
        STATE_DONE = 3,    // the screen closes
        STATE_START = 4    // parked below the planet it comes from
    };

    // For the running game's star system (0 while no game runs).
    PlanetFlyby();
    // For star system `system` (0 Pluto .. 10 the Sun), the one that has just begun.
    explicit PlanetFlyby(int32_t system);
    ~PlanetFlyby() override;

    // Flies the fighter, lets the view follow it, then draws sky, planets, flame, fighter and
    // snow.
    void renderOverlay() override;
    void onStateChange() override;
    // Arrival: the engine idles down and the screen closes 2 s later.
    void onPathFinished() override;

    // Where the fighter parks below a planet of the row (0..10), world pixels.
    static double parkingY(int planet);

    EntityLayer foreground; // 125 snowflakes, drawn over everything
    EngineFlame flame;      // the fighter's engine, behind its tail
    SkyBackground sky;      // fixed against the world, so it scrolls with the view
    int32_t system;         // the star system that has just begun
    EntityLayer planets;    // the row's eleven bodies, Pluto first
    Sprite fighter;         // the side view, nose right, at the path position
};

#endif
