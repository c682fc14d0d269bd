#ifndef SNOWFALLFLAKE_H
#define SNOWFALLFLAKE_H

#include "Renderable.h"
#include "Vector3.h"

// One flake of a Snowfall: a skin of "bmp_snowflake" (not owned) at scale 0.6, drawn without a
// visibility test. The Snowfall places, moves and draws it; the flake is nobody's child.
class SnowfallFlake : public Renderable
{
public:
    SnowfallFlake();
    ~SnowfallFlake() override;

    float angle;          // radians, 0..2 pi: phase of the sideways sway
    Vector3 basePosition; // world units: where the flake is before the sway is added
};

#endif
