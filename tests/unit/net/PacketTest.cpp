// The two-way serialiser: golden bytes of every encoding, the same calls reading back what they
// wrote, the packet-building operations, and damaged input, which marks a packet bad instead of
// ending the program.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "../objects/ObjectFixture.h"
#include "ByteOrder.h"
#include "ClassInfo.h"
#include "NetAddress.h"
#include "NetRole.h"
#include "Packet.h"
#include "PacketBytes.h"
#include "RuntimeClassManager.h"
#include "Vector3.h"

using packettest::bytesOf;
using packettest::readingPacket;
using Bytes = std::vector<uint8_t>;

namespace
{
// The bytes that one serialising routine writes.
Bytes written(const std::function<void(Packet&)>& serialize, uint32_t flags = 0)
{
    Packet packet(flags);
    serialize(packet);
    EXPECT_FALSE(packet.bBad);
    return bytesOf(packet);
}

Bytes uintBytes(int32_t value)
{
    return written([&](Packet& p) { p.doUInt(value); });
}

Bytes intBytes(int32_t value)
{
    return written([&](Packet& p) { p.doInt(value); });
}

Bytes halfBytes(float value)
{
    return written([&](Packet& p) { p.doFloat16(value); });
}

float readHalf(const Bytes& bytes)
{
    auto packet = readingPacket(bytes);
    float value = 99.0f;
    packet->doFloat16(value);
    EXPECT_FALSE(packet->bBad);
    return value;
}

// Every byte of a string travels XORed with the mask.
Bytes masked(const std::string& text)
{
    Bytes bytes;
    for (char c : text)
        bytes.push_back(static_cast<uint8_t>(c) ^ Packet::STRING_MASK);
    return bytes;
}

const int32_t INT_MAX32 = std::numeric_limits<int32_t>::max();
const int32_t INT_MIN32 = std::numeric_limits<int32_t>::min();
}

TEST(PacketWire, UnsignedVarints)
{
    // clang-format off
    const struct { int32_t value; Bytes bytes; } cases[] = {
        { 0, { 0x00 } },
        { 127, { 0x7F } },
        { 128, { 0x80, 0x01 } },
        { 300, { 0xAC, 0x02 } },
        { 16384, { 0x80, 0x80, 0x01 } },
        { INT_MAX32, { 0xFF, 0xFF, 0xFF, 0xFF, 0x07 } },
        { -1, { 0xFF, 0xFF, 0xFF, 0xFF, 0x0F } },   // beyond the range: the 32-bit pattern
    };
    // clang-format on
    for (const auto& c : cases)
    {
        EXPECT_EQ(uintBytes(c.value), c.bytes) << c.value;
        auto packet = readingPacket(c.bytes);
        int32_t read = 12345;
        packet->doUInt(read);
        EXPECT_EQ(read, c.value);
        EXPECT_FALSE(packet->bBad);
        EXPECT_EQ(packet->bytesLeft(), 0);
    }
}

TEST(PacketWire, SignedVarints)
{
    // clang-format off
    const struct { int32_t value; Bytes bytes; } cases[] = {
        { 0, { 0x00 } },
        { 1, { 0x01 } },
        { -1, { 0x41 } },
        { 63, { 0x3F } },
        { -63, { 0x7F } },
        { 64, { 0x80, 0x01 } },
        { -64, { 0xC0, 0x01 } },
        { 100, { 0xA4, 0x01 } },
        { -100, { 0xE4, 0x01 } },
        { -300, { 0xEC, 0x04 } },
        { INT_MAX32, { 0xBF, 0xFF, 0xFF, 0xFF, 0x0F } },
        { INT_MIN32, { 0xC0, 0x80, 0x80, 0x80, 0x10 } },   // the form extends to -2^31
    };
    // clang-format on
    for (const auto& c : cases)
    {
        EXPECT_EQ(intBytes(c.value), c.bytes) << c.value;
        auto packet = readingPacket(c.bytes);
        int32_t read = 12345;
        packet->doInt(read);
        EXPECT_EQ(read, c.value);
        EXPECT_FALSE(packet->bBad);
        EXPECT_EQ(packet->bytesLeft(), 0);
    }
}

TEST(PacketWire, BitsShareTheByteReservedByTheFirstOfThem)
{
    // The Part's example: the bit byte (bits 1, 0, 1) comes before the integer written between.
    bool t = true, f = false, t2 = true;
    int32_t five = 5;
    EXPECT_EQ(written(
                  [&](Packet& p)
                  {
                      p.doBool(t);
                      p.doUInt(five);
                      p.doBool(f);
                      p.doBool(t2);
                  }),
              (Bytes{0x05, 0x05}));

    // Nine bits use two bit bytes; an integer between the eighth and the ninth lies between them.
    bool bits[9] = {true, false, true, true, false, false, false, true, true};
    int32_t between = 300;
    Packet packet(0);
    for (int i = 0; i < 8; ++i)
        packet.doBool(bits[i]);
    packet.doUInt(between);
    packet.doBool(bits[8]);
    EXPECT_EQ(bytesOf(packet), (Bytes{0x8D, 0xAC, 0x02, 0x01}));

    packet.rewindToRead();
    for (int i = 0; i < 8; ++i)
    {
        bool b = !bits[i];
        packet.doBool(b);
        EXPECT_EQ(b, bits[i]) << i;
    }
    int32_t value = 0;
    packet.doUInt(value);
    EXPECT_EQ(value, 300);
    bool last = false;
    packet.doBool(last);
    EXPECT_TRUE(last);
    EXPECT_FALSE(packet.bBad);
}

TEST(PacketWire, SingleBitsOfAByteAndTheHeader)
{
    // doBit and doBits read only their own bits of the byte.
    uint8_t flagsByte = 0xA5; // bits 0 and 2 set among bits 0..3; bit 5 set
    Packet packet(0);
    packet.doBits(flagsByte, 4);
    packet.doBit(flagsByte, 5);
    packet.headerValue = 5;
    packet.headerBit = true;
    packet.doHeader();
    // Bits 1,0,1,0 then 1 share one byte (0x15); the header's integer follows, its bit joins
    // the same group.
    EXPECT_EQ(bytesOf(packet), (Bytes{0x35, 0x05}));

    packet.rewindToRead();
    uint8_t read = 0x5A; // bits 0..3 and 5 are overwritten, the others stay
    packet.doBits(read, 4);
    packet.doBit(read, 5);
    packet.headerValue = -1;
    packet.headerBit = false;
    packet.doHeader();
    EXPECT_EQ(read, 0x75); // 0x5A with bits 0..3 = 0101 and bit 5 = 1
    EXPECT_EQ(packet.headerValue, 5);
    EXPECT_TRUE(packet.headerBit);
}

TEST(PacketWire, SixteenBitFloats)
{
    // clang-format off
    const struct { float in; uint16_t word; float out; } cases[] = {
        { 0.0f, 0x0000, 0.0f },
        { -0.0f, 0x0000, 0.0f },
        { 0.5f, 0x3800, 0.5f },
        { 1.0f, 0x3C00, 1.0f },
        { -2.5f, 0xC100, -2.5f },
        { 0.1f, 0x2E66, 0.0999755859375f },            // mantissa truncated, not rounded
        { 3.14159f, 0x4248, 3.140625f },
        { 0.000001f, 0x0010, 0.000030994415283203125f }, // clamped up to 0.000031
        { 1e-9f, 0x0010, 0.000030994415283203125f },
        { -1e-9f, 0x8010, -0.000030994415283203125f },
        { 130000.0f, 0x7FEF, 129984.0f },
        { 200000.0f, 0x7FEF, 129984.0f },              // clamped down to 130000
        { 1e9f, 0x7FEF, 129984.0f },
        { -1e9f, 0xFFEF, -129984.0f },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        EXPECT_EQ(Packet::floatToHalf(c.in), c.word) << c.in;
        EXPECT_EQ(halfBytes(c.in), (Bytes{uint8_t(c.word & 0xFF), uint8_t(c.word >> 8)})) << c.in;
        const float read = readHalf({uint8_t(c.word & 0xFF), uint8_t(c.word >> 8)});
        EXPECT_EQ(read, c.out) << c.in;
        EXPECT_FALSE(std::signbit(read) && c.word == 0) << "-0.0 reads as +0.0";
    }
    // The writer's float is left alone.
    float kept = 0.1f;
    halfBytes(kept);
    EXPECT_EQ(kept, 0.1f);
}

TEST(PacketWire, DoublesEndTheSameOnBothSides)
{
    // Single precision: the writer's double becomes the float value the reader gets.
    double sent = 0.1;
    Packet packet(0);
    packet.doDoubleAsFloat(sent);
    EXPECT_EQ(sent, static_cast<double>(0.1f));
    // 16 bits: both ends hold the 16-bit value, even where converting it again would give
    // another word (the clamp near zero).
    const double values[] = {0.1, 3.14159, 1e-9, 200000.0, -0.00003};
    std::vector<double> afterWriting;
    for (double v : values)
    {
        double copy = v;
        packet.doDoubleAsFloat16(copy);
        afterWriting.push_back(copy);
        EXPECT_EQ(copy, static_cast<double>(Packet::halfToFloat(Packet::floatToHalf(static_cast<float>(v)))))
            << v;
    }
    EXPECT_EQ(bytesOf(packet).size(), 4u + 2u * 5u);
    EXPECT_EQ(afterWriting[0], 0.0999755859375);

    packet.rewindToRead();
    double read = 0.0;
    packet.doDoubleAsFloat(read);
    EXPECT_EQ(read, sent);
    for (double expected : afterWriting)
    {
        packet.doDoubleAsFloat16(read);
        EXPECT_EQ(read, expected);
    }
    EXPECT_FALSE(packet.bBad);
}

TEST(PacketWire, ColoursVectorsAndAddresses)
{
    uint8_t rgba[4] = {0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(written([&](Packet& p) { p.doColor(rgba); }), (Bytes{0x33, 0x22, 0x11, 0x44}));

    NetAddress address(0x01020304u, 0x5DDE); // 1.2.3.4:24030
    EXPECT_EQ(written([&](Packet& p) { p.doNetAddress(address); }),
              (Bytes{0x04, 0x03, 0x02, 0x01, 0xDE, 0x5D}));

    Vector3 full(1.0f, -2.5f, 0.1f);
    Vector3 flat(1.0f, 2.0f, 7.0f);
    Vector3 half(0.1f, 1.0f, -2.5f);
    Vector3 flatHalf(1.0f, 0.5f, 9.0f);
    float a = 1.0f, b = -2.5f;
    Packet packet(0);
    packet.doColor(rgba);
    packet.doNetAddress(address);
    packet.doVector3(full);
    packet.doVectorXY(flat);
    packet.doVector3Float16(half);
    packet.doVectorXYFloat16(flatHalf);
    packet.doFloat16Pair(a, b);
    EXPECT_EQ(flat.z, 0.0f); // z is 0 on the writing side too
    EXPECT_EQ(flatHalf.z, 0.0f);
    const Bytes all = bytesOf(packet);
    ASSERT_EQ(all.size(), 4u + 6u + 12u + 8u + 6u + 4u + 4u);
    EXPECT_EQ(Bytes(all.begin() + 10, all.begin() + 14),
              (Bytes{0x00, 0x00, 0x80, 0x3F})); // 1.0f, little-endian

    packet.rewindToRead();
    uint8_t colour[4] = {};
    NetAddress readAddress;
    Vector3 v1, v2(0, 0, 5), v3, v4(0, 0, 5);
    float ra = 0, rb = 0;
    packet.doColor(colour);
    packet.doNetAddress(readAddress);
    packet.doVector3(v1);
    packet.doVectorXY(v2);
    packet.doVector3Float16(v3);
    packet.doVectorXYFloat16(v4);
    packet.doFloat16Pair(ra, rb);
    EXPECT_EQ(Bytes(colour, colour + 4), Bytes(rgba, rgba + 4));
    EXPECT_EQ(readAddress, address);
    EXPECT_EQ(readAddress.toString(), L"1.2.3.4:24030");
    EXPECT_EQ(v1, full);
    EXPECT_EQ(v2, Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(v3, Vector3(0.0999755859375f, 1.0f, -2.5f));
    EXPECT_EQ(v4, Vector3(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(ra, 1.0f);
    EXPECT_EQ(rb, -2.5f);
    EXPECT_FALSE(packet.bBad);
    EXPECT_EQ(packet.bytesLeft(), 0);
}

TEST(PacketWire, StringsAreMaskedUtf8WithAByteCount)
{
    std::wstring empty;
    EXPECT_EQ(written([&](Packet& p) { p.doUString(empty); }), (Bytes{0x00}));

    std::wstring text = L"H\u00e9\u4e2d"; // 1 + 2 + 3 UTF-8 bytes
    Bytes expected{0x06};
    const Bytes body = masked("H\xC3\xA9\xE4\xB8\xAD");
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(written([&](Packet& p) { p.doUString(text); }), expected);

    // 1023 bytes is the longest string: its count takes two bytes.
    std::wstring longest(1023, L'a');
    const Bytes longestBytes = written([&](Packet& p) { p.doUString(longest); });
    ASSERT_EQ(longestBytes.size(), 2u + 1023u);
    EXPECT_EQ(longestBytes[0], 0xFF);
    EXPECT_EQ(longestBytes[1], 0x07);

    Packet packet(0);
    packet.doUString(text);
    packet.doUString(empty);
    packet.doUString(longest);
    packet.doUString(text, 1); // writing never checks the limit
    packet.rewindToRead();
    std::wstring a = L"x", b = L"x", c, d;
    packet.doUString(a);
    packet.doUString(b);
    packet.doUString(c, 1023); // a limit the text keeps
    EXPECT_EQ(a, text);
    EXPECT_EQ(b, L"");
    EXPECT_EQ(c, longest);
    EXPECT_FALSE(packet.bBad);
    packet.doUString(d, 2); // three characters read against a limit of two
    EXPECT_TRUE(packet.bBad);
    EXPECT_EQ(d, L"");
}

TEST(PacketWire, StringOf1024BytesIsTheProgramsFault)
{
    Packet packet(0);
    std::wstring tooLong(1024, L'a');
    EXPECT_EXIT(packet.doUString(tooLong), ::testing::ExitedWithCode(255), "");
}

TEST(PacketWire, ClassIdsInBothForms)
{
    RuntimeClassManager* manager = RuntimeClassManager::getInstance();
    manager->buildClassArray();
    ClassInfo* cls = Packet::staticClass();
    ASSERT_GE(cls->index, 0);

    Bytes robust(4);
    writeLE32(robust.data(), cls->id);
    EXPECT_EQ(written([&](Packet& p) { p.doClassID(cls); }, Packet::FLAG_VERIFIED), robust);
    EXPECT_EQ(written([&](Packet& p) { p.doClassID(cls); }), uintBytes(cls->index));

    for (uint32_t flags : {0u, uint32_t(Packet::FLAG_VERIFIED)})
    {
        Packet packet(flags);
        packet.doClassID(cls);
        packet.rewindToRead();
        ClassInfo* read = nullptr;
        packet.doClassID(read);
        EXPECT_EQ(read, cls) << flags;
        EXPECT_FALSE(packet.bBad);
    }
}

TEST(PacketBuild, RewindExtractConcatAndCrc)
{
    Packet packet(Packet::FLAG_NETWORK, 64);
    uint8_t twelve[12] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', 10, 11, 12};
    packet.doBytes(twelve, 12);
    EXPECT_EQ(packet.getCRC(0, 9), 0xCBF43926u); // the CRC-32 check value of "123456789"
    packet.rewindToRead();
    EXPECT_EQ(packet.size, 12);
    EXPECT_EQ(packet.cursor, 0);
    EXPECT_FALSE(packet.bWriting);
    EXPECT_EQ(packet.getCRC(0, -1), packet.getCRC(0, 12));

    // extract: the next bytes as a packet of their own, with this packet's header.
    packet.time = 2.5;
    packet.headerValue = 7;
    uint8_t skip[3];
    packet.doBytes(skip, 3);
    std::unique_ptr<Packet> part(packet.extract(4));
    EXPECT_EQ(packet.cursor, 7);
    EXPECT_EQ(part->capacity, 4);
    EXPECT_EQ(part->size, 4);
    EXPECT_EQ(part->cursor, 0);
    EXPECT_FALSE(part->bWriting);
    EXPECT_EQ(part->flags, uint32_t(Packet::FLAG_NETWORK));
    EXPECT_EQ(part->time, 2.5);
    EXPECT_EQ(part->headerValue, 7);
    EXPECT_EQ(bytesOf(*part), (Bytes{'4', '5', '6', '7'}));

    // concat: a 9-byte header and a 100-byte chunk make a 109-byte packet, cursor at its end.
    Packet header(Packet::FLAG_NETWORK, 16);
    uint8_t nine[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    header.doBytes(nine, 9);
    Packet payload(Packet::FLAG_NETWORK, 300);
    uint8_t chunk[200];
    for (int i = 0; i < 200; ++i)
        chunk[i] = static_cast<uint8_t>(i);
    payload.doBytes(chunk, 200);
    std::unique_ptr<Packet> joined(header.concat(&payload, 50, 100));
    EXPECT_EQ(joined->capacity, 109);
    EXPECT_EQ(joined->cursor, 109);
    EXPECT_TRUE(joined->bWriting);
    const Bytes joinedBytes = bytesOf(*joined);
    EXPECT_EQ(Bytes(joinedBytes.begin(), joinedBytes.begin() + 9), Bytes(nine, nine + 9));
    EXPECT_EQ(joinedBytes[9], 50);
    EXPECT_EQ(joinedBytes[108], 149);
    EXPECT_FALSE(joined->bBad);

    // A chunk beyond the source's bytes is refused, not copied.
    std::unique_ptr<Packet> outside(header.concat(&payload, 150, 100));
    EXPECT_TRUE(outside->bBad);
    EXPECT_EQ(outside->cursor, 9);
}

TEST(PacketBuild, SerializeIntoReassemblesAndSplits)
{
    // Writing: fragments append to a target that takes the first one's header.
    Packet first(Packet::FLAG_NETWORK, 8), second(Packet::FLAG_NETWORK, 8);
    uint8_t a[3] = {1, 2, 3}, b[2] = {4, 5};
    first.doBytes(a, 3);
    second.doBytes(b, 2);
    first.headerValue = 42;
    first.time = 1.5;
    Packet whole(Packet::FLAG_NETWORK, 16);
    first.serializeInto(&whole);
    second.serializeInto(&whole);
    EXPECT_EQ(bytesOf(whole), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(whole.headerValue, 42);
    EXPECT_EQ(whole.time, 1.5);

    // Reading: the target's bytes flow back into the start of the packet's buffer.
    whole.rewindToRead();
    Packet into(Packet::FLAG_NETWORK, 8);
    uint8_t three[3] = {};
    into.doBytes(three, 3); // three used bytes to fill
    into.serializeInto(&whole);
    EXPECT_EQ(Bytes(into.getData(), into.getData() + 3), (Bytes{1, 2, 3}));
    EXPECT_EQ(whole.cursor, 3);

    // A target without room marks the packet bad and copies nothing.
    Packet small(Packet::FLAG_NETWORK, 2);
    first.serializeInto(&small);
    EXPECT_TRUE(first.bBad);
    EXPECT_EQ(small.cursor, 0);
}

TEST(PacketBuild, RewindToReadOnAReadingPacketIsTheProgramsFault)
{
    auto packet = readingPacket({1});
    EXPECT_EXIT(packet->rewindToRead(), ::testing::ExitedWithCode(255), "");
}

TEST(PacketDamage, ShortAndMalformedReadsMarkThePacketBad)
{
    // Each case: bytes and one read that must fail on them.
    // clang-format off
    const struct
    {
        const char* what;
        Bytes bytes;
        std::function<void(Packet&)> read;
    } cases[] = {
        { "unsigned varint of six bytes", { 0x80, 0x80, 0x80, 0x80, 0x80, 0x01 },
          [](Packet& p) { int32_t v = 7; p.doUInt(v); EXPECT_EQ(v, 0); } },
        { "unsigned varint beyond 32 bits", { 0xFF, 0xFF, 0xFF, 0xFF, 0x1F },
          [](Packet& p) { int32_t v = 7; p.doUInt(v); EXPECT_EQ(v, 0); } },
        { "signed varint whose rest is too long", { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01 },
          [](Packet& p) { int32_t v = 7; p.doInt(v); EXPECT_EQ(v, 0); } },
        { "signed magnitude beyond 2^31", { 0xBF, 0xFF, 0xFF, 0xFF, 0x1F },
          [](Packet& p) { int32_t v = 7; p.doInt(v); EXPECT_EQ(v, 0); } },
        { "+2^31", { 0x80, 0x80, 0x80, 0x80, 0x10 },
          [](Packet& p) { int32_t v = 7; p.doInt(v); EXPECT_EQ(v, 0); } },
        { "truncated varint", { 0x80 },
          [](Packet& p) { int32_t v = 7; p.doInt(v); EXPECT_EQ(v, 0); } },
        { "short raw read", { 1, 2 },
          [](Packet& p) { uint8_t b[4] = { 9, 9, 9, 9 }; p.doBytes(b, 4); EXPECT_EQ(Bytes(b, b + 4), Bytes(4, 0)); } },
        { "bit from an empty packet", {},
          [](Packet& p) { bool b = true; p.doBool(b); EXPECT_FALSE(b); } },
        { "short float", { 0x00 },
          [](Packet& p) { float f = 5; p.doFloat16(f); EXPECT_EQ(f, 0.0f); } },
        { "string length of 1024", { 0x80, 0x08 },
          [](Packet& p) { std::wstring s = L"x"; p.doUString(s); EXPECT_EQ(s, L""); } },
        { "string longer than its bytes", { 0x05, 0x41 },
          [](Packet& p) { std::wstring s = L"x"; p.doUString(s); EXPECT_EQ(s, L""); } },
        { "class index past the registry", { 0xFF, 0xFF, 0x03 },
          [](Packet& p) { ClassInfo* c = Packet::staticClass(); p.doClassID(c); EXPECT_EQ(c, nullptr); } },
        { "object id without a network role", { 0x05 },
          [](Packet& p) { IxoBase* o = &p; EXPECT_FALSE(p.doPointer2(o)); EXPECT_EQ(o, nullptr); } },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto packet = readingPacket(c.bytes);
        c.read(*packet);
        EXPECT_TRUE(packet->bBad);
        // From then on every read yields zero, even where bytes are left.
        int32_t after = 7;
        packet->doUInt(after);
        EXPECT_EQ(after, 0);
        EXPECT_LE(packet->cursor, packet->size);
    }

    // Bytes that are not UTF-8 would not fit when written back: too long after decoding.
    Bytes notUtf8{0xE8, 0x07};
    const Bytes junk(1000, 0xFF ^ Packet::STRING_MASK);
    notUtf8.insert(notUtf8.end(), junk.begin(), junk.end());
    auto packet = readingPacket(notUtf8);
    std::wstring text;
    packet->doUString(text);
    EXPECT_TRUE(packet->bBad);
    EXPECT_EQ(text, L"");
}

TEST(PacketDamage, WritesStopAtTheCapacity)
{
    Packet packet(0, 3);
    int32_t big = INT_MAX32;
    packet.doUInt(big); // five bytes do not fit in three
    EXPECT_TRUE(packet.bBad);
    EXPECT_EQ(packet.cursor, 0);
    Packet none(0, 0);
    bool bit = true;
    none.doBool(bit);
    EXPECT_TRUE(none.bBad);
    EXPECT_EQ(none.getData(), nullptr);
}

class PacketReferences : public ObjectTest
{
protected:
    void TearDown() override { engine->network->currentRole = nullptr; }
};

TEST_F(PacketReferences, ObjectsTravelAsTheirIds)
{
    IxoBase* none = nullptr;
    Packet nulls(Packet::FLAG_NETWORK);
    EXPECT_FALSE(nulls.doPointer2(none));
    EXPECT_EQ(bytesOf(nulls), (Bytes{0x00}));
    nulls.rewindToRead();
    IxoBase* read = &nulls;
    EXPECT_FALSE(nulls.doPointer2(read)); // no role is asked for 0
    EXPECT_EQ(read, nullptr);
    EXPECT_FALSE(nulls.bBad);

    NetRole role(L"BrenqWelkodemo", 3.06, L"", 0, 0.1, true);
    engine->network->currentRole = &role;
    IxoBase object;
    role.registerObject(&object);
    IxoBase* ref = &object;
    Packet packet(Packet::FLAG_NETWORK);
    EXPECT_TRUE(packet.doPointer2(ref));
    EXPECT_EQ(bytesOf(packet), uintBytes(object.objectUID));
    packet.rewindToRead();
    ref = nullptr;
    EXPECT_TRUE(packet.doPointer2(ref));
    EXPECT_EQ(ref, &object);

    // An id the role does not know: the packet is bad, the program goes on.
    auto unknown = readingPacket({0x63}, Packet::FLAG_NETWORK);
    ref = &object;
    EXPECT_FALSE(unknown->doPointer2(ref));
    EXPECT_EQ(ref, nullptr);
    EXPECT_TRUE(unknown->bBad);
    role.unregisterObject(&object);

    // An object that is not registered cannot be referenced on the wire.
    IxoBase loose;
    IxoBase* looseRef = &loose;
    Packet bad(Packet::FLAG_NETWORK);
    EXPECT_EXIT(bad.doPointer2(looseRef), ::testing::ExitedWithCode(255), "");
}

TEST_F(PacketReferences, ResourcesTravelAsTheirNames)
{
    IxoBase resource;
    engine->resourceManager->addResource(L"hud:0", &resource);
    IxoBase* ref = &resource;
    Packet packet(Packet::FLAG_NETWORK);
    packet.doResourcePointer2(ref);
    Bytes expected{0x05};
    const Bytes name = masked("hud:0");
    expected.insert(expected.end(), name.begin(), name.end());
    EXPECT_EQ(bytesOf(packet), expected);
    packet.rewindToRead();
    ref = nullptr;
    packet.doResourcePointer2(ref);
    EXPECT_EQ(ref, &resource);

    // A name from outside that names nothing is damage, not the fatal missing-resource error.
    Bytes missing{0x04};
    const Bytes missingName = masked("nope");
    missing.insert(missing.end(), missingName.begin(), missingName.end());
    auto remote = readingPacket(missing, Packet::FLAG_NETWORK);
    ref = &resource;
    remote->doResourcePointer2(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_TRUE(remote->bBad);
}
