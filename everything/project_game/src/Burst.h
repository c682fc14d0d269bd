#ifndef BURST_H
#define BURST_H

#include "Entity.h"
#include "Spark.h"

class Surface;
class SurfaceBatch;

// A burst of particles from one point in game-screen coordinates, fading as their life runs
// out by 0.125 a draw; the burst dies on the first draw that finds no particle alive. Smoke and
// Explosion differ only in the frame they show for a particle.
class Burst : public Entity
{
public:
    static const int MAXSPARCS = 250;
    static constexpr double MAXSPEED = 5.0;

    // count particles (at most MAXSPARCS), speeds up to maxSpeed (at most MAXSPEED), headings
    // within spread radians centred on direction (0 right, pi/2 down the screen). Two draws of
    // the shared generator per particle.
    Burst(double x, double y, int count, double maxSpeed, double direction, double spread);
    ~Burst() override;

    // Moves and ages the particles and draws them, as one vertex array per texture.
    void draw() override;
    // The same moves, the particles added to the batch (EntityLayer flushes it).
    bool drawInto(SurfaceBatch* batch) override;

    int numSparcs;
    Spark sparcs[MAXSPARCS];

protected:
    // The frame of a particle whose life before this draw is `life`.
    virtual Surface* frameOf(const Spark& spark, double life) const = 0;
};

#endif
