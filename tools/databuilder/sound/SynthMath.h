#pragma once
// Small helpers shared by the instruments and the sound effects: pitch, level and
// band-limited oscillator corrections.
#include <cmath>

namespace databuilder
{
namespace synth
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// MIDI note number (69 = A4 = 440 Hz) to Hz.
inline double midiToHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

inline double dbToGain(double db)
{
    return std::pow(10.0, db / 20.0);
}

// PolyBLEP residual for a discontinuity at phase 0; t is the phase in [0, 1), dt the
// phase step per sample. Subtracting it from a naive saw removes most aliasing.
inline double polyBlep(double t, double dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt)
    {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Band-limited saw in [-1, 1] at phase t in [0, 1).
inline double sawBlep(double t, double dt)
{
    return 2.0 * t - 1.0 - polyBlep(t, dt);
}

// Band-limited pulse with the given duty cycle at phase t in [0, 1), its mean
// removed: a narrow pulse would otherwise carry DC (a thump at every note).
inline double pulseBlep(double t, double dt, double duty)
{
    double v = (t < duty ? 1.0 : -1.0) - (2.0 * duty - 1.0);
    v += polyBlep(t, dt);
    double t2 = t - duty;
    if (t2 < 0.0)
        t2 += 1.0;
    v -= polyBlep(t2, dt);
    return v;
}

// Phase kept in [0, 1).
inline double wrapPhase(double p)
{
    return p - std::floor(p);
}

inline double clamp(double v, double lo, double hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// sin(2 pi phase) from a table with linear interpolation: the instruments run
// thousands of partials and std::sin per sample would dominate the build time.
// Error below 1e-6, far under what 16-bit playback can show.
struct SineTable
{
    static constexpr int kSize = 4096;
    double v[kSize + 1];
    SineTable()
    {
        for (int i = 0; i <= kSize; ++i)
            v[i] = std::sin(kTwoPi * i / kSize);
    }
};
// Built during static initialisation (nothing calls fastSin before main), so lookups
// need no guard.
inline const SineTable kSineTable;

inline double fastSin(double phase)
{
    const double x = (phase - std::floor(phase)) * SineTable::kSize;
    const int i = int(x);
    const double f = x - i;
    return kSineTable.v[i] + (kSineTable.v[i + 1] - kSineTable.v[i]) * f;
}

} // namespace synth
} // namespace databuilder
