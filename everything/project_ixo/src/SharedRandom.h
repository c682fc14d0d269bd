#ifndef SHAREDRANDOM_H
#define SHAREDRANDOM_H

#include <cstdint>

// The program's one random generator, a linear congruential generator over one 32-bit state.
// Game logic draws only from it, so a seeded run repeats. Main thread only.
extern uint32_t sharedRandomState;

// Advances the state once (state * 214013 + 2531011, modulo 2^32) and returns its high 16 bits,
// 0..65535.
int32_t sharedRandom();

// Sets the state; the engine seeds it from the clock when it is built.
void seedSharedRandom(uint32_t seed);

#endif
