/*
 * Renders one note of a given Timbre into a mono float buffer at the requested sample rate. render
 * calls renderRaw, which sends each Timbre to a generator here: decaying partials for struck bars,
 * a Karplus-Strong delay line for plucks, Envelope-shaped filtered oscillators for held voices,
 * and noise mixed with tones for drums. render then applies a per-timbre loudness trim and a
 * raised-cosine fade over the tail. Randomness comes from the caller's SynthRandom, except that
 * sleigh-bell shakes come from a shared per-rate bank built once from a fixed seed under a mutex.
 */
#include "Instrument.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "Envelope.h"
#include "Svf.h"
#include "SynthMath.h"

namespace databuilder
{

using synth::fastSin;
using synth::kPi;

namespace
{

// Rounds up and never returns less than 1, so no buffer is empty. For example, 0.006 s at 44100 Hz
// is 264.6, which gives 265 samples; zero or negative seconds give 1.
size_t samplesFor(double seconds, int rate)
{
    return size_t(std::max(1.0, std::ceil(seconds * rate)));
}

// Struck bar or bell: inharmonic partials, each with its own exponential decay.
struct Partial
{
    // Frequency of the partial as a multiple of the note's frequency.
    double ratio;
    // Starting amplitude before velocity scaling.
    double amp;
    double tau; // seconds to fall by 1/e
};

// Sums count sine partials, each with its own per-sample decay, then adds an optional noise click,
// a 1 ms fade-in and velocity scaling. A clickAmount of 0 skips the click.
std::vector<float> struck(const NoteParams& n, int rate, SynthRandom& rng, const Partial* partials, int count,
                          double ringSeconds, double clickAmount)
{
    // The buffer is at least ringSeconds long, longer for long notes, so partials keep ringing
    // after the note ends.
    const double length = std::max(ringSeconds, n.seconds + 0.3);
    std::vector<float> out(samplesFor(length, rate), 0.0f);
    // Partials at or above 45% of the rate are skipped; at 44100 Hz the limit is 19845 Hz.
    const double nyquist = rate * 0.45;
    for (int p = 0; p < count; ++p)
    {
        const double f = n.freq * partials[p].ratio;
        if (f >= nyquist)
            continue;
        // High notes ring shorter, as real bars do.
        const double tau = partials[p].tau * std::min(1.6, std::sqrt(523.0 / n.freq));
        // Per-sample multiplier, so the amplitude falls by 1/e after tau*rate samples.
        const double decay = std::exp(-1.0 / (tau * rate));
        // Phase advances in cycles per sample and is not wrapped here.
        const double step = f / rate;
        double phase = rng.uniform();
        double amp = partials[p].amp;
        for (size_t i = 0; i < out.size(); ++i)
        {
            out[i] += float(amp * fastSin(phase));
            phase += step;
            amp *= decay;
            if (amp < 1e-3)
                break; // -60 dB: the rest is silence
        }
    }
    // Mallet click: a few milliseconds of bright noise.
    if (clickAmount > 0.0)
    {
        Svf hp;
        hp.set(3000.0, 0.7, rate);
        // The click lasts the shorter of the buffer and 6 ms, shaped by a squared falling ramp.
        const size_t clickLen = std::min(out.size(), samplesFor(0.006, rate));
        for (size_t i = 0; i < clickLen; ++i)
        {
            const double env = 1.0 - double(i) / clickLen;
            out[i] += float(clickAmount * env * env * hp.high(rng.noise()));
        }
    }
    // Short fade-in against a click from the random start phases; fade-out at the end.
    const size_t fadeIn = std::min(out.size(), samplesFor(0.001, rate));
    for (size_t i = 0; i < fadeIn; ++i)
        out[i] *= float(double(i) / fadeIn);
    // Velocity scales the whole result, click included.
    for (float& v : out)
        v *= float(n.velocity);
    return out;
}

// Karplus-Strong string: a noise burst circulating in a tuned, lossy delay line.
std::vector<float> plucked(const NoteParams& n, int rate, SynthRandom& rng, double brightness, double t60,
                           double dampAfterNote, double maxSeconds)
{
    // The sound stops at maxSeconds even if the note is longer. Otherwise it lasts dampAfterNote
    // past the note's end, plus 50 ms.
    const double length = std::min(maxSeconds, n.seconds + dampAfterNote + 0.05);
    std::vector<float> out(samplesFor(length, rate), 0.0f);
    // The averaging filter delays by half a sample; an allpass supplies the fraction.
    const double period = double(rate) / n.freq - 0.5;
    // Flooring period-0.1 keeps frac between 0.1 and 1.1, so the allpass coefficient stays between
    // about -0.05 and 0.82. At 44100 Hz and 440 Hz: period 99.73, delay 99, frac 0.73, coefficient
    // 0.16.
    int delay = int(std::floor(period - 0.1));
    if (delay < 2)
        delay = 2;
    const double frac = period - delay;
    const double apC = (1.0 - frac) / (1.0 + frac);
    std::vector<double> line(size_t(delay), 0.0);
    Svf exciteFilter;
    // The excitation is noise lowpassed at (1 + 12*brightness) times the note: 5.2x for Harp and
    // 2.8x for PizzBass.
    exciteFilter.set(n.freq * (1.0 + 12.0 * brightness), 0.6, rate);
    for (int i = 0; i < delay; ++i)
        line[size_t(i)] = exciteFilter.low(rng.noise());
    // Removing the mean and then normalizing the peak leaves a burst with no offset and a peak of
    // 1. peak starts at 1e-9 so that an all-zero burst never divides by zero.
    double mean = 0.0;
    for (double v : line)
        mean += v;
    mean /= delay;
    double peak = 1e-9;
    for (double& v : line)
    {
        v -= mean; // no DC in the string
        peak = std::max(peak, std::fabs(v));
    }
    for (double& v : line)
        v /= peak; // a dark burst is as loud as a bright one
    // Each value goes round the line about freq times a second, so this per-pass gain reaches
    // 0.001 (-60 dB) after t60 seconds.
    const double loss = std::pow(0.001, 1.0 / (n.freq * t60));
    // The same rule applied to 0.08 s gives the fast fade used once the note has ended.
    const double dampedLoss = std::pow(0.001, 1.0 / (n.freq * 0.08));
    const size_t noteEnd = samplesFor(n.seconds, rate);
    size_t pos = 0;
    double apX = 0.0, apY = 0.0;
    // Each step outputs the oldest sample and averages it with its neighbour. It then runs that
    // average through the first-order allpass for the fractional delay and writes the result back
    // with the current loss.
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double cur = line[pos];
        const size_t nextPos = (pos + 1) % line.size();
        const double avg = 0.5 * (cur + line[nextPos]);
        const double y = apC * avg + apX - apC * apY;
        apX = avg;
        apY = y;
        const double g = i < noteEnd ? loss : dampedLoss;
        line[pos] = y * g;
        out[i] = float(cur);
        pos = nextPos;
    }
    // Pluck onset: a very short fade so the burst does not click.
    const size_t fadeIn = std::min(out.size(), samplesFor(0.0015, rate));
    for (size_t i = 0; i < fadeIn; ++i)
        out[i] *= float(double(i) / fadeIn);
    // Linear fade over the last 20 ms, reaching 0 at the final sample.
    const size_t fadeOut = std::min(out.size(), samplesFor(0.02, rate));
    for (size_t i = 0; i < fadeOut; ++i)
        out[out.size() - 1 - i] *= float(double(i) / fadeOut);
    for (float& v : out)
        v *= float(n.velocity);
    return out;
}

// Vibrato that fades in after `delay` seconds.
double vibrato(double t, double rate, double depth, double delay)
{
    // Returns a frequency multiplier: exactly 1 before delay, after which the depth grows linearly
    // over 0.3 s. A depth of 0.0035 swings by about 6 cents each way.
    if (t < delay)
        return 1.0;
    const double ramp = std::min(1.0, (t - delay) / 0.3);
    return 1.0 + depth * ramp * fastSin(t * rate);
}

// Two saws 10 cents apart through a lowpass that opens with both the envelope and the velocity.
std::vector<float> brass(const NoteParams& n, int rate, SynthRandom& rng)
{
    const double release = 0.14;
    Envelope amp = Envelope::adsr(0.035, 0.15, 0.78, release, n.seconds);
    std::vector<float> out(samplesFor(n.seconds + release, rate), 0.0f);
    Svf lp;
    double p1 = rng.uniform(), p2 = rng.uniform();
    // 5 cents; one saw is raised and the other lowered by this ratio.
    const double detune = std::pow(2.0, 5.0 / 1200.0);
    const double bright = 2.5 + 5.0 * n.velocity;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        // Lip scoop: the note starts a little flat and settles.
        const double scoop = 1.0 - 0.018 * std::exp(-t / 0.03);
        const double f = n.freq * scoop * vibrato(t, 5.2, 0.0035, 0.25);
        const double a = amp.at(t);
        // The filter is retuned every 16 samples. Its cutoff runs from 1.2x the note at silence up
        // to 8.7x at full level and velocity 1.
        if ((i & 15) == 0)
            lp.set(n.freq * (1.2 + bright * a), 0.9, rate);
        const double dt1 = f * detune / rate, dt2 = f / detune / rate;
        const double v = synth::sawBlep(p1, dt1) + synth::sawBlep(p2, dt2);
        p1 = synth::wrapPhase(p1 + dt1);
        p2 = synth::wrapPhase(p2 + dt2);
        out[i] = float(0.55 * a * lp.low(v) * n.velocity);
    }
    return out;
}

// Three saws at -8, 0 and +7 cents under a slow 160 ms attack, lowpassed at 5x the note (at most
// 3800 Hz) and highpassed at 0.7x.
std::vector<float> strings(const NoteParams& n, int rate, SynthRandom& rng)
{
    const double release = 0.35;
    Envelope amp = Envelope::adsr(0.16, 0.2, 0.85, release, n.seconds);
    std::vector<float> out(samplesFor(n.seconds + release, rate), 0.0f);
    Svf lp, hp;
    lp.set(std::min(n.freq * 5.0, 3800.0), 0.6, rate);
    hp.set(n.freq * 0.7, 0.6, rate);
    const double cents[3] = {-8.0, 0.0, 7.0};
    double phase[3], ratio[3];
    for (int k = 0; k < 3; ++k)
    {
        phase[k] = rng.uniform();
        ratio[k] = std::pow(2.0, cents[k] / 1200.0);
    }
    // The vibrato rate is drawn per note: 5 Hz plus 0.6 times a uniform draw.
    const double vibRate = 5.0 + rng.uniform() * 0.6;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double f = n.freq * vibrato(t, vibRate, 0.003, 0.15);
        double v = 0.0;
        for (int k = 0; k < 3; ++k)
        {
            const double dt = f * ratio[k] / rate;
            v += synth::sawBlep(phase[k], dt);
            phase[k] = synth::wrapPhase(phase[k] + dt);
        }
        out[i] = float(0.38 * amp.at(t) * hp.high(lp.low(v)) * n.velocity);
    }
    return out;
}

// Uses no randomness; duty 0.5 gives SquareLead and 0.25 gives PulseLead.
std::vector<float> pulseLead(const NoteParams& n, int rate, double duty)
{
    const double release = 0.07;
    Envelope amp = Envelope::adsr(0.004, 0.12, 0.62, release, n.seconds);
    std::vector<float> out(samplesFor(n.seconds + release, rate), 0.0f);
    Svf lp;
    lp.set(4200.0, 0.7, rate);
    double phase = 0.0; // chip voices restart their phase on every note
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double f = n.freq * vibrato(t, 5.6, 0.006, 0.18);
        const double dt = f / rate;
        const double v = synth::pulseBlep(phase, dt, duty);
        phase = synth::wrapPhase(phase + dt);
        out[i] = float(0.42 * amp.at(t) * lp.low(v) * n.velocity);
    }
    return out;
}

// A sine with weak 2nd and 3rd harmonics, plus breath noise from a bandpass centred at twice the
// note.
std::vector<float> flute(const NoteParams& n, int rate, SynthRandom& rng)
{
    const double release = 0.09;
    Envelope amp = Envelope::adsr(0.05, 0.1, 0.85, release, n.seconds);
    std::vector<float> out(samplesFor(n.seconds + release, rate), 0.0f);
    Svf breath;
    breath.set(n.freq * 2.0, 2.0, rate);
    double phase = rng.uniform();
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double f = n.freq * vibrato(t, 5.0, 0.005, 0.2);
        const double tone = fastSin(phase) + 0.22 * fastSin(2.0 * phase) + 0.06 * fastSin(3.0 * phase);
        phase += f / rate;
        // Breath starts at 0.62 and settles to 0.12 with a 40 ms time constant.
        const double chiff = 0.5 * std::exp(-t / 0.04) + 0.12;
        const double a = amp.at(t);
        out[i] = float(0.7 * a * (tone + chiff * breath.band(rng.noise())) * n.velocity);
    }
    return out;
}

std::vector<float> triangleBass(const NoteParams& n, int rate, SynthRandom&)
{
    const double release = 0.05;
    Envelope amp = Envelope::adsr(0.004, 0.12, 0.8, release, n.seconds);
    std::vector<float> out(samplesFor(n.seconds + release, rate), 0.0f);
    double phase = 0.25; // starts at the triangle's zero crossing
    const double dt = n.freq / rate;
    for (size_t i = 0; i < out.size(); ++i)
    {
        // tri is -1 at phase 0 and +1 at phase 0.5.
        const double tri = 1.0 - 4.0 * std::fabs(phase - 0.5);
        phase = synth::wrapPhase(phase + dt);
        out[i] = float(0.8 * amp.at(double(i) / rate) * tri * n.velocity);
    }
    return out;
}

std::vector<float> synthBass(const NoteParams& n, int rate, SynthRandom&)
{
    const double release = 0.06;
    Envelope amp = Envelope::adsr(0.003, 0.25, 0.6, release, n.seconds);
    std::vector<float> out(samplesFor(n.seconds + release, rate), 0.0f);
    Svf lp;
    double phase = 0.0;
    const double dt = n.freq / rate;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        // Filter envelope: the cutoff falls from 8.5x the note at onset toward 1.5x with an 80 ms
        // time constant, retuned every 16 samples.
        if ((i & 15) == 0)
            lp.set(n.freq * (1.5 + 7.0 * std::exp(-t / 0.08)), 1.1, rate);
        const double v = 0.6 * synth::sawBlep(phase, dt) + 0.5 * fastSin(phase);
        phase = synth::wrapPhase(phase + dt);
        out[i] = float(0.85 * amp.at(t) * lp.low(v) * n.velocity);
    }
    return out;
}

std::vector<float> organ(const NoteParams& n, int rate, SynthRandom& rng)
{
    const double release = 0.08;
    Envelope amp = Envelope::adsr(0.012, 0.05, 0.9, release, n.seconds);
    std::vector<float> out(samplesFor(n.seconds + release, rate), 0.0f);
    const double harmonics[6] = {1, 2, 3, 4, 6, 8};
    const double levels[6] = {1.0, 0.55, 0.3, 0.25, 0.12, 0.08};
    double phase = rng.uniform();
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        double v = 0.0;
        for (int h = 0; h < 6; ++h)
        {
            // Harmonics are listed in rising order, so the first one above 45% of the rate ends
            // the sum. A 5 kHz note at 44100 Hz keeps only harmonics 1, 2 and 3.
            if (n.freq * harmonics[h] > rate * 0.45)
                break;
            v += levels[h] * fastSin(phase * harmonics[h]);
        }
        // A vibrato delay of 0 starts the 0.3 s depth ramp right at the onset.
        phase += n.freq * vibrato(t, 6.5, 0.002, 0.0) / rate;
        out[i] = float(0.42 * amp.at(t) * v * n.velocity);
    }
    return out;
}

std::vector<float> kick(const NoteParams& n, int rate, SynthRandom& rng)
{
    std::vector<float> out(samplesFor(0.42, rate), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        // Pitch drops from 166 Hz toward 46 Hz with a 30 ms time constant.
        const double f = 46.0 + 120.0 * std::exp(-t / 0.03);
        phase += f / rate;
        const double body = fastSin(phase) * std::exp(-t / 0.15);
        const double click = rng.noise() * std::exp(-t / 0.0015) * 0.35;
        double v = body + click;
        // The last 200 samples fade linearly; this count is fixed and does not scale with the
        // rate.
        if (i + 200 > out.size())
            v *= double(out.size() - i) / 200.0;
        out[i] = float(v * n.velocity);
    }
    return out;
}

std::vector<float> snare(const NoteParams& n, int rate, SynthRandom& rng)
{
    // Noise band-limited to 1400-7500 Hz over two fixed tones of 188 and 334 Hz. The tones decay
    // faster (45 ms) than the noise (65 ms); the last 100 samples fade out.
    std::vector<float> out(samplesFor(0.3, rate), 0.0f);
    Svf hp, lp;
    hp.set(1400.0, 0.7, rate);
    lp.set(7500.0, 0.7, rate);
    double p1 = 0.0, p2 = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double noise = lp.low(hp.high(rng.noise())) * std::exp(-t / 0.065);
        const double tone = (0.6 * fastSin(p1) + 0.35 * fastSin(p2)) * std::exp(-t / 0.045);
        p1 += 188.0 / rate;
        p2 += 334.0 / rate;
        double v = 0.9 * noise + tone;
        if (i + 100 > out.size())
            v *= double(out.size() - i) / 100.0;
        out[i] = float(v * n.velocity);
    }
    return out;
}

// Six detuned square waves through a highpass: the classic metallic hat.
std::vector<float> hat(const NoteParams& n, int rate, SynthRandom& rng, double tau, double seconds)
{
    std::vector<float> out(samplesFor(seconds, rate), 0.0f);
    const double freqs[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double phase[6];
    for (double& p : phase)
        p = rng.uniform();
    Svf hp, hp2;
    hp.set(6500.0, 0.8, rate);
    hp2.set(5000.0, 0.7, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        double metal = 0.0;
        for (int k = 0; k < 6; ++k)
        {
            metal += phase[k] < 0.5 ? 1.0 : -1.0;
            // The six fixed frequencies are scaled by 1.7, giving about 349 to 1360 Hz.
            phase[k] = synth::wrapPhase(phase[k] + freqs[k] * 1.7 / rate);
        }
        const double v = hp2.high(hp.high(0.12 * metal + 0.6 * rng.noise()));
        // A 0.8 ms linear attack keeps the onset from clicking, and the last 64 samples fade to 0.
        double env = std::exp(-t / tau) * std::min(1.0, t / 0.0008);
        if (i + 64 > out.size())
            env *= double(out.size() - i) / 64.0;
        out[i] = float(1.3 * v * env * n.velocity);
    }
    return out;
}

// A shake of sleigh bells: a cluster of tiny bells, each struck a little apart.
std::vector<float> sleighShake(int rate, SynthRandom& rng)
{
    std::vector<float> out(samplesFor(0.35, rate), 0.0f);
    // Ten bells of up to three partials each are mixed into 0.35 s. A highpassed noise burst is
    // then added, and the whole shake is scaled by 0.3.
    const int bells = 10;
    const double top = rate * 0.44;
    for (int b = 0; b < bells; ++b)
    {
        // Each bell's onset is 0.035 s scaled by the magnitude of a noise draw times a uniform
        // draw.
        const double onset = std::fabs(rng.noise() * rng.uniform()) * 0.035;
        // The upper limit keeps a 1.5x partial under top. At 44100 Hz top/1.5 is about 12936 Hz,
        // so the 6200 Hz limit applies.
        const double f = rng.range(2600.0, std::min(6200.0, top / 1.5));
        const double tau = rng.range(0.03, 0.08);
        const double amp = rng.range(0.5, 1.0);
        const size_t start = size_t(onset * rate);
        const double ratios[3] = {1.0, 1.47, 2.09};
        const double levels[3] = {1.0, 0.5, 0.3};
        for (int p = 0; p < 3; ++p)
        {
            const double fp = f * ratios[p];
            if (fp >= top)
                continue;
            double phase = rng.uniform();
            // Higher partials decay faster: the time constant is tau divided by 1, 2 or 3.
            const double decay = std::exp(-1.0 / (tau / (1.0 + p) * rate));
            double a = amp * levels[p];
            // A partial stops once its amplitude falls below 1e-3 or the buffer ends.
            for (size_t i = start; i < out.size() && a > 1e-3; ++i)
            {
                out[i] += float(a * fastSin(phase));
                phase += fp / rate;
                a *= decay;
            }
        }
    }
    Svf hp;
    hp.set(5000.0, 0.7, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        out[i] += float(0.5 * hp.high(rng.noise()) * std::exp(-t / 0.03));
        out[i] *= 0.3f;
    }
    return out;
}

// Shakes sound alike, and one costs as much as a bar of the rest of the band: each
// rate keeps a bank of 16, made once from a fixed seed (so the bank is the same
// whichever thread asks first), and a hit picks one of them.
std::vector<float> sleighBells(const NoteParams& n, int rate, SynthRandom& rng)
{
    constexpr int kVariants = 16;
    static std::mutex mutex;
    static std::map<int, std::vector<std::vector<float>>> banks;
    // Drawn from the caller's generator before the bank is checked. The caller's sequence
    // therefore advances by exactly one draw whether or not the bank had to be built.
    const int variant = rng.below(kVariants);
    std::vector<float> out;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // operator[] inserts an empty bank on the first request for a rate; the lock covers both
        // that insert and the build.
        std::vector<std::vector<float>>& bank = banks[rate];
        if (bank.empty())
        {
            SynthRandom bankRng(0x51E16B311u);
            for (int k = 0; k < kVariants; ++k)
                bank.push_back(sleighShake(rate, bankRng));
        }
        // Copied out under the lock, so the velocity scaling below leaves the shared bank
        // untouched.
        out = bank[size_t(variant)];
    }
    for (float& v : out)
        v *= float(n.velocity);
    return out;
}

std::vector<float> timpani(const NoteParams& n, int rate, SynthRandom& rng)
{
    // At least 1.6 s long, or 0.8 s past the end of a longer note.
    const double length = std::max(1.6, n.seconds + 0.8);
    std::vector<float> out(samplesFor(length, rate), 0.0f);
    const Partial parts[5] = {
        {1.0, 1.0, 0.9}, {1.5, 0.45, 0.6}, {1.98, 0.3, 0.45}, {2.44, 0.18, 0.3}, {2.9, 0.1, 0.2}};
    for (const Partial& p : parts)
    {
        double phase = rng.uniform();
        double amp = p.amp;
        const double decay = std::exp(-1.0 / (p.tau * rate));
        for (size_t i = 0; i < out.size(); ++i)
        {
            const double t = double(i) / rate;
            const double bend = 1.0 + 0.03 * std::exp(-t / 0.05); // the head relaxes after the hit
            out[i] += float(amp * fastSin(phase));
            // The bend starts 3% sharp and settles with a 50 ms time constant.
            phase += n.freq * p.ratio * bend / rate;
            amp *= decay;
        }
    }
    Svf lp;
    lp.set(600.0, 0.7, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        // A 12 ms lowpassed noise thump is added. Everything is then scaled by 0.7 times velocity,
        // with a 2 ms fade-in.
        out[i] += float(1.5 * lp.low(rng.noise()) * std::exp(-t / 0.012));
        out[i] *= float(0.7 * n.velocity * std::min(1.0, t / 0.002));
    }
    return out;
}

std::vector<float> crash(const NoteParams& n, int rate, SynthRandom& rng)
{
    std::vector<float> out(samplesFor(2.4, rate), 0.0f);
    // The same six frequencies as the hats, scaled by 2.3 instead of 1.7.
    const double freqs[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double phase[6];
    for (double& p : phase)
        p = rng.uniform();
    Svf hp, lp;
    hp.set(2800.0, 0.7, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        double metal = 0.0;
        for (int k = 0; k < 6; ++k)
        {
            metal += phase[k] < 0.5 ? 1.0 : -1.0;
            phase[k] = synth::wrapPhase(phase[k] + freqs[k] * 2.3 / rate);
        }
        if ((i & 31) == 0)
            lp.set(9000.0 - 5000.0 * std::min(1.0, t / 2.0), 0.6, rate);
        const double v = lp.low(hp.high(0.08 * metal + 0.8 * rng.noise()));
        double env = std::exp(-t / 0.55) * std::min(1.0, t / 0.002);
        if (i + 256 > out.size())
            env *= double(out.size() - i) / 256.0;
        out[i] = float(0.9 * v * env * n.velocity);
    }
    return out;
}

std::vector<float> clap(const NoteParams& n, int rate, SynthRandom& rng)
{
    std::vector<float> out(samplesFor(0.25, rate), 0.0f);
    Svf bp;
    bp.set(1300.0, 1.4, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        double env = 0.0;
        // Three bursts 11 ms apart, each decaying with a 6 ms time constant; at each moment the
        // envelope takes the loudest of them.
        for (int k = 0; k < 3; ++k)
        {
            const double tk = t - 0.011 * k;
            if (tk >= 0.0)
                env = std::max(env, std::exp(-tk / 0.006));
        }
        // From 22 ms on, where the third burst starts, a tail at 0.45 falls with a 60 ms time
        // constant.
        if (t > 0.022)
            env = std::max(env, 0.45 * std::exp(-(t - 0.022) / 0.06));
        out[i] = float(2.2 * bp.band(rng.noise()) * env * n.velocity);
    }
    return out;
}

std::vector<float> triangleInstrument(const NoteParams& n, int rate, SynthRandom& rng)
{
    const Partial parts[3] = {{1.0, 1.0, 0.9}, {1.61, 0.5, 0.6}, {2.47, 0.25, 0.4}};
    // Ignores the note's pitch and length. The pitch is fixed at 3900 Hz, or 17% of the rate when
    // that is lower (3748.5 Hz at 22050 Hz). The note lasts 0.1 s, so struck rings for 1.4 s.
    NoteParams tn = n;
    tn.freq = std::min(3900.0, rate * 0.17);
    tn.seconds = 0.1;
    std::vector<float> out = struck(tn, rate, rng, parts, 3, 1.4, 0.2);
    for (float& v : out)
        v *= 0.6f;
    return out;
}

std::vector<float> woodBlock(const NoteParams& n, int rate, SynthRandom& rng)
{
    std::vector<float> out(samplesFor(0.12, rate), 0.0f);
    // Notes at or below 100 Hz fall back to 880 Hz. A second partial at 2.37x dies out faster than
    // the first.
    const double f = n.freq > 100.0 ? n.freq : 880.0;
    double p1 = 0.0, p2 = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double v = fastSin(p1) * std::exp(-t / 0.022) + 0.4 * fastSin(p2) * std::exp(-t / 0.01) +
                         0.2 * rng.noise() * std::exp(-t / 0.002);
        p1 += f / rate;
        p2 += f * 2.37 / rate;
        out[i] = float(v * n.velocity);
    }
    return out;
}

} // namespace

bool Instrument::isPercussion(Timbre t)
{
    // Treats every timbre whose value is at least Kick's as percussion, so the result depends on
    // the order in which the enumerators are declared.
    return int(t) >= int(Timbre::Kick);
}

std::vector<float> Instrument::render(Timbre timbre, const NoteParams& note, int rate, SynthRandom& rng)
{
    std::vector<float> out = renderRaw(timbre, note, rate, rng);
    // Loudness trims: at velocity 1 a held note of every pitched instrument has about
    // the same RMS level (0.3), so an arrangement's gains are its balance.
    double trim = 1.0;
    // Timbres not listed here, including every drum in renderRaw, keep a trim of 1.
    switch (timbre)
    {
    case Timbre::Glockenspiel:
        trim = 0.5;
        break;
    case Timbre::Celesta:
        trim = 0.53;
        break;
    case Timbre::MusicBox:
        trim = 0.55;
        break;
    case Timbre::Brass:
        trim = 0.87;
        break;
    case Timbre::Strings:
        trim = 1.25;
        break;
    case Timbre::SquareLead:
        trim = 1.15;
        break;
    case Timbre::PulseLead:
        trim = 1.33;
        break;
    case Timbre::Flute:
        trim = 0.71;
        break;
    case Timbre::TriangleBass:
        trim = 0.8;
        break;
    case Timbre::SynthBass:
        trim = 2.7;
        break;
    case Timbre::Organ:
        trim = 0.93;
        break;
    case Timbre::Harp:
        trim = 1.8;
        break; // plucks: level of the first 0.4 s
    case Timbre::PizzBass:
        trim = 1.5;
        break;
    default:
        break;
    }
    if (trim != 1.0)
        for (float& v : out)
            v *= float(trim);
    // Whatever still rings when a buffer ends fades out over its last fifth (at most
    // 0.3 s), so no note ever stops with a click.
    const size_t fade = std::min(out.size() / 5, size_t(0.3 * rate));
    for (size_t i = 0; i < fade; ++i)
    {
        const double x = double(i) / fade; // 0 at the very end
        // Raised cosine: the gain is 0 at the last sample and rises to nearly 1 where the fade
        // begins.
        out[out.size() - 1 - i] *= float(0.5 - 0.5 * std::cos(kPi * x));
    }
    return out;
}

std::vector<float> Instrument::renderRaw(Timbre timbre, const NoteParams& note, int rate, SynthRandom& rng)
{
    switch (timbre)
    {
    // Glockenspiel partials are inharmonic (2.756, 5.404, 8.933) and decay faster the higher they
    // are; Celesta's are nearly harmonic.
    case Timbre::Glockenspiel:
    {
        const Partial p[4] = {{1.0, 1.0, 0.9}, {2.756, 0.32, 0.3}, {5.404, 0.12, 0.12}, {8.933, 0.05, 0.06}};
        return struck(note, rate, rng, p, 4, 1.8, 0.15);
    }
    case Timbre::Celesta:
    {
        const Partial p[4] = {{1.0, 1.0, 0.7}, {2.0, 0.22, 0.3}, {3.0, 0.08, 0.15}, {4.07, 0.05, 0.08}};
        return struck(note, rate, rng, p, 4, 1.4, 0.08);
    }
    case Timbre::MusicBox:
    {
        const Partial p[3] = {{1.0, 1.0, 0.6}, {3.91, 0.3, 0.15}, {9.2, 0.1, 0.04}};
        return struck(note, rate, rng, p, 3, 1.2, 0.1);
    }
    case Timbre::Harp:
        // Harp rings for up to 3 s with a 2.2 s t60. PizzBass has a darker burst, a 0.9 s t60, and
        // is damped 0.15 s after the note.
        return plucked(note, rate, rng, 0.35, 2.2, 1.2, 3.0);
    case Timbre::PizzBass:
        return plucked(note, rate, rng, 0.15, 0.9, 0.15, 1.6);
    case Timbre::Brass:
        return brass(note, rate, rng);
    case Timbre::Strings:
        return strings(note, rate, rng);
    case Timbre::SquareLead:
        return pulseLead(note, rate, 0.5);
    case Timbre::PulseLead:
        return pulseLead(note, rate, 0.25);
    case Timbre::Flute:
        return flute(note, rate, rng);
    case Timbre::TriangleBass:
        return triangleBass(note, rate, rng);
    case Timbre::SynthBass:
        return synthBass(note, rate, rng);
    case Timbre::Organ:
        return organ(note, rate, rng);
    case Timbre::Kick:
        return kick(note, rate, rng);
    case Timbre::Snare:
        return snare(note, rate, rng);
    case Timbre::HiHat:
        // Closed hat: a 22 ms decay in a 0.12 s buffer. The open hat below uses 160 ms in 0.55 s.
        return hat(note, rate, rng, 0.022, 0.12);
    case Timbre::OpenHat:
        return hat(note, rate, rng, 0.16, 0.55);
    case Timbre::SleighBells:
        return sleighBells(note, rate, rng);
    case Timbre::Timpani:
        return timpani(note, rate, rng);
    case Timbre::Crash:
        return crash(note, rate, rng);
    case Timbre::Clap:
        return clap(note, rate, rng);
    case Timbre::Triangle:
        return triangleInstrument(note, rate, rng);
    case Timbre::WoodBlock:
        return woodBlock(note, rate, rng);
    }
    // Reached only for a value not listed above. render returns this empty buffer unchanged, since
    // its fade length is then 0.
    return {};
}

} // namespace databuilder
