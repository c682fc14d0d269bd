#ifndef SNOWFALL_H
#define SNOWFALL_H

#include <cstdint>

#include "IxoBase.h"

class Camera;
class SnowfallFlake;

// 128 flakes that fall at 64 units per second and sway 16 units to each side, in an area of
// spread x the design size centred on a camera's x and y; a flake that leaves the area on one
// side comes back on the other. Depth decides the flake's size group: the nearer, the bigger.
//
// The flakes are placed once, at construction, with 640 draws of the shared random generator
// (five per flake); from then on they only move. They are not children: only the Snowfall ticks
// and draws them, in array order (far and near mixed).
class Snowfall : public IxoBase
{
public:
    // camera: whose position is the centre of the area (not owned); spread: size of the area
    // relative to the design screen. A missing "bmp_snowflake" is fatal; it must hold 30 skins.
    Snowfall(Camera* camera, float spread);
    // The flakes, last to first.
    ~Snowfall() override;

    // Wraps, sways and moves every flake by dt seconds; there are no children to tick.
    void tick(double time, double dt) override;
    // Every flake in array order.
    void render() override;

    static const int32_t FLAKE_COUNT = 128;
    static const int32_t SKINS_PER_GROUP = 10; // "bmp_snowflake" holds three groups by depth
    static constexpr float FALL_SPEED = 64.0f; // units per second, the same at every depth
    static constexpr float SWAY = 16.0f;       // units to each side
    static constexpr float SWAY_RATE = 2.0f;   // radians per second: a period of pi seconds

    Camera* pCamera;       // centre of the area; not owned
    SnowfallFlake* flakes; // flakeCount flakes, owned, made and destroyed as one array
    int32_t flakeCount;    // FLAKE_COUNT
    float spread;          // area size / design size

private:
    Snowfall(const Snowfall&) = delete;
    Snowfall& operator=(const Snowfall&) = delete;
};

#endif
