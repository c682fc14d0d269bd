#ifndef CRC32_H
#define CRC32_H

#include <cstdint>

// CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320, initial value all ones, final value
// complemented), the value zlib's crc32 gives. A length of 0 or less gives 0.
uint32_t crc32(const void* bytes, int32_t length);

#endif
