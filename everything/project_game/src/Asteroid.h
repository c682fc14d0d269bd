#ifndef ASTEROID_H
#define ASTEROID_H

#include "Enemy.h"

class SurfaceChain;

// A rock flying in a straight line, trailing smoke at high detail. It leaves the screen moving
// away, or with bBounce reflects at the edges; destroyed, it can burst into smaller rocks that
// carry on its splitting rules.
class Asteroid : public Enemy
{
public:
    // A full turn in single precision, the fragments' default spread (6.2831854820251465).
    static const double FULL_TURN;

    // kind 0 or 1 picks the pair of picture sets; size below 8 is small; angle in radians
    // (0 right, pi/2 down); the speed is speedMin plus a random part of speedRange, times 5/6.
    Asteroid(double x, double y, int32_t kind, int32_t size, double angle, double speedMin,
             double speedRange);
    ~Asteroid() override;

    void draw() override;
    // Bursts into `fragments` rocks `sizeStep` smaller while any size is left, then scores.
    void die(int32_t player) override;

    // The picture set of a kind and size.
    static SurfaceChain* framesOf(int32_t kind, int32_t size);

    int32_t kind;
    double vx; // pixels per draw
    double vy;
    double flightSpeed; // pixels per draw along (vx, vy)
    bool bBounce;       // reflects at the screen edges instead of leaving
    int32_t size;       // hit points are 100 per size
    int32_t sizeStep;   // size lost per split
    int32_t fragments;  // rocks released when destroyed; 0 does not split
    double spread;      // radians: the fragments' directions lie within it, centred on the travel
};

#endif
