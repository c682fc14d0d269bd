#ifndef SNOWFLAKE_H
#define SNOWFLAKE_H

#include "Sprite.h"

// A snowflake of one of three depth layers, falling and swaying over the screen's world span
// for ever: past the bottom it starts again at the top.
class Snowflake : public Sprite
{
public:
    // Five draws of the shared generator: x, y, phase, speed, look.
    explicit Snowflake(int layer);
    ~Snowflake() override;

    void draw() override;

    double phase;     // radians
    double fallSpeed; // pixels per draw
    double baseX;     // the centre of its sway, world pixels
    int layer;        // 0 far .. 2 near
};

#endif
