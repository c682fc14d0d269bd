#pragma once
// The key-symbol glyphs that the texts and widgets put at the character codes below 32:
//   1 check mark (checkbox, current profile)     2 cancel / quit
//   3, 4, 5, 6 the left, right, up, down arrow keys (key caps)
//   7, 8 the spin arrows (left, right)            9 back      10 next      13 help
// Codes 11 and 12 stand for nothing and stay blank. Drawn with cairo in white, sized to the
// font's capital height and standing on the baseline like a capital letter.
#include <cstdint>

#include "GlyphBitmap.h"

namespace databuilder
{

class KeySymbols
{
public:
    static bool isKeySymbol(uint32_t code) { return (code >= 1 && code <= 10) || code == 13; }

    // The symbol's coverage for a font whose capitals are capHeight pixels tall.
    static GlyphBitmap draw(uint32_t code, double capHeight);
};

} // namespace databuilder
