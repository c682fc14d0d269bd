#ifndef BYTEORDER_H
#define BYTEORDER_H

#include <cstdint>
#include <cstring>

// Every stored and sent record of the program is little-endian, whatever the machine. These are
// the only places that turn bytes into numbers and back; readers pass a pointer they have already
// checked against what is left of their input.

inline uint16_t readLE16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t readLE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline uint64_t readLE64(const uint8_t* p)
{
    return static_cast<uint64_t>(readLE32(p)) | static_cast<uint64_t>(readLE32(p + 4)) << 32;
}

inline int32_t readLE32s(const uint8_t* p)
{
    return static_cast<int32_t>(readLE32(p));
}

inline float readLEFloat(const uint8_t* p)
{
    const uint32_t bits = readLE32(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline double readLEDouble(const uint8_t* p)
{
    const uint64_t bits = readLE64(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void writeLE16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void writeLE32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

inline void writeLE64(uint8_t* p, uint64_t v)
{
    writeLE32(p, static_cast<uint32_t>(v));
    writeLE32(p + 4, static_cast<uint32_t>(v >> 32));
}

inline void writeLEFloat(uint8_t* p, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeLE32(p, bits);
}

inline void writeLEDouble(uint8_t* p, double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeLE64(p, bits);
}

#endif
