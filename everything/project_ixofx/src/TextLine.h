#ifndef TEXTLINE_H
#define TEXTLINE_H

#include <cstdint>
#include <string>

#include "IxoBase.h"

class FontQuad;

// One line of a TextParagraph, split into TextSpans (its children, in text order) at the colour
// markup. Laid out only; the callers draw the spans one after the other by their widths.
//
// Colour markup: the character 30 followed by exactly eight characters, the token "{RRGGBB}"
// (read as "{%08x}": fewer digits are allowed, whatever follows them inside the eight characters
// is ignored). The value 1 selects DEFAULT_COLOUR, the marker that tells the drawing code to use
// its own colour; any other value is an opaque colour 0xRRGGBB. Markup takes no width. A marker
// whose token does not read (no opening brace, no hexadecimal digit) or that is followed by fewer
// than eight characters is no markup: it and what follows it stay text of the span, and the
// first such line of a run is logged as a warning. Text from outside the program comes plain
// (OutsideText), without markers.
class TextLine : public IxoBase
{
public:
    // startColour: the colour in force before the text's first token.
    TextLine(const std::wstring& text, FontQuad* font, uint32_t startColour);
    ~TextLine() override;

    // The default-colour marker: bytes (red 0, green 0, blue 1, alpha 0).
    static const uint32_t DEFAULT_COLOUR;

    // The colour of a token's value (see the class comment).
    static uint32_t colourFromToken(uint32_t value);

    float lineWidth;    // sum of the spans' spanWidth
    uint32_t endColour; // the colour in force after the last token (bytes R, G, B, A)
};

#endif
