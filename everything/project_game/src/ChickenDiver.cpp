// placeholder until the real class lands
#include "ChickenDiver.h"

#include "Chicken.h"
#include "SurfaceChain.h"

ChickenDiver::ChickenDiver(double homeX, double homeY, int32_t variant, double delaySeconds)
    : variant(variant), homeX(homeX), homeY(homeY)
{
    frame = Chicken::variantFrames(variant)->getSurf(0);
    // Never at once: the creator places the diver after construction, which empties its path.
    setState(STATE_FLYING_IN, delaySeconds > 0.0 ? delaySeconds : 0.001);
}

ChickenDiver::~ChickenDiver()
{
}

void ChickenDiver::draw()
{
    step();
    Enemy::draw();
}

void ChickenDiver::die(int32_t player)
{
    Enemy::die(player);
}

void ChickenDiver::damage(int32_t amount, int32_t player)
{
    Enemy::damage(amount, player);
}

void ChickenDiver::onStateChange()
{
    if (state == STATE_FLYING_IN)
        addSegment(homeX, homeY, AUTOMATIC, AUTOMATIC, AUTOMATIC, AUTOMATIC, SWAY_JOIN);
}

void ChickenDiver::onPathFinished()
{
}
