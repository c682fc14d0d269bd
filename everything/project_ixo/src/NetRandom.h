#ifndef NETRANDOM_H
#define NETRANDOM_H

#include <cstdint>

// The random stream that the server and the clients of a network game draw from in step: the
// 32-bit Mersenne Twister (MT19937) with its standard seeding, recurrence and tempering. Its
// state is exactly 624 words and the index, 2500 bytes, which a recording stores as they lie in
// memory (little-endian). A stream that was never seeded seeds itself with 5489 at its first
// draw, as the reference generator does.
//
// getI and getF may run only inside a replicated call that executes on the server and on the
// clients (both execution flags of the current role set), so that every side draws the same
// numbers in the same order.
class NetRandom
{
public:
    static constexpr uint32_t WORDS = 624;
    static constexpr uint32_t UNSEEDED = WORDS + 1; // index value: seed with 5489 first
    static constexpr uint32_t DEFAULT_SEED = 5489;

    NetRandom();

    void seed(uint32_t value);
    // The next tempered output.
    uint32_t next();
    // next() modulo n; 0 for n = 0.
    uint32_t getI(uint32_t n);
    // A float in [0, x); 0 for x = 0.
    float getF(float x);

    // Whether index can belong to a stream (a recording from outside may hold anything).
    bool isValid() const { return index <= UNSEEDED; }

    uint32_t words[WORDS];
    uint32_t index; // next word to temper; WORDS: regenerate first; UNSEEDED: seed first

private:
    void regenerate();
    // The assertion that guards the shared draws.
    static void checkDrawnOnBothSides();
};

static_assert(sizeof(NetRandom) == 2500, "a recording stores the stream as it lies in memory");

#endif
