#ifndef FONTSYMBOL_H
#define FONTSYMBOL_H

#include <cstdint>

class Quad;

// One glyph record of a FontQuad, kept in pages of 256 (a character selects page = bits 8 to
// 15, index = bits 0 to 7). A zero-filled record is a character without a glyph.
struct FontSymbol
{
    Quad* pBaseQuad;       // the glyph (a skin of a sheet texture, not owned), or null
    Quad* pAccentQuad;     // accent drawn over a composite glyph (not owned), or null
    int32_t spacing;       // extra advance after the glyph, raw units
    int32_t accentOffsetX; // accent quad origin relative to the glyph origin, raw units
    int32_t accentOffsetY; // the same in y, up positive
};

#endif
