// placeholder until the real class lands
#include "ChickenParachute.h"

#include "GameGlobal.h"
#include "SurfaceChain.h"

ChickenParachute::ChickenParachute(double x, double y)
{
    frame = getGameGlobal()->bmpChicken0->getSurf(0);
    setPosition(x, y);
    addSegment(x, y + 1200, AUTOMATIC, AUTOMATIC, 0, 0, 0);
}

ChickenParachute::~ChickenParachute()
{
}

void ChickenParachute::draw()
{
    step();
    Enemy::draw();
}

void ChickenParachute::die(int32_t player)
{
    Enemy::die(player);
}

void ChickenParachute::damage(int32_t amount, int32_t player)
{
    Enemy::damage(amount, player);
}
