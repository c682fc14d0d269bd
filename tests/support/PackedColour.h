#ifndef PACKEDCOLOUR_H
#define PACKEDCOLOUR_H

#include <cstdint>

// A colour packed as the engine keeps it: R, G, B, A from the least significant byte.
inline uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}

#endif
