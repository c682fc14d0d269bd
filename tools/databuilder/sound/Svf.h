#pragma once
// State-variable filter in trapezoidal (zero-delay feedback) form: stays stable while
// its cutoff moves every sample, which the swept effects and filter envelopes need.
#include <cmath>

#include "SynthMath.h"

namespace databuilder
{

class Svf
{
public:
    struct Out
    {
        double low;
        double band;
        double high;
    };

    // cutoffHz is clamped below the Nyquist frequency; q is the resonance (0.5 = soft,
    // 0.707 = Butterworth, higher rings).
    void set(double cutoffHz, double q, double rate)
    {
        const double fc = synth::clamp(cutoffHz, 10.0, rate * 0.49);
        const double g = std::tan(synth::kPi * fc / rate);
        k_ = 1.0 / (q < 0.05 ? 0.05 : q);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }

    Out process(double v0)
    {
        const double v3 = v0 - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {v2, v1, v0 - k_ * v1 - v2};
    }

    double low(double v) { return process(v).low; }
    double band(double v) { return process(v).band; }
    double high(double v) { return process(v).high; }

    void reset() { ic1_ = ic2_ = 0.0; }

private:
    double k_ = 1.0;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double ic1_ = 0.0; // integrator states
    double ic2_ = 0.0;
};

} // namespace databuilder
