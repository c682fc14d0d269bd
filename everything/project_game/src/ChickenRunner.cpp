// placeholder until the real class lands
#include "ChickenRunner.h"

ChickenRunner::ChickenRunner(double x, double y, int32_t variant, double waitSeconds)
    : Chicken(x, y, variant, waitSeconds), bRunning(false)
{
}

ChickenRunner::~ChickenRunner()
{
}

void ChickenRunner::draw()
{
    Chicken::draw();
}

void ChickenRunner::damage(int32_t amount, int32_t player)
{
    Chicken::damage(amount, player);
}
