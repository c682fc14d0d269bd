#ifndef SPRITE_H
#define SPRITE_H

#include "Entity.h"

class Surface;

// An entity with a position and a frame-chain animation: it draws its frame when the frame
// reaches into the game screen, advances the animation every draw and dies when the chain ends.
class Sprite : public Entity
{
public:
    Sprite(double x, double y, Surface* frame);
    ~Sprite() override;

    // Draws (when on screen) and animates; nothing while hidden or without a frame.
    void draw() override;
    // The frame's horizontal (vertical) extent reaches into the game screen, with the world
    // scroll unless screen-fixed; false without a frame.
    bool isOnScreenX() const;
    bool isOnScreenY() const;
    // The two bounding circles overlap strictly (touching is no collision); false when either
    // sprite has no frame.
    bool collides(const Sprite* other) const;

    Surface* frame;   // shown now; null shows nothing; not owned
    double x;         // the frame's anchor point: world pixels, or screen pixels when
    double y;         // screen-fixed
    bool hidden;      // neither drawn nor animated
    bool screenFixed; // the world scroll is not subtracted
    int frameCounter; // draws spent on the current frame

private:
    double screenX() const;
    double screenY() const;
};

#endif
