/*
 * Supplies Burst with each spark's frame: the stage for its remaining life times 32, plus the
 * spark's direction frame.
 */
#include "Explosion.h"

#include "GameGlobal.h"
#include "SurfaceChain.h"

Explosion::Explosion(double x, double y, int count, double maxSpeed, double direction, double spread)
    : Burst(x, y, count, maxSpeed, direction, spread)
{
}

Explosion::~Explosion() {}

int Explosion::stageOf(double life)
{
    // Life 5 gives stage 0 and life 2.5 gives stage 2. Life 1 gives 3.2, truncated to 3. The
    // clamps keep lives above 5 or below 0 within 0..3.
    int stage = static_cast<int>((5.0 - life) / 5.0 * 4.0);
    if (stage < 0)
        stage = 0;
    if (stage > 3)
        stage = 3;
    return stage;
}

Surface* Explosion::frameOf(const Spark& spark, double life) const
{
    return getGameGlobal()->bmpSparc->getSurf(stageOf(life) * 32 + spark.directionFrame);
}
