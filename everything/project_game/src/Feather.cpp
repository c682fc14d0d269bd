/*
 * A feather starts with random speeds from -10 to 9 and a life of 50 to 99 draws. Each draw it
 * steps its flap frame, slows by half a pixel on each axis, sinks 2 pixels, and dies when its life
 * runs out.
 */
#include "Feather.h"

#include "GameGlobal.h"
#include "SharedRandom.h"
#include "SurfaceChain.h"

namespace
{

// Half a pixel per draw towards rest.
void slow(double& v)
{
    // A speed of 3 runs 2.5, 2, and so on down to 0, then stays there, since neither test passes
    // at 0.
    if (v > 0.0)
        v -= 0.5;
    if (v < 0.0)
        v += 0.5;
}

} // namespace

Feather::Feather(double x, double y) : Sprite(x, y, nullptr), vx(0.0), vy(0.0), life(0)
{
    vx = sharedRandom() % 20 - 10;
    vy = sharedRandom() % 20 - 10;
    life = sharedRandom() % 50 + 50;
    flap.init(0, 15, -1, 0);
    frame = getGameGlobal()->bmpFeather->getSurf(flap.value / 2);
}

Feather::~Feather() {}

void Feather::draw()
{
    // The counter's 16 values, halved, give frames 0 to 7.
    frame = getGameGlobal()->bmpFeather->getSurf(flap.step() / 2);
    slow(vx);
    slow(vy);
    x += vx;
    y += vy + 2.0;
    Sprite::draw();
    if (--life <= 0)
        bDead = true;
}
