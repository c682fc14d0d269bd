/*
 * Each flake keeps its sway centre within the screen's world span. Every draw it falls by its
 * speed, sways sinusoidally and wraps back to the top once past y 485.
 */
#include "Snowflake.h"

#include <cmath>

#include "GameGlobal.h"
#include "SharedRandom.h"
#include "SurfaceChain.h"

Snowflake::Snowflake(int layer)
    : Sprite(0.0, 0.0, nullptr), phase(0.0), fallSpeed(0.0), baseX(0.0), layer(layer)
{
    baseX = sharedRandom() % 640;
    y = sharedRandom() % 480;
    phase = sharedRandom() / 65536.0 * 2.0 * M_PI;
    fallSpeed = 2.0 * layer + 1.0 + sharedRandom() / 65536.0;
    // The layer chooses a block of ten looks: layer 1 picks among frames 10 to 19.
    frame = getGameGlobal()->bmpSnowflake->getSurf(sharedRandom() % 10 + 10 * layer);
    x = baseX;
}

Snowflake::~Snowflake() {}

void Snowflake::draw()
{
    const double scrollX = getGameGlobal()->scrollX;
    // Shifts baseX by whole screen widths so the flake stays within scrollX..scrollX+640. With
    // scroll 1000, a base of 100 becomes 1380.
    if (baseX < scrollX)
    {
        while (baseX < scrollX)
            baseX += 640.0;
    }
    else
    {
        while (baseX > scrollX + 640.0)
            baseX -= 640.0;
    }
    y += fallSpeed;
    // The sway amplitude grows with depth: 4 pixels for layer 0 and 12 for layer 2.
    x = baseX + std::sin(phase) * (4.0 * layer + 4.0);
    phase += 0.1;
    Sprite::draw();
    if (y > 485.0)
        y -= 485.0;
}
