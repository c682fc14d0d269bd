#ifndef EXPLOSION_H
#define EXPLOSION_H

#include "Burst.h"

// A burst of sparks: "bmp_sparc" holds four stages of 32 headings; a spark turns to its later
// stages as its life runs from 5 to 0 and points where it flies.
class Explosion : public Burst
{
public:
    Explosion(double x, double y, int count, double maxSpeed, double direction, double spread);
    ~Explosion() override;

    // The stage 0..3 for a life.
    static int stageOf(double life);

protected:
    Surface* frameOf(const Spark& spark, double life) const override;
};

#endif
