#pragma once
// A small seeded generator for placing stars, snowflake branches and the like. The art
// must come out byte-identical on every build, so each picture seeds its own sequence
// and nothing depends on time or on the program's own generator.
#include <cstdint>

namespace databuilder
{
namespace menuart
{

class Rng
{
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}

    uint64_t next()
    { // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); } // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
    int below(int n) { return int(next() % uint64_t(n)); }

private:
    uint64_t state_;
};

} // namespace menuart
} // namespace databuilder
