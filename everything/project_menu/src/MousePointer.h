#ifndef MOUSEPOINTER_H
#define MOUSEPOINTER_H

#include "Renderable.h"

class Texture;

// The mouse pointer that the screen stack draws over the active screen: the first skin of the
// registered texture "mousePointer", placed at the pointer point of the context it is ticked in
// (the stack's pointer layer, whose camera shows the design space).
class MousePointer : public Renderable
{
public:
    // A missing "mousePointer" resource is fatal.
    MousePointer();
    ~MousePointer() override;

    // Follows the pointer; hidden in touch mode while the debug features are locked, drawn
    // faint there while they are unlocked. Children are not ticked.
    void tick(double time, double dt) override;

    Texture* pTexture; // the pointer texture; a registered resource, not owned
};

#endif
