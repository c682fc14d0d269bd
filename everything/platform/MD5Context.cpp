/*
 * Computes MD5 in pieces: add fills the 64-byte pending buffer and hands each complete block,
 * whether buffered or taken straight from the input, to transform, which mixes it into the four
 * state words. finish pads the message and appends its bit length through add, so the last block
 * goes through the same path, then writes the state out little-endian. The calls must come in the
 * order construct, add any number of times, finish once.
 */
#include "MD5Context.h"

#include <cstring>

#include "ByteOrder.h"

namespace
{

// Per-round left rotations and the sine-derived constants of RFC 1321.
const uint32_t SHIFTS[64] = {
    7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 7,  12, 17, 22, 5,  9,  14, 20, 5,  9,
    14, 20, 5,  9,  14, 20, 5,  9,  14, 20, 4,  11, 16, 23, 4,  11, 16, 23, 4,  11, 16, 23,
    4,  11, 16, 23, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21, 6,  10, 15, 21,
};

const uint32_t SINES[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Correct only for counts 1 to 31, since a shift by 32 is undefined; every entry of SHIFTS lies
// between 4 and 23.
uint32_t rotateLeft(uint32_t value, uint32_t count)
{
    return (value << count) | (value >> (32 - count));
}

} // namespace

// The state starts at RFC 1321's initial words; pending starts zeroed.
MD5Context::MD5Context() : byteCount(0)
{
    state[0] = 0x67452301;
    state[1] = 0xefcdab89;
    state[2] = 0x98badcfe;
    state[3] = 0x10325476;
    std::memset(pending, 0, sizeof(pending));
}

// Runs four rounds of 16 steps over one block, then adds the results to the state.
void MD5Context::transform(const uint8_t block[64])
{
    uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = readLE32(block + i * 4);

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i)
    {
        uint32_t f;
        // g picks the message word for step i; for example, step 17 takes word (5*17+1)%16 = 6 and
        // step 33 takes (3*33+5)%16 = 8.
        int g;
        if (i < 16)
        {
            f = (b & c) | (~b & d);
            g = i;
        }
        else if (i < 32)
        {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        }
        else if (i < 48)
        {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        }
        else
        {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        const uint32_t rotated = rotateLeft(a + f + SINES[i] + words[g], SHIFTS[i]);
        // Rotates the four working words so that each step's result lands in b.
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

// A length of zero or less adds nothing.
void MD5Context::add(const void* bytes, int64_t length)
{
    if (length <= 0)
        return;
    const uint8_t* input = static_cast<const uint8_t*>(bytes);
    // used is the number of bytes already waiting in pending; it is taken before byteCount grows.
    size_t used = static_cast<size_t>(byteCount % 64);
    byteCount += static_cast<uint64_t>(length);
    size_t left = static_cast<size_t>(length);

    // Tops up a partly filled block first; for example, with used 60 and 10 new bytes, 4 bytes
    // complete the block and the other 6 are buffered.
    if (used > 0)
    {
        const size_t take = left < 64 - used ? left : 64 - used;
        std::memcpy(pending + used, input, take);
        used += take;
        input += take;
        left -= take;
        if (used < 64)
            return;
        transform(pending);
    }
    while (left >= 64)
    {
        transform(input);
        input += 64;
        left -= 64;
    }
    if (left > 0)
        std::memcpy(pending, input, left);
}

// bitCount is taken before padding, because the add calls below also raise byteCount.
void MD5Context::finish(uint8_t output[16])
{
    const uint64_t bitCount = byteCount * 8;
    // Padding: one 0x80 byte, zeros up to 56 bytes into a block, then the bit count.
    uint8_t padding[64] = {0x80};
    const size_t used = static_cast<size_t>(byteCount % 64);
    // Makes the data reach 56 bytes past a block boundary: used 10 gives 46 bytes of padding, used
    // 60 gives 60, so that the 8 length bytes end a block; padLength never exceeds 64, the size of
    // padding.
    const size_t padLength = used < 56 ? 56 - used : 120 - used;
    add(padding, static_cast<int64_t>(padLength));
    uint8_t lengthBytes[8];
    writeLE64(lengthBytes, bitCount);
    add(lengthBytes, 8);

    for (int i = 0; i < 4; ++i)
        writeLE32(output + i * 4, state[i]);
}
