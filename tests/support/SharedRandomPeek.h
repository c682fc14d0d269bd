#ifndef SHAREDRANDOMPEEK_H
#define SHAREDRANDOMPEEK_H

// What the program's one generator will give next, read without taking it: a test states the
// values an object is about to draw before it makes the object.
#include <cstdint>
#include <vector>

#include "SharedRandom.h"

inline std::vector<int32_t> peekSharedDraws(int count)
{
    const uint32_t saved = sharedRandomState;
    std::vector<int32_t> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(sharedRandom());
    sharedRandomState = saved;
    return draws;
}

#endif
