#include "EntityLayer.h"

#include "ChildIterator.h"

EntityLayer::EntityLayer() {}

EntityLayer::~EntityLayer() {}

void EntityLayer::draw()
{
    ChildIterator it(this, ChildIterator::RELEASE_DEAD);
    for (it.next(); !it.bDone; it.next())
        static_cast<Entity*>(it.current)->draw();
}
