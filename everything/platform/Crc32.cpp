/*
 * Computes CRC-32 one byte at a time through a 256-entry table; each entry is what eight
 * shift-and-xor steps make of one byte value.
 */
#include "Crc32.h"

namespace
{

struct Crc32Table
{
    uint32_t entries[256];

    Crc32Table()
    {
        for (uint32_t n = 0; n < 256; ++n)
        {
            uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
    }
};

} // namespace

uint32_t crc32(const void* bytes, int32_t length)
{
    if (length <= 0)
        return 0;
    // A function-local static, filled once on the first call with a positive length and then
    // shared by every later call.
    static const Crc32Table table;
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint32_t crc = 0xFFFFFFFFu;
    for (int32_t i = 0; i < length; ++i)
        crc = table.entries[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}
