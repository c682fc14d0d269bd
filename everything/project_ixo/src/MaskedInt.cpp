/*
 * Implements MaskedInt: each read or write recovers the value as maskedValue XOR mask. Every
 * access except peek then stores it again through remask, under a new mask drawn from the shared
 * generator, so the stored words change each time.
 */
#include "MaskedInt.h"

#include "Packet.h"
#include "SharedRandom.h"

namespace
{
// Two generator steps: the high halves of the second and the first state.
uint32_t freshWord()
{
    const uint32_t low = static_cast<uint32_t>(sharedRandom());
    const uint32_t high = static_cast<uint32_t>(sharedRandom());
    return (high << 16) | low;
}
}

MaskedInt::MaskedInt(int32_t value)
{
    // Thirty-three passes of four generator steps each. Passes 0 to 31 fill the decoy words; the
    // last pass keeps only b as the mask, and its a is drawn just to keep the step count.
    for (int group = 0; group <= 32; ++group)
    {
        const uint32_t a = freshWord();
        const uint32_t b = freshWord();
        if (group < 32)
        {
            decoyLow[group] = a;
            decoyHigh[group] = b;
        }
        else
        {
            mask = b;
        }
    }
    maskedValue = static_cast<uint32_t>(value) ^ mask;
}

void MaskedInt::remask(uint32_t value)
{
    mask = freshWord();
    maskedValue = value ^ mask;
}

int32_t MaskedInt::get()
{
    // The value is recovered under the old mask before remask replaces both stored words.
    const uint32_t value = maskedValue ^ mask;
    remask(value);
    return static_cast<int32_t>(value);
}

void MaskedInt::set(int32_t value)
{
    remask(static_cast<uint32_t>(value));
}

void MaskedInt::add(int32_t delta)
{
    const uint32_t value = maskedValue ^ mask;
    // Unsigned addition wraps modulo 2^32: 0x7FFFFFFF plus 1 gives 0x80000000, which reads back as
    // INT32_MIN.
    remask(value + static_cast<uint32_t>(delta));
}

int32_t MaskedInt::peek() const
{
    return static_cast<int32_t>(maskedValue ^ mask);
}

void MaskedInt::netSerialize(Packet& packet)
{
    int32_t value = 0;
    if (packet.bWriting)
    {
        value = static_cast<int32_t>(maskedValue ^ mask);
        // Writing and reading a packet each re-mask, so both directions advance the generator by
        // two steps.
        remask(static_cast<uint32_t>(value));
        packet.doInt(value);
    }
    else
    {
        packet.doInt(value);
        remask(static_cast<uint32_t>(value));
    }
}
