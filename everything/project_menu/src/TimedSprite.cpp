#include "TimedSprite.h"

#include <algorithm>
#include <cstdint>

namespace
{
// A ratio (rounded to a float first) as an alpha byte, clamped to 0..1 before scaling.
uint8_t alphaOf(double ratio)
{
    const float r = std::clamp(static_cast<float>(ratio), 0.0f, 1.0f);
    return static_cast<uint8_t>(r * 255.0f);
}
}

TimedSprite::TimedSprite() : delay(0.0), duration(999999.0), fadeIn(0.0), fadeOut(0.0), elapsed(0.0) {}

TimedSprite::~TimedSprite() {}

void TimedSprite::tick(double time, double dt)
{
    IxoBase::tick(time, dt);
    if (delay > 0.0)
    {
        delay -= dt;
        if (delay > 0.0)
            return;
    }
    if (elapsed >= duration)
    {
        bDead = true;
        return;
    }
    // The tick in which the delay runs out advances by its whole step.
    elapsed += dt;
    if (fadeIn > 0.0 && elapsed < fadeIn)
        color[3] = alphaOf(elapsed / fadeIn);
    else if (fadeOut > 0.0 && elapsed > duration - fadeOut)
        color[3] = alphaOf((duration - elapsed) / fadeOut);
    else
        color[3] = 255;
}

void TimedSprite::render()
{
    if (delay <= 0.0)
        Renderable::render();
}
