#ifndef MASKEDINT_H
#define MASKEDINT_H

#include <cstddef>
#include <cstdint>

class Packet;

// One 32-bit game counter that never lies in memory as itself: it is kept XOR a random mask that
// changes on every access, among random words that look alike. Saved games store the record byte
// for byte, so its layout is a file format:
//   words 0..31   decoyLow     random at construction, never read
//   word  32      mask         the current mask
//   words 33..64  decoyHigh    random at construction, never read
//   word  65      maskedValue  value XOR mask
// 66 words, 264 bytes; each word little-endian at byte offset 4 * index in the records.
// Every access except peek draws two steps of the shared generator; construction draws 132.
class MaskedInt
{
public:
    explicit MaskedInt(int32_t value = 0);

    // The value; re-masks.
    int32_t get();
    // Stores a value under a fresh mask.
    void set(int32_t value);
    // Adds with 32-bit wrap-around under a fresh mask.
    void add(int32_t delta);
    // The value without re-masking (no generator steps).
    int32_t peek() const;
    // The value as a signed variable-length integer; re-masks on both sides.
    void netSerialize(Packet& packet);

    uint32_t decoyLow[32];
    uint32_t mask;
    uint32_t decoyHigh[32];
    uint32_t maskedValue;

private:
    void remask(uint32_t value);
};

static_assert(sizeof(MaskedInt) == 264, "MaskedInt is a 264-byte record in saved games");
static_assert(offsetof(MaskedInt, mask) == 128, "mask is word 32");
static_assert(offsetof(MaskedInt, decoyHigh) == 132, "decoyHigh starts at word 33");
static_assert(offsetof(MaskedInt, maskedValue) == 260, "maskedValue is word 65");

#endif
