#pragma once
// The program's sound effects: every sound the loader registers, with the archive
// path, sample rate and loop flag of its file and the recipe that synthesizes it.
#include <string>
#include <vector>

#include "SynthRandom.h"

namespace databuilder
{

// How loud a sound is made, by what it is for: the game's effects, and the quieter
// interface sounds (menu clicks and bleeps, and the sounds that repeat many times a
// second in play). Loudness is the RMS of the sound's loudest 300 ms.
enum class SoundClass
{
    Effect,
    Interface
};

struct SoundEffect
{
    std::string name; // resource name the loader registers it under
    std::string path; // path inside the main archive
    int rate;         // Hz; the "-16k" and "-11k" files are made at 16000 and 11025
    bool loop;        // the loader creates it with flag 1; the file loops without a seam
    SoundClass level; // sets its loudness (SoundEffects::loudnessDb)
    std::string seed; // recipe name and random seed: the two rates of one sound share it
    std::vector<float> (*synthesize)(int rate, SynthRandom& rng);
};

class SoundEffects
{
public:
    static const std::vector<SoundEffect>& all();

    static constexpr double kEffectDb = -18.0; // RMS of the loudest 300 ms, dBFS
    static constexpr double kInterfaceDb = -22.0;
    // No sample above this, so that two sounds starting together do not clip the mix;
    // below the -6 dBFS limit by what the encoder adds to sharp peaks.
    static constexpr double kCeilingDb = -10.0;
    static constexpr double kWindowSeconds = 0.3;
    static double loudnessDb(SoundClass level)
    {
        return level == SoundClass::Effect ? kEffectDb : kInterfaceDb;
    }

    // RMS of the loudest window of `windowSeconds` (the whole sound when it is shorter), dBFS.
    static double loudestWindowDb(const std::vector<float>& s, int rate);

    // Mono samples, ready to encode: loudness set by class with the peaks held under the
    // ceiling, no DC, a clean start and end (a loop's end runs straight into its start
    // instead).
    static std::vector<float> render(const SoundEffect& effect);
};

} // namespace databuilder
