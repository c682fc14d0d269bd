/*
 * Builds one-shot digests on top of MD5Context; the keyed form hashes the key's four little-endian
 * bytes ahead of the data.
 */
#include "MD5Digest.h"

#include <cstring>

#include "ByteOrder.h"
#include "MD5Context.h"
#include "WideString.h"

// A negative length adds nothing, which gives the digest of empty input.
void MD5Digest::compute(MD5Digest& output, const void* bytes, int32_t length)
{
    MD5Context context;
    context.add(bytes, length);
    context.finish(output.bytes);
}

void MD5Digest::computeKeyed(MD5Digest& output, uint32_t key, const void* bytes, int32_t length)
{
    uint8_t keyBytes[4];
    writeLE32(keyBytes, key);
    MD5Context context;
    context.add(keyBytes, 4);
    context.add(bytes, length);
    context.finish(output.bytes);
}

MD5Digest MD5Digest::fromBytes(const uint8_t* source)
{
    MD5Digest digest;
    std::memcpy(digest.bytes, source, sizeof(digest.bytes));
    return digest;
}

bool MD5Digest::operator==(const MD5Digest& other) const
{
    return std::memcmp(bytes, other.bytes, sizeof(bytes)) == 0;
}

void MD5Digest::clear()
{
    std::memset(bytes, 0, sizeof(bytes));
}

// Emits two lower-case hexadecimal digits for each byte, in stored order.
std::wstring MD5Digest::toHex() const
{
    std::wstring hex;
    for (uint8_t b : bytes)
        hex += formatString(L"%02x", static_cast<unsigned>(b));
    return hex;
}
