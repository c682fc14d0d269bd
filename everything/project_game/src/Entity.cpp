#include "Entity.h"

Entity::Entity() {}

Entity::~Entity() {}

void Entity::render()
{
    draw();
}

void Entity::draw() {}
