// placeholder until the real class lands
#include "Chicken.h"

#include "GameGlobal.h"
#include "SurfaceChain.h"

Chicken::Chicken(double x, double y, int32_t variant, double waitSeconds) : variant(variant)
{
    frame = variantFrames(variant)->getSurf(0);
    setPosition(x, y);
    if (waitSeconds > 0.0)
        addWait(waitSeconds);
}

Chicken::~Chicken()
{
}

void Chicken::draw()
{
    step();
    Enemy::draw();
}

void Chicken::die(int32_t player)
{
    Enemy::die(player);
}

void Chicken::damage(int32_t amount, int32_t player)
{
    Enemy::damage(amount, player);
}

void Chicken::onPathFinished()
{
}

SurfaceChain* Chicken::variantFrames(int32_t variant)
{
    GameGlobal* global = getGameGlobal();
    SurfaceChain* const sets[] = { global->bmpChicken0, global->bmpChicken1, global->bmpChicken2, global->bmpChicken3,
                                   global->bmpChicken4, global->bmpChicken5, global->bmpChicken6, global->bmpChicken7 };
    return sets[variant & 7];
}
