#ifndef MD5DIGEST_H
#define MD5DIGEST_H

#include <cstdint>
#include <string>

// A 16-byte MD5 value in the byte order MD5 produces. Stored inside records (highscore entries,
// the save container header), so it is exactly its 16 bytes.
class MD5Digest
{
public:
    MD5Digest() { clear(); }

    static void compute(MD5Digest& output, const void* bytes, int32_t length);
    // MD5 over the four bytes of key (least significant first) followed by the bytes.
    static void computeKeyed(MD5Digest& output, uint32_t key, const void* bytes, int32_t length);
    static MD5Digest fromBytes(const uint8_t* source);

    bool operator==(const MD5Digest& other) const;
    bool operator!=(const MD5Digest& other) const { return !(*this == other); }
    void clear();
    std::wstring toHex() const; // 32 lower-case hexadecimal digits

    uint8_t bytes[16];
};

static_assert(sizeof(MD5Digest) == 16, "MD5Digest is stored in records as its 16 bytes");

#endif
