/*
 * Keeps a byte block that it allocates and frees itself, and reads it out from a position that
 * read advances and seek clamps into 0..size.
 */
#include "MemoryStream.h"

#include <cstring>

MemoryStream::MemoryStream(int32_t byteCount) : bytes(nullptr), position(0)
{
    size = byteCount > 0 ? byteCount : 0;
    // A zero or negative count still allocates one byte, so bytes is never null, while size stays
    // 0 and read returns 0.
    bytes = new uint8_t[size > 0 ? size : 1];
}

MemoryStream::MemoryStream(const void* source, int32_t byteCount) : MemoryStream(byteCount)
{
    if (size > 0)
        std::memcpy(bytes, source, static_cast<size_t>(size));
}

MemoryStream::~MemoryStream()
{
    delete[] bytes;
}

int32_t MemoryStream::read(void* buffer, int32_t count)
{
    const int32_t left = size - position;
    const int32_t taken = count < left ? count : left;
    if (taken <= 0)
        return 0;
    std::memcpy(buffer, bytes + position, static_cast<size_t>(taken));
    position += taken;
    return taken;
}

void MemoryStream::seek(int32_t newPosition)
{
    position = newPosition < 0 ? 0 : newPosition > size ? size : newPosition;
}
