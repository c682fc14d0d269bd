/*
 * A Sprite converts its position to the screen by subtracting the world scroll, unless it is
 * screen-fixed. It skips drawing a frame that lies outside 640 x 480 and advances the frame chain
 * after frameDuration draws. collides compares the bounding circles of the two frames.
 */
#include "Sprite.h"

#include <cmath>

#include "GameGlobal.h"
#include "Surface.h"

namespace
{

// An extent from `edge` of `size` pixels reaches into 0..limit when either end lies on it.
bool reachesInto(double edge, int size, double limit)
{
    // An extent from 630 of size 20 reaches in by its left end; one from -30 of size 20 does not.
    return (edge >= 0.0 && edge < limit) || (edge + size >= 0.0 && edge + size < limit);
}

} // namespace

Sprite::Sprite(double x, double y, Surface* frame)
    : frame(frame), x(x), y(y), hidden(false), screenFixed(false), frameCounter(0)
{
}

Sprite::~Sprite() {}

double Sprite::screenX() const
{
    return screenFixed ? x : x - getGameGlobal()->scrollX;
}

double Sprite::screenY() const
{
    return screenFixed ? y : y - getGameGlobal()->scrollY;
}

bool Sprite::isOnScreenX() const
{
    return frame && reachesInto(screenX() - frame->anchorX, frame->width, 640.0);
}

bool Sprite::isOnScreenY() const
{
    return frame && reachesInto(screenY() - frame->anchorY, frame->height, 480.0);
}

void Sprite::draw()
{
    if (!frame || hidden)
        return;
    if (isOnScreenX() && isOnScreenY())
        frame->draw(std::trunc(screenX()), std::trunc(screenY()));
    // The counter runs even while the sprite is off screen. A frame whose next frame is itself
    // holds; a frame with no next frame ends the sprite.
    if (++frameCounter >= frame->frameDuration)
    {
        frameCounter = 0;
        if (frame->nextFrame)
            frame = frame->nextFrame;
        else
            bDead = true;
    }
}

bool Sprite::collides(const Sprite* other) const
{
    if (!frame || !other->frame)
        return false;
    double xA, yA, rA, xB, yB, rB;
    frame->getBoundingCircle(x, y, xA, yA, rA);
    other->frame->getBoundingCircle(other->x, other->y, xB, yB, rB);
    // A cheap box test rules out distant pairs before the squared-distance test.
    if (xB - rB > xA + rA || yB - rB > yA + rA || xA - rA > xB + rB || yA - rA > yB + rB)
        return false;
    return (rA + rB) * (rA + rB) > (xA - xB) * (xA - xB) + (yA - yB) * (yA - yB);
}
