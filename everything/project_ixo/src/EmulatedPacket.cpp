/*
 * Copies the datagram when constructed and frees the copy when destroyed. A length of zero or less
 * is stored as 0, allocates nothing and leaves data null.
 */
#include "EmulatedPacket.h"

#include <cstring>

EmulatedPacket::EmulatedPacket(const NetAddress& from, const NetAddress& to, const uint8_t* bytes,
                               int32_t length, double time)
    : from(from), to(to), data(nullptr), length(length > 0 ? length : 0), time(time)
{
    if (this->length > 0)
    {
        data = new uint8_t[this->length];
        std::memcpy(data, bytes, static_cast<size_t>(this->length));
    }
}

EmulatedPacket::~EmulatedPacket()
{
    delete[] data;
}
