#include "SoundEffects.h"

#include <algorithm>
#include <cmath>

#include "EffectRecipes.h"
#include "SynthMath.h"

namespace databuilder {

namespace {

const int kRate = 22050;  // the mixer's default output rate: no resampling, no aliasing
const double kPeak = -3.0;
const double kQuiet = -6.0;  // sounds that repeat many times a second in play
const double kDense = -4.5;  // buzzy, harmonic-rich sounds whose peaks grow in encoding

// A one-pole highpass at ~15 Hz run forwards: removes any DC a recipe left behind.
void removeDc(std::vector<float>& s, int rate) {
    const double a = std::exp(-synth::kTwoPi * 15.0 / rate);
    double x1 = 0.0, y1 = 0.0;
    for (float& v : s) {
        const double y = a * (y1 + v - x1);
        x1 = v;
        y1 = y;
        v = float(y);
    }
}

}  // namespace

const std::vector<SoundEffect>& SoundEffects::all() {
    using R = EffectRecipes;
    static const std::vector<SoundEffect> table = {
        {"mouseClick", "sfx/clickXP.ogg", kRate, false, kQuiet, "mouseClick", &R::uiClick},
        {"pop", "sfx/pop.ogg", kRate, false, kQuiet, "pop", &R::pop},
        {"wav_weaponDefault", "sfx/brenq/tr3_239.ogg", kRate, false, kPeak, "weaponDefault", &R::weaponDefault},
        {"wav_weaponLaser", "sfx/brenq/laser.ogg", kRate, false, kPeak, "weaponLaser", &R::weaponLaser},
        {"wav_weaponNeutron", "sfx/brenq/halflife_0040.ogg", kRate, false, kPeak, "weaponNeutron", &R::weaponNeutron},
        {"wav_switchweapon", "sfx/brenq/gpbleep.ogg", kRate, false, kQuiet, "switchWeapon", &R::switchWeapon},
        {"wav_laserLow", "sfx/brenq/laserLow.ogg", kRate, false, kPeak, "laserLow", &R::laserLow},
        {"wav_chickenHit", "sfx/brenq/rdfx31.ogg", kRate, false, kPeak, "chickenHit", &R::chickenHit},
        {"wav_chickenHit16k", "sfx/brenq/rdfx31-16k.ogg", 16000, false, kPeak, "chickenHit", &R::chickenHit},
        {"wav_chickenPluck", "sfx/brenq/fx39trimmed.ogg", kRate, false, kPeak, "chickenPluck", &R::chickenPluck},
        {"wav_chickenPluck16k", "sfx/brenq/fx39trimmed-16k.ogg", 16000, false, kPeak, "chickenPluck",
         &R::chickenPluck},
        {"wav_chickenDie", "sfx/brenq/fx39start-11k.ogg", 11025, false, kPeak, "chickenDie", &R::chickenDie},
        {"wav_chomp", "sfx/brenq/chomp.ogg", kRate, false, kPeak, "chomp", &R::chomp},
        {"wav_chompBig", "sfx/brenq/toon40.ogg", kRate, false, kPeak, "chompBig", &R::chompBig},
        {"wav_eggDrop", "sfx/brenq/fx110.ogg", kRate, false, kQuiet, "eggDrop", &R::eggDrop},
        {"wav_eggSplat", "welko-edition/sfx/brenq/fx11.ogg", kRate, false, kPeak, "eggSplat", &R::eggSplat},
        {"wav_missile", "sfx/brenq/gpolice_12.ogg", kRate, false, kPeak, "missile", &R::missile},
        {"wav_explosion", "sfx/brenq/fx113.ogg", kRate, false, kPeak, "explosion", &R::explosionBig},
        {"wav_explosionMedium", "sfx/brenq/gp82.ogg", kRate, false, kPeak, "explosionMedium", &R::explosionMedium},
        {"wav_smallBoom", "sfx/brenq/cannonfire.ogg", kRate, false, kPeak, "smallBoom", &R::smallBoom},
        {"wav_shortBleep", "sfx/brenq/mouselb.ogg", kRate, false, kQuiet, "shortBleep", &R::shortBleep},
        {"wav_engineStart", "sfx/brenq/gasengstart.ogg", kRate, false, kPeak, "engineStart", &R::engineStart},
        {"wav_engineStop", "sfx/brenq/gasengstop.ogg", kRate, false, kPeak, "engineStop", &R::engineStop},
        {"wav_bonewah", "sfx/brenq/bonewah.ogg", kRate, false, kPeak, "bonewah", &R::bonewah},
        {"wav_fanfare", "sfx/brenq/fanfare.ogg", kRate, false, kPeak, "fanfare", &R::fanfare},
        {"wav_fanfareBig", "sfx/brenq/fanfar1.ogg", kRate, false, kPeak, "fanfareBig", &R::fanfareBig},
        {"wav_extraLife", "sfx/brenq/palvaroB.ogg", kRate, false, kPeak, "extraLife", &R::extraLife},
        {"wav_jetsonsEngine", "welko-edition/sfx/brenq/hb12.ogg", kRate, true, kPeak, "saucerHum", &R::saucerHum},
        {"wav_suspense", "sfx/brenq/dragnet.ogg", kRate, false, kPeak, "suspense", &R::suspense},
        {"wav_coinBounce", "sfx/brenq/coinbnce.ogg", kRate, false, kPeak, "coinBounce", &R::coinBounce},
        {"wav_click", "welko-edition/sfx/brenq/clickXP.ogg", kRate, false, kQuiet, "gameClick", &R::gameClick},
        {"wav_skid", "sfx/brenq/skid.ogg", kRate, false, kPeak, "skid", &R::skid},
        {"wav_recordscratch", "sfx/brenq/recordscratch.ogg", kRate, false, kDense, "recordScratch",
         &R::recordScratch},
        {"wav_crack", "sfx/brenq/crack.ogg", kRate, false, kPeak, "crack", &R::crack},
        {"wav_carhorn", "sfx/brenq/carhorn.ogg", kRate, false, kDense, "carHorn", &R::carHorn},
        {"wav_snowmanHit", "welko-edition/sfx/brenq/tr3_286.ogg", kRate, false, kPeak, "snowmanHit",
         &R::snowmanHit},
        {"wav_snowmanDie", "welko-edition/sfx/brenq/tr3_383.ogg", kRate, false, kPeak, "snowmanDie",
         &R::snowmanDie},
        // Looked up by the game beyond the loader's fixed table: the police cutscenes'
        // siren (a loop), the pull-over whoop of the last system's cutscene, and the
        // fanfare that plays when the last boss falls.
        {"wav_policeSiren", "welko-edition/sfx/brenq/policesiren.ogg", kRate, true, kDense, "policeSiren",
         &R::policeSiren},
        {"wav_policeWhoop", "welko-edition/sfx/brenq/policewhoop.ogg", kRate, false, kDense, "policeWhoop",
         &R::policeWhoop},
        {"wav_fanfareFinal", "welko-edition/sfx/brenq/fanfarefinal.ogg", kRate, false, kPeak, "fanfareFinal",
         &R::fanfareFinal},
    };
    return table;
}

std::vector<float> SoundEffects::render(const SoundEffect& effect) {
    SynthRandom rng = SynthRandom::fromName(effect.seed);
    std::vector<float> s = effect.synthesize(effect.rate, rng);
    if (s.empty()) return s;
    if (effect.loop) {
        // Taking out the mean keeps the loop a loop; a filter would not.
        double mean = 0.0;
        for (float v : s) mean += v;
        mean /= double(s.size());
        for (float& v : s) v -= float(mean);
    } else {
        removeDc(s, effect.rate);
        // Trim the tail once it is 55 dB below the peak (inaudible under the game),
        // then fade the last 20 ms so it ends at rest.
        double peak = 0.0;
        for (float v : s) peak = std::max(peak, double(std::fabs(v)));
        const double floor = peak * synth::dbToGain(-55.0);
        size_t end = s.size();
        while (end > 1 && std::fabs(s[end - 1]) < floor) --end;
        s.resize(std::min(s.size(), end + size_t(effect.rate / 100)));
        const size_t fade = std::min(s.size(), size_t(effect.rate / 50));
        for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(double(i) / fade);
    }
    double peak = 0.0;
    for (float v : s) peak = std::max(peak, double(std::fabs(v)));
    if (peak > 0.0) {
        const float gain = float(synth::dbToGain(effect.peakDb) / peak);
        for (float& v : s) v *= gain;
    }
    return s;
}

}  // namespace databuilder
