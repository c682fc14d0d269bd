// placeholder until the real class lands
#include "ChickenRotating.h"

#include "GameGlobal.h"
#include "SurfaceChain.h"

ChickenRotating::ChickenRotating(double x, double y, double waitSeconds) : heading(0.0), bLeaveOffscreen(false)
{
    frame = getGameGlobal()->bmpChicken360->getSurf(0);
    setPosition(x, y);
    if (waitSeconds > 0.0)
        addWait(waitSeconds);
}

ChickenRotating::~ChickenRotating()
{
}

void ChickenRotating::draw()
{
    step();
    Enemy::draw();
}

void ChickenRotating::die(int32_t player)
{
    Enemy::die(player);
}

void ChickenRotating::damage(int32_t amount, int32_t player)
{
    Enemy::damage(amount, player);
}

void ChickenRotating::onPathFinished()
{
}
