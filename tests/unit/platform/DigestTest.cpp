/*
 * Checks the MD5 and CRC-32 helpers against known answers. The MD5 checks cover the standard test
 * strings, lengths around the padding limit, hashing in pieces through MD5Context matching
 * one-shot compute, the keyed form as plain MD5 of a four-byte key prefix, and the digest's value
 * operations. The CRC-32 checks compare against fixed check values and against zlib's crc32 on
 * generated data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "Crc32.h"
#include "MD5Context.h"
#include "MD5Digest.h"

namespace
{

// Hashes the string's bytes and returns the digest as lowercase hex, matching the expected
// literals.
std::wstring md5Hex(const std::string& text)
{
    MD5Digest digest;
    MD5Digest::compute(digest, text.data(), static_cast<int32_t>(text.size()));
    return digest.toHex();
}

} // namespace

TEST(MD5Digest, TestSuiteOfTheStandard)
{
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"", L"d41d8cd98f00b204e9800998ecf8427e"},
        {"a", L"0cc175b9c0f1b6a831c399e269772661"},
        {"abc", L"900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", L"f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", L"c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         L"d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         L"57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(md5Hex(c.first), c.second) << c.first;
}

TEST(MD5Digest, PaddingBoundaries)
{
    // Lengths around the 56-byte padding limit and the 64-byte block.
    const std::pair<size_t, const wchar_t*> cases[] = {
        {55, L"ef1772b6dff9a122358552954ad0df65"}, {56, L"3b0c8ac703f828b04c6c197006d17218"},
        {57, L"652b906d60af96844ebd21b674f35e93"}, {63, L"b06521f39153d618550606be297466d5"},
        {64, L"014842d480b571495a4a0363793f7367"}, {65, L"c743a45e0d2e6a95cb859adae0248435"},
    };
    // At 55 bytes the 0x80 pad byte and the 8-byte length still fit one 64-byte block; from 56 a
    // second block is needed.
    for (const auto& c : cases)
        EXPECT_EQ(md5Hex(std::string(c.first, 'a')), c.second) << c.first;
}

TEST(MD5Digest, AddingInPiecesEqualsAddingAtOnce)
{
    std::string data;
    for (int i = 0; i < 1000; ++i)
        data += static_cast<char>(i * 31 + 7);
    MD5Digest whole;
    MD5Digest::compute(whole, data.data(), static_cast<int32_t>(data.size()));

    // Piece sizes land before, on and after the 64-byte block boundary; std::min shortens the last
    // piece, e.g. piece 64 over 1000 bytes gives 15 full pieces and one of 40.
    for (size_t piece : {1u, 3u, 63u, 64u, 65u, 127u, 500u})
    {
        MD5Context context;
        for (size_t offset = 0; offset < data.size(); offset += piece)
            context.add(data.data() + offset, static_cast<int64_t>(std::min(piece, data.size() - offset)));
        uint8_t out[16];
        context.finish(out);
        EXPECT_EQ(MD5Digest::fromBytes(out), whole) << piece;
    }
}

TEST(MD5Digest, KeyedDigestPrefixesTheKeyLeastSignificantByteFirst)
{
    MD5Digest keyed, plain;
    // Key 0 with no payload equals MD5 of four zero bytes, so the key always contributes exactly
    // four bytes, even when it is zero.
    MD5Digest::computeKeyed(keyed, 0, nullptr, 0);
    const uint8_t zeros[4] = {};
    MD5Digest::compute(plain, zeros, 4);
    EXPECT_EQ(keyed, plain);

    const std::string payload = "payload";
    MD5Digest::computeKeyed(keyed, 0x04030201u, payload.data(), static_cast<int32_t>(payload.size()));
    const std::string prefixed = std::string("\x01\x02\x03\x04", 4) + payload;
    MD5Digest::compute(plain, prefixed.data(), static_cast<int32_t>(prefixed.size()));
    EXPECT_EQ(keyed, plain);

    MD5Digest other;
    // Changing only the key's lowest byte must change the digest.
    MD5Digest::computeKeyed(other, 0x04030202u, payload.data(), static_cast<int32_t>(payload.size()));
    EXPECT_NE(keyed, other);
}

TEST(MD5Digest, ValueOperations)
{
    MD5Digest digest;
    // A default-constructed digest holds all zero bytes.
    for (uint8_t b : digest.bytes)
        EXPECT_EQ(b, 0);
    uint8_t raw[16];
    for (int i = 0; i < 16; ++i)
        raw[i] = static_cast<uint8_t>(i * 17);
    digest = MD5Digest::fromBytes(raw);
    EXPECT_EQ(std::memcmp(digest.bytes, raw, 16), 0);
    // Byte i*17 gives the hex pairs 00, 11, … ff, so each byte prints as two lowercase digits in
    // order.
    EXPECT_EQ(digest.toHex(), L"00112233445566778899aabbccddeeff");
    digest.clear();
    EXPECT_EQ(digest, MD5Digest());
}

TEST(Crc32, CheckValueAndEmptyInput)
{
    EXPECT_EQ(crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(crc32("", 0), 0u);
    // A negative length yields 0, the same as empty input.
    EXPECT_EQ(crc32("abc", -1), 0u);
    EXPECT_EQ(crc32("a", 1), 0xE8B7BE43u);
}

TEST(Crc32, AgreesWithZlib)
{
    std::vector<uint8_t> data(4099);
    uint32_t state = 12345;
    for (uint8_t& b : data)
    {
        // A seeded linear congruential step makes the data reproducible; bits 16 to 23 of the
        // state become each byte.
        state = state * 214013 + 2531011;
        b = static_cast<uint8_t>(state >> 16);
    }
    // Lengths cover one and two bytes, both sides of 512, and the odd-sized full buffer.
    for (size_t length : {1u, 2u, 511u, 512u, 4099u})
    {
        // zlib's crc32 started from 0 gives the CRC of this buffer alone.
        const uLong reference = ::crc32(0L, data.data(), static_cast<uInt>(length));
        EXPECT_EQ(crc32(data.data(), static_cast<int32_t>(length)), static_cast<uint32_t>(reference));
    }
}
