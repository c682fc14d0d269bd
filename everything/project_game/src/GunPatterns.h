#ifndef GUNPATTERNS_H
#define GUNPATTERNS_H

#include <cstdint>

// One bullet of a gun's pattern: offset from the ship, heading relative to straight up (radians,
// positive turns right) and nominal damage.
struct GunBullet
{
    double dx;
    double dy;
    double turn;
    int32_t damage;
};

// The bullets one firing makes, in creation order.
struct GunPatternRow
{
    const GunBullet* bullets;
    int32_t count;
};

// The pattern tables of the three guns by firepower level.
class GunPatterns
{
public:
    enum
    {
        GUN_DEFAULT = 0,
        GUN_NEUTRON = 1,
        GUN_LASER = 2
    };
    // The row of gun 0..2 for a level (0 upwards; 9..19 share a row, 20 and more the last).
    static GunPatternRow row(int gun, int32_t level);
};

#endif
