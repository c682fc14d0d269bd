// The serialiser the object model writes through: its wire forms, and reads of damaged bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "Packet.h"

namespace
{
// Serialises one signed value into an empty packet and returns the bytes it wrote; doInt takes a
// reference, so the argument is a local copy.
std::vector<uint8_t> intBytes(int32_t value)
{
    Packet packet;
    packet.doInt(value);
    return packet.buffer;
}

// The same for the unsigned form written by doUInt.
std::vector<uint8_t> uintBytes(uint32_t value)
{
    Packet packet;
    packet.doUInt(value);
    return packet.buffer;
}
}

TEST(Packet, VariableLengthIntegers)
{
    // The signed form keeps a continuation bit 0x80, a sign bit 0x40 and six value bits in the
    // first byte, so 63 fits in one byte and 64 needs a second; -300 is 44 plus 4 times 64, giving
    // 0x80|0x40|44 = 0xEC, then 0x04.
    EXPECT_EQ(intBytes(0), (std::vector<uint8_t>{ 0x00 }));
    EXPECT_EQ(intBytes(63), (std::vector<uint8_t>{ 0x3F }));
    EXPECT_EQ(intBytes(64), (std::vector<uint8_t>{ 0x80, 0x01 }));
    EXPECT_EQ(intBytes(-5), (std::vector<uint8_t>{ 0x45 }));
    EXPECT_EQ(intBytes(-300), (std::vector<uint8_t>{ 0xEC, 0x04 }));
    // The unsigned form carries seven bits a byte, so 128 spills into a second byte and the
    // all-ones pattern needs five, the last holding the top four bits.
    EXPECT_EQ(uintBytes(127), (std::vector<uint8_t>{ 0x7F }));
    EXPECT_EQ(uintBytes(128), (std::vector<uint8_t>{ 0x80, 0x01 }));
    EXPECT_EQ(uintBytes(0xFFFFFFFFu), (std::vector<uint8_t>{ 0xFF, 0xFF, 0xFF, 0xFF, 0x0F }));

    const int32_t values[] = { 0, 1, -1, 63, -64, 64, 8191, -8192, 1 << 20, std::numeric_limits<int32_t>::max(),
                               std::numeric_limits<int32_t>::min() };
    Packet packet;
    for (int32_t v : values)
    {
        int32_t copy = v;
        // Each value is written in both forms, one after the other, so the read loop must consume
        // them in the same alternating order.
        packet.doInt(copy);
        uint32_t pattern = static_cast<uint32_t>(v);
        packet.doUInt(pattern);
    }
    packet.startReading();
    for (int32_t v : values)
    {
        // The reads start from values that differ from the expected ones, so a read that left its
        // target untouched would fail.
        int32_t read = 12345;
        packet.doInt(read);
        EXPECT_EQ(read, v);
        uint32_t pattern = 0;
        packet.doUInt(pattern);
        EXPECT_EQ(pattern, static_cast<uint32_t>(v));
    }
    // A clean round trip leaves no overflow and every byte consumed.
    EXPECT_FALSE(packet.bOverflow);
    EXPECT_EQ(packet.bytesLeft(), 0u);
}

TEST(Packet, BitsShareABitByte)
{
    Packet packet;
    bool bits[10] = { true, false, true, true, false, false, false, true, true, false };
    int32_t between = 5;
    // Eight bools fill the bit byte 0x8D, bit 0 first: bits 0, 2, 3 and 7 give 1+4+8+128. The int
    // after it takes its own byte, and the ninth bool then opens a new bit byte, 0x01.
    for (int i = 0; i < 8; ++i)
        packet.doBool(bits[i]);
    packet.doInt(between);
    packet.doBool(bits[8]);
    packet.doBool(bits[9]);
    EXPECT_EQ(packet.buffer, (std::vector<uint8_t>{ 0x8D, 0x05, 0x01 }));
    packet.startReading();
    for (int i = 0; i < 8; ++i)
    {
        bool b = !bits[i];
        packet.doBool(b);
        EXPECT_EQ(b, bits[i]) << i;
    }
    int32_t value = 0;
    packet.doInt(value);
    EXPECT_EQ(value, 5);
    bool b8 = false, b9 = true;
    packet.doBool(b8);
    packet.doBool(b9);
    EXPECT_TRUE(b8);
    EXPECT_FALSE(b9);
}

TEST(Packet, SixteenBitFloats)
{
    struct Case { float in; uint16_t half; float out; };
    const Case cases[] = {
        { 0.0f, 0x0000, 0.0f },
        { -0.0f, 0x0000, 0.0f },
        { 0.5f, 0x3800, 0.5f },
        { 1.0f, 0x3C00, 1.0f },
        { -2.0f, 0xC000, -2.0f },
        { 0.1f, 0x2E66, 0.0999755859375f },     // mantissa truncated, not rounded
        { 1e-9f, 0x0010, 0.000030994415283203125f }, // clamped up to 0.000031
        { 1e9f, 0x7FEF, 129984.0f },            // clamped down to 130000
    };
    for (const Case& c : cases)
    {
        // Each case checks the half pattern in both directions and its little-endian placement in
        // the buffer, low byte first.
        EXPECT_EQ(Packet::floatToHalf(c.in), c.half) << c.in;
        EXPECT_EQ(Packet::halfToFloat(c.half), c.out) << c.in;
        Packet packet;
        float v = c.in;
        packet.doFloat16(v);
        ASSERT_EQ(packet.buffer.size(), 2u);
        EXPECT_EQ(packet.buffer[0], c.half & 0xFF);
        EXPECT_EQ(packet.buffer[1], c.half >> 8);
        packet.startReading();
        float read = 99.0f;
        packet.doFloat16(read);
        EXPECT_EQ(read, c.out);
    }
}

TEST(Packet, DamagedInputReadsAsZerosAndIsFlagged)
{
    // A varint whose continuation bits run past 32 bits.
    const uint8_t tooLong[] = { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01 };
    // Continuation bits that run past 32 bits set bOverflow, and the read yields zero instead of a
    // partial value.
    Packet longInt(tooLong, sizeof(tooLong));
    int32_t value = 7;
    longInt.doInt(value);
    EXPECT_TRUE(longInt.bOverflow);
    EXPECT_EQ(value, 0);

    Packet longUInt(tooLong, sizeof(tooLong));
    uint32_t pattern = 7;
    longUInt.doUInt(pattern);
    EXPECT_TRUE(longUInt.bOverflow);
    EXPECT_EQ(pattern, 0u);

    // A truncated varint and a short raw read.
    const uint8_t cut[] = { 0x80 };
    Packet truncated(cut, sizeof(cut));
    // A lone byte with its continuation bit set ends before the value does.
    truncated.doInt(value);
    EXPECT_TRUE(truncated.bOverflow);
    uint8_t bytes[4] = { 1, 2, 3, 4 };
    Packet shortRead(cut, sizeof(cut));
    // A raw read past the end flags overflow and zero-fills the whole destination, not just the
    // missing bytes.
    shortRead.doBytes(bytes, 4);
    EXPECT_TRUE(shortRead.bOverflow);
    EXPECT_EQ(bytes[0] | bytes[1] | bytes[2] | bytes[3], 0);

    // A string that claims more characters than there are bytes.
    const uint8_t longString[] = { 0xFF, 0xFF, 0x03, 'a' };
    Packet strings(longString, sizeof(longString));
    std::wstring text = L"x";
    // When the claimed length outruns the data, the string comes back empty.
    strings.doWideString(text);
    EXPECT_TRUE(strings.bOverflow);
    EXPECT_TRUE(text.empty());

    // Reading an empty packet.
    Packet empty(nullptr, 0);
    bool flag = true;
    // Reading from an empty packet yields false and flags overflow.
    empty.doBool(flag);
    EXPECT_FALSE(flag);
    EXPECT_TRUE(empty.bOverflow);
}

TEST(Packet, WideStringsAndColours)
{
    Packet packet;
    // Holds a non-ASCII Latin letter and a character beyond one byte, so the round trip covers
    // wide characters.
    std::wstring text = L"Héllo \x4e2d";
    packet.doWideString(text);
    uint8_t rgba[4] = { 0x10, 0x20, 0x30, 0x40 };
    packet.doColor(rgba);
    packet.startReading();
    std::wstring read;
    packet.doWideString(read);
    EXPECT_EQ(read, text);
    uint8_t colour[4] = { 0, 0, 0, 0 };
    packet.doColor(colour);
    EXPECT_EQ(colour[0], 0x10);
    EXPECT_EQ(colour[1], 0x20);
    EXPECT_EQ(colour[2], 0x30);
    EXPECT_EQ(colour[3], 0x40);
    EXPECT_FALSE(packet.bOverflow);
}
