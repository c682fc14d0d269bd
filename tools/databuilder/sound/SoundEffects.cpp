#include "SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "EffectRecipes.h"
#include "SynthMath.h"

namespace databuilder
{

namespace
{

const int kRate = 22050; // the mixer's default output rate: no resampling, no aliasing
constexpr SoundClass kEffect = SoundClass::Effect;
constexpr SoundClass kInterface = SoundClass::Interface;

// A one-pole highpass at ~15 Hz run forwards: removes any DC a recipe left behind.
void removeDc(std::vector<float>& s, int rate)
{
    const double a = std::exp(-synth::kTwoPi * 15.0 / rate);
    double x1 = 0.0, y1 = 0.0;
    for (float& v : s)
    {
        const double y = a * (y1 + v - x1);
        x1 = v;
        y1 = y;
        v = float(y);
    }
}

// A look-around peak limiter: each sample's gain is the least that any sample within
// 2 ms needs to stay under the ceiling, averaged over 2 ms, so no sample passes the
// ceiling and the gain never jumps. A loop's window wraps round its seam.
void limitPeaks(std::vector<float>& s, int rate, double ceiling, bool loop)
{
    const long n = long(s.size());
    const long w = std::max(1L, long(rate / 500));
    auto at = [&](long i) -> long { return loop ? ((i % n) + n) % n : std::clamp(i, 0L, n - 1); };
    std::vector<double> need(static_cast<size_t>(n)), least(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i)
    {
        const double a = std::fabs(s[size_t(i)]);
        need[size_t(i)] = a > ceiling ? ceiling / a : 1.0;
    }
    for (long i = 0; i < n; ++i)
    {
        double m = 1.0;
        for (long k = -w; k <= w; ++k)
            m = std::min(m, need[size_t(at(i + k))]);
        least[size_t(i)] = m;
    }
    for (long i = 0; i < n; ++i)
    {
        double sum = 0.0;
        for (long k = -w; k <= w; ++k)
            sum += least[size_t(at(i + k))];
        s[size_t(i)] = float(s[size_t(i)] * sum / double(2 * w + 1));
    }
}

} // namespace

double SoundEffects::loudestWindowDb(const std::vector<float>& s, int rate)
{
    const size_t window = std::min(s.size(), size_t(kWindowSeconds * rate));
    if (window == 0)
        return -INFINITY;
    double sum = 0.0, best = 0.0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        sum += double(s[i]) * s[i];
        if (i >= window)
            sum -= double(s[i - window]) * s[i - window];
        if (i + 1 >= window)
            best = std::max(best, sum);
    }
    return best > 0.0 ? 10.0 * std::log10(best / double(window)) : -INFINITY;
}

const std::vector<SoundEffect>& SoundEffects::all()
{
    using R = EffectRecipes;
    static const std::vector<SoundEffect> table = {
        {"mouseClick", "sfx/clickXP.ogg", kRate, false, kInterface, "mouseClick", &R::uiClick},
        {"pop", "sfx/pop.ogg", kRate, false, kInterface, "pop", &R::pop},
        {"wav_weaponDefault", "sfx/brenq/tr3_239.ogg", kRate, false, kEffect, "weaponDefault",
         &R::weaponDefault},
        {"wav_weaponLaser", "sfx/brenq/laser.ogg", kRate, false, kEffect, "weaponLaser", &R::weaponLaser},
        {"wav_weaponNeutron", "sfx/brenq/halflife_0040.ogg", kRate, false, kEffect, "weaponNeutron",
         &R::weaponNeutron},
        {"wav_switchweapon", "sfx/brenq/gpbleep.ogg", kRate, false, kInterface, "switchWeapon",
         &R::switchWeapon},
        {"wav_laserLow", "sfx/brenq/laserLow.ogg", kRate, false, kEffect, "laserLow", &R::laserLow},
        {"wav_chickenHit", "sfx/brenq/rdfx31.ogg", kRate, false, kEffect, "chickenHit", &R::chickenHit},
        {"wav_chickenHit16k", "sfx/brenq/rdfx31-16k.ogg", 16000, false, kEffect, "chickenHit",
         &R::chickenHit},
        {"wav_chickenPluck", "sfx/brenq/fx39trimmed.ogg", kRate, false, kEffect, "chickenPluck",
         &R::chickenPluck},
        {"wav_chickenPluck16k", "sfx/brenq/fx39trimmed-16k.ogg", 16000, false, kEffect, "chickenPluck",
         &R::chickenPluck},
        {"wav_chickenDie", "sfx/brenq/fx39start-11k.ogg", 11025, false, kEffect, "chickenDie",
         &R::chickenDie},
        {"wav_chomp", "sfx/brenq/chomp.ogg", kRate, false, kEffect, "chomp", &R::chomp},
        {"wav_chompBig", "sfx/brenq/toon40.ogg", kRate, false, kEffect, "chompBig", &R::chompBig},
        {"wav_eggDrop", "sfx/brenq/fx110.ogg", kRate, false, kInterface, "eggDrop", &R::eggDrop},
        {"wav_eggSplat", "welko-edition/sfx/brenq/fx11.ogg", kRate, false, kEffect, "eggSplat", &R::eggSplat},
        {"wav_missile", "sfx/brenq/gpolice_12.ogg", kRate, false, kEffect, "missile", &R::missile},
        {"wav_explosion", "sfx/brenq/fx113.ogg", kRate, false, kEffect, "explosion", &R::explosionBig},
        {"wav_explosionMedium", "sfx/brenq/gp82.ogg", kRate, false, kEffect, "explosionMedium",
         &R::explosionMedium},
        {"wav_smallBoom", "sfx/brenq/cannonfire.ogg", kRate, false, kEffect, "smallBoom", &R::smallBoom},
        {"wav_shortBleep", "sfx/brenq/mouselb.ogg", kRate, false, kInterface, "shortBleep", &R::shortBleep},
        {"wav_engineStart", "sfx/brenq/gasengstart.ogg", kRate, false, kEffect, "engineStart",
         &R::engineStart},
        {"wav_engineStop", "sfx/brenq/gasengstop.ogg", kRate, false, kEffect, "engineStop", &R::engineStop},
        {"wav_bonewah", "sfx/brenq/bonewah.ogg", kRate, false, kEffect, "bonewah", &R::bonewah},
        {"wav_fanfare", "sfx/brenq/fanfare.ogg", kRate, false, kEffect, "fanfare", &R::fanfare},
        {"wav_fanfareBig", "sfx/brenq/fanfar1.ogg", kRate, false, kEffect, "fanfareBig", &R::fanfareBig},
        {"wav_extraLife", "sfx/brenq/palvaroB.ogg", kRate, false, kEffect, "extraLife", &R::extraLife},
        {"wav_jetsonsEngine", "welko-edition/sfx/brenq/hb12.ogg", kRate, true, kEffect, "saucerHum",
         &R::saucerHum},
        {"wav_suspense", "sfx/brenq/dragnet.ogg", kRate, false, kEffect, "suspense", &R::suspense},
        {"wav_coinBounce", "sfx/brenq/coinbnce.ogg", kRate, false, kEffect, "coinBounce", &R::coinBounce},
        {"wav_click", "welko-edition/sfx/brenq/clickXP.ogg", kRate, false, kInterface, "gameClick",
         &R::gameClick},
        {"wav_skid", "sfx/brenq/skid.ogg", kRate, false, kEffect, "skid", &R::skid},
        {"wav_recordscratch", "sfx/brenq/recordscratch.ogg", kRate, false, kEffect, "recordScratch",
         &R::recordScratch},
        {"wav_crack", "sfx/brenq/crack.ogg", kRate, false, kEffect, "crack", &R::crack},
        {"wav_carhorn", "sfx/brenq/carhorn.ogg", kRate, false, kEffect, "carHorn", &R::carHorn},
        {"wav_snowmanHit", "welko-edition/sfx/brenq/tr3_286.ogg", kRate, false, kEffect, "snowmanHit",
         &R::snowmanHit},
        {"wav_snowmanDie", "welko-edition/sfx/brenq/tr3_383.ogg", kRate, false, kEffect, "snowmanDie",
         &R::snowmanDie},
        // Looked up by the game beyond the loader's fixed table: the police cutscenes'
        // siren (a loop), the pull-over whoop of the last system's cutscene, and the
        // fanfare that plays when the last boss falls.
        {"wav_policeSiren", "welko-edition/sfx/brenq/policesiren.ogg", kRate, true, kEffect, "policeSiren",
         &R::policeSiren},
        {"wav_policeWhoop", "welko-edition/sfx/brenq/policewhoop.ogg", kRate, false, kEffect, "policeWhoop",
         &R::policeWhoop},
        {"wav_fanfareFinal", "welko-edition/sfx/brenq/fanfarefinal.ogg", kRate, false, kEffect,
         "fanfareFinal", &R::fanfareFinal},
    };
    return table;
}

std::vector<float> SoundEffects::render(const SoundEffect& effect)
{
    SynthRandom rng = SynthRandom::fromName(effect.seed);
    std::vector<float> s = effect.synthesize(effect.rate, rng);
    if (s.empty())
        return s;
    if (effect.loop)
    {
        // Taking out the mean keeps the loop a loop; a filter would not.
        double mean = 0.0;
        for (float v : s)
            mean += v;
        mean /= double(s.size());
        for (float& v : s)
            v -= float(mean);
    }
    else
    {
        removeDc(s, effect.rate);
        // Trim the tail once it is 55 dB below the peak (inaudible under the game),
        // then fade the last 20 ms so it ends at rest.
        double peak = 0.0;
        for (float v : s)
            peak = std::max(peak, double(std::fabs(v)));
        const double floor = peak * synth::dbToGain(-55.0);
        size_t end = s.size();
        while (end > 1 && std::fabs(s[end - 1]) < floor)
            --end;
        s.resize(std::min(s.size(), end + size_t(effect.rate / 100)));
        const size_t fade = std::min(s.size(), size_t(effect.rate / 50));
        for (size_t i = 0; i < fade; ++i)
            s[s.size() - 1 - i] *= float(double(i) / fade);
    }
    // Loudness, not peak: set the class's loudness, hold the peaks under the ceiling, and
    // again, until the limiter's loss is made up.
    // The record scratch is a dense buzz whose peaks grow most in encoding.
    const double headroomDb = effect.seed == "recordScratch" ? 3.0 : 0.0;
    const double ceiling = synth::dbToGain(kCeilingDb - headroomDb);
    for (int pass = 0; pass < 12; ++pass)
    {
        const double now = loudestWindowDb(s, effect.rate);
        if (!std::isfinite(now))
            break;
        const float gain = float(synth::dbToGain(loudnessDb(effect.level) - now));
        for (float& v : s)
            v *= gain;
        limitPeaks(s, effect.rate, ceiling, effect.loop);
    }
    // The limiter's changing gain can leave a little DC in a lopsided sound.
    double mean = 0.0;
    for (float v : s)
        mean += v;
    mean /= double(s.size());
    for (float& v : s)
        v -= float(mean);
    return s;
}

} // namespace databuilder
