// The save container's reader on arbitrary bytes: the settings and profiles files sit in the
// user's folder, where anything can replace them.
//
// Input: two bytes choose the payload length the caller expects (the real callers ask for
// their fixed record sizes), the rest is the container body (the bytes from offset 64 on:
// length field and zlib stream). A fuzzer cannot forge an MD5, so the target signs the body
// itself and parses the signed image, which reaches the length and inflation checks; it also
// parses the raw input as a whole file, which exercises the checks before the digest.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "MD5Digest.h"
#include "SaveContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int32_t expected = static_cast<int32_t>(readLE16(data));
    const uint8_t* body = data + 2;
    const size_t bodySize = size - 2;
    const uint32_t key = 0x5EED5EEDu;

    SaveContainer container;
    std::wstring error;
    // A refusal always names the check that failed, for the log line of a file kept aside.
    if (!container.parse(data, size, key, expected, error) && error.empty())
        __builtin_trap();

    std::vector<uint8_t> image(SaveContainer::HEADER_BYTES + bodySize);
    if (bodySize)
        std::memcpy(image.data() + SaveContainer::HEADER_BYTES, body, bodySize);
    MD5Digest digest;
    MD5Digest::computeKeyed(digest, key, body, static_cast<int32_t>(bodySize));
    std::memcpy(image.data() + 48, digest.bytes, 16);
    if (container.parse(image.data(), image.size(), key, expected, error))
    {
        // A parsed payload is exactly the expected length, and all of it is readable (the copy
        // reads every byte under the address sanitizer).
        if (container.size != expected || !container.bytes)
            __builtin_trap();
        std::vector<uint8_t> payload(container.bytes, container.bytes + container.size);
        if (payload.size() != static_cast<size_t>(expected))
            __builtin_trap();
    }
    return 0;
}
