#pragma once
// The synthesizer's own random generator: xorshift64* seeded from a name, so every
// sound and every track draws the same numbers on every build, whatever else runs.
#include <cstdint>
#include <string>

namespace databuilder
{

class SynthRandom
{
public:
    explicit SynthRandom(uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}

    // FNV-1a over the text, so that a sound's noise depends on its name only.
    static SynthRandom fromName(const std::string& name)
    {
        uint64_t h = 0xcbf29ce484222325ull;
        for (unsigned char c : name)
            h = (h ^ c) * 0x100000001b3ull;
        return SynthRandom(h);
    }

    uint64_t next()
    {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // [0, 1)
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // [lo, hi)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // White noise in [-1, 1).
    double noise() { return uniform() * 2.0 - 1.0; }
    // [0, n)
    int below(int n) { return n > 0 ? int(next() % uint64_t(n)) : 0; }

private:
    uint64_t state_;
};

} // namespace databuilder
