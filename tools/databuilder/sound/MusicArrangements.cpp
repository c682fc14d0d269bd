/*
 * Builds six looping music scores from carol melodies and one original tune, each written as
 * compact note and chord strings. Every builder creates a Score and defines its Voices through the
 * local voice helper. It then moves a running beat position through the sections: each section
 * places melody, harmony, chord-pattern and drum parts starting at that position, and advances it
 * by the section's chord length. Finally the builder sets the score's length to the total.
 * tracks() collects the six builders once into a static list, pairing each with an identifier, an
 * output path and one of two mix settings.
 */
#include "MusicArrangements.h"

namespace databuilder
{

namespace
{

// Packs the five settings of one part into a Voice. Pan defaults to 0 and send to 0.2, so a call
// with only a timbre and gain gives a centred part at the common send level. Transpose is added to
// every note the voice plays: 12 lifts a line written in the fourth octave by one octave, and 12 +
// key also moves it from G into the arrangement's key.
Voice voice(Timbre timbre, double gain, double pan = 0.0, double send = 0.2, int transpose = 0)
{
    Voice v;
    v.timbre = timbre;
    v.gain = gain;
    v.pan = pan;
    v.send = send;
    v.transpose = transpose;
    return v;
}

const int kG = 7; // pitch class of G, the key every tune below is written in
// The pitch class of D, on the same scale as kG. It is passed to harmony() for the D-major Sleigh
// Chase tune, so that its thirds are taken in D rather than G.
const int kD = 2;

// ---------------------------------------------------------------------------------
// Good King Wenceslas (Piae Cantiones, 1582), G major, 17 bars and a 3-bar tag.

const char* kWenceslasMelody = "G4:1 G4 G4 A4 | G4 G4 D4:2 | E4:1 D4 E4 F#4 | G4:2 G4:2 |"
                               "G4:1 G4 G4 A4 | G4 G4 D4:2 | E4:1 D4 E4 F#4 | G4:2 G4:2 |"
                               "D5:1 C5 B4 A4 | B4 A4 G4:2 | E4:1 D4 E4 F#4 | G4:2 G4:2 |"
                               "D4:1 D4 E4 F#4 | G4 G4 A4:2 | D5:1 C5 B4 A4 | G4:2 C5:2 | G4:4 | r:12";
// Twenty bars of chords, 80 beats in all, which is the verse length menuOriginal reads through
// chordBeats. The melody matches this total: 17 bars of 4 beats is 68, plus the closing r:12 gives
// 80. The rest holds the tune silent under the three-bar tag.
const char* kWenceslasChords =
    "G:4 | G:2 D:2 | C:2 D:2 | G:4 | G:4 | G:2 D:2 | C:2 D:2 | G:4 |"
    "G:2 D:2 | Em:2 G:2 | C:2 D:2 | G:4 | G:2 D:2 | G:2 D:2 | G:2 D:2 | Em:2 C:2 | G:4 |"
    "C:2 D:2 | G:2 Em:2 | Am:2 D7:2";
// Eight four-beat bars, for example B4:1.5 + A4:0.5 + G4:1 + E4:1 = 4. This matches the 32 beats
// of the bridge chords below.
const char* kWenceslasBridgeMelody =
    "B4:1.5 A4:0.5 G4:1 E4:1 | E4:1.5 F#4:0.5 G4:1 C5:1 | B4:2 D5:2 | A4:4 |"
    "G4:1.5 A4:0.5 B4:1 E5:1 | E5:1.5 D5:0.5 C5:1 G4:1 | A4:1 C5 E5 D5 | D5:2 C5:1 A4:1";
const char* kWenceslasBridgeChords = "Em:4 | C:4 | G:4 | D:4 | Em:4 | C:4 | Am:4 | D7:4";

// ---------------------------------------------------------------------------------
// We Wish You a Merry Christmas (English West Country), G major, 3/4, 16 bars after
// the pickup; the pickup of the next round is written separately.

const char* kWishMelody =
    "G4:1 G4:0.5 A4:0.5 G4:0.5 F#4:0.5 | E4:1 E4:1 E4:1 | A4:1 A4:0.5 B4:0.5 A4:0.5 G4:0.5 | F#4:1 D4:1 D4:1 "
    "|"
    "B4:1 B4:0.5 C5:0.5 B4:0.5 A4:0.5 | G4:1 E4:1 D4:0.5 D4:0.5 | E4:1 A4:1 F#4:1 | G4:2 D4:1 |"
    "G4:1 G4:1 G4:1 | F#4:2 F#4:1 | G4:1 F#4:1 E4:1 | D4:2 A4:1 |"
    "B4:1 A4:1 G4:1 | D5:1 D4:1 D4:0.5 D4:0.5 | E4:1 A4:1 F#4:1 | G4:2 r:1";
// Sixteen three-beat bars, so a round is 48 beats. A bar written "C:1 D:2" splits its three beats
// 1 + 2. The melody's closing r:1 leaves the round's last beat free for the separately placed
// pickup.
const char* kWishChords = "G:3 | C:3 | A7:3 | D:3 | B7:3 | Em:3 | C:1 D:2 | G:3 |"
                          "G:3 | D:3 | Em:3 | D:3 | G:3 | D:3 | C:1 D:2 | G:3";

// ---------------------------------------------------------------------------------
// Jingle Bells (J. Pierpont, 1857), G major, verse and chorus of 16 bars each.

const char* kJingleVerse = "D4:1 B4 A4 G4 | D4:3 D4:0.5 D4:0.5 | D4:1 B4 A4 G4 | E4:4 |"
                           "E4:1 C5 B4 A4 | F#4:4 | D5:1 D5 C5 A4 | B4:4 |"
                           "D4:1 B4 A4 G4 | D4:3 D4:0.5 D4:0.5 | D4:1 B4 A4 G4 | E4:3 E4:1 |"
                           "E4:1 C5 B4 A4 | D5:1 D5 D5 D5 | E5:1 D5 C5 A4 | G4:4";
// Sixteen four-beat bars (64 beats). winOriginal uses this total as both the verse length and the
// span of the verse drum patterns.
const char* kJingleVerseChords = "G:4 | G:4 | G:4 | C:4 | Am:4 | D:4 | D7:4 | G:4 |"
                                 "G:4 | G:4 | G:4 | C:4 | Am:4 | D:4 | Am:2 D7:2 | G:4";
const char* kJingleChorus = "B4:1 B4 B4:2 | B4:1 B4 B4:2 | B4:1 D5 G4:1.5 A4:0.5 | B4:4 |"
                            "C5:1 C5 C5:1.5 C5:0.5 | C5:1 B4 B4 B4:0.5 B4:0.5 | B4:1 A4 A4 B4 | A4:2 D5:2 |"
                            "B4:1 B4 B4:2 | B4:1 B4 B4:2 | B4:1 D5 G4:1.5 A4:0.5 | B4:4 |"
                            "C5:1 C5 C5:1.5 C5:0.5 | C5:1 B4 B4 B4:0.5 B4:0.5 | D5:1 D5 C5 A4 | G4:4";
// Also 64 beats, so a second chorus fits in the same span as the first.
const char* kJingleChorusChords = "G:4 | G:4 | G:4 | G:4 | C:4 | G:4 | A7:4 | D7:4 |"
                                  "G:4 | G:4 | G:4 | G:4 | C:4 | G:4 | D7:4 | G:4";

// ---------------------------------------------------------------------------------
// Sleigh Chase: this project's own tune, D major. A theme, B theme and a bridge in
// B minor.

const char* kChaseA = "A4:0.5 A4 F#4 A4 D5:1 A4:1 | B4:0.5 A4 F#4 D4 F#4:2 | G4:0.5 A4 B4 G4 D5:1 B4:1 | "
                      "A4:1 G4:0.5 F#4:0.5 E4:2 |"
                      "A4:0.5 A4 F#4 A4 D5:1 F#5:1 | E5:0.5 D5 C#5 B4 A4:2 | G4:0.5 B4 E5:1 C#5:0.5 A4 E4:1 "
                      "| D4:1 F#4:0.5 A4:0.5 D5:2";
// Eight bars of 4 beats, 32 in all. cutsceneOriginal uses this as the length of every A section.
const char* kChaseAChords = "D:4 | Bm:4 | G:4 | A:4 | D:4 | Bm:4 | Em:2 A:2 | D:4";
// The melody bars sum to 4 beats each, for example C#5:0.5 + D5 + C#5 + A4 + F#4:1 + A4:1 = 0.5 ×
// 4 + 1 + 1 = 4. The totals only come out right if a note written without a duration takes the
// preceding one.
const char* kChaseB =
    "B4:1.5 A4:0.5 G4:1 B4:1 | C#5:1.5 B4:0.5 A4:1 E5:1 | C#5:0.5 D5 C#5 A4 F#4:1 A4:1 | B4:0.5 C#5 D5 B4 "
    "F#4:2 |"
    "G4:0.5 B4 D5 G5 F#5:1 E5:1 | E5:0.5 F#5 E5 C#5 A4:2 | B4:1 D5:1 G4:1 B4:1 | A4:0.5 B4 C#5 E5 G5:1 E5:1";
const char* kChaseBChords = "G:4 | A:4 | F#m:4 | Bm:4 | G:4 | A:4 | Bm:2 G:2 | A:2 A7:2";
// Each bar is 0.75 + 0.75 + 0.5 + 1 + 1 = 4 beats, except the seventh, which has eight half-beat
// notes. The bridge therefore lasts 32 beats, matching kChaseBridgeChords.
const char* kChaseBridge = "F#5:0.75 F#5:0.75 D5:0.5 B4:1 r:1 | G5:0.75 F#5:0.75 D5:0.5 B4:1 r:1 |"
                           "A5:0.75 F#5:0.75 D5:0.5 A4:1 r:1 | E5:0.75 C#5:0.75 A4:0.5 E5:1 r:1 |"
                           "F#5:0.75 F#5:0.75 D5:0.5 B4:1 D5:1 | G5:0.75 F#5:0.75 D5:0.5 B4:1 G4:1 |"
                           "E5:0.5 G5 E5 B4 E5 G5 B5 G5 | A5:1 G5:1 E5:1 C#5:1";
const char* kChaseBridgeChords = "Bm:4 | G:4 | D:4 | A:4 | Bm:4 | G:4 | Em:4 | A7:4";

// ---------------------------------------------------------------------------------
// Deck the Halls (Welsh, "Nos Galan"), G major, 16 bars.

const char* kDeckMelody =
    "D5:1.5 C5:0.5 B4:1 A4:1 | G4:1 A4 B4 G4 | A4:0.5 B4 C5 A4 B4:1.5 A4:0.5 | G4:1 F#4:1 G4:2 |"
    "D5:1.5 C5:0.5 B4:1 A4:1 | G4:1 A4 B4 G4 | A4:0.5 B4 C5 A4 B4:1.5 A4:0.5 | G4:1 F#4:1 G4:2 |"
    "A4:1.5 B4:0.5 C5:1 A4:1 | B4:1.5 C5:0.5 D5:1 A4:1 | B4:0.5 C#5 D5:1 E5:0.5 F#5 G5:1 | F#5:1 E5:1 D5:2 |"
    "D5:1.5 C5:0.5 B4:1 A4:1 | G4:1 A4 B4 G4 | E5:0.5 E5 E5 E5 D5:1.5 C5:0.5 | B4:1 A4:1 G4:2";
// Sixteen four-beat bars, 64 beats per round in winRemastered. Several bars are split, such as
// "C:1 D:1 G:2", so the chord changes within the bar.
const char* kDeckChords =
    "G:3 D:1 | G:4 | D7:2 G:2 | C:1 D:1 G:2 | G:3 D:1 | G:4 | D7:2 G:2 | C:1 D:1 G:2 |"
    "D7:4 | G:2 D:2 | Em:1 D:1 A:1 A7:1 | D:1 A7:1 D:2 | G:3 D:1 | G:4 | C:2 G:2 | G:1 D:1 G:2";

// ---------------------------------------------------------------------------------
// O Come, All Ye Faithful (J. F. Wade, 18th century), G major, 20 bars. The pickup
// "O" of the next round closes each round.

std::string faithfulMelody(bool pickupAtEnd)
{
    // The nineteen fixed bars end with a bar separator, so the appended final bar becomes bar 20.
    std::string m = "G4:2 D4:1 G4:1 | A4:2 D4:2 | B4:1 A4 B4 C5 | B4:2 A4:1 G4:1 |"
                    "G4:2 F#4:1 E4:1 | F#4:1 G4 A4 B4 | F#4:2 E4:1.5 D4:0.5 | D4:4 |"
                    "D5:2 C5:1 B4:1 | C5:2 B4:2 | A4:1 B4 G4 A4 | F#4:1.5 E4:0.5 D4:1 G4:1 |"
                    "G4:1 F#4 G4 A4 | G4:2 D4:1 B4:1 | B4:1 A4 B4 C5 | B4:2 A4:1 B4:1 |"
                    "C5:1 B4 A4 G4 | F#4:2 G4:1 C5:1 | B4:2 A4:1.5 G4:0.5 |";
    // Both endings fill four beats (3 + 1 or 4), so the round stays 80 beats either way. The only
    // difference is whether the last beat restarts on the pickup note.
    m += pickupAtEnd ? " G4:3 G4:1" : " G4:4";
    return m;
}
// Twenty four-beat bars (80 beats), the length of one round of O Come, All Ye Faithful.
const char* kFaithfulChords =
    "G:2 D:1 G:1 | D:4 | G:3 C:1 | G:2 D:2 | Em:2 D:1 C:1 | D:1 Em:1 D:1 G:1 | D:2 A7:2 | D:4 |"
    "G:2 D7:1 G:1 | C:2 G:2 | D:1 G:1 Em:1 A7:1 | D:3 G:1 | G:1 D:1 G:1 D:1 | G:4 |"
    "G:1 D:1 G:1 C:1 | G:2 D:1 G:1 | C:1 G:1 D:1 Em:1 | D:2 Em:1 C:1 | G:2 D7:2 | G:4";

} // namespace

// =================================================================================

Score MusicArrangements::menuOriginal()
{
    // The second argument matches the bar length of the material: it is 3 only in menuRemastered,
    // whose carol is in 3/4, and 4 in every other score.
    Score s(112, 4);
    const Voice lead = voice(Timbre::SquareLead, 0.55, 0.0, 0.18, 12);
    const Voice leadSoft = voice(Timbre::PulseLead, 0.22, 0.35, 0.25, 12);
    const Voice glock = voice(Timbre::Glockenspiel, 0.5, -0.1, 0.3, 12);
    const Voice bells = voice(Timbre::Glockenspiel, 0.2, -0.4, 0.35, 12);
    const Voice pad = voice(Timbre::Strings, 0.15, 0.2, 0.35);
    const Voice bass = voice(Timbre::TriangleBass, 0.5, 0.0, 0.05);
    const Voice kick = voice(Timbre::Kick, 0.4, 0.0, 0.05);
    const Voice snare = voice(Timbre::Snare, 0.3, 0.05, 0.15);
    const Voice hat = voice(Timbre::HiHat, 0.15, 0.3, 0.05);
    const Voice sleigh = voice(Timbre::SleighBells, 0.28, -0.25, 0.2);
    const Voice ting = voice(Timbre::Triangle, 0.25, 0.4, 0.4);

    // Intro: bells over strings, sleigh bells only.
    const char* intro = "G:4 | C:2 D:2 | Em:2 C:2 | D:2 D7:2";
    // A running position in beats. Every part of a section is placed relative to it, and after the
    // section it advances by that section's chordBeats. The next section therefore starts exactly
    // where the previous chords end.
    double at = 0.0;
    s.pattern(at, bells, intro, "0.1.2.3.2.1.0.1.", 67);
    s.pattern(at, pad, intro, "c-------c-------", 55);
    s.drums(at, 16, sleigh, "x...o...x...o...");
    // One hit followed by 63 rests, 64 characters in all, which is four times the 16 intro beats.
    // The triangle therefore marks only the start of the intro.
    s.drums(at, 16, ting, "x" + std::string(63, '.'));
    // Adds up the chord durations: 4 + 2 + 2 + 2 + 2 + 2 + 2 = 16 beats.
    at += Score::chordBeats(intro);

    // First verse: the tune on the square lead, a light beat.
    const double verse = Score::chordBeats(kWenceslasChords);
    s.melody(at, lead, kWenceslasMelody);
    s.pattern(at, bells, kWenceslasChords, "0...1...2...1...", 67);
    s.pattern(at, pad, kWenceslasChords, "c-------c-------", 55);
    s.pattern(at, bass, kWenceslasChords, "b-.-b-.-f-.-f-.-", 43);
    s.drums(at, verse, kick, "x.......x.......");
    s.drums(at, verse, sleigh, "x.o.x.o.x.o.x.o.");
    s.drums(at, verse, snare, "............o...");
    at += verse;

    // Second verse: the tune on glockenspiel with a third below it, the full beat.
    s.melody(at, glock, kWenceslasMelody);
    // The key's pitch class and -2 produce the third below named in the section comment. A
    // leadSoft pan of 0.35 keeps this harmony to one side of the centred glockenspiel tune.
    s.harmony(at, leadSoft, kWenceslasMelody, kG, -2);
    s.pattern(at, pad, kWenceslasChords, "c-------c-------", 55);
    s.pattern(at, bass, kWenceslasChords, "b-.bf-.fb-.bf-.f", 43);
    s.drums(at, verse, kick, "x.......x..x....");
    s.drums(at, verse, snare, "....x.......x...");
    s.drums(at, verse, hat, "..x...x...x...x.");
    s.drums(at, verse, sleigh, "xoxoxoxoxoxoxoxo");
    at += verse;

    // Bridge in E minor: a new line over rolling bells, half-time beat.
    const double bridge = Score::chordBeats(kWenceslasBridgeChords);
    // A one-off voice made inline: the same timbre and octave as leadSoft, but with more than
    // twice its gain, so the bridge line leads.
    s.melody(at, voice(Timbre::PulseLead, 0.5, 0.0, 0.25, 12), kWenceslasBridgeMelody);
    s.pattern(at, bells, kWenceslasBridgeChords, "0.1.2.3.2.1.0.1.", 64);
    s.pattern(at, pad, kWenceslasBridgeChords, "c---------------", 55);
    s.pattern(at, bass, kWenceslasBridgeChords, "b-------f-------", 40);
    s.drums(at, bridge, kick, "x...............");
    s.drums(at, bridge, snare, "........o.......");
    s.drums(at, bridge, sleigh, "x.o.x.o.x.o.x.o.");
    // Only one four-beat span, so the triangle strikes once at the start of the bridge rather than
    // through all 32 beats.
    s.drums(at, 4, ting, "x...");
    at += bridge;
    // The total is 16 + 80 + 80 + 32 = 208 beats. Any section added before this point must also
    // advance the position, or the added section would fall past the score's end.
    s.setLength(at);
    return s;
}

Score MusicArrangements::menuRemastered()
{
    Score s(152, 3);
    // Shifts the G-major material up two semitones. It is added to every pitched voice below; the
    // octave-up voices use 12 + key.
    const int key = 2; // A major
    const Voice celesta = voice(Timbre::Celesta, 0.55, 0.0, 0.3, 12 + key);
    const Voice flute = voice(Timbre::Flute, 0.5, 0.15, 0.3, 12 + key);
    const Voice glock = voice(Timbre::Glockenspiel, 0.22, -0.3, 0.35, 12 + key);
    const Voice stringsMelody = voice(Timbre::Strings, 0.34, -0.15, 0.3, 12 + key);
    const Voice stringsHarmony = voice(Timbre::Strings, 0.24, -0.35, 0.3, key);
    const Voice brass = voice(Timbre::Brass, 0.5, 0.1, 0.25, key);
    const Voice pad = voice(Timbre::Strings, 0.15, 0.25, 0.35, key);
    const Voice harp = voice(Timbre::Harp, 0.3, -0.25, 0.3, key);
    const Voice bass = voice(Timbre::PizzBass, 0.5, 0.0, 0.1, key);
    const Voice sleigh = voice(Timbre::SleighBells, 0.24, 0.3, 0.2);
    const Voice timp = voice(Timbre::Timpani, 0.4, 0.0, 0.2, key);
    const Voice ting = voice(Timbre::Triangle, 0.2, 0.45, 0.4);
    const Voice crash = voice(Timbre::Crash, 0.22, -0.2, 0.3);
    // 48 beats, computed once and used for the length of every round's drums and for advancing the
    // position.
    const double round = Score::chordBeats(kWishChords);

    double at = 0.0;
    // Intro: harp and celesta sparkles; the pickup "We" on the last beat.
    const char* intro = "G:3 | C:3 | D7:3 | G:3";
    s.pattern(at, harp, intro, "0...1...2...", 55);
    s.pattern(at, bass, intro, "b...........", 43);
    s.pattern(at, glock, intro, "........3.2.", 67);
    s.drums(at, 12, sleigh, "x...o...o...");
    s.drums(at, 12, ting, "x" + std::string(47, '.'));
    at += Score::chordBeats(intro);
    // The tune starts on a downbeat, so its pickup is placed one beat before the round, at beat
    // 11, on the intro's last beat.
    s.melody(at - 1, celesta, "D4:1");

    // Round 1: celesta over an oom-pah-pah of pizzicato bass and harp.
    s.melody(at, celesta, kWishMelody);
    s.pattern(at, pad, kWishChords, "c-----------", 55);
    s.pattern(at, bass, kWishChords, "b...........", 43);
    s.pattern(at, harp, kWishChords, "....c...c...", 55);
    s.drums(at, round, sleigh, "x...o...o...");
    at += round;
    // This pickup lands on the final beat of round 1, which kWishMelody leaves as r:1. The flute's
    // "We" therefore does not collide with the celesta.
    s.melody(at - 1, flute, "D4:1");

    // Round 2: flute and glockenspiel, strings a third below, harp arpeggios.
    s.melody(at, flute, kWishMelody);
    s.melody(at, glock, kWishMelody);
    s.harmony(at, stringsHarmony, kWishMelody, kG, -2);
    s.pattern(at, bass, kWishChords, "b.......f...", 43);
    s.pattern(at, harp, kWishChords, "0.1.2.3.2.1.", 55);
    s.drums(at, round, sleigh, "x.o.o.o.o.o.");
    at += round;

    // Interlude in E minor, the timpani leading back.
    const char* interlude = "Em:3 | C:3 | A7:3 | D7:3";
    s.pattern(at, harp, interlude, "0.1.2.3.2.1.", 55);
    s.pattern(at, stringsHarmony, interlude, "c-----------", 60);
    s.pattern(at, bass, interlude, "b...........", 40);
    s.pattern(at, glock, interlude, "2.......1...", 67);
    // Starts 9 beats into the 12-beat interlude. The four quarter-beat Ds take 1 beat and the two
    // As take 2, so the roll ends exactly at the interlude's end.
    s.melody(at + 9, timp, "D3:0.25 D3 D3 D3 A2:1 A2:1");
    at += Score::chordBeats(interlude);
    // Placed at the interlude's final beat, together with the second timpani A, so that round 3
    // starts on the brass pickup.
    s.melody(at - 1, brass, "D4:1");

    // Round 3: brass and strings in octaves, timpani, everything.
    s.melody(at, brass, kWishMelody);
    s.melody(at, stringsMelody, kWishMelody);
    // An inline quieter brass voice for the thirds, panned opposite the main brass line.
    s.harmony(at, voice(Timbre::Brass, 0.25, -0.3, 0.25, key), kWishMelody, kG, -2);
    s.pattern(at, pad, kWishChords, "c-----------", 55);
    s.pattern(at, bass, kWishChords, "b.......f...", 43);
    s.pattern(at, harp, kWishChords, "....c...c...", 55);
    s.pattern(at, timp, kWishChords, "b" + std::string(23, '.'), 43);
    s.drums(at, round, sleigh, "x.o.o.o.o.o.");
    // A three-beat span with a single hit, so the crash sounds only on the first bar of round 3.
    s.drums(at, 3, crash, "x");
    at += round;

    // Outro: settles back into the intro's calm.
    const char* outro = "C:3 | Am:3 | D7:3 | G:3";
    s.pattern(at, harp, outro, "0...1...2...", 55);
    s.pattern(at, pad, outro, "c-----------", 55);
    s.pattern(at, bass, outro, "b...........", 43);
    // The four bars add up to 3 + 3 + (1.5 + 0.5 + 1) + 3 = 12 beats, the same as the outro
    // chords.
    s.melody(at, celesta, "E4:3 | C4:3 | F#4:1.5 E4:0.5 D4:1 | G3:3");
    s.drums(at, 12, sleigh, "x...o...o...");
    at += Score::chordBeats(outro);
    // Total: 12 + 48 + 48 + 12 + 48 + 12 = 180 beats.
    s.setLength(at);
    return s;
}

Score MusicArrangements::winOriginal()
{
    Score s(152, 4);
    const Voice lead = voice(Timbre::PulseLead, 0.5, 0.0, 0.15, 12);
    const Voice lead2 = voice(Timbre::SquareLead, 0.5, 0.0, 0.15, 12);
    const Voice glock = voice(Timbre::Glockenspiel, 0.28, -0.2, 0.3, 12);
    const Voice harmony = voice(Timbre::PulseLead, 0.2, 0.35, 0.2, 12);
    const Voice stab = voice(Timbre::SquareLead, 0.1, -0.3, 0.15);
    const Voice bells = voice(Timbre::Glockenspiel, 0.2, -0.35, 0.3, 12);
    const Voice bass = voice(Timbre::TriangleBass, 0.5, 0.0, 0.05);
    const Voice synthBass = voice(Timbre::SynthBass, 0.45, 0.0, 0.05);
    const Voice kick = voice(Timbre::Kick, 0.42, 0.0, 0.05);
    const Voice snare = voice(Timbre::Snare, 0.32, 0.05, 0.15);
    const Voice clap = voice(Timbre::Clap, 0.2, -0.05, 0.2);
    const Voice hat = voice(Timbre::HiHat, 0.14, 0.3, 0.05);
    const Voice sleigh = voice(Timbre::SleighBells, 0.3, -0.25, 0.2);
    const Voice hoofHigh = voice(Timbre::WoodBlock, 0.25, -0.5, 0.15);
    const Voice hoofLow = voice(Timbre::WoodBlock, 0.25, 0.5, 0.15);
    const Voice crash = voice(Timbre::Crash, 0.22, 0.25, 0.3);
    // Both sections read their lengths from their chord strings, 64 beats each, so the drum spans
    // follow any edit to the chords.
    const double verse = Score::chordBeats(kJingleVerseChords);
    const double chorus = Score::chordBeats(kJingleChorusChords);

    double at = 0.0;
    // Intro: the horse trots up, sleigh bells shaking.
    const char* intro = "G:4 | C:4 | D7:4 | G:4";
    s.pattern(at, bass, intro, "b-.-f-.-b-.-f-.-", 43);
    // Each bar alternates eight half-beat hits and rests, so the high block strikes on every whole
    // beat for all 16 intro beats.
    s.melody(at, hoofHigh,
             "A5:0.5 r:0.5 A5:0.5 r:0.5 A5:0.5 r:0.5 A5:0.5 r:0.5 | "
             "A5:0.5 r:0.5 A5:0.5 r:0.5 A5:0.5 r:0.5 A5:0.5 r:0.5 | "
             "A5:0.5 r:0.5 A5:0.5 r:0.5 A5:0.5 r:0.5 A5:0.5 r:0.5 | "
             "A5:0.5 r:0.5 A5:0.5 r:0.5 A5:0.5 r:0.5 A5:0.5 r:0.5");
    // Shifted half a beat so the low block strikes in the high block's rests. The two pans, -0.5
    // and 0.5, make the hoofbeats alternate between sides.
    s.melody(at + 0.5, hoofLow, "E5:1 E5 E5 E5 | E5 E5 E5 E5 | E5 E5 E5 E5 | E5 E5 E5 E5");
    s.drums(at, 16, sleigh, "x.o.x.o.x.o.x.o.");
    // Starts 12 beats in, so the snare run fills only the intro's last bar and leads into the
    // verse.
    s.drums(at + 12, 4, snare, "..o.o.x.x.x.xxxx");
    at += Score::chordBeats(intro);

    // Verse: pulse lead, off-beat stabs.
    s.melody(at, lead, kJingleVerse);
    s.pattern(at, stab, kJingleVerseChords, "..c...c...c...c.", 60);
    s.pattern(at, bass, kJingleVerseChords, "b-.-f-.-b-.-f-.-", 43);
    s.drums(at, verse, kick, "x.......x.......");
    s.drums(at, verse, snare, "....x.......x...");
    s.drums(at, verse, hat, "x.x.x.x.x.x.x.x.");
    s.drums(at, verse, sleigh, "x.o.x.o.x.o.x.o.");
    at += verse;

    // Chorus: square lead doubled by glockenspiel, a third below on the pulse.
    s.melody(at, lead2, kJingleChorus);
    s.melody(at, glock, kJingleChorus);
    s.harmony(at, harmony, kJingleChorus, kG, -2);
    s.pattern(at, stab, kJingleChorusChords, "..c...c...c...c.", 60);
    s.pattern(at, bass, kJingleChorusChords, "b-.bf-.fb-.bf-.f", 43);
    s.drums(at, chorus, kick, "x.......x.x.....");
    s.drums(at, chorus, snare, "....x.......x...");
    s.drums(at, chorus, hat, "x.x.x.x.x.x.x.x.");
    s.drums(at, chorus, sleigh, "xoxoxoxoxoxoxoxo");
    // A four-beat span with one hit, so the crash marks only the chorus downbeat.
    s.drums(at, 4, crash, "x");
    at += chorus;

    // Chorus again, an octave up on bells, synth bass walking in eighths, claps.
    s.melody(at, voice(Timbre::Glockenspiel, 0.45, 0.0, 0.3, 24), kJingleChorus);
    s.melody(at, voice(Timbre::PulseLead, 0.3, 0.0, 0.15, 12), kJingleChorus);
    s.harmony(at, voice(Timbre::SquareLead, 0.18, -0.35, 0.2, 12), kJingleChorus, kG, -2);
    // Uses synthBass in place of the triangle bass that every other section of this score uses.
    s.pattern(at, synthBass, kJingleChorusChords, "b.b.o.b.f.b.o.b.", 43);
    s.drums(at, chorus, kick, "x...x...x...x...");
    s.drums(at, chorus, clap, "....x.......x...");
    s.drums(at, chorus, hat, "..x...x...x...x.");
    s.drums(at, chorus, sleigh, "xoxoxoxoxoxoxoxo");
    s.drums(at, 4, crash, "x");
    at += chorus;

    // Turnaround back to the trot.
    const char* outro = "C:4 | G:4 | A7:4 | D7:4";
    s.pattern(at, bells, outro, "0.1.2.3.2.1.0.1.", 67);
    s.pattern(at, bass, outro, "b-.-f-.-b-.-f-.-", 43);
    s.pattern(at, stab, outro, "c.......c.......", 60);
    s.drums(at, 16, sleigh, "x.o.x.o.x.o.x.o.");
    s.drums(at, 16, kick, "x.......x.......");
    // A second snare run over the last four beats, so the turnaround leads back into the intro's
    // trot when the track loops.
    s.drums(at + 12, 4, snare, "x.x.x.x.x.x.xxxx");
    at += Score::chordBeats(outro);
    // Total: 16 + 64 + 64 + 64 + 16 = 224 beats.
    s.setLength(at);
    return s;
}

Score MusicArrangements::cutsceneOriginal()
{
    Score s(144, 4);
    const Voice lead = voice(Timbre::SquareLead, 0.55, 0.0, 0.15, 12);
    const Voice pulse = voice(Timbre::PulseLead, 0.5, 0.0, 0.15, 12);
    const Voice glock = voice(Timbre::Glockenspiel, 0.45, -0.15, 0.3, 12);
    const Voice harmony = voice(Timbre::PulseLead, 0.2, 0.35, 0.2, 12);
    const Voice stab = voice(Timbre::PulseLead, 0.1, -0.3, 0.15);
    const Voice bells = voice(Timbre::Glockenspiel, 0.2, -0.4, 0.3, 12);
    const Voice bass = voice(Timbre::TriangleBass, 0.5, 0.0, 0.05);
    const Voice kick = voice(Timbre::Kick, 0.44, 0.0, 0.05);
    const Voice snare = voice(Timbre::Snare, 0.32, 0.05, 0.15);
    const Voice clap = voice(Timbre::Clap, 0.18, -0.05, 0.2);
    const Voice hat = voice(Timbre::HiHat, 0.14, 0.3, 0.05);
    const Voice openHat = voice(Timbre::OpenHat, 0.1, 0.3, 0.1);
    const Voice sleigh = voice(Timbre::SleighBells, 0.28, -0.25, 0.2);
    const Voice crash = voice(Timbre::Crash, 0.22, 0.25, 0.3);
    const double a = Score::chordBeats(kChaseAChords);
    const double b = Score::chordBeats(kChaseBChords);
    const double bridge = Score::chordBeats(kChaseBridgeChords);

    // Captures the score and the drum voices by reference, so every call adds to the same score
    // with the voices defined above. The lambda only defines the four-part beat; full selects the
    // denser patterns, and any claps or crashes are added separately by the caller.
    auto beat = [&](double at, double beats, bool full)
    {
        // The full kick pattern is 32 characters long against the 16 of the light pattern, giving
        // a two-bar figure instead of a one-bar figure.
        s.drums(at, beats, kick, full ? "x.....x.x.......x.....x.x...x..." : "x.......x.......");
        s.drums(at, beats, snare, "....x.......x...");
        s.drums(at, beats, hat, full ? "x.x.x.x.x.x.x.x." : "..x...x...x...x.");
        s.drums(at, beats, sleigh, full ? "xoxoxoxoxoxoxoxo" : "x.o.x.o.x.o.x.o.");
    };

    double at = 0.0;
    // Intro: the engine revs up, bass and beat, a snare run into the tune.
    const char* intro = "D:4 | Bm:4 | G:4 | A7:4";
    s.pattern(at, bass, intro, "b.o.b.o.b.o.b.o.", 38);
    s.pattern(at, bells, intro, "0.1.2.3.0.1.2.3.", 62);
    s.drums(at, 12, kick, "x...x...x...x...");
    s.drums(at, 12, hat, "..x...x...x...x.");
    // A fill over beats 12 to 16. The kick and hats above stop at beat 12 to leave room for it.
    s.drums(at + 12, 4, snare, "x.x.x.x.xxxxXXXX");
    at += Score::chordBeats(intro);

    // A: the tune on the square lead.
    s.melody(at, lead, kChaseA);
    s.pattern(at, stab, kChaseAChords, "..c...c...c...c.", 62);
    s.pattern(at, bass, kChaseAChords, "b.o.b.o.b.o.b.o.", 38);
    // Only the first A uses the light beat. The crash below marks its downbeat.
    beat(at, a, false);
    s.drums(at, 4, crash, "x");
    at += a;
    // A again on glockenspiel and lead in thirds.
    s.melody(at, glock, kChaseA);
    s.melody(at, voice(Timbre::SquareLead, 0.3, 0.0, 0.15, 12), kChaseA);
    // Uses kD, since Sleigh Chase is in D. Passing kG here would take the thirds from the wrong
    // scale.
    s.harmony(at, harmony, kChaseA, kD, -2);
    s.pattern(at, stab, kChaseAChords, "..c...c...c...c.", 62);
    s.pattern(at, bass, kChaseAChords, "b.o.b.o.b.o.b.o.", 38);
    beat(at, a, true);
    at += a;
    // B: pulse lead over rolling bells, claps.
    s.melody(at, pulse, kChaseB);
    s.pattern(at, bells, kChaseBChords, "0.1.2.1.0.1.2.1.", 62);
    s.pattern(at, bass, kChaseBChords, "b-.bf-.fb-.bf-.f", 38);
    beat(at, b, true);
    // Claps are added on top of the shared beat. Their pattern puts them on the same steps as the
    // lambda's snare.
    s.drums(at, b, clap, "....x.......x...");
    at += b;
    // Bridge in B minor: the riff (an octave lower than the tune, it climbs high),
    // half-time kick, open hats.
    s.melody(at, voice(Timbre::SquareLead, 0.5, 0.0, 0.15), kChaseBridge);
    s.pattern(at, bells, kChaseBridgeChords, "0.1.2.3.2.1.0.1.", 59);
    s.pattern(at, bass, kChaseBridgeChords, "b.b.b.b.f.f.f.f.", 35);
    // An inline low-gain string pad, used only under the bridge.
    s.pattern(at, voice(Timbre::Strings, 0.14, 0.3, 0.3), kChaseBridgeChords, "c---------------", 55);
    s.drums(at, bridge, kick, "x.......x.......");
    s.drums(at, bridge, snare, "........x.......");
    s.drums(at, bridge, openHat, "..x...x...x...x.");
    s.drums(at, bridge, sleigh, "x.o.x.o.x.o.x.o.");
    s.drums(at, 4, crash, "x");
    at += bridge;
    // A with glockenspiel doubling, full beat.
    s.melody(at, lead, kChaseA);
    // A transpose of 24 doubles the lead an octave higher.
    s.melody(at, voice(Timbre::Glockenspiel, 0.28, -0.2, 0.3, 24), kChaseA);
    s.pattern(at, stab, kChaseAChords, "..c...c...c...c.", 62);
    s.pattern(at, bass, kChaseAChords, "b.o.b.o.b.o.b.o.", 38);
    beat(at, a, true);
    s.drums(at, 4, crash, "x");
    at += a;
    // B on glockenspiel in thirds.
    s.melody(at, glock, kChaseB);
    s.harmony(at, harmony, kChaseB, kD, -2);
    s.pattern(at, stab, kChaseBChords, "..c...c...c...c.", 62);
    s.pattern(at, bass, kChaseBChords, "b-.bf-.fb-.bf-.f", 38);
    beat(at, b, true);
    s.drums(at, b, clap, "....x.......x...");
    at += b;
    // Turnaround to the intro.
    const char* turn = "G:4 | A:4 | Bm:2 G:2 | A:2 A7:2";
    s.pattern(at, bells, turn, "0.1.2.3.2.1.0.1.", 62);
    s.pattern(at, bass, turn, "b.o.b.o.b.o.b.o.", 38);
    s.pattern(at, stab, turn, "c.......c.......", 62);
    s.drums(at, 12, kick, "x.......x.......");
    s.drums(at, 12, sleigh, "x.o.x.o.x.o.x.o.");
    // A snare run over the turnaround's last bar, leading back to the intro.
    s.drums(at + 12, 4, snare, "x.x.x.x.x.x.xxxx");
    at += Score::chordBeats(turn);
    // Total: 16 + 32 × 6 + 16 = 224 beats, with six A, B and bridge sections of 32 beats each.
    s.setLength(at);
    return s;
}

Score MusicArrangements::winRemastered()
{
    Score s(126, 4);
    // Two semitones down from the G-major material.
    const int key = -2; // F major
    const Voice brass = voice(Timbre::Brass, 0.55, 0.0, 0.25, key);
    const Voice brassHarmony = voice(Timbre::Brass, 0.28, 0.3, 0.25, key);
    const Voice stringsMelody = voice(Timbre::Strings, 0.3, -0.2, 0.3, 12 + key);
    const Voice stringsHarmony = voice(Timbre::Strings, 0.25, -0.35, 0.3, key);
    const Voice glock = voice(Timbre::Glockenspiel, 0.45, -0.1, 0.3, 12 + key);
    const Voice flute = voice(Timbre::Flute, 0.35, 0.2, 0.3, 12 + key);
    const Voice pad = voice(Timbre::Strings, 0.15, 0.25, 0.35, key);
    const Voice harp = voice(Timbre::Harp, 0.3, -0.3, 0.3, key);
    const Voice bells = voice(Timbre::Glockenspiel, 0.16, 0.4, 0.35, 12 + key);
    const Voice bass = voice(Timbre::PizzBass, 0.5, 0.0, 0.1, key);
    const Voice timp = voice(Timbre::Timpani, 0.4, 0.0, 0.2, key);
    const Voice snare = voice(Timbre::Snare, 0.2, 0.1, 0.2);
    const Voice sleigh = voice(Timbre::SleighBells, 0.24, -0.3, 0.2);
    const Voice ting = voice(Timbre::Triangle, 0.2, 0.45, 0.4);
    const Voice crash = voice(Timbre::Crash, 0.24, -0.2, 0.3);
    const double round = Score::chordBeats(kDeckChords);

    double at = 0.0;
    // Intro: a brass call over rolling timpani.
    const char* intro = "G:4 | D7:4";
    // Two four-beat bars, for example 0.5 × 3 + 1.5 + 0.5 + 0.5 = 4, matching the 8-beat intro
    // chords.
    s.melody(at, brass, "D4:0.5 G4:0.5 B4:0.5 D5:1.5 B4:0.5 D5:0.5 | C5:1 A4:1 F#4:1 D4:1");
    // The same literal call as the melody, so the harmony follows it in thirds.
    s.harmony(at, brassHarmony, "D4:0.5 G4:0.5 B4:0.5 D5:1.5 B4:0.5 D5:0.5 | C5:1 A4:1 F#4:1 D4:1", kG, -2);
    s.pattern(at, bass, intro, "b.......b.......", 43);
    // Each bar has eight quarter-beat strokes (2 beats) and a 2-beat note, so the rolls line up
    // with the two intro bars.
    s.melody(at, timp, "G2:0.25 G2 G2 G2 G2 G2 G2 G2 G2:2 | D3:0.25 D3 D3 D3 D3 D3 D3 D3 D2:2");
    // Four beats in, so the snare run fills only the second intro bar.
    s.drums(at + 4, 4, snare, "x.x.x.x.xxxxxxxx");
    at += Score::chordBeats(intro);

    // Round 1: brass tune over strings and pizzicato.
    s.melody(at, brass, kDeckMelody);
    s.pattern(at, pad, kDeckChords, "c-------c-------", 55);
    s.pattern(at, bass, kDeckChords, "b.......f.......", 43);
    s.pattern(at, harp, kDeckChords, "..c...c...c...c.", 55);
    s.drums(at, round, sleigh, "x...x...x...x...");
    s.drums(at, round, ting, "x" + std::string(63, '.'));
    s.drums(at, 4, crash, "x");
    at += round;

    // Round 2: glockenspiel and flute, strings a third below, harp arpeggios.
    s.melody(at, glock, kDeckMelody);
    s.melody(at, flute, kDeckMelody);
    s.harmony(at, stringsHarmony, kDeckMelody, kG, -2);
    s.pattern(at, bass, kDeckChords, "b...f...b...f...", 43);
    s.pattern(at, harp, kDeckChords, "0.1.2.1.0.1.2.1.", 55);
    s.drums(at, round, sleigh, "x.o.x.o.x.o.x.o.");
    at += round;

    // Round 3: everything, brass in thirds, timpani and a march snare.
    s.melody(at, brass, kDeckMelody);
    s.melody(at, stringsMelody, kDeckMelody);
    s.harmony(at, brassHarmony, kDeckMelody, kG, -2);
    s.pattern(at, pad, kDeckChords, "c-------c-------", 55);
    s.pattern(at, bass, kDeckChords, "b...f...b...f...", 43);
    s.pattern(at, bells, kDeckChords, "0.1.2.1.0.1.2.1.", 67);
    s.pattern(at, timp, kDeckChords, "b.......b.......", 43);
    s.drums(at, round, snare, "x..gx.g.x.gxx.g.");
    s.drums(at, round, sleigh, "x.o.x.o.x.o.x.o.");
    s.drums(at, 4, crash, "x");
    at += round;

    // Tag back to the call.
    const char* tag = "Em:2 C:2 | D:2 D7:2";
    s.pattern(at, harp, tag, "0.1.2.3.2.1.0.1.", 55);
    s.pattern(at, pad, tag, "c-------c-------", 55);
    s.pattern(at, bass, tag, "b...f...b...f...", 43);
    s.drums(at, 8, sleigh, "x.o.x.o.x.o.x.o.");
    s.drums(at + 4, 4, snare, "o.o.o.o.x.x.xxxx");
    at += Score::chordBeats(tag);
    // Total: 8 + 64 × 3 + 8 = 208 beats.
    s.setLength(at);
    return s;
}

Score MusicArrangements::cutsceneRemastered()
{
    Score s(120, 4);
    const int key = 2; // A major
    const Voice horn = voice(Timbre::Brass, 0.55, -0.1, 0.25, key);
    const Voice brassHarmony = voice(Timbre::Brass, 0.28, 0.3, 0.25, key);
    const Voice stringsMelody = voice(Timbre::Strings, 0.3, 0.2, 0.3, 12 + key);
    const Voice stringsHarmony = voice(Timbre::Strings, 0.25, -0.35, 0.3, key);
    const Voice glock = voice(Timbre::Glockenspiel, 0.45, -0.1, 0.3, 12 + key);
    const Voice flute = voice(Timbre::Flute, 0.35, 0.2, 0.3, 12 + key);
    const Voice pad = voice(Timbre::Strings, 0.15, 0.25, 0.35, key);
    const Voice harp = voice(Timbre::Harp, 0.28, -0.3, 0.3, key);
    const Voice bells = voice(Timbre::Glockenspiel, 0.16, 0.4, 0.35, 12 + key);
    const Voice bass = voice(Timbre::PizzBass, 0.5, 0.0, 0.1, key);
    const Voice timp = voice(Timbre::Timpani, 0.4, 0.0, 0.2, key);
    const Voice kick = voice(Timbre::Kick, 0.3, 0.0, 0.1);
    const Voice snare = voice(Timbre::Snare, 0.24, 0.1, 0.2);
    const Voice sleigh = voice(Timbre::SleighBells, 0.24, -0.3, 0.2);
    const Voice crash = voice(Timbre::Crash, 0.24, -0.2, 0.3);
    const double round = Score::chordBeats(kFaithfulChords);
    // Rounds 1 and 3 use the ending whose last beat is the pickup, so each leads straight into
    // what follows: round 2, and the start of the loop. Round 2 is followed by the interlude, so
    // it holds its final note instead.
    const std::string withPickup = faithfulMelody(true);
    const std::string withoutPickup = faithfulMelody(false);

    // No introduction: the tune starts on the first beat; its pickup closes the loop.
    double at = 0.0;
    s.melody(at, horn, withPickup);
    s.pattern(at, pad, kFaithfulChords, "c-------c-------", 55);
    s.pattern(at, bass, kFaithfulChords, "b.......f.......", 43);
    s.drums(at, round, kick, "x.......x.......");
    s.drums(at, round, snare, "x..gx.g.x.gxx.g.");
    s.drums(at, round, sleigh, "x...x...x...x...");
    at += round;

    // Round 2: glockenspiel and flute, strings in thirds below, harp.
    s.melody(at, glock, withoutPickup);
    s.melody(at, flute, withoutPickup);
    s.harmony(at, stringsHarmony, withoutPickup, kG, -2);
    s.pattern(at, bass, kFaithfulChords, "b...f...b...f...", 43);
    s.pattern(at, harp, kFaithfulChords, "0.1.2.1.0.1.2.1.", 55);
    s.drums(at, round, snare, "o...o...o...o...");
    s.drums(at, round, sleigh, "x.o.x.o.x.o.x.o.");
    at += round;

    // Interlude in E minor: a brass call, timpani roll into the last round.
    const char* interlude = "Em:4 | C:4 | A7:4 | D7:4";
    s.melody(at, horn, "E5:1 B4:1 E5:1 G5:1 | E5:2 C5:2 | A4:1 C#5:1 E5:1 G5:1 | F#5:2 D5:1 r:1");
    s.pattern(at, stringsHarmony, interlude, "c-------c-------", 55);
    s.pattern(at, bass, interlude, "b.......f.......", 40);
    s.pattern(at, bells, interlude, "0.1.2.3.2.1.0.1.", 64);
    // Twelve quarter-beat strokes make 3 beats and r:1 fills the fourth, so the roll covers beats
    // 12 to 15. The rest leaves the interlude's final beat to the horn pickup placed just after.
    s.melody(at + 12, timp, "D3:0.25 D3 D3 D3 D3 D3 D3 D3 D3 D3 D3 D3 r:1");
    s.drums(at, 16, snare, "x...x...x...x...");
    at += Score::chordBeats(interlude);
    // One beat before round 3, in the timpani's rest, because round 3 starts on its downbeat.
    s.melody(at - 1, horn, "G4:1");

    // Round 3: horns in thirds, strings an octave up, timpani, full march.
    s.melody(at, horn, withPickup);
    s.melody(at, stringsMelody, withPickup);
    s.harmony(at, brassHarmony, withPickup, kG, -2);
    s.pattern(at, pad, kFaithfulChords, "c-------c-------", 55);
    s.pattern(at, bass, kFaithfulChords, "b...f...b...f...", 43);
    s.pattern(at, bells, kFaithfulChords, "0.1.2.1.0.1.2.1.", 67);
    s.pattern(at, timp, kFaithfulChords, "b.......f.......", 43);
    s.drums(at, round, kick, "x.......x.......");
    s.drums(at, round, snare, "x.gxx.g.x.gxx.x.");
    s.drums(at, round, sleigh, "x.o.x.o.x.o.x.o.");
    s.drums(at, 4, crash, "x");
    at += round;
    // Total: 80 + 80 + 16 + 80 = 256 beats.
    s.setLength(at);
    return s;
}

const std::vector<MusicTrack>& MusicArrangements::tracks()
{
    // A function-local static initialised by an immediately invoked lambda. The list is built on
    // the first call only, and the same reference is returned afterwards.
    static const std::vector<MusicTrack> list = []
    {
        // Against hall, chip sets a smaller roomSize (0.55 against 0.8), more damping, a lower
        // reverbReturn, and a third of hall's humanizeSeconds.
        MusicRenderer::Mix chip; // dry, close
        chip.roomSize = 0.55;
        chip.damping = 0.5;
        chip.reverbReturn = 0.9;
        chip.humanizeSeconds = 0.002;
        MusicRenderer::Mix hall; // a warm room for the small orchestra
        hall.roomSize = 0.8;
        hall.damping = 0.4;
        hall.reverbReturn = 1.5;
        hall.humanizeSeconds = 0.006;
        // Each entry gives an identifier, an output path, the function that builds its Score, and
        // the mix. The Original tracks all use chip and the Remastered tracks all use hall.
        return std::vector<MusicTrack>{
            {"musicMenuOriginal", "welko-edition/sfx/music/welkomix-frosty.ogg",
             &MusicArrangements::menuOriginal, chip},
            {"musicMenuRemastered", "welko-edition/sfx/music/Wishyou.ogg", &MusicArrangements::menuRemastered,
             hall},
            {"musicWinOriginal", "welko-edition/sfx/music/welkomix-jinglebells.ogg",
             &MusicArrangements::winOriginal, chip},
            {"musicCutsceneOriginal", "welko-edition/sfx/music/welkomix-santa.ogg",
             &MusicArrangements::cutsceneOriginal, chip},
            {"musicWinRemastered", "welko-edition/sfx/music/deckthehalls.ogg",
             &MusicArrangements::winRemastered, hall},
            {"musicCutsceneRemastered", "welko-edition/sfx/music/faithful_without_intro.ogg",
             &MusicArrangements::cutsceneRemastered, hall},
        };
    }();
    return list;
}

} // namespace databuilder
