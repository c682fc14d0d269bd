#ifndef SMOKE_H
#define SMOKE_H

#include "Burst.h"

// A puff of smoke: "bmp_smoke" frames 0 to 19 as a particle's life runs from 5 to 0.
class Smoke : public Burst
{
public:
    Smoke(double x, double y, int count, double maxSpeed, double direction, double spread);
    ~Smoke() override;

    // The smoke frame index for a life.
    static int frameIndex(double life);

protected:
    Surface* frameOf(const Spark& spark, double life) const override;
};

#endif
