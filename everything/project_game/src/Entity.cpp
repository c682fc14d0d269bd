/*
 * Default entity hooks: render only calls draw, draw does nothing, and drawInto declines to batch.
 */
#include "Entity.h"

Entity::Entity() {}

Entity::~Entity() {}

void Entity::render()
{
    draw();
}

void Entity::draw() {}

bool Entity::drawInto(SurfaceBatch*)
{
    return false;
}
