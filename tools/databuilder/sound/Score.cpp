/*
 * Parses small text notations into ScoreNote entries. Melody text is pitch tokens with an optional
 * ':length' that carries over to the tokens after it, plus trailing '!' or '?' accents. Chord text
 * becomes Chord records, and pattern and drum strings are grids of sixteenth-note steps that
 * repeat over a span. Each parser ends in note(), which applies the Voice's transpose, gain, pan
 * and send, and each returns the beats it covers so that callers can place sections one after
 * another.
 */
#include "Score.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace databuilder
{

namespace
{

// Whitespace-separated tokens; bar lines count as whitespace.
std::vector<std::string> tokens(std::string text)
{
    // Treats bar lines as spaces, so 'C4 D4|E4' gives three tokens.
    std::replace(text.begin(), text.end(), '|', ' ');
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string t;
    while (in >> t)
        out.push_back(t);
    return out;
}

double parseLength(const std::string& s)
{
    const size_t slash = s.find('/');
    if (slash != std::string::npos)
        return std::atof(s.substr(0, slash).c_str()) / std::atof(s.substr(slash + 1).c_str());
    return std::atof(s.c_str());
}

int pitchClass(const std::string& s, size_t& i)
{
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (i >= s.size() || s[i] < 'A' || s[i] > 'G')
        throw std::runtime_error("Score: bad note name in '" + s + "'");
    int pc = base[s[i] - 'A'];
    ++i;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b'))
    {
        pc += s[i] == '#' ? 1 : -1;
        ++i;
    }
    // Accidentals can leave pc outside 0..11 (Cb gives -1); adding 12 and taking the remainder
    // wraps it to 11.
    return (pc + 12) % 12;
}

// Lowest MIDI note of pitch class pc at or above `floor`.
int atOrAbove(int pc, int floor)
{
    // The double remainder keeps a negative difference in 0..11: pc 2 (D) with floor 60 gives 62,
    // and with floor 63 gives 63 + 11 = 74.
    int n = floor + ((pc - floor) % 12 + 12) % 12;
    return n;
}

} // namespace

Score::Score(double bpm, int beatsPerBar) : bpm_(bpm), beatsPerBar_(beatsPerBar) {}

int Score::parsePitch(const std::string& text)
{
    // The octave belongs to the written letter: Cb4 is B3, B#3 is C4.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G')
        throw std::runtime_error("Score: bad note '" + text + "'");
    int n = base[text[0] - 'A'];
    size_t i = 1;
    while (i < text.size() && (text[i] == '#' || text[i] == 'b'))
        n += text[i++] == '#' ? 1 : -1;
    if (i >= text.size() || !((text[i] >= '0' && text[i] <= '9') || text[i] == '-'))
        throw std::runtime_error("Score: missing octave in '" + text + "'");
    // MIDI 60 is C4: C4 gives 12 * 5 + 0 = 60, Cb4 gives 59, and B#3 gives 48 + 12 = 60; atoi also
    // reads a leading '-', so octave -1 is accepted.
    return 12 * (std::atoi(text.c_str() + i) + 1) + n;
}

void Score::note(double at, double beats, double midi, const Voice& voice, double velocity)
{
    ScoreNote n;
    n.beat = at;
    n.beats = beats;
    // The transpose is added after any diatonic shift, so harmony() counts its steps in written
    // pitch.
    n.midi = midi + voice.transpose;
    n.timbre = voice.timbre;
    n.gain = voice.gain * velocity;
    n.pan = voice.pan;
    n.send = voice.send;
    notes_.push_back(n);
}

double Score::melody(double at, const Voice& voice, const std::string& text)
{
    return melodyMapped(at, voice, text, 0, 0);
}

double Score::harmony(double at, const Voice& voice, const std::string& text, int tonic, int steps)
{
    return melodyMapped(at, voice, text, tonic, steps);
}

double Score::melodyMapped(double at, const Voice& voice, const std::string& text, int tonic, int steps)
{
    static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
    // Moves a pitch by `steps` degrees of the major scale on `tonic`, first snapping a chromatic
    // note down to the degree below. With tonic 60 and steps 2, E4 (64) gives 67 (G4), and B4 (71)
    // lands on degree 8, which is 60 + 12 + 2 = 74 (D5).
    auto shift = [&](int midi)
    {
        if (steps == 0)
            return midi;
        const int rel = midi - tonic;
        // Floor division for negative offsets: rel -1 gives octave -1 and pc 11.
        const int octave = (rel >= 0 ? rel : rel - 11) / 12;
        const int pc = rel - 12 * octave;
        int degree = 6;
        while (major[degree] > pc)
            --degree;
        const int moved = degree + steps;
        const int movedOctave = (moved >= 0 ? moved : moved - 6) / 7;
        return tonic + 12 * (octave + movedOctave) + major[moved - 7 * movedOctave];
    };
    double t = at;
    // The length starts at one beat and carries over, so 'C4:2 D4 E4:1' gives both C4 and D4 two
    // beats.
    double length = 1.0;
    for (const std::string& tok : tokens(text))
    {
        std::string body = tok;
        const size_t colon = body.find(':');
        if (colon != std::string::npos)
        {
            length = parseLength(body.substr(colon + 1));
            body = body.substr(0, colon);
        }
        double velocity = 1.0;
        while (!body.empty() && (body.back() == '!' || body.back() == '?'))
        {
            // Accents stack: 'C4!!' plays at about 1.39 times the voice's gain.
            velocity *= body.back() == '!' ? 1.18 : 0.7;
            body.pop_back();
        }
        // A rest advances time but adds no note.
        if (body != "r")
            note(t, length, shift(parsePitch(body)), voice, velocity);
        t += length;
    }
    return t - at;
}

std::vector<Chord> Score::parseChords(const std::string& text)
{
    std::vector<Chord> out;
    // A chord's length defaults to a 4-beat bar and carries over in the same way as melody
    // lengths.
    double length = 4.0;
    for (const std::string& tok : tokens(text))
    {
        std::string body = tok;
        const size_t colon = body.find(':');
        if (colon != std::string::npos)
        {
            length = parseLength(body.substr(colon + 1));
            body = body.substr(0, colon);
        }
        Chord c;
        c.beats = length;
        size_t i = 0;
        c.root = pitchClass(body, i);
        c.bass = c.root;
        // Whatever follows the root is the quality, optionally ending in '/bass': 'Am7/G' gives
        // root 9, bass 7 and quality 'm7'.
        std::string quality = body.substr(i);
        const size_t slash = quality.find('/');
        if (slash != std::string::npos)
        {
            size_t j = 0;
            const std::string bass = quality.substr(slash + 1);
            c.bass = pitchClass(bass, j);
            quality = quality.substr(0, slash);
        }
        if (quality.empty())
            c.intervals = {0, 4, 7};
        else if (quality == "m")
            c.intervals = {0, 3, 7};
        else if (quality == "7")
            c.intervals = {0, 4, 7, 10};
        else if (quality == "m7")
            c.intervals = {0, 3, 7, 10};
        else if (quality == "maj7")
            c.intervals = {0, 4, 7, 11};
        else if (quality == "dim")
            c.intervals = {0, 3, 6, 9};
        else if (quality == "sus4")
            c.intervals = {0, 5, 7};
        else if (quality == "6")
            c.intervals = {0, 4, 7, 9};
        else if (quality == "m6")
            c.intervals = {0, 3, 7, 9};
        else if (quality == "add9")
            c.intervals = {0, 2, 4, 7};
        else
            throw std::runtime_error("Score: unknown chord '" + tok + "'");
        out.push_back(c);
    }
    return out;
}

double Score::chordBeats(const std::string& text)
{
    double total = 0.0;
    for (const Chord& c : parseChords(text))
        total += c.beats;
    return total;
}

double Score::pattern(double at, const Voice& voice, const std::string& chordText,
                      const std::string& stepsText, int voicingBase, int bassBase)
{
    const std::vector<Chord> chords = parseChords(chordText);
    std::string steps;
    for (char ch : stepsText)
        if (ch != ' ' && ch != '|')
            steps.push_back(ch);
    // When there are no steps or no chords, no notes are made and a length of zero is returned.
    if (steps.empty() || chords.empty())
        return 0.0;
    double total = 0.0;
    for (const Chord& c : chords)
        total += c.beats;
    // Four steps per beat, rounded, so 8 beats of chords give 32 sixteenth steps, with the step
    // string repeating to fill them.
    const int stepCount = int(total * 4.0 + 0.5);

    auto chordAt = [&](double beat) -> const Chord&
    {
        double start = 0.0;
        for (const Chord& c : chords)
        {
            // The small tolerance moves a beat that sits a hair under a chord boundary on to the
            // next chord; beats past the end fall back to the last chord.
            if (beat < start + c.beats - 1e-9)
                return c;
            start += c.beats;
        }
        return chords.back();
    };
    auto voicing = [&](const Chord& c)
    {
        std::vector<int> v;
        for (int iv : c.intervals)
            v.push_back(atOrAbove((c.root + iv) % 12, voicingBase));
        std::sort(v.begin(), v.end());
        return v;
    };

    for (int s = 0; s < stepCount; ++s)
    {
        const char ch = steps[size_t(s) % steps.size()];
        if (ch == '.' || ch == '-')
            continue;
        int len = 1;
        // A '-' holds the step before it, so 'b---' is one bass note a beat long; a hold can cross
        // the wrap of the step string but never runs past stepCount.
        while (s + len < stepCount && steps[size_t(s + len) % steps.size()] == '-')
            ++len;
        const double beat = s * 0.25;
        const double beats = len * 0.25;
        const Chord& c = chordAt(beat);
        const std::vector<int> v = voicing(c);
        const int bassRoot = atOrAbove(c.bass, bassBase);
        const int root = atOrAbove(c.root, bassBase);
        if (ch >= '0' && ch <= '9')
        {
            const int k = ch - '0';
            // Digit k picks voicing note k, rising an octave each time it passes the chord size:
            // with a triad, '3' is the lowest note plus 12.
            const int n = v[size_t(k) % v.size()] + 12 * (k / int(v.size()));
            note(at + beat, beats, n, voice);
        }
        else if (ch == 'c')
        {
            for (int n : v)
                note(at + beat, beats, n, voice, 0.75);
        }
        else if (ch == 'b')
        {
            note(at + beat, beats, bassRoot, voice);
        }
        else if (ch == 'f')
        {
            note(at + beat, beats, root + 7, voice);
        }
        else if (ch == 'o')
        {
            note(at + beat, beats, root + 12, voice);
        }
        else if (ch == 't')
        {
            // 't' adds the chord's second listed interval to the root, e.g. 4 for a major triad or
            // 2 for add9; 'f', 'o' and 't' are all built on the root, not the slash bass.
            note(at + beat, beats, root + c.intervals[1], voice);
        }
        else
        {
            throw std::runtime_error(std::string("Score: unknown pattern step '") + ch + "'");
        }
    }
    return total;
}

double Score::drums(double at, double beats, const Voice& voice, const std::string& stepsText)
{
    std::string steps;
    for (char ch : stepsText)
        if (ch != ' ' && ch != '|')
            steps.push_back(ch);
    if (steps.empty())
        return beats;
    // Uses the same sixteenth grid as pattern(), but over the length given and without holds.
    const int stepCount = int(beats * 4.0 + 0.5);
    for (int s = 0; s < stepCount; ++s)
    {
        const char ch = steps[size_t(s) % steps.size()];
        double v = 0.0;
        switch (ch)
        {
        case 'X':
            v = 1.2;
            break;
        case 'x':
            v = 1.0;
            break;
        case 'o':
            v = 0.6;
            break;
        case 'g':
            v = 0.3;
            break;
        case '.':
            break;
        default:
            throw std::runtime_error(std::string("Score: unknown drum step '") + ch + "'");
        }
        if (v > 0.0)
            note(at + s * 0.25, 0.25, 60, voice, v);
    }
    // The requested length is returned even when the step string is empty.
    return beats;
}

} // namespace databuilder
