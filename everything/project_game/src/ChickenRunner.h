#ifndef CHICKENRUNNER_H
#define CHICKENRUNNER_H

#include "Chicken.h"

// A chicken that panics at its first hit: it runs faster, lays more eggs and flaps three times
// as fast.
class ChickenRunner : public Chicken
{
public:
    ChickenRunner(double x, double y, int32_t variant, double waitSeconds);
    ~ChickenRunner() override;

    void draw() override;
    void damage(int32_t amount, int32_t player) override;

    bool bRunning;
};

#endif
