// MaskedInt: the value survives every access and byte copies; the record is a file format whose
// words follow from the shared generator.

#include <gtest/gtest.h>

#include <cstring>

#include "MaskedInt.h"
#include "Packet.h"
#include "PacketBytes.h"
#include "SharedRandom.h"

namespace
{
// The generator step, independent of the code under test.
uint32_t step(uint32_t& state)
{
    // One step of a linear congruential generator; unsigned arithmetic wraps modulo 2^32. The step
    // updates the state in place and returns the new state.
    state = state * 214013u + 2531011u;
    return state;
}

uint32_t freshWord(uint32_t& state)
{
    // Two steps per word: the low half comes from the top 16 bits of the first state, the high
    // half from the top 16 bits of the second. For example, s1 = 0x12345678 and s2 = 0x9ABCDEF0
    // give 0x9ABC1234.
    const uint32_t s1 = step(state);
    const uint32_t s2 = step(state);
    return (s2 & 0xFFFF0000u) | (s1 >> 16);
}
}

TEST(MaskedInt, ReadsBackAndChangesItsMaskOnEveryRead)
{
    // A fixed seed makes the mask sequence repeatable, so the check against 5 below holds for this
    // seed.
    seedSharedRandom(12345);
    MaskedInt counter(5);
    const uint32_t maskBefore = counter.mask;
    EXPECT_EQ(counter.get(), 5);
    const uint32_t maskAfterFirst = counter.mask;
    EXPECT_EQ(counter.get(), 5);
    // Each get draws a new mask, so the mask differs before and after every read.
    EXPECT_NE(maskBefore, maskAfterFirst);
    EXPECT_NE(maskAfterFirst, counter.mask);
    // The stored word is never the value itself (with this seed).
    EXPECT_NE(counter.maskedValue, 5u);
}

TEST(MaskedInt, AddWrapsAround)
{
    struct Case
    {
        int32_t start;
        int32_t delta;
        int32_t result;
    };
    // Addition wraps: INT32_MAX + 1 gives INT32_MIN, and INT32_MIN - 1 gives INT32_MAX.
    const Case cases[] = {{2, -3, -1}, {0x7FFFFFFF, 1, INT32_MIN}, {INT32_MIN, -1, 0x7FFFFFFF}, {0, 0, 0}};
    for (const Case& c : cases)
    {
        MaskedInt counter(c.start);
        counter.add(c.delta);
        EXPECT_EQ(counter.get(), c.result) << c.start << " + " << c.delta;
    }
    MaskedInt counter(9);
    counter.set(-42);
    EXPECT_EQ(counter.peek(), -42);
}

TEST(MaskedInt, StepsTheGeneratorAsDocumented)
{
    seedSharedRandom(777);
    MaskedInt counter(1);
    uint32_t expected = 777;
    // Construction consumes 132 steps: 33 groups of two words, each word taking two steps (33 × 2
    // × 2).
    for (int i = 0; i < 132; ++i)
        step(expected);
    EXPECT_EQ(sharedRandomState, expected);

    // peek leaves the shared generator untouched, while get, set and add together advance it by
    // six steps.
    counter.peek();
    EXPECT_EQ(sharedRandomState, expected);
    counter.get();
    counter.set(3);
    counter.add(1);
    for (int i = 0; i < 6; ++i)
        step(expected);
    EXPECT_EQ(sharedRandomState, expected);
}

TEST(MaskedInt, RecordIsDeterminedByTheGeneratorState)
{
    const uint32_t seed = 0xC0FFEE01u;
    seedSharedRandom(seed);
    MaskedInt counter(-7);

    uint32_t state = seed;
    uint32_t words[66];
    // Groups 0 to 31 fill words 0 to 31 (decoyLow) and 33 to 64 (decoyHigh). In the last group,
    // the second word becomes the mask at word 32 and the first word is drawn but discarded.
    for (int group = 0; group <= 32; ++group)
    {
        const uint32_t a = freshWord(state);
        const uint32_t b = freshWord(state);
        if (group < 32)
        {
            words[group] = a;
            words[33 + group] = b;
        }
        else
        {
            words[32] = b;
        }
    }
    // The last word stores the value XORed with the mask.
    words[65] = static_cast<uint32_t>(-7) ^ words[32];

    uint32_t actual[66];
    // Copying 264 bytes assumes the object is exactly 66 packed 32-bit words, so the byte offsets
    // are 4 × the word index: the mask at 128, decoyHigh[0] at 132, maskedValue at 260.
    std::memcpy(actual, &counter, sizeof(actual));
    for (int i = 0; i < 66; ++i)
        EXPECT_EQ(actual[i], words[i]) << "word " << i;

    // Golden bytes for this seed: a saved game written by one build must read back in the next.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&counter);
    struct Word
    {
        int offset;
        unsigned char bytes[4];
    };
    const Word golden[] = {
        {0, {0x62, 0x82, 0xD3, 0xD1}},   // decoyLow[0]
        {128, {0x5C, 0x54, 0x05, 0x8B}}, // mask
        {132, {0xA8, 0xAA, 0xDE, 0x04}}, // decoyHigh[0]
        {260, {0xA5, 0xAB, 0xFA, 0x74}}, // maskedValue = -7 XOR mask
    };
    for (const Word& g : golden)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bytes[g.offset + i], g.bytes[i]) << "offset " << g.offset + i;
}

TEST(MaskedInt, ByteCopyReadsBackTheSameValue)
{
    MaskedInt original(123456);
    unsigned char record[264];
    // The copied bytes carry both the mask and the masked value, so the copy decodes to the same
    // number.
    std::memcpy(record, &original, sizeof(record));
    MaskedInt copy(0);
    std::memcpy(&copy, record, sizeof(record));
    EXPECT_EQ(copy.get(), 123456);
}

TEST(MaskedInt, TravelsAsASignedVarint)
{
    MaskedInt sent(-300);
    Packet packet(0);
    // Sending must leave the sender's value intact. The bytes written must equal those of a plain
    // int32 written with doInt.
    sent.netSerialize(packet);
    EXPECT_EQ(sent.peek(), -300);
    Packet reference(0);
    int32_t value = -300;
    reference.doInt(value);
    EXPECT_EQ(packettest::bytesOf(packet), packettest::bytesOf(reference));

    packet.rewindToRead();
    MaskedInt received(0);
    received.netSerialize(packet);
    EXPECT_EQ(received.get(), -300);
}
