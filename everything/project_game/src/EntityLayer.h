#ifndef ENTITYLAYER_H
#define ENTITYLAYER_H

#include "Entity.h"

// An entity that draws its live children first to last; a child that dies during its own draw
// is released by the same walk. Children that follow one another and can add their drawing to
// the game's particle batch (bursts) share one flush of it: a fight's dozens of bursts then
// change texture once per texture, not once per texture and burst, which is most of the cost
// of their frame on a software renderer. Where such children overlap, cells of one texture
// draw over cells of another that came earlier, whatever their burst.
class EntityLayer : public Entity
{
public:
    EntityLayer();
    ~EntityLayer() override;

    void draw() override;
};

#endif
