#include "MusicRenderer.h"

#include <algorithm>
#include <cmath>

#include "Reverb.h"
#include "SynthMath.h"
#include "SynthRandom.h"

namespace databuilder
{

std::vector<float> MusicRenderer::render(const Score& score, int rate, const Mix& mix, uint64_t seed)
{
    const double spb = score.secondsPerBeat();
    const size_t frames = size_t(std::llround(score.lengthBeats() * spb * rate));
    std::vector<double> left(frames, 0.0), right(frames, 0.0), send(frames, 0.0);
    if (frames == 0)
        return {};
    SynthRandom rng(seed);

    for (const ScoreNote& n : score.notes())
    {
        const bool perc = Instrument::isPercussion(n.timbre);
        // Players are never exactly on the grid; drummers a little closer than the rest.
        const double jitter = rng.noise() * (perc ? 0.4 : 1.0) * mix.humanizeSeconds;
        const double velocity = std::min(1.0, n.gain * (1.0 + 0.06 * rng.noise()));
        NoteParams params;
        params.freq = synth::midiToHz(n.midi);
        params.seconds = std::max(0.02, n.beats * spb - 0.01);
        params.velocity = 1.0;
        const std::vector<float> samples = Instrument::render(n.timbre, params, rate, rng);
        const double angle = (synth::clamp(n.pan, -1.0, 1.0) + 1.0) * synth::kPi / 4.0;
        const double gl = std::cos(angle) * std::sqrt(2.0) * velocity;
        const double gr = std::sin(angle) * std::sqrt(2.0) * velocity;
        const double gs = n.send * velocity;
        long long start = std::llround((n.beat * spb + jitter) * rate);
        start %= (long long)frames;
        if (start < 0)
            start += (long long)frames;
        size_t pos = size_t(start);
        for (float s : samples)
        {
            left[pos] += gl * s;
            right[pos] += gr * s;
            send[pos] += gs * s;
            if (++pos == frames)
                pos = 0;
        }
    }

    // The reverb hears the loop's last seconds first, so its state entering frame 0
    // is the state that leaving the last frame would give.
    Reverb reverb(rate, mix.roomSize, mix.damping);
    const size_t warm = std::min(frames, size_t(rate) * 6);
    double wl, wr;
    for (size_t i = frames - warm; i < frames; ++i)
        reverb.process(send[i], wl, wr);
    std::vector<double> mixed(frames * 2);
    for (size_t i = 0; i < frames; ++i)
    {
        reverb.process(send[i], wl, wr);
        mixed[2 * i] = left[i] + mix.reverbReturn * wl;
        mixed[2 * i + 1] = right[i] + mix.reverbReturn * wr;
    }

    // Level: the loudest 0.1 % of samples (drum hits, mostly) are rounded into the
    // top 3 dB below the peak by a soft knee, so the music itself is not left quiet
    // under a few transients. Sample by sample, so the loop stays a loop.
    std::vector<double> magnitudes(mixed.size());
    for (size_t i = 0; i < mixed.size(); ++i)
        magnitudes[i] = std::fabs(mixed[i]);
    const size_t rank = magnitudes.size() - 1 - magnitudes.size() / 1000;
    std::nth_element(magnitudes.begin(), magnitudes.begin() + long(rank), magnitudes.end());
    const double loud = magnitudes[rank];
    const double knee = mix.peak * 0.75;
    const double gain = loud > 0.0 ? knee / loud : 1.0;
    std::vector<float> out(mixed.size());
    for (size_t i = 0; i < mixed.size(); ++i)
    {
        const double y = mixed[i] * gain;
        const double a = std::fabs(y);
        const double limited =
            a <= knee ? a : knee + (mix.peak - knee) * std::tanh((a - knee) / (mix.peak - knee));
        out[i] = float(y < 0.0 ? -limited : limited);
    }
    return out;
}

} // namespace databuilder
