#ifndef PLANETROW_H
#define PLANETROW_H

// The bodies of the eleven star systems in a row along the game world's x axis, Pluto far out on
// the left and the Sun at x 320. A planet's place follows the logarithm of its real distance from
// the Sun, so that the inner planets crowd together and the outer ones spread apart while the
// whole row still fits into a few screens. Body i is frame i of "bmp_planets", drawn centred on
// (planetX(i), PLANET_Y) in world pixels.
class PlanetRow
{
public:
    static const int COUNT = 11; // system index 0 (Pluto) .. 10 (the Sun)
    static const int SUN = 10;
    static const int PLANET_Y = 239; // world pixels

    // World x of the body of system index i (0..10), truncated towards zero.
    static int planetX(int index);

    // Distance from the Sun of the bodies 0 (Pluto) to 9 (Mercury), astronomical units.
    static const double DISTANCES_AU[SUN];
};

#endif
