#ifndef MD5CONTEXT_H
#define MD5CONTEXT_H

#include <cstdint>

// MD5 (RFC 1321) computed incrementally: construct, add bytes any number of times, finish.
class MD5Context
{
public:
    MD5Context();

    void add(const void* bytes, int64_t length);
    // Writes the 16-byte digest; the context must not be used afterwards.
    void finish(uint8_t output[16]);

private:
    void transform(const uint8_t block[64]);

    uint32_t state[4];   // A, B, C, D
    uint64_t byteCount;  // bytes added so far
    uint8_t pending[64]; // bytes of the unfinished block
};

#endif
