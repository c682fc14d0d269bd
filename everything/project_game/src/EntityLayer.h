#ifndef ENTITYLAYER_H
#define ENTITYLAYER_H

#include "Entity.h"

// An entity that draws its live children first to last; a child that dies during its own draw
// is released by the same walk.
class EntityLayer : public Entity
{
public:
    EntityLayer();
    ~EntityLayer() override;

    void draw() override;
};

#endif
