#pragma once
// Breakpoint envelope: a level that moves from point to point over time (seconds),
// each segment straight or curved. Before the first point it holds 0 (or the first
// level), after the last point it holds the last level.
#include <cstddef>
#include <vector>

namespace databuilder
{

class Envelope
{
public:
    explicit Envelope(double startLevel = 0.0);

    // Appends a segment that reaches `level` at absolute time `time` (seconds, not less
    // than the previous point). curve 0 is straight; curve > 0 moves fast first and
    // settles (the shape of a natural decay or attack); curve < 0 starts slowly.
    Envelope& to(double time, double level, double curve = 0.0);

    double at(double t) const;
    double endTime() const { return points_.back().time; }

    // Attack, decay to sustain, hold until noteLength, then release to 0.
    static Envelope adsr(double attack, double decay, double sustain, double release, double noteLength);
    // Attack to 1, then an exponential-looking decay that reaches 0 at `length`.
    static Envelope percussive(double attack, double length, double curve = 5.0);

private:
    struct Point
    {
        double time;
        double level;
        double curve;
    };
    std::vector<Point> points_;
    mutable size_t cursor_ = 0; // segment of the last lookup: lookups mostly move forward
};

} // namespace databuilder
