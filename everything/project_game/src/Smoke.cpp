/*
 * Smoke is a Burst whose particles take their image from the smoke frames according to their
 * remaining life.
 */
#include "Smoke.h"

#include "GameGlobal.h"
#include "SurfaceChain.h"

Smoke::Smoke(double x, double y, int count, double maxSpeed, double direction, double spread)
    : Burst(x, y, count, maxSpeed, direction, spread)
{
}

Smoke::~Smoke() {}

int Smoke::frameIndex(double life)
{
    // Life 5 gives frame 0, 2.5 gives frame 10 and 0.25 gives frame 19; the cast truncates.
    return static_cast<int>((5.0 - life) / 5.0 * 20.0);
}

Surface* Smoke::frameOf(const Spark&, double life) const
{
    return getGameGlobal()->bmpSmoke->getSurf(frameIndex(life));
}
