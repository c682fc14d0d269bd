#ifndef SPARK_H
#define SPARK_H

// One particle of a burst (Smoke, Explosion), in game-screen pixels; it lives while life > 0.
struct Spark
{
    double x;
    double y;
    double vx;
    double vy;
    double life;
    int directionFrame; // Explosion only: the frame of its heading in a 32-frame set
};

#endif
