#ifndef ENTITY_H
#define ENTITY_H

#include "IxoBase.h"

class SurfaceBatch;

// Every object of the game. It does all of its per-frame work (move, animate, test collisions,
// draw) in draw, called once per displayed frame from the render pass; its timed states and its
// children's ticks still run in the tick pass. Speeds are pixels per draw and animation frames
// last a number of draws, so the game's pace follows the frame rate.
class Entity : public IxoBase
{
public:
    Entity();
    ~Entity() override;

    // Calls draw and nothing else: an entity does not render its children.
    void render() override;
    // Empty here.
    virtual void draw();
    // Does this draw's work but adds what it would draw to the batch, for whoever flushes the
    // batch to draw it; false, having done nothing, for an entity that draws on its own.
    virtual bool drawInto(SurfaceBatch* batch);
};

#endif
