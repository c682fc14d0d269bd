/*
 * Builds each side's delay lines from fixed tunings scaled to the sample rate. Then, for each
 * sample, it sums eight parallel damped feedback combs and passes that sum through four allpasses
 * in series. Both sides take the same input and use the same feedback and damping; they differ
 * only in their delay lengths.
 */
#include "Reverb.h"

namespace databuilder
{

namespace
{
// Delay lengths in samples at 44.1 kHz, mutually prime-ish so the echoes do not line up.
const int kCombTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
const int kAllpassTuning[4] = {556, 441, 341, 225};
// Extra samples added to every right-side delay; the left side uses the tunings unchanged.
const int kStereoSpread = 23;
} // namespace

Reverb::Reverb(int rate, double roomSize, double damping)
    : feedback_(0.7 + 0.28 * roomSize), damp_(0.4 * damping)
{
    const double scale = rate / 44100.0;
    for (int side = 0; side < 2; ++side)
    {
        for (int i = 0; i < 8; ++i)
        {
            // At 48000 Hz the scale is about 1.088, so the first right comb gets int(1139 * 1.088)
            // = 1239 samples; every line is kept at least one sample long.
            const int n = int((kCombTuning[i] + side * kStereoSpread) * scale);
            combs_[side][i].line.assign(size_t(n > 1 ? n : 1), 0.0);
        }
        for (int i = 0; i < 4; ++i)
        {
            const int n = int((kAllpassTuning[i] + side * kStereoSpread) * scale);
            allpasses_[side][i].line.assign(size_t(n > 1 ? n : 1), 0.0);
        }
    }
}

void Reverb::process(double in, double& outL, double& outR)
{
    const double input = in * 0.015; // the combs' gain is high; keep the tail near unity
    double out[2] = {0.0, 0.0};
    for (int side = 0; side < 2; ++side)
    {
        double acc = 0.0;
        for (Comb& c : combs_[side])
        {
            const double y = c.line[c.pos];
            // Lowpasses the delayed sample before it is fed back: a damp_ of 0 passes y through
            // unchanged, while larger values keep more of the previous store, so each pass round
            // the loop gets darker.
            c.store = y * (1.0 - damp_) + c.store * damp_;
            c.line[c.pos] = input + c.store * feedback_;
            if (++c.pos == c.line.size())
                c.pos = 0;
            acc += y;
        }
        for (Allpass& a : allpasses_[side])
        {
            const double b = a.line[a.pos];
            // Allpass with a fixed 0.5 gain: it stores the input plus half the delayed sample and
            // outputs the delayed sample minus the input.
            a.line[a.pos] = acc + b * 0.5;
            if (++a.pos == a.line.size())
                a.pos = 0;
            acc = b - acc;
        }
        out[side] = acc;
    }
    outL = out[0];
    outR = out[1];
}

} // namespace databuilder
