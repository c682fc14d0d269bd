#pragma once
// The synthesizer's instruments: each renders one note, attack to the end of its
// release or ring, as mono samples. Music and the sound effects share them.
#include <vector>

#include "SynthRandom.h"

namespace databuilder
{

enum class Timbre
{
    // pitched, struck or plucked (ring on after the note's length)
    Glockenspiel,
    Celesta,
    MusicBox,
    Harp,
    PizzBass,
    // pitched, sustained for the note's length, then released
    Brass,
    Strings,
    SquareLead,
    PulseLead,
    Flute,
    TriangleBass,
    SynthBass,
    Organ,
    // unpitched (the note's pitch is ignored, except by the timpani)
    Kick,
    Snare,
    HiHat,
    OpenHat,
    SleighBells,
    Timpani,
    Crash,
    Clap,
    Triangle,
    WoodBlock,
};

struct NoteParams
{
    double freq = 440.0;   // Hz
    double seconds = 0.5;  // held length; the release or ring follows
    double velocity = 1.0; // 0..1
};

class Instrument
{
public:
    // Peaks near 1 at velocity 1 (a little above for bright attacks).
    static std::vector<float> render(Timbre timbre, const NoteParams& note, int rate, SynthRandom& rng);
    static bool isPercussion(Timbre timbre);

private:
    static std::vector<float> renderRaw(Timbre timbre, const NoteParams& note, int rate, SynthRandom& rng);
};

} // namespace databuilder
