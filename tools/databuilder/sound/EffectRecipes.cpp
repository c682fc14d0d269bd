/*
 * Renders the game's sound effects as float sample buffers at a sample rate the caller chooses.
 * File-local generators each make one kind of element: a formant voice, a pitched thump, noisy
 * crunches and clicks, an explosion, a swept pulse and engine firing. Each EffectRecipes method
 * either runs its own sample loop or lays such elements out on a timeline with mixAt, which grows
 * the target buffer, so many recipes start from an empty buffer and end with their last element.
 * Every random draw goes through the caller's SynthRandom, so the order of calls inside a recipe
 * decides which draws each element gets. saucerHum and policeSiren return loops closed by
 * closeLoop.
 */
#include "EffectRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Envelope.h"
#include "Instrument.h"
#include "Svf.h"
#include "SynthMath.h"

namespace databuilder
{

using synth::fastSin;
using synth::kPi;
using synth::kTwoPi;
using Samples = EffectRecipes::Samples;

namespace
{

// Rounds up and never returns fewer than one sample, so a zero or negative length still gives a
// one-sample buffer; e.g. 0.045 s at 44100 Hz is 1984.5, which gives 1985.
size_t samples(double seconds, int rate)
{
    return size_t(std::max(1.0, std::ceil(seconds * rate)));
}

// Adds src into dst starting at `at` seconds, growing dst as needed.
void mixAt(Samples& dst, const Samples& src, double at, double gain, int rate)
{
    // The start is truncated to a whole sample and negative times are clamped to 0; e.g. 0.31 s at
    // 44100 Hz starts at sample 13671. The target is zero-extended to fit, so mixing into an empty
    // buffer just copies src scaled by gain.
    const size_t start = size_t(std::max(0.0, at) * rate);
    if (dst.size() < start + src.size())
        dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i)
        dst[start + i] += float(gain * src[i]);
}

// Renders one instrument note at a MIDI pitch, which may be fractional, converted to Hz by
// synth::midiToHz; NoteParams fields other than freq, seconds and velocity keep their defaults.
Samples note(Timbre timbre, double midi, double seconds, double velocity, int rate, SynthRandom& rng)
{
    NoteParams n;
    n.freq = synth::midiToHz(midi);
    n.seconds = seconds;
    n.velocity = velocity;
    return Instrument::render(timbre, n, rate, rng);
}

// Soft saturation that keeps small signals linear and rounds off peaks.
double drive(double x, double amount)
{
    // Dividing by tanh(amount) maps an input of 1 to 1; e.g. with amount 2 an input of 0.5 gives
    // tanh(1)/tanh(2) ≈ 0.76/0.96 ≈ 0.79. amount must not be 0, or the division is by tanh(0) = 0.
    return std::tanh(amount * x) / std::tanh(amount);
}

// Noise with its energy below `cutoff`: a leaky integrator of white noise, normalized.
class Rumble
{
public:
    // a is the one-pole coefficient for the cutoff; y = a·y + (1 − a)·x scales the variance of
    // white noise by (1 − a)/(1 + a), and norm = sqrt((1 + a)/(1 − a)) undoes that. E.g. at 90 Hz
    // and a rate of 44100, a ≈ 0.9873 and norm ≈ 12.5.
    Rumble(double cutoff, int rate)
        : a_(std::exp(-kTwoPi * cutoff / rate)), norm_(std::sqrt((1 + a_) / (1 - a_)))
    {
    }
    double next(SynthRandom& rng)
    {
        // Each call advances the filter by one sample, so it must be called once per output sample
        // for the cutoff to hold.
        y_ = a_ * y_ + (1.0 - a_) * rng.noise();
        return y_ * norm_;
    }

private:
    double a_;
    double norm_;
    // Starts at rest, so the output builds up over about 1/(2π·cutoff), roughly 1.8 ms at 90 Hz.
    double y_ = 0.0;
};

// A voice through three formant filters: a pulse source at a moving pitch with
// jitter, breath noise and optional period-doubling roughness (the rasp of a squawk).
struct VoiceSpec
{
    double duration = 0.3;
    Envelope pitch{440.0};      // Hz
    Envelope loudness{0.0};     // 0..1
    Envelope formantShift{1.0}; // factor on the three formants over time
    std::array<double, 3> formants{{900.0, 1900.0, 3100.0}};
    std::array<double, 3> formantGains{{1.0, 0.8, 0.45}};
    // Sets the Q of all three filters and also divides their outputs in formantVoice, so their sum
    // is scaled by 2 / formantQ.
    double formantQ = 5.0;
    // Duty cycle of the pulse source, passed straight to pulseBlep.
    double duty = 0.3;
    double rough = 0.0;   // 0..1, how much every other period is damped
    double breath = 0.08; // noise against source
    double jitter = 0.02; // pitch wander, fraction
    double grit = 0.0;    // 0..1, random amplitude flutter of the source (a harsh throat)
};

// Per sample, the pitch envelope times a slow random wander gives f0. A band-limited pulse at f0
// is damped on alternate periods by rough, fluttered by grit and mixed with breath noise. The
// output is 0.15 of that source plus the three weighted formant band outputs, all multiplied by
// the loudness envelope.
Samples formantVoice(const VoiceSpec& v, int rate, SynthRandom& rng)
{
    Samples out(samples(v.duration, rate), 0.0f);
    Svf f[3];
    Svf jitterFilter, gritFilter;
    jitterFilter.set(25.0, 0.7, rate);
    gritFilter.set(220.0, 0.7, rate);
    double phase = 0.0;
    double cycles = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double wander = 1.0 + v.jitter * 6.0 * jitterFilter.low(rng.noise());
        const double f0 = v.pitch.at(t) * wander;
        const double dt = f0 / rate;
        // The formant filters are tuned only when i is a multiple of 8, so formantShift takes
        // effect in 8-sample steps; i = 0 always tunes them before their first use.
        if ((i & 7) == 0)
        {
            const double shift = v.formantShift.at(t);
            for (int k = 0; k < 3; ++k)
                f[k].set(v.formants[size_t(k)] * shift, v.formantQ, rate);
        }
        double src = synth::pulseBlep(phase, dt, v.duty);
        // cos(π·n) is +1 for even n and −1 for odd n, so periods with an even count are scaled by
        // 1 − rough and odd ones by 1; e.g. rough 0.5 halves every other period, and the waveform
        // then repeats only every two periods.
        const double rasp = 1.0 - v.rough * 0.5 * (1.0 + std::cos(kPi * std::floor(cycles)));
        const double flutter = 1.0 + v.grit * 6.0 * gritFilter.low(rng.noise());
        src = src * rasp * flutter + v.breath * rng.noise();
        // cycles counts completed periods and changes only when the phase wraps, so the rasp
        // switches exactly at period boundaries.
        phase += dt;
        if (phase >= 1.0)
        {
            phase -= 1.0;
            cycles += 1.0;
        }
        double y = 0.15 * src;
        for (int k = 0; k < 3; ++k)
            y += v.formantGains[size_t(k)] * f[k].band(src) / v.formantQ * 2.0;
        out[i] = float(y * v.loudness.at(t));
    }
    return out;
}

// A chicken's squawk: the pitch jumps up to a peak and falls away, the vowel opens
// and closes with it, and the voice rasps.
Samples squawk(int rate, SynthRandom& rng, double duration, double f0Start, double f0Peak, double f0End,
               double peakAt, double brightness, double rough)
{
    // peakAt is a fraction of the duration; e.g. duration 0.26 with peakAt 0.3 puts the pitch peak
    // at 0.078 s. brightness scales all three formants together, and the vowel shift peaks at the
    // same moment as the pitch.
    VoiceSpec v;
    v.duration = duration;
    v.pitch = Envelope(f0Start);
    v.pitch.to(duration * peakAt, f0Peak, 3.0).to(duration, f0End, -1.0);
    v.loudness = Envelope(0.0);
    v.loudness.to(0.006, 1.0).to(duration * 0.7, 0.85).to(duration, 0.0, 2.0);
    v.formantShift = Envelope(0.8);
    v.formantShift.to(duration * peakAt, 1.1, 2.0).to(duration, 0.85);
    v.formants = {{1050.0 * brightness, 2050.0 * brightness, 3300.0 * brightness}};
    v.formantQ = 5.0;
    v.duty = 0.28;
    v.rough = rough;
    v.breath = 0.22;
    v.jitter = 0.035;
    v.grit = 0.6;
    return formantVoice(v, rate, rng);
}

// The "k" that ends a squawk, or a beak click.
Samples consonant(int rate, SynthRandom& rng, double centre, double seconds)
{
    // Noise band-passed around centre with Q 1.5, decaying with a time constant of 30% of the
    // length, so by the end it has fallen to exp(−1/0.3) ≈ 3.6%.
    Samples out(samples(seconds, rate), 0.0f);
    Svf bp;
    bp.set(centre, 1.5, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        out[i] = float(bp.band(rng.noise()) * std::exp(-t / (seconds * 0.3)));
    }
    return out;
}

// Feathers flying: a fluttering puff of airy noise.
Samples feathers(int rate, SynthRandom& rng, double seconds, double centre)
{
    // A 20 ms ramp in, then a decay with a time constant of 35% of the length; flap is 0.5 +
    // 0.5·tanh(8·noise lowpassed at 45 Hz), a gate moving between 0 and 1 that gives the flutter.
    Samples out(samples(seconds, rate), 0.0f);
    Svf bp, flutter;
    bp.set(centre, 0.9, rate);
    flutter.set(45.0, 0.7, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double env = std::min(1.0, t / 0.02) * std::exp(-t / (seconds * 0.35));
        const double flap = 0.5 + 0.5 * std::tanh(8.0 * flutter.low(rng.noise()));
        out[i] = float(bp.band(rng.noise()) * env * flap);
    }
    return out;
}

// A low thump whose pitch drops: hits, bites and the start of booms.
Samples thump(int rate, double fromHz, double toHz, double seconds)
{
    // Pitch falls exponentially from fromHz toward toHz with a time constant of a quarter of the
    // length, amplitude decays over 30% of it, and a 1 ms ramp avoids a click at the start; e.g.
    // thump(rate, 140, 60, 0.07) starts at 140 Hz and is near 65 Hz after 50 ms.
    Samples out(samples(seconds, rate), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double f = toHz + (fromHz - toHz) * std::exp(-t / (seconds * 0.25));
        phase += f / rate;
        out[i] = float(fastSin(phase) * std::exp(-t / (seconds * 0.3)) * std::min(1.0, t / 0.001));
    }
    return out;
}

// Crunchy grains: noise chopped into random short bursts (snow, bites, crumbs).
Samples crunch(int rate, SynthRandom& rng, double seconds, double centre, double density, double decay)
{
    // A new grain begins every 2 to 6 ms: with probability density it gets a level from 0.3 to 1,
    // otherwise it stays silent. grainLeft starts at 0, so the first sample draws a grain. Grains
    // gate band-passed noise that also decays with time constant decay.
    Samples out(samples(seconds, rate), 0.0f);
    Svf bp;
    bp.set(centre, 0.8, rate);
    double grain = 0.0;
    size_t grainLeft = 0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        if (grainLeft == 0)
        {
            grain = rng.uniform() < density ? rng.range(0.3, 1.0) : 0.0;
            grainLeft = size_t(rng.range(0.002, 0.006) * rate);
        }
        --grainLeft;
        out[i] = float(bp.band(rng.noise()) * grain * std::exp(-t / decay));
    }
    return out;
}

// explosion() is its only user, and the three explosion recipes fill it in field order.
struct Explosion
{
    double seconds;
    double startCutoff; // Hz, the blast's brightness
    double endCutoff;   // Hz, what the rumble settles to
    double sub;         // low thump level
    double crackle;     // debris level
    double driveAmount; // saturation
};

// Sums five layers and then saturates them together with drive. The layers are low-passed noise
// whose cutoff glides from startCutoff toward endCutoff, the Rumble below 90 Hz, a sine sub
// falling from 88 Hz toward 38 Hz, random debris pops and a 12 ms burst of noise at the start.
// Body, rumble and debris carry a (1 − x) factor that reaches 0 at the end.
Samples explosion(int rate, SynthRandom& rng, const Explosion& e)
{
    Samples out(samples(e.seconds, rate), 0.0f);
    Svf body;
    Rumble rumble(90.0, rate);
    Svf crackleFilter;
    crackleFilter.set(2500.0, 0.8, rate);
    double subPhase = 0.0;
    double crackleAmp = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double x = t / e.seconds;
        if ((i & 15) == 0)
            body.set(e.endCutoff + (e.startCutoff - e.endCutoff) * std::exp(-t / (e.seconds * 0.18)), 0.7,
                     rate);
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / (e.seconds * 0.22)) * (1.0 - x);
        double v = body.low(rng.noise()) * env;
        v += 0.9 * rumble.next(rng) * std::exp(-t / (e.seconds * 0.4)) * (1.0 - x);
        subPhase += (38.0 + 50.0 * std::exp(-t / 0.06)) / rate;
        v += e.sub * fastSin(subPhase) * std::exp(-t / (e.seconds * 0.15)) * std::min(1.0, t / 0.003);
        // Debris: random sharp pops, thinning out.
        if (rng.uniform() < 60.0 / rate * (1.0 - x) * (1.0 - x))
            crackleAmp = rng.range(0.3, 1.0);
        // A pop starts with probability 60/rate per sample, scaled by (1 − x)²: about 60 pops a
        // second at the start and 15 at the halfway point. Each pop decays with a 3 ms time
        // constant, and the next pop replaces its level rather than adding to it.
        crackleAmp *= std::exp(-1.0 / (0.003 * rate));
        v += e.crackle * crackleFilter.band(rng.noise()) * crackleAmp * (1.0 - x);
        if (t < 0.012)
            v += (1.0 - t / 0.012) * rng.noise() * 0.8; // the initial crack
        out[i] = float(drive(v, e.driveAmount));
    }
    return out;
}

// Tone whose frequency follows fn(t); band-limited pulse through a lowpass.
template <typename Fn> Samples sweptPulse(int rate, double seconds, double duty, double lowpass, Fn frequency)
{
    // frequency is called once per sample with the time in seconds, and the phase is wrapped with
    // wrapPhase at each step.
    Samples out(samples(seconds, rate), 0.0f);
    Svf lp;
    lp.set(lowpass, 0.7, rate);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double dt = frequency(t) / rate;
        out[i] = float(lp.low(synth::pulseBlep(phase, dt, duty)));
        phase = synth::wrapPhase(phase + dt);
    }
    return out;
}

// Multiplies the buffer in place by the envelope, sampled at each sample's time.
void shape(Samples& s, int rate, const Envelope& env)
{
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= float(env.at(double(i) / rate));
}

// Makes a loop of `loopSeconds` from a render that runs `fadeSeconds` longer: the
// extra tail is faded into the loop's start, so the last sample leads into the first
// exactly as the render continued.
Samples closeLoop(const Samples& render, size_t loopLength, size_t fadeLength)
{
    // The loop is the first loopLength samples. Across the first fadeLength of them the weight w
    // rises from 0, so out[0] equals render[loopLength], the sample that followed out[loopLength −
    // 1] in the render, and by j = fadeLength the render's own start has taken over. render must
    // hold at least loopLength samples; if it is shorter than loopLength + fadeLength, the fade
    // stops where the render ends.
    Samples out(render.begin(), render.begin() + long(loopLength));
    for (size_t j = 0; j < fadeLength && loopLength + j < render.size(); ++j)
    {
        const double w = double(j) / fadeLength;
        out[j] = float(render[j] * w + render[loopLength + j] * (1.0 - w));
    }
    return out;
}

// The engine's firing: one pulse per cylinder firing at the rate fn(t) gives.
template <typename Fn, typename Amp>
Samples firing(int rate, SynthRandom& rng, double seconds, Fn firingRate, Amp amplitude)
{
    // firingRate is in firings per second: the phase gains firingRate/rate per sample, and each
    // wrap starts a new pulse with a random strength from 0.75 to 1. A pulse is a burst of an 85
    // Hz sine plus noise that decays over 7 ms.
    Samples out(samples(seconds, rate), 0.0f);
    Svf lp;
    lp.set(1400.0, 0.8, rate);
    double phase = 0.0;
    // age starts at 1 s, so before the first firing the pulse term is exp(−1/0.007), which is
    // silent.
    double age = 1.0;
    double strength = 1.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        phase += firingRate(t) / rate;
        if (phase >= 1.0)
        {
            phase -= 1.0;
            age = 0.0;
            strength = rng.range(0.75, 1.0);
        }
        const double pulse = std::exp(-age / 0.007) * (fastSin(age * 85.0) + 0.6 * rng.noise());
        age += 1.0 / rate;
        // The pulse is low-passed at 1400 Hz, then scaled by the amplitude and given a mild drive
        // of 1.5.
        out[i] = float(drive(lp.low(pulse * strength) * amplitude(t), 1.5));
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------
// Menus

Samples EffectRecipes::uiClick(int rate, SynthRandom& rng)
{
    // Three decaying layers: a 2100 Hz sine (4 ms), noise band-passed at 3600 Hz (2.5 ms) and a
    // 950 Hz sine (12 ms). The buffer ends at 45 ms, by which point the longest layer has fallen
    // to about 2.4%.
    Samples out(samples(0.045, rate), 0.0f);
    Svf bp;
    bp.set(3600.0, 1.4, rate);
    double p1 = 0.0, p2 = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double v = 0.8 * fastSin(p1) * std::exp(-t / 0.004) +
                         1.2 * bp.band(rng.noise()) * std::exp(-t / 0.0025) +
                         0.45 * fastSin(p2) * std::exp(-t / 0.012);
        p1 += 2100.0 / rate;
        p2 += 950.0 / rate;
        out[i] = float(v);
    }
    return out;
}

Samples EffectRecipes::gameClick(int rate, SynthRandom& rng)
{
    // The same three-layer click as uiClick, lower and a little longer: 1750 Hz, a 2800 Hz band,
    // 720 Hz and 50 ms.
    Samples out(samples(0.05, rate), 0.0f);
    Svf bp;
    bp.set(2800.0, 1.4, rate);
    double p1 = 0.0, p2 = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double v = 0.7 * fastSin(p1) * std::exp(-t / 0.005) +
                         1.1 * bp.band(rng.noise()) * std::exp(-t / 0.003) +
                         0.5 * fastSin(p2) * std::exp(-t / 0.014);
        p1 += 1750.0 / rate;
        p2 += 720.0 / rate;
        out[i] = float(v);
    }
    return out;
}

Samples EffectRecipes::pop(int rate, SynthRandom& rng)
{
    // A bubble bursting: a quick upward chirp that dies at once.
    Samples out(samples(0.06, rate), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        // An exponential glide from 320 Hz to 1500 Hz over the first 25 ms, then held; e.g. at
        // 12.5 ms the ratio is sqrt(1500/320) ≈ 2.17, which gives about 693 Hz.
        const double f = 320.0 * std::pow(1500.0 / 320.0, std::min(1.0, t / 0.025));
        phase += f / rate;
        // 1 − exp(−t/1.2 ms) softens the onset and exp(−t/11 ms) ends the sound; a 0.7 ms noise
        // tick sits on top.
        const double env = (1.0 - std::exp(-t / 0.0012)) * std::exp(-t / 0.011);
        out[i] = float(fastSin(phase) * env + 0.25 * rng.noise() * std::exp(-t / 0.0007));
    }
    return out;
}

Samples EffectRecipes::shortBleep(int rate, SynthRandom&)
{
    Samples out(samples(0.1, rate), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        // A 3 ms linear attack and a 35 ms decay; a second harmonic at 15% colours the sine.
        const double env = std::min(1.0, t / 0.003) * std::exp(-t / 0.035);
        out[i] = float((fastSin(phase) + 0.15 * fastSin(2.0 * phase)) * env);
        phase += 1318.5 / rate;
    }
    return out;
}

// Two square blips, 880 Hz for 50 ms and then 1318.5 Hz for 80 ms, each shaped by its own
// envelope. The second starts 8 ms after the first ends, at 0.058 s, so the result is 0.138 s
// long.
Samples EffectRecipes::switchWeapon(int rate, SynthRandom&)
{
    Samples out;
    const double freqs[2] = {880.0, 1318.5};
    const double lengths[2] = {0.05, 0.08};
    double at = 0.0;
    for (int k = 0; k < 2; ++k)
    {
        const double f = freqs[k];
        Samples blip = sweptPulse(rate, lengths[k], 0.5, 3500.0, [f](double) { return f; });
        Envelope env(0.0);
        env.to(0.002, 1.0).to(lengths[k] - 0.01, 0.7).to(lengths[k], 0.0);
        shape(blip, rate, env);
        mixAt(out, blip, at, 1.0, rate);
        at += lengths[k] + 0.008;
    }
    return out;
}

// ---------------------------------------------------------------------------------
// Guns and shots

Samples EffectRecipes::weaponDefault(int rate, SynthRandom& rng)
{
    // A bright "pew": a falling chirp with a hard edge.
    Samples out(samples(0.19, rate), 0.0f);
    Svf lp, hp;
    lp.set(6000.0, 0.7, rate);
    hp.set(3000.0, 0.7, rate);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        // The pitch falls from 2480 Hz toward 480 Hz with a 28 ms time constant.
        const double f = 480.0 + 2000.0 * std::exp(-t / 0.028);
        const double dt = f / rate;
        const double v = 0.55 * synth::pulseBlep(phase, dt, 0.5) + 0.5 * fastSin(phase);
        phase = synth::wrapPhase(phase + dt);
        const double env = std::min(1.0, t / 0.001) * std::exp(-t / 0.055);
        // The high-passed noise decays with a 3 ms time constant, so only the first few
        // milliseconds carry the hard edge.
        out[i] = float(lp.low(v) * env + 0.5 * hp.high(rng.noise()) * std::exp(-t / 0.003));
    }
    return out;
}

Samples EffectRecipes::weaponLaser(int rate, SynthRandom& rng)
{
    // An electric buzz: a low saw ring-modulated by a falling whistle, flickering.
    Samples out(samples(0.3, rate), 0.0f);
    Svf hp, lp, flicker;
    hp.set(350.0, 0.7, rate);
    lp.set(6500.0, 0.7, rate);
    flicker.set(60.0, 0.7, rate);
    double pSaw = 0.0, pRing = 0.0, pHigh = 0.0;
    Envelope env(0.0);
    env.to(0.002, 1.0).to(0.16, 0.75).to(0.3, 0.0, 2.0);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        // The saw falls linearly from 165 to 115 Hz over 0.3 s and is ring-modulated by a sine
        // gliding from 2500 toward 1300 Hz. The product is band-limited between 350 and 6500 Hz,
        // flickers between 0.5 and 1 with noise lowpassed at 60 Hz, and carries a whistle from
        // 3100 toward 2000 Hz on top.
        const double fSaw = 165.0 - 50.0 * t / 0.3;
        const double fRing = 1300.0 + 1200.0 * std::exp(-t / 0.06);
        const double fHigh = 2000.0 + 1100.0 * std::exp(-t / 0.05);
        const double saw = synth::sawBlep(pSaw, fSaw / rate);
        pSaw = synth::wrapPhase(pSaw + fSaw / rate);
        pRing += fRing / rate;
        pHigh += fHigh / rate;
        const double crackle = 0.75 + 0.25 * std::tanh(10.0 * flicker.low(rng.noise()));
        const double v = lp.low(hp.high(saw * fastSin(pRing))) * crackle + 0.3 * fastSin(pHigh);
        out[i] = float(v * env.at(t));
    }
    return out;
}

Samples EffectRecipes::weaponNeutron(int rate, SynthRandom& rng)
{
    // A deep "vwomp": a growling FM sweep down with a breath of plasma noise.
    Samples out(samples(0.4, rate), 0.0f);
    Svf bp;
    double pc = 0.0, pm = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double fc = 85.0 + 260.0 * std::exp(-t / 0.06);
        const double index = 4.0 * std::exp(-t / 0.1) + 0.5;
        // The modulator runs at half the carrier, which falls from 345 toward 85 Hz. The index, in
        // radians, is divided by kTwoPi because these phases count cycles; it starts at 4.5 and
        // settles toward 0.5.
        pm += 0.5 * fc / rate;
        pc += fc / rate;
        const double tone = fastSin(pc + index * fastSin(pm) / kTwoPi);
        // The noise band is retuned every 16 samples, its centre falling from 1400 Hz toward 300
        // Hz.
        if ((i & 15) == 0)
            bp.set(300.0 + 1100.0 * std::exp(-t / 0.08), 1.2, rate);
        const double noise = bp.band(rng.noise());
        // A 30 Hz amplitude ripple between 0.6 and 1.0.
        const double wobble = 0.8 + 0.2 * fastSin(t * 30.0);
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.11);
        out[i] = float((tone + 0.6 * noise) * wobble * env);
    }
    return out;
}

Samples EffectRecipes::laserLow(int rate, SynthRandom&)
{
    // The enemies' shot: a lower, wobbling "pyew".
    Samples out = sweptPulse(
        rate, 0.34, 0.3, 2200.0,
        [](double t) { return (115.0 + 620.0 * std::exp(-t / 0.07)) * (1.0 + 0.04 * fastSin(t * 28.0)); });
    Envelope env(0.0);
    env.to(0.002, 1.0).to(0.34, 0.0, 3.0);
    shape(out, rate, env);
    return out;
}

Samples EffectRecipes::missile(int rate, SynthRandom& rng)
{
    // Launch thump, then the rocket's rising roar and whistle as it speeds away.
    const double length = 1.5;
    Samples out(samples(length, rate), 0.0f);
    Svf whoosh, roar, whistle;
    roar.set(500.0, 0.7, rate);
    double pWhistle = 0.0;
    double popAmp = 0.0;
    Envelope env(0.0);
    env.to(0.07, 1.0).to(0.95, 0.9).to(length, 0.0, 1.5);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double x = t / length;
        if ((i & 15) == 0)
        {
            // Retuned every 16 samples. The whoosh centre climbs from 300 to 2100 Hz along x^0.7,
            // fast at first, and the whistle's band, 450 to 1550 Hz, tracks the saw it filters,
            // which runs from 420 to 1420 Hz.
            whoosh.set(300.0 * (1.0 + 6.0 * std::pow(x, 0.7)), 1.4, rate);
            whistle.set(450.0 + 1100.0 * x, 3.0, rate);
        }
        const double noise = rng.noise();
        double v = 0.9 * whoosh.band(noise) + 0.7 * roar.low(noise);
        const double fw = 420.0 + 1000.0 * x;
        v += 0.22 * whistle.band(synth::sawBlep(pWhistle, fw / rate));
        pWhistle = synth::wrapPhase(pWhistle + fw / rate);
        if (rng.uniform() < 35.0 / rate)
            popAmp = rng.range(0.2, 0.5);
        // About 35 pops a second. Each is a 4 ms decay that scales the same noise sample the other
        // layers use.
        popAmp *= std::exp(-1.0 / (0.004 * rate));
        v += popAmp * noise;
        out[i] = float(v * env.at(t));
    }
    // The launch thump is added over the start after the roar has been rendered.
    mixAt(out, thump(rate, 110.0, 45.0, 0.18), 0.0, 0.9, rate);
    return out;
}

// ---------------------------------------------------------------------------------
// Chickens, eggs and food

Samples EffectRecipes::chickenHit(int rate, SynthRandom& rng)
{
    // The shot lands: a thump, a startled "b'KAWK!" and a puff of feathers.
    Samples out;
    // The elements overlap on one timeline. A short squawk at 4 ms leads into the main one at 60
    // ms, which lasts 0.26 s and ends at 0.32 s, and the "k" at 0.31 s lands on its last 10 ms.
    mixAt(out, thump(rate, 140.0, 60.0, 0.07), 0.0, 0.45, rate);
    mixAt(out, squawk(rate, rng, 0.05, 560.0, 640.0, 540.0, 0.5, 0.9, 0.3), 0.004, 0.55, rate);
    mixAt(out, squawk(rate, rng, 0.26, 680.0, 1050.0, 600.0, 0.3, 1.0, 0.5), 0.06, 1.0, rate);
    mixAt(out, consonant(rate, rng, 2600.0, 0.025), 0.31, 0.35, rate);
    mixAt(out, feathers(rate, rng, 0.32, 2600.0), 0.03, 0.3, rate);
    return out;
}

Samples EffectRecipes::chickenPluck(int rate, SynthRandom& rng)
{
    // A plucked feather: a pop, a high squeak "bgik!" and a quick swish.
    Samples out;
    mixAt(out, pop(rate, rng), 0.0, 0.35, rate);
    // This squawk runs from 0.02 to 0.19 s, and the consonant starts exactly where it ends.
    mixAt(out, squawk(rate, rng, 0.17, 900.0, 1350.0, 1000.0, 0.35, 1.15, 0.35), 0.02, 1.0, rate);
    mixAt(out, consonant(rate, rng, 3000.0, 0.02), 0.19, 0.3, rate);
    mixAt(out, feathers(rate, rng, 0.22, 3200.0), 0.05, 0.35, rate);
    return out;
}

Samples EffectRecipes::chickenDie(int rate, SynthRandom& rng)
{
    // The big chicken goes down: a long, raspy "BRAAAWK!", then two weaker clucks.
    Samples out;
    // The long squawk runs from 0 to 0.58 s, with its "k" at 0.57 s. Weaker clucks follow at 0.78
    // and 1.08 s, each quieter (gain 0.7, then 0.45) and peaking lower.
    mixAt(out, feathers(rate, rng, 0.5, 2200.0), 0.0, 0.3, rate);
    mixAt(out, squawk(rate, rng, 0.58, 520.0, 860.0, 470.0, 0.25, 0.95, 0.6), 0.0, 1.0, rate);
    mixAt(out, consonant(rate, rng, 2200.0, 0.03), 0.57, 0.3, rate);
    mixAt(out, squawk(rate, rng, 0.18, 560.0, 680.0, 460.0, 0.3, 0.9, 0.5), 0.78, 0.7, rate);
    mixAt(out, squawk(rate, rng, 0.13, 480.0, 520.0, 400.0, 0.3, 0.85, 0.4), 1.08, 0.45, rate);
    return out;
}

Samples EffectRecipes::chomp(int rate, SynthRandom& rng)
{
    // Two crunchy bites.
    Samples out;
    // Bites at 0 and 0.14 s, the second at 80%. Each is a 6 ms click, a 180 to 110 Hz thump and
    // crunch grains that start 8 ms in.
    for (int b = 0; b < 2; ++b)
    {
        const double at = b * 0.14;
        const double g = b == 0 ? 1.0 : 0.8;
        mixAt(out, consonant(rate, rng, 3200.0, 0.006), at, 0.7 * g, rate);
        mixAt(out, thump(rate, 180.0, 110.0, 0.05), at, 0.5 * g, rate);
        mixAt(out, crunch(rate, rng, 0.1, 1800.0, 0.7, 0.04), at + 0.008, 1.2 * g, rate);
    }
    return out;
}

Samples EffectRecipes::chompBig(int rate, SynthRandom& rng)
{
    // "Nom-nom-nom-GULP": three quick bites and a cartoon swallow.
    Samples out;
    // Bites at 0, 0.12 and 0.24 s; each click is 300 Hz lower and each thump starts 20 Hz lower
    // than the one before.
    for (int b = 0; b < 3; ++b)
    {
        const double at = b * 0.12;
        mixAt(out, consonant(rate, rng, 2800.0 - 300.0 * b, 0.006), at, 0.6, rate);
        mixAt(out, thump(rate, 200.0 - 20.0 * b, 110.0, 0.06), at, 0.6, rate);
        mixAt(out, crunch(rate, rng, 0.09, 1500.0, 0.6, 0.035), at + 0.006, 1.0, rate);
    }
    // The gulp: a falling "gl" then a small upward bubble.
    Samples gulp(samples(0.3, rate), 0.0f);
    Svf formant;
    formant.set(650.0, 1.5, rate);
    double phase = 0.0;
    for (size_t i = 0; i < gulp.size(); ++i)
    {
        const double t = double(i) / rate;
        // For 0.13 s the pitch glides exponentially from 520 to 160 Hz, then rises linearly over
        // 60 ms to 270 Hz and stays there.
        const double f = t < 0.13 ? 520.0 * std::pow(160.0 / 520.0, t / 0.13)
                                  : 160.0 + 110.0 * std::min(1.0, (t - 0.13) / 0.06);
        phase += f / rate;
        const double env = std::min(1.0, t / 0.005) * std::exp(-t / 0.12);
        // phase itself is never wrapped, so it is wrapped only where it is handed to pulseBlep.
        gulp[i] = float(
            (fastSin(phase) + 0.6 * formant.band(synth::pulseBlep(synth::wrapPhase(phase), f / rate, 0.4))) *
            env);
    }
    // The gulp starts at 0.42 s, after the last bite's crunch ends at 0.24 + 0.006 + 0.09 ≈ 0.34
    // s.
    mixAt(out, gulp, 0.42, 1.1, rate);
    return out;
}

Samples EffectRecipes::eggDrop(int rate, SynthRandom&)
{
    // A little falling "plip".
    Samples out(samples(0.22, rate), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double f = 360.0 + 1400.0 * std::exp(-t / 0.09);
        phase += f / rate;
        // (1 − t/0.22)^1.5 falls to 0 at the buffer's end. The last index is ceil(0.22·rate) − 1,
        // so t stays below 0.22 and the base is never negative.
        const double env = std::min(1.0, t / 0.003) * std::pow(1.0 - t / 0.22, 1.5);
        out[i] = float((fastSin(phase) + 0.2 * fastSin(2.0 * phase)) * env);
    }
    return out;
}

Samples EffectRecipes::eggSplat(int rate, SynthRandom& rng)
{
    // A wet splat: a dull impact, a squelch and a scatter of droplets.
    const double length = 0.55;
    Samples out(samples(length, rate), 0.0f);
    Svf lp, squelch;
    squelch.set(700.0, 3.0, rate);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        // The cutoff falls from 5000 toward 400 Hz, retuned every 16 samples; the same noise
        // sample also feeds the squelch.
        if ((i & 15) == 0)
            lp.set(400.0 + 4600.0 * std::exp(-t / 0.04), 0.8, rate);
        const double noise = rng.noise();
        double v = lp.low(noise) * std::min(1.0, t / 0.001) * std::exp(-t / 0.06);
        v += 0.7 * squelch.band(noise) * std::exp(-t / 0.12);
        out[i] = float(v);
    }
    mixAt(out, crunch(rate, rng, 0.25, 900.0, 0.5, 0.08), 0.01, 0.8, rate);
    mixAt(out, thump(rate, 120.0, 70.0, 0.08), 0.0, 0.6, rate);
    // Nine droplets at random times from 0.02 to 0.35 s. The (1 − at/0.5) factor makes later ones
    // quieter, so a drop at 0.35 s keeps 30% of its drawn gain, and each droplet's pitch rises by
    // 80% over 15 ms.
    for (int d = 0; d < 9; ++d)
    {
        const double at = rng.range(0.02, 0.35);
        const double f0 = rng.range(900.0, 2200.0);
        const double gain = rng.range(0.15, 0.4) * (1.0 - at / 0.5);
        Samples drop(samples(0.04, rate), 0.0f);
        double phase = 0.0;
        for (size_t i = 0; i < drop.size(); ++i)
        {
            const double t = double(i) / rate;
            phase += f0 * (1.0 + 0.8 * std::min(1.0, t / 0.015)) / rate;
            drop[i] = float(fastSin(phase) * std::exp(-t / 0.01));
        }
        mixAt(out, drop, at, gain, rate);
    }
    return out;
}

Samples EffectRecipes::crack(int rate, SynthRandom& rng)
{
    // A shell giving way: a run of sharp crackles, then the big crack.
    Samples out(samples(0.55, rate), 0.0f);
    double at = 0.0;
    for (int k = 0; k < 9; ++k)
    {
        // Click onsets are 20 to 50 ms apart at random, so the ninth lands between 0.18 and 0.45
        // s. The big crack follows 40 ms later and lasts 0.2 s, so mixAt extends the 0.55 s buffer
        // when it runs past the end.
        at += rng.range(0.02, 0.05);
        Samples click(samples(0.03, rate), 0.0f);
        Svf ring;
        ring.set(rng.range(1800.0, 4500.0), 4.0, rate);
        for (size_t i = 0; i < click.size(); ++i)
        {
            const double t = double(i) / rate;
            // Noise goes in only during the first 2 ms; the rest of each 30 ms click is the band
            // filter ringing at its random centre.
            const double impulse = t < 0.002 ? rng.noise() : 0.0;
            click[i] = float(ring.band(impulse) * 3.0 + impulse * 0.4);
        }
        mixAt(out, click, at, rng.range(0.4, 0.8), rate);
    }
    at += 0.04;
    Samples big(samples(0.2, rate), 0.0f);
    Svf body;
    body.set(950.0, 2.0, rate);
    for (size_t i = 0; i < big.size(); ++i)
    {
        const double t = double(i) / rate;
        const double noise = rng.noise();
        big[i] = float((body.band(noise) * 2.0 + noise) * std::exp(-t / 0.02));
    }
    mixAt(out, big, at, 0.9, rate);
    mixAt(out, crunch(rate, rng, 0.15, 2500.0, 0.6, 0.05), at + 0.01, 0.6, rate);
    return out;
}

Samples EffectRecipes::snowmanHit(int rate, SynthRandom& rng)
{
    // A snowball thwack: crunchy snow, a soft thud and an "oof".
    Samples out;
    mixAt(out, crunch(rate, rng, 0.25, 1600.0, 0.8, 0.06), 0.0, 1.2, rate);
    mixAt(out, thump(rate, 110.0, 60.0, 0.12), 0.0, 0.8, rate);
    // The "oof" glides from 160 to 105 Hz with lower formants than a squawk and starts 30 ms after
    // the impact.
    VoiceSpec oof;
    oof.duration = 0.16;
    oof.pitch = Envelope(160.0);
    oof.pitch.to(0.16, 105.0);
    oof.loudness = Envelope(0.0);
    oof.loudness.to(0.015, 1.0).to(0.16, 0.0, 2.0);
    oof.formants = {{520.0, 900.0, 2400.0}};
    oof.formantGains = {{1.0, 0.6, 0.25}};
    oof.formantQ = 4.0;
    oof.duty = 0.4;
    oof.rough = 0.3;
    oof.breath = 0.2;
    mixAt(out, formantVoice(oof, rate, rng), 0.03, 0.8, rate);
    return out;
}

Samples EffectRecipes::snowmanDie(int rate, SynthRandom& rng)
{
    // The snowman falls apart: a sinking "ohhh", the crumble and a tinkle of ice.
    Samples out;
    VoiceSpec groan;
    // The groan rises a little, then sinks to 78 Hz. The second crunch starts at 0.45 s and runs
    // 0.9 s, under a thump at 0.5 s.
    groan.duration = 0.95;
    groan.pitch = Envelope(185.0);
    groan.pitch.to(0.2, 200.0).to(0.95, 78.0, 1.5);
    groan.loudness = Envelope(0.0);
    groan.loudness.to(0.05, 1.0).to(0.6, 0.8).to(0.95, 0.0, 1.5);
    groan.formants = {{450.0, 800.0, 2300.0}};
    groan.formantGains = {{1.0, 0.7, 0.25}};
    groan.formantQ = 4.0;
    groan.duty = 0.4;
    groan.rough = 0.2;
    groan.breath = 0.15;
    groan.jitter = 0.04;
    mixAt(out, formantVoice(groan, rate, rng), 0.0, 0.8, rate);
    mixAt(out, crunch(rate, rng, 0.35, 1600.0, 0.8, 0.1), 0.0, 1.0, rate);
    mixAt(out, crunch(rate, rng, 0.9, 1100.0, 0.5, 0.35), 0.45, 1.2, rate);
    mixAt(out, thump(rate, 90.0, 40.0, 0.3), 0.5, 1.0, rate);
    const double ice[6] = {96, 93, 91, 88, 86, 84}; // C7 down to C6
    // The bell notes fall 70 ms apart, starting at 0.6 s.
    for (int k = 0; k < 6; ++k)
        mixAt(out, note(Timbre::Glockenspiel, ice[k], 0.1, 1.0, rate, rng), 0.6 + 0.07 * k, 0.12, rate);
    return out;
}

// ---------------------------------------------------------------------------------
// Explosions

Samples EffectRecipes::explosionBig(int rate, SynthRandom& rng)
{
    // In field order: seconds, startCutoff, endCutoff, sub, crackle, driveAmount. The big blast
    // lasts 2.3 s and settles lowest, to 140 Hz.
    return explosion(rate, rng, {2.3, 4200.0, 140.0, 1.1, 0.5, 2.2});
}

Samples EffectRecipes::explosionMedium(int rate, SynthRandom& rng)
{
    return explosion(rate, rng, {1.25, 3500.0, 250.0, 0.7, 0.4, 1.8});
}

Samples EffectRecipes::smallBoom(int rate, SynthRandom& rng)
{
    // A 0.6 s explosion with an extra 95 to 42 Hz thump over its start.
    Samples out = explosion(rate, rng, {0.6, 2600.0, 300.0, 0.9, 0.2, 2.0});
    mixAt(out, thump(rate, 95.0, 42.0, 0.25), 0.0, 0.6, rate);
    return out;
}

// ---------------------------------------------------------------------------------
// Jingles

Samples EffectRecipes::fanfare(int rate, SynthRandom& rng)
{
    // "Ta-ta-ta-TAAA" on brass, the last note a full chord with a timpani stroke.
    Samples out;
    // Three short notes 0.11 s apart, each 80% of the step (0.088 s). The fourth beat, at 0.33 s,
    // stacks the chord, a higher brass note, a timpani and a bell.
    const double step = 0.11;
    for (int k = 0; k < 3; ++k)
        mixAt(out, note(Timbre::Brass, 67, step * 0.8, 0.9, rate, rng), k * step, 0.8, rate);
    const double chord[4] = {60, 64, 67, 72};
    for (double m : chord)
        mixAt(out, note(Timbre::Brass, m, 0.55, 1.0, rate, rng), 3 * step, 0.45, rate);
    mixAt(out, note(Timbre::Brass, 79, 0.55, 1.0, rate, rng), 3 * step, 0.7, rate);
    mixAt(out, note(Timbre::Timpani, 48, 0.3, 1.0, rate, rng), 3 * step, 0.6, rate);
    mixAt(out, note(Timbre::Glockenspiel, 84, 0.2, 1.0, rate, rng), 3 * step, 0.25, rate);
    return out;
}

Samples EffectRecipes::fanfareBig(int rate, SynthRandom& rng)
{
    // A longer call: a triplet, a lift, and a held chord with timpani and cymbal.
    Samples out;
    struct N
    {
        double at, len, midi;
    };
    // chord1 at 0.36 s sits under the held 76; chord2, the timpani and the crash sit under the
    // final 79 at 0.96 s.
    const N melody[] = {{0.0, 0.1, 72},  {0.12, 0.1, 72}, {0.24, 0.1, 72}, {0.36, 0.33, 76},
                        {0.72, 0.1, 72}, {0.84, 0.1, 76}, {0.96, 0.9, 79}};
    for (const N& n : melody)
        mixAt(out, note(Timbre::Brass, n.midi, n.len, 1.0, rate, rng), n.at, 0.7, rate);
    const double chord1[3] = {55, 60, 64};
    for (double m : chord1)
        mixAt(out, note(Timbre::Brass, m, 0.3, 0.9, rate, rng), 0.36, 0.35, rate);
    const double chord2[4] = {48, 55, 64, 67};
    for (double m : chord2)
        mixAt(out, note(Timbre::Brass, m, 0.9, 1.0, rate, rng), 0.96, 0.35, rate);
    mixAt(out, note(Timbre::Timpani, 43, 0.2, 0.8, rate, rng), 0.36, 0.5, rate);
    mixAt(out, note(Timbre::Timpani, 48, 0.4, 1.0, rate, rng), 0.96, 0.7, rate);
    NoteParams c;
    // A default NoteParams, so the crash's pitch and length are whatever NoteParams starts with.
    mixAt(out, Instrument::render(Timbre::Crash, c, rate, rng), 0.96, 0.35, rate);
    const double sparkle[4] = {84, 88, 91, 96};
    for (int k = 0; k < 4; ++k)
        mixAt(out, note(Timbre::Glockenspiel, sparkle[k], 0.1, 1.0, rate, rng), 0.96 + 0.06 * k, 0.2, rate);
    return out;
}

Samples EffectRecipes::fanfareFinal(int rate, SynthRandom& rng)
{
    // The run is won: a rising call over I, IV, V and a long tonic chord with a
    // timpani roll, cymbal and bells.
    Samples out;
    struct N
    {
        double at, len, midi;
    };
    // Each chord below starts and lasts exactly as the melody note it supports.
    const N melody[] = {{0.0, 0.12, 67}, {0.13, 0.12, 72}, {0.26, 0.12, 76}, {0.39, 0.5, 79},
                        {0.9, 0.24, 81}, {1.15, 0.24, 83}, {1.4, 2.0, 84}};
    for (const N& n : melody)
        mixAt(out, note(Timbre::Brass, n.midi, n.len, 1.0, rate, rng), n.at, 0.65, rate);
    const struct
    {
        double at, len;
        double notes[3];
    } chords[] = {{0.39, 0.5, {60, 64, 67}},
                  {0.9, 0.24, {60, 65, 69}},
                  {1.15, 0.24, {62, 67, 71}},
                  {1.4, 2.0, {60, 64, 67}}};
    for (const auto& c : chords)
        for (double m : c.notes)
            mixAt(out, note(Timbre::Brass, m, c.len, 0.9, rate, rng), c.at, 0.3, rate);
    // The strings double each chord an octave higher (m + 12).
    for (const auto& c : chords)
        for (double m : c.notes)
            mixAt(out, note(Timbre::Strings, m + 12, c.len, 0.9, rate, rng), c.at, 0.25, rate);
    mixAt(out, note(Timbre::Timpani, 48, 0.3, 1.0, rate, rng), 0.0, 0.5, rate);
    mixAt(out, note(Timbre::Timpani, 43, 0.2, 1.0, rate, rng), 1.15, 0.5, rate);
    // Fourteen strokes 60 ms apart from 1.4 s, with velocity rising from 0.5 to 0.89. The last
    // lands at 2.18 s, before the low stroke and the second crash at 2.3 s.
    for (int k = 0; k < 14; ++k)
        mixAt(out, note(Timbre::Timpani, 48, 0.05, 0.5 + 0.03 * k, rate, rng), 1.4 + 0.06 * k, 0.35, rate);
    mixAt(out, note(Timbre::Timpani, 36, 0.5, 1.0, rate, rng), 2.3, 0.7, rate);
    NoteParams c;
    mixAt(out, Instrument::render(Timbre::Crash, c, rate, rng), 1.4, 0.35, rate);
    mixAt(out, Instrument::render(Timbre::Crash, c, rate, rng), 2.3, 0.4, rate);
    const double bells[6] = {84, 88, 91, 96, 91, 96};
    for (int k = 0; k < 6; ++k)
        mixAt(out, note(Timbre::Glockenspiel, bells[k], 0.1, 1.0, rate, rng), 1.4 + 0.1 * k, 0.2, rate);
    return out;
}

Samples EffectRecipes::extraLife(int rate, SynthRandom& rng)
{
    // A bright rising jingle on square lead and bells.
    Samples out;
    // Six notes 75 ms apart, each 90% of the step; the last is held 0.4 s, and the bells double
    // every note an octave higher.
    const double notes[] = {76, 79, 84, 79, 84, 88};
    const double step = 0.075;
    for (int k = 0; k < 6; ++k)
    {
        const double len = k == 5 ? 0.4 : step * 0.9;
        mixAt(out, note(Timbre::SquareLead, notes[k], len, 1.0, rate, rng), k * step, 0.5, rate);
        mixAt(out, note(Timbre::Glockenspiel, notes[k] + 12, len, 1.0, rate, rng), k * step, 0.35, rate);
    }
    mixAt(out, note(Timbre::SquareLead, 84, 0.4, 0.8, rate, rng), 5 * step, 0.25, rate);
    mixAt(out, note(Timbre::Triangle, 0, 0.1, 1.0, rate, rng), 5 * step, 0.3, rate);
    return out;
}

Samples EffectRecipes::bonewah(int rate, SynthRandom&)
{
    // "Wah, wah, wah, waaah": a muted trombone sliding down by semitones, the last
    // note held with a wide, sad vibrato.
    const double notes[4] = {58, 57, 56, 55}; // Bb3 A3 Ab3 G3
    // Each note is rendered len + 0.08 s long, but the next starts len + 0.04 s later, so
    // neighbouring notes overlap by 40 ms. The four notes start at 0, 0.4, 0.8 and 1.2 s.
    const double lengths[4] = {0.36, 0.36, 0.36, 1.35};
    Samples out;
    double at = 0.0;
    for (int k = 0; k < 4; ++k)
    {
        const double len = lengths[k];
        Samples s(samples(len + 0.08, rate), 0.0f);
        Svf wah;
        double p1 = 0.0, p2 = 0.13;
        const double f0 = synth::midiToHz(notes[k]);
        Envelope amp(0.0);
        amp.to(0.03, 1.0).to(len - 0.05, 0.85).to(len + 0.08, 0.0, 3.0);
        for (size_t i = 0; i < s.size(); ++i)
        {
            const double t = double(i) / rate;
            // Only the last note has vibrato, ±2.5% at 5 Hz, fading in over 0.3 s.
            const double vib = k == 3 ? 1.0 + 0.025 * std::min(1.0, t / 0.3) * fastSin(t * 5.0) : 1.0;
            // Each note starts 2% flat and rises to pitch with a 40 ms time constant.
            const double f = f0 * vib * (1.0 - 0.02 * std::exp(-t / 0.04));
            // The mute opens at the start of each note and closes again.
            const double open =
                k == 3 ? std::exp(-std::pow((t - 0.15) / 0.2, 2.0)) * 0.8 + 0.2 * std::exp(-t / 0.6)
                       : std::sin(kPi * std::min(1.0, t / len));
            // For the first three notes, open = sin(π·t/len) goes 0, 1, 0 across the note and
            // stays 0 after it; the last note peaks at 0.15 s. The lowpass cutoff follows open,
            // from 280 to 1780 Hz.
            if ((i & 15) == 0)
                wah.set(280.0 + 1500.0 * open, 2.5, rate);
            // Two saws 0.4% apart, the second starting at phase 0.13, so they beat against each
            // other.
            const double v = synth::sawBlep(p1, f / rate) + synth::sawBlep(p2, f * 1.004 / rate);
            p1 = synth::wrapPhase(p1 + f / rate);
            p2 = synth::wrapPhase(p2 + f * 1.004 / rate);
            s[i] = float(wah.low(v) * amp.at(t));
        }
        mixAt(out, s, at, 1.0, rate);
        at += len + 0.04;
    }
    return out;
}

Samples EffectRecipes::suspense(int rate, SynthRandom& rng)
{
    // Something big arrives: two low hits, then a held, dissonant swell over a
    // timpani roll, strings trembling. Pitched an octave above a film's rumble so that
    // small speakers, which give nothing below about 150 Hz, still carry it.
    const double up = 12.0;
    // up = 12 moves every note an octave higher. The two hits at 0 and 0.5 s are a semitone apart.
    Samples out;
    mixAt(out, note(Timbre::Brass, up + 36, 0.35, 1.0, rate, rng), 0.0, 0.7, rate);
    mixAt(out, note(Timbre::Brass, up + 48, 0.35, 1.0, rate, rng), 0.0, 0.5, rate);
    mixAt(out, note(Timbre::Timpani, up + 36, 0.3, 1.0, rate, rng), 0.0, 0.8, rate);
    mixAt(out, note(Timbre::Brass, up + 37, 0.3, 1.0, rate, rng), 0.5, 0.7, rate);
    mixAt(out, note(Timbre::Brass, up + 49, 0.3, 1.0, rate, rng), 0.5, 0.5, rate);
    mixAt(out, note(Timbre::Timpani, up + 37, 0.3, 1.0, rate, rng), 0.5, 0.8, rate);
    // The swell: a diminished chord on strings, trembling, and a low brass pedal.
    const double cluster[5] = {48, 51, 54, 57, 60};
    Samples swell;
    for (double m : cluster)
        mixAt(swell, note(Timbre::Strings, up + m, 1.9, 1.0, rate, rng), 0.0, 0.35, rate);
    mixAt(swell, note(Timbre::Brass, up + 31, 1.9, 1.0, rate, rng), 0.0, 0.6, rate);
    // An 11 Hz tremolo between 0.5 and 1, times a gain rising from 0.3 to 1 over the first 0.98 s
    // (0.3 + t/1.4).
    for (size_t i = 0; i < swell.size(); ++i)
    {
        const double t = double(i) / rate;
        const double tremolo = 0.75 + 0.25 * fastSin(t * 11.0);
        swell[i] *= float(tremolo * std::min(1.0, 0.3 + t / 1.4));
    }
    mixAt(out, swell, 1.0, 1.0, rate);
    // Sixteen strokes 55 ms apart from 1.9 s, with velocity rising from 0.3 to 0.9 and the last at
    // 2.725 s, before the final stroke at 2.8 s.
    for (int k = 0; k < 16; ++k)
        mixAt(out, note(Timbre::Timpani, up + 31, 0.05, 0.3 + 0.04 * k, rate, rng), 1.9 + 0.055 * k, 0.5,
              rate);
    mixAt(out, note(Timbre::Timpani, up + 31, 0.5, 1.0, rate, rng), 2.8, 0.9, rate);
    // Thin out what is left below the speakers' reach, keeping the weight above it.
    Svf lowCut;
    // Applied last, to the whole mix: a 160 Hz high-pass with Q 0.7071, taken from the high output
    // of lowCut.process.
    lowCut.set(160.0, 0.7071, rate);
    for (float& v : out)
        v = float(lowCut.process(v).high);
    return out;
}

// ---------------------------------------------------------------------------------
// Vehicles and things

Samples EffectRecipes::engineStart(int rate, SynthRandom& rng)
{
    // The starter cranks twice, the engine catches, revs up and settles, and the
    // thrust roars out behind it.
    const double length = 1.8;
    Samples out(samples(length, rate), 0.0f);
    // Starter: a whirring motor, loud on each compression stroke.
    Svf starterTone;
    starterTone.set(520.0, 1.2, rate);
    double ps = 0.0;
    // The starter covers only the first 0.6 s and adds into out, which already spans 1.8 s.
    for (size_t i = 0; i < samples(0.6, rate); ++i)
    {
        const double t = double(i) / rate;
        // crank = ((1 + sin)/2)² lies between 0 and 1 and peaks 7 times a second; it raises both
        // the motor's pitch (95 to 120 Hz) and its level.
        const double crank = std::pow(0.5 + 0.5 * fastSin(t * 7.0 - 0.25), 2.0);
        const double f = 95.0 + 25.0 * crank;
        const double v = starterTone.band(synth::sawBlep(ps, f / rate) + 0.3 * rng.noise());
        ps = synth::wrapPhase(ps + f / rate);
        // A linear fade from 0.5 to 0.6 s reaches 0 where this loop stops.
        const double env = std::min(1.0, t / 0.02) * (t > 0.5 ? 1.0 - (t - 0.5) / 0.1 : 1.0);
        out[i] += float(1.4 * v * (0.3 + 0.7 * crank) * env);
    }
    Envelope rpm(12.0);
    rpm.to(0.45, 12.0).to(0.8, 48.0, 2.0).to(1.05, 62.0).to(1.8, 34.0, 2.0);
    Envelope level(0.0);
    level.to(0.45, 0.0).to(0.55, 1.0).to(1.1, 1.0).to(1.8, 0.6);
    // firing reads the rpm envelope's values, 12 up to 62, as firings per second and the level
    // envelope as gain, which stays 0 until 0.45 s, before the engine catches.
    Samples engine = firing(
        rate, rng, length, [&](double t) { return rpm.at(t); }, [&](double t) { return level.at(t); });
    mixAt(out, engine, 0.0, 1.0, rate);
    // Thrust: a rising roar of air.
    Svf whoosh;
    Samples roar(samples(length, rate), 0.0f);
    for (size_t i = 0; i < roar.size(); ++i)
    {
        const double t = double(i) / rate;
        if ((i & 15) == 0)
            whoosh.set(250.0 + 1300.0 * std::max(0.0, (t - 0.5) / 1.3), 1.0, rate);
        // The roar is silent before 0.55 s, fades in over 0.4 s and then thins to 60% at 1.8 s.
        const double env = t < 0.55 ? 0.0 : std::min(1.0, (t - 0.55) / 0.4) * (1.0 - 0.4 * (t - 0.55) / 1.25);
        roar[i] = float(whoosh.band(rng.noise()) * env);
    }
    mixAt(out, roar, 0.0, 0.55, rate);
    return out;
}

Samples EffectRecipes::engineStop(int rate, SynthRandom& rng)
{
    // The engine is cut: the firing slows and fades, a turbine winds down, a last
    // cough and a backfire pop.
    const double length = 1.5;
    Envelope rpm(36.0);
    rpm.to(1.2, 5.0, 2.5).to(length, 4.0);
    Envelope level(1.0);
    level.to(0.2, 0.95).to(1.2, 0.15, 1.5).to(length, 0.0);
    Samples out = firing(
        rate, rng, length, [&](double t) { return rpm.at(t); }, [&](double t) { return level.at(t); });
    Samples whine(samples(1.1, rate), 0.0f);
    double phase = 0.0;
    for (size_t i = 0; i < whine.size(); ++i)
    {
        const double t = double(i) / rate;
        // The whine glides from 670 Hz toward 150 Hz with a 0.35 s time constant and fades
        // linearly to 0 over its 1.1 s.
        const double f = 150.0 + 520.0 * std::exp(-t / 0.35);
        phase += f / rate;
        whine[i] = float(fastSin(phase) * (1.0 - t / 1.1) * std::min(1.0, t / 0.01));
    }
    mixAt(out, whine, 0.0, 0.25, rate);
    Samples backfire(samples(0.12, rate), 0.0f);
    Svf bp;
    bp.set(800.0, 1.0, rate);
    for (size_t i = 0; i < backfire.size(); ++i)
    {
        const double t = double(i) / rate;
        backfire[i] = float((bp.band(rng.noise()) * 2.0 + 0.5 * rng.noise()) * std::exp(-t / 0.02));
    }
    // The backfire and its thump land together at 1.22 s, after the firing rate has dropped to 5 a
    // second.
    mixAt(out, backfire, 1.22, 0.7, rate);
    mixAt(out, thump(rate, 100.0, 50.0, 0.1), 1.22, 0.5, rate);
    return out;
}

Samples EffectRecipes::saucerHum(int rate, SynthRandom&)
{
    // A flying saucer's engine: a theremin-like "oo-ee-oo" over a pulsing hum. Every
    // modulation completes whole cycles in the loop and every carrier's mean
    // frequency is a multiple of 0.5 Hz, so the render is periodic; the short
    // crossfade only hides what the filters' start leaves.
    const double loopSeconds = 2.0;
    const size_t loop = size_t(loopSeconds * rate);
    const size_t fade = size_t(0.2 * rate);
    // The render runs 0.2 s past the loop, so closeLoop has a tail to fade into the start.
    Samples render(loop + fade, 0.0f);
    Svf humFilter;
    humFilter.set(420.0, 0.8, rate);
    double p1 = 0.0, p2 = 0.0, pHum = 0.0, pFm = 0.0, pMod = 0.0;
    for (size_t i = 0; i < render.size(); ++i)
    {
        const double t = double(i) / rate;
        const double sweep = fastSin(t * 1.0);             // 1 Hz: the "oo-ee"
        const double vib = 1.0 + 0.012 * fastSin(t * 7.0); // 7 Hz warble
        const double f1 = 520.0 * (1.0 + 0.12 * sweep) * vib;
        const double f2 = 780.0 * (1.0 - 0.1 * sweep) * vib;
        p1 += f1 / rate;
        p2 += f2 / rate;
        const double theremin = fastSin(p1) + 0.3 * fastSin(2.0 * p1) + 0.35 * fastSin(p2);
        // pHum is never wrapped itself; it is wrapped only where it is passed to sawBlep.
        const double hum = humFilter.low(synth::sawBlep(synth::wrapPhase(pHum), 110.0 / rate));
        pHum += 110.0 / rate;
        const double pulse = 0.6 + 0.4 * fastSin(t * 4.0); // 4 Hz "wub"
        pMod += 16.0 / rate;
        pFm += 330.0 / rate;
        const double wub = fastSin(pFm + 0.5 * fastSin(pMod));
        render[i] = float(0.55 * theremin + 0.45 * hum * pulse + 0.25 * wub * pulse);
    }
    return closeLoop(render, loop, fade);
}

Samples EffectRecipes::coinBounce(int rate, SynthRandom& rng)
{
    // A coin dropped on a hard floor: rings, bounces ever quicker, then rattles flat.
    Samples out(samples(1.3, rate), 0.0f);
    const double ratios[4] = {1.0, 1.56, 2.44, 3.5};
    // Keeps the top partial, 3.5 × base, below 0.45 × rate. At 44100 Hz the 2300 Hz cap wins; at
    // 8000 Hz base is 1000 Hz and the top partial, 3500 Hz, stays under 3600 Hz.
    const double base = std::min(2300.0, rate * 0.45 / 3.6);
    double at = 0.0;
    double gap = 0.22;
    double gain = 1.0;
    int bounce = 0;
    // Bounces continue until an onset reaches 1.15 s or the gain falls to 0.05.
    while (at < 1.15 && gain > 0.05)
    {
        for (int p = 0; p < 4; ++p)
        {
            const double f = base * ratios[p] * (1.0 + 0.01 * rng.noise());
            // Higher partials ring shorter (0.25 s down to 0.13 s), and after six bounces every
            // ring time drops to 40%, so the rings turn into a rattle.
            const double tau = (0.25 - 0.04 * p) * (bounce < 6 ? 1.0 : 0.4);
            // Each partial's buffer is four time constants long, capped at 0.6 s.
            Samples ringing(samples(std::min(0.6, tau * 4.0), rate), 0.0f);
            double phase = rng.uniform();
            for (size_t i = 0; i < ringing.size(); ++i)
            {
                const double t = double(i) / rate;
                ringing[i] = float(fastSin(phase) * std::exp(-t / tau) / (1.0 + p));
                phase += f / rate;
            }
            mixAt(out, ringing, at, gain, rate);
        }
        mixAt(out, consonant(rate, rng, 5000.0, 0.004), at, 0.6 * gain, rate);
        at += gap;
        // Gaps shrink by a factor of 0.78 per bounce (0.22, 0.172, 0.134 s and so on) but never go
        // below 25 ms. The gain drops 18% per bounce for the first six, then 10%.
        gap = std::max(0.025, gap * 0.78);
        gain *= bounce < 6 ? 0.82 : 0.9;
        ++bounce;
    }
    return out;
}

Samples EffectRecipes::skid(int rate, SynthRandom& rng)
{
    // Tyres screeching: a harsh squeal that stutters and falls as the car slows.
    const double length = 1.15;
    Samples out(samples(length, rate), 0.0f);
    Svf jitter, stutter, band1, band2, hiss;
    jitter.set(18.0, 0.7, rate);
    stutter.set(35.0, 0.7, rate);
    band1.set(1700.0, 2.0, rate);
    band2.set(3000.0, 3.0, rate);
    hiss.set(2300.0, 1.2, rate);
    double phase = 0.0;
    Envelope env(0.0);
    env.to(0.03, 1.0).to(0.75, 0.85).to(length, 0.0, 1.5);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        // The pitch falls linearly from 1350 to 1050 Hz over 1.15 s, wobbled by noise lowpassed at
        // 18 Hz.
        const double f = (1350.0 - 300.0 * t / length) * (1.0 + 2.0 * jitter.low(rng.noise()));
        const double dt = f / rate;
        // tanh(2.5·saw) flattens the saw's peaks into a harsher wave.
        const double squeal = std::tanh(2.5 * synth::sawBlep(phase, dt));
        phase = synth::wrapPhase(phase + dt);
        // grip moves between 0.4 and 1.0 with noise lowpassed at 35 Hz, giving the stutter.
        const double grip = 0.7 + 0.3 * std::tanh(12.0 * stutter.low(rng.noise()));
        const double v =
            (band1.band(squeal) + 0.6 * band2.band(squeal)) * grip + 0.35 * hiss.band(rng.noise());
        out[i] = float(v * env.at(t));
    }
    return out;
}

Samples EffectRecipes::recordScratch(int rate, SynthRandom& rng)
{
    // A needle dragged across a playing record: forward, back, forward, then the
    // record grinds to a stop. The "record" is a chord whose speed follows the hand.
    const double length = 0.78;
    Samples out(samples(length, rate), 0.0f);
    // Speed in record seconds per second: a forward push peaking at 3× up to 0.12 s, a pull back
    // peaking at −2.4× up to 0.26 s, another push up to 0.36 s, then 1.4× easing quadratically to
    // 0 at 0.78 s.
    auto speed = [](double t)
    {
        if (t < 0.12)
            return 3.0 * std::sin(kPi * t / 0.12);
        if (t < 0.26)
            return -2.4 * std::sin(kPi * (t - 0.12) / 0.14);
        if (t < 0.36)
            return 2.8 * std::sin(kPi * (t - 0.26) / 0.1);
        const double x = (t - 0.36) / 0.42;
        return 1.4 * (1.0 - x) * (1.0 - x);
    };
    Svf scratch, lp;
    lp.set(4500.0, 0.7, rate);
    double position = 0.0; // seconds into the record
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = double(i) / rate;
        const double v = speed(t);
        // position integrates the speed, so a negative speed plays the chord backwards.
        position += v / rate;
        // Three ramps at 220, 277.2 and 329.6 Hz of record time; 1.1 is half of the summed weights
        // 1 + 0.7 + 0.5.
        const double music = synth::wrapPhase(position * 220.0) + 0.7 * synth::wrapPhase(position * 277.2) +
                             0.5 * synth::wrapPhase(position * 329.6) - 1.1;
        if ((i & 15) == 0)
            scratch.set(600.0 + 2600.0 * std::fabs(v), 2.0, rate);
        const double grit = scratch.band(rng.noise());
        // The music is scaled by sqrt|v| and the grit by |v|, so both vanish when the record stops
        // (v = 0).
        out[i] = float(lp.low(music) * std::sqrt(std::fabs(v)) * 0.8 + grit * std::fabs(v) * 0.7);
    }
    return out;
}

Samples EffectRecipes::carHorn(int rate, SynthRandom&)
{
    // "Honk honk": two blasts of a two-tone horn, nasal and a little distorted.
    Samples out;
    // Blasts of 0.22 and 0.34 s start at 0 and 0.32 s, leaving 0.1 s between them. Each is two
    // saws at 415 and 523 Hz through a 700 Hz band with drive 2.
    for (int k = 0; k < 2; ++k)
    {
        const double len = k == 0 ? 0.22 : 0.34;
        Samples s(samples(len, rate), 0.0f);
        Svf bp;
        bp.set(700.0, 1.3, rate);
        double p1 = 0.0, p2 = 0.3;
        Envelope env(0.0);
        env.to(0.012, 1.0).to(len - 0.03, 0.95).to(len, 0.0);
        for (size_t i = 0; i < s.size(); ++i)
        {
            const double t = double(i) / rate;
            const double v = synth::sawBlep(p1, 415.0 / rate) + synth::sawBlep(p2, 523.0 / rate);
            p1 = synth::wrapPhase(p1 + 415.0 / rate);
            p2 = synth::wrapPhase(p2 + 523.0 / rate);
            s[i] = float(drive(bp.band(v) * 1.5, 2.0) * env.at(t));
        }
        mixAt(out, s, k * 0.32, 1.0, rate);
    }
    return out;
}

Samples EffectRecipes::policeSiren(int rate, SynthRandom&)
{
    // A wailing siren, one rise and fall a second. The sweep is symmetric about its
    // mean of 950 Hz, so four seconds hold a whole number of cycles and the loop is
    // seamless.
    const double loopSeconds = 4.0;
    const size_t loop = size_t(loopSeconds * rate);
    const size_t fade = size_t(0.1 * rate);
    Samples render(loop + fade, 0.0f);
    Svf lp, lp2;
    lp.set(2600.0, 0.7, rate);
    lp2.set(4000.0, 0.7, rate);
    double phase = 0.0;
    for (size_t i = 0; i < render.size(); ++i)
    {
        const double t = double(i) / rate;
        // The pitch swings between 570 and 1330 Hz.
        const double f = 950.0 - 380.0 * fastSin(t * 1.0 + 0.25); // low at t = 0
        const double dt = f / rate;
        const double v = synth::pulseBlep(phase, dt, 0.42) + 0.3 * fastSin(phase);
        phase = synth::wrapPhase(phase + dt);
        render[i] = float(lp2.low(drive(lp.low(v), 1.2)));
    }
    return closeLoop(render, loop, fade);
}

Samples EffectRecipes::policeWhoop(int rate, SynthRandom&)
{
    // "Whoop whoop": two quick upward sweeps of the siren, a police car pulling over.
    Samples out;
    for (int k = 0; k < 2; ++k)
    {
        const double len = 0.34;
        Samples s = sweptPulse(rate, len, 0.42, 3200.0,
                               [len](double t)
                               {
                                   const double x = t / len;
                                   // The pitch rises exponentially from 350 to 1300 Hz over the
                                   // first 80%, then drops linearly to 600 Hz by the end; e.g. at
                                   // x = 0.4 it is 350·sqrt(1300/350) ≈ 675 Hz.
                                   return x < 0.8 ? 350.0 * std::pow(1300.0 / 350.0, x / 0.8)
                                                  : 1300.0 - 700.0 * (x - 0.8) / 0.2;
                               });
        Envelope env(0.0);
        env.to(0.02, 1.0).to(len * 0.8, 1.0).to(len, 0.0, 2.0);
        shape(s, rate, env);
        // The whoops start at 0 and 0.42 s, leaving 80 ms between them.
        mixAt(out, s, k * 0.42, 1.0, rate);
    }
    return out;
}

} // namespace databuilder
