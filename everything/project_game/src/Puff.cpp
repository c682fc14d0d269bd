/*
 * A smoke-bubble sprite that starts at frame 0; release creates one and appends it to the front
 * effect layer.
 */
#include "Puff.h"

#include "EntityLayer.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "SurfaceChain.h"

Puff::Puff(double x, double y) : Sprite(x, y, getGameGlobal()->bmpSmokeBubble->getSurf(0)) {}

Puff::~Puff() {}

void Puff::release(double x, double y)
{
    getGameGlobal()->gameController->frontEffectLayer->appendChild(new Puff(x, y));
}
