#ifndef STATICKEYS_H
#define STATICKEYS_H

// The [Keys] section of the static configuration the data builder writes: the program reads these
// at start into its engine (highscoreDigestKey, scoreUploadDigestKey, debugAccessCode). A test with
// an engine of its own sets the ones it needs; the built file is checked against them.

#include <cstdint>

namespace statickeys
{
constexpr uint32_t HIGHSCORE_DIGEST_KEY = 0x6C3A95E1u;    // signed Hall-of-Fame entries
constexpr uint32_t SCORE_UPLOAD_DIGEST_KEY = 0x5C0E7A11u; // the score-upload record
constexpr int32_t DEBUG_ACCESS_CODE = 73019;              // the debugCode that unlocks debug mode
}

#endif
