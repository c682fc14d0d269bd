// placeholder until the real class lands
#include "Pickup.h"

Pickup::Pickup(double x, double y, Surface* frame) : Sprite(x, y, frame), bTeamplay(false)
{
}

Pickup::~Pickup()
{
}

void Pickup::onCollect(ShipBase*)
{
}
