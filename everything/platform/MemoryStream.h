#ifndef MEMORYSTREAM_H
#define MEMORYSTREAM_H

#include "Stream.h"

// A Stream over an owned memory block. The creator fills the bytes.
class MemoryStream : public Stream
{
public:
    explicit MemoryStream(int32_t byteCount);            // bytes not initialised
    MemoryStream(const void* source, int32_t byteCount); // a copy of source
    ~MemoryStream() override;

    int32_t read(void* buffer, int32_t count) override;
    // Positions outside 0..size are clamped into it.
    void seek(int32_t position) override;

    uint8_t* bytes;   // size bytes, owned
    int32_t position; // read position, 0..size
};

#endif
