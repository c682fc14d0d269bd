/*
 * Implements breakpoint envelopes: to appends points in time order, at interpolates between the
 * two points around a time, and adsr and percussive build common shapes from such points. The
 * constructor always places the first point at time 0. at keeps a mutable cursor on the segment it
 * last used, so per-sample lookups at rising times walk forward instead of searching from the
 * start. A lookup earlier than the cursor restarts the walk from the first segment.
 */
#include "Envelope.h"

#include <cmath>

namespace databuilder
{

Envelope::Envelope(double startLevel)
{
    points_.push_back({0.0, startLevel, 0.0});
}

Envelope& Envelope::to(double time, double level, double curve)
{
    // A time earlier than the last point is raised to it, so points stay sorted for at's forward
    // walk; such a point becomes an instant jump.
    if (time < points_.back().time)
        time = points_.back().time;
    points_.push_back({time, level, curve});
    return *this;
}

double Envelope::at(double t) const
{
    if (t <= points_.front().time)
        return points_.front().level;
    if (t >= points_.back().time)
        return points_.back().level;
    // Restart from the first segment when the cursor sits on the last point or lies past t, for
    // example after an earlier lookup.
    if (cursor_ >= points_.size() - 1 || points_[cursor_].time > t)
        cursor_ = 0;
    while (cursor_ + 1 < points_.size() && points_[cursor_ + 1].time <= t)
        ++cursor_;
    const Point& a = points_[cursor_];
    const Point& b = points_[cursor_ + 1];
    const double span = b.time - a.time;
    // A zero-length segment (two points at one time) jumps straight to the later level.
    double x = span > 0.0 ? (t - a.time) / span : 1.0;
    if (b.curve != 0.0)
        x = (1.0 - std::exp(-b.curve * x)) / (1.0 - std::exp(-b.curve));
    return a.level + (b.level - a.level) * x;
}

Envelope Envelope::adsr(double attack, double decay, double sustain, double release, double noteLength)
{
    Envelope e;
    if (noteLength < attack)
    {
        // A note shorter than its attack releases from wherever the attack got to.
        const double peak = attack > 0.0 ? noteLength / attack : 1.0;
        e.to(noteLength, peak);
        e.to(noteLength + release, 0.0, 4.0);
        return e;
    }
    e.to(attack, 1.0);
    if (noteLength < attack + decay)
    {
        const double x = decay > 0.0 ? (noteLength - attack) / decay : 1.0;
        // Uses the same curve-4 formula that at applies to the decay segment, so the release
        // starts from the level the decay had reached. Halfway through the decay with sustain 0.5,
        // this gives about 0.56.
        const double level = 1.0 + (sustain - 1.0) * (1.0 - std::exp(-4.0 * x)) / (1.0 - std::exp(-4.0));
        e.to(noteLength, level, 4.0);
    }
    else
    {
        e.to(attack + decay, sustain, 4.0);
        e.to(noteLength, sustain);
    }
    e.to(noteLength + release, 0.0, 4.0);
    return e;
}

// If length is below attack, to raises it to attack, so the level drops from 1 to 0 at once.
Envelope Envelope::percussive(double attack, double length, double curve)
{
    Envelope e;
    e.to(attack, 1.0);
    e.to(length, 0.0, curve);
    return e;
}

} // namespace databuilder
