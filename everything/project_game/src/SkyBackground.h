#ifndef SKYBACKGROUND_H
#define SKYBACKGROUND_H

#include "Sprite.h"

// The wrapping star sky, tiled over the whole game screen. It either sits still against the
// world (following the world scroll) or drifts at a speed that eases towards a target; a shake
// swings it, and with it the world scroll, back and forth with a shrinking amplitude.
class SkyBackground : public Sprite
{
public:
    explicit SkyBackground(bool followScroll);
    ~SkyBackground() override;

    void draw() override;

    double vx; // pixels per draw
    double vy;
    double targetVx;
    double targetVy;
    int shakeX; // the shake's current swing; a value written here starts a shake
    int shakeY;
    bool bFollowScroll;
};

#endif
