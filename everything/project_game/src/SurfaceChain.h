#ifndef SURFACECHAIN_H
#define SURFACECHAIN_H

#include "IxoBase.h"

class Surface;
class Texture;

// The numbered frames of one texture, frame i wrapping skin i, with the set-ups that turn them
// into animations (links between frames) and collision shapes (hit scale).
class SurfaceChain : public IxoBase
{
public:
    // One Surface per skin of the texture, in skin order.
    explicit SurfaceChain(Texture* texture);
    // Deletes every frame.
    ~SurfaceChain() override;

    // Frame `index`; outside 0..count - 1 a fatal error.
    Surface* getSurf(int index) const;
    void setHitScale(double scale);
    // Surface::setAnchor on every frame.
    void setAnchor(int code);
    // Links frames start..start + count - 1 (count -1: to the last frame) in order; the last of
    // them then ends the animation (type 0), holds (type 1) or goes back to start (type 2).
    // Frames outside the range keep their links.
    void link(int type, int start, int count);

    int frameCount;
    Surface** frames; // owned, frameCount entries

private:
    SurfaceChain(const SurfaceChain&) = delete;
    SurfaceChain& operator=(const SurfaceChain&) = delete;
};

#endif
