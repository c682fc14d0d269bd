#pragma once
// A piece of music as a list of timed notes, written with a small text notation:
//
// Melody: space-separated tokens, bar lines "|" ignored.
//   "G4:1"    G in octave 4 (C4 = middle C = MIDI 60) for 1 beat
//   "F#5:0.5" sharps "#", flats "b"; lengths in beats, decimal or "1/3"
//   "r:2"     a rest; a token without ":len" keeps the previous length
//   "A4!"     accented, "A4?" soft
// Chords: "G:4 | C:2 D7:2 | Em/B:3" — root, quality (none = major, m, 7, m7, maj7,
//   dim, sus4, 6, m6, add9), an optional "/bass", then the length in beats.
// Patterns over chords (16th-note steps, four per beat, repeated over the chords):
//   "0"-"9" chord tone n upwards from the voicing base, "c" the whole chord,
//   "b" the root from the bass base, "f" its fifth, "o" its octave, "t" its third,
//   "-" holds the previous step, "." is silence.
// Drums (16th-note steps, repeated): "X" accent, "x" normal, "o" medium, "g" ghost, "." none.
#include <string>
#include <vector>

#include "Instrument.h"

namespace databuilder
{

struct ScoreNote
{
    double beat = 0.0;  // start, beats from the start of the piece
    double beats = 1.0; // held length in beats
    double midi = 60.0; // pitch; percussion other than timpani ignores it
    Timbre timbre = Timbre::Celesta;
    double gain = 1.0; // linear
    double pan = 0.0;  // -1 left .. 1 right
    double send = 0.2; // reverb send, linear
};

struct Voice
{
    Timbre timbre = Timbre::Celesta;
    double gain = 1.0;
    double pan = 0.0;
    double send = 0.2;
    int transpose = 0; // semitones added to every pitch
};

struct Chord
{
    double beats = 4.0;
    int root = 0;               // pitch class, C = 0
    int bass = 0;               // pitch class of the bass note
    std::vector<int> intervals; // semitones above the root, 0 first
};

class Score
{
public:
    Score(double bpm, int beatsPerBar);

    double bpm() const { return bpm_; }
    int beatsPerBar() const { return beatsPerBar_; }
    double lengthBeats() const { return lengthBeats_; }
    double secondsPerBeat() const { return 60.0 / bpm_; }
    const std::vector<ScoreNote>& notes() const { return notes_; }

    // The piece ends (and loops) here; notes sounding past it wrap to its start.
    void setLength(double beats) { lengthBeats_ = beats; }

    // Each returns the beats its text covers.
    double melody(double at, const Voice& voice, const std::string& text);
    // The melody moved by `steps` degrees of the major scale on `tonic` (pitch class):
    // -2 is a third below, 5 a sixth above. A note outside the scale is read as the
    // scale note below it, so the harmony itself stays in the scale (a raised fourth,
    // the leading note of the dominant, gets the plain third below it).
    double harmony(double at, const Voice& voice, const std::string& text, int tonic, int steps);
    double pattern(double at, const Voice& voice, const std::string& chords, const std::string& steps,
                   int voicingBase, int bassBase = 36);
    double drums(double at, double beats, const Voice& voice, const std::string& steps);
    void note(double at, double beats, double midi, const Voice& voice, double velocity = 1.0);

    static std::vector<Chord> parseChords(const std::string& text);
    static double chordBeats(const std::string& text);
    // "C#4" -> 61; throws on anything else.
    static int parsePitch(const std::string& text);

private:
    double melodyMapped(double at, const Voice& voice, const std::string& text, int tonic, int steps);

    double bpm_;
    int beatsPerBar_;
    double lengthBeats_ = 0.0;
    std::vector<ScoreNote> notes_;
};

} // namespace databuilder
