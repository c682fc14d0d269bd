/*
 * Owns one heap-allocated Surface per skin of a texture and applies settings across all of them.
 * link rewires nextFrame pointers so that a range of frames becomes an animation that ends, holds
 * on its last frame or loops.
 */
#include "SurfaceChain.h"

#include <algorithm>

#include "IxoAssert.h"
#include "Surface.h"
#include "Texture.h"

SurfaceChain::SurfaceChain(Texture* texture)
    : frameCount(static_cast<int>(texture->skins.size())), frames(new Surface*[texture->skins.size()])
{
    for (int i = 0; i < frameCount; ++i)
        frames[i] = new Surface(texture, i);
}

SurfaceChain::~SurfaceChain()
{
    for (int i = 0; i < frameCount; ++i)
        delete frames[i];
    delete[] frames;
}

Surface* SurfaceChain::getSurf(int index) const
{
    if (index < 0 || index >= frameCount)
        ErrorManager::fatal("getSurf", "SurfaceChain", __LINE__,
                            L"Requested surface at index %d, only 0-%d present", index, frameCount - 1);
    return frames[index];
}

void SurfaceChain::setHitScale(double scale)
{
    for (int i = 0; i < frameCount; ++i)
        frames[i]->hitScale = scale;
}

void SurfaceChain::setAnchor(int code)
{
    for (int i = 0; i < frameCount; ++i)
        frames[i]->setAnchor(code);
}

void SurfaceChain::link(int type, int start, int count)
{
    if (count == -1)
        count = frameCount;
    // Clamped to the last frame: start 2 and count 10 with 6 frames gives last 5.
    int last = std::min(start + count - 1, frameCount - 1);
    // With a one-frame range, the end rule applies to start itself. getSurf still fails fatally if
    // start is out of range.
    if (start < last)
    {
        for (int i = start; i < last; ++i)
            getSurf(i)->nextFrame = getSurf(i + 1);
    }
    else
        last = start;
    switch (type)
    {
    case 0:
        getSurf(last)->nextFrame = nullptr;
        break;
    case 1:
        getSurf(last)->nextFrame = getSurf(last);
        break;
    // The loop closes back to start, not to frame 0.
    case 2:
        getSurf(last)->nextFrame = getSurf(start);
        break;
    // Any other type leaves the last frame's link as it was.
    default:
        break;
    }
}
