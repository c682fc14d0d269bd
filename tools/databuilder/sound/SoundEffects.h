#pragma once
// The program's sound effects: every sound the loader registers, with the archive
// path, sample rate and loop flag of its file and the recipe that synthesizes it.
#include <string>
#include <vector>

#include "SynthRandom.h"

namespace databuilder {

struct SoundEffect {
    std::string name;  // resource name the loader registers it under
    std::string path;  // path inside the main archive
    int rate;          // Hz; the "-16k" and "-11k" files are made at 16000 and 11025
    bool loop;         // the loader creates it with flag 1; the file loops without a seam
    double peakDb;     // level of the loudest sample, dBFS
    std::string seed;  // recipe name and random seed: the two rates of one sound share it
    std::vector<float> (*synthesize)(int rate, SynthRandom& rng);
};

class SoundEffects {
public:
    static const std::vector<SoundEffect>& all();

    // Mono samples, ready to encode: level set, no DC, a clean start and end (a loop's
    // end runs straight into its start instead).
    static std::vector<float> render(const SoundEffect& effect);
};

}  // namespace databuilder
