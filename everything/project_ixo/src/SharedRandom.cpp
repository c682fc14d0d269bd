/*
 * Keeps the shared generator's state; seeding simply overwrites it, and each draw steps it.
 */
#include "SharedRandom.h"

uint32_t sharedRandomState = 0;

int32_t sharedRandom()
{
    sharedRandomState = sharedRandomState * 214013u + 2531011u;
    return static_cast<int32_t>(sharedRandomState >> 16);
}

void seedSharedRandom(uint32_t seed)
{
    sharedRandomState = seed;
}
