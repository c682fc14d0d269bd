#include "ChickenRunner.h"

namespace
{

const int32_t EGG_ODDS_DIVISOR = 4; // a running chicken lays four times as often
const double EXTRA_SPEED = 5.0;

} // namespace

ChickenRunner::ChickenRunner(double x, double y, int32_t variant, double waitSeconds)
    : Chicken(x, y, variant, waitSeconds), bRunning(false)
{
}

ChickenRunner::~ChickenRunner() {}

void ChickenRunner::draw()
{
    // Two extra steps here and Chicken::draw's own: three times the flapping.
    if (bRunning)
    {
        animation.step();
        animation.step();
    }
    Chicken::draw();
}

void ChickenRunner::damage(int32_t amount, int32_t player)
{
    if (!bRunning)
    {
        bRunning = true;
        eggOdds /= EGG_ODDS_DIVISOR;
        speed += EXTRA_SPEED;
        Chicken::onPathFinished();
    }
    Chicken::damage(amount, player);
}
