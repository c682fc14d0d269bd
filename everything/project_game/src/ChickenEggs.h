#ifndef CHICKENEGGS_H
#define CHICKENEGGS_H

#include <cstdint>

class Enemy;

// The egg roll every chicken makes once per drawn frame.
class ChickenEggs
{
public:
    // One draw: with a chance of 1 in odds, a chicken on screen drops an egg straight down.
    static void roll(Enemy* chicken, int32_t odds);
};

#endif
