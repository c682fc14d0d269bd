/*
 * Draws children through a ChildIterator that releases dead ones. Children that can add themselves
 * to the particle batch do so. The batch is flushed before any child that draws on its own, and
 * once more at the end.
 */
#include "EntityLayer.h"

#include "ChildIterator.h"
#include "GameGlobal.h"
#include "SurfaceBatch.h"

EntityLayer::EntityLayer() {}

EntityLayer::~EntityLayer() {}

void EntityLayer::draw()
{
    GameGlobal* global = getGameGlobal();
    SurfaceBatch* batch = global ? global->particleBatch : nullptr;
    ChildIterator it(this, ChildIterator::RELEASE_DEAD);
    for (it.next(); !it.bDone; it.next())
    {
        Entity* child = static_cast<Entity*>(it.current);
        if (batch && child->drawInto(batch))
            continue;
        // What the bursts before it added lies under this child.
        if (batch)
            batch->flush();
        child->draw();
    }
    // Leaves no batched drawing pending past this layer, so the layers drawn after it land on top.
    if (batch)
        batch->flush();
}
