#ifndef TEXTSPAN_H
#define TEXTSPAN_H

#include <cstdint>
#include <string>

#include "IxoBase.h"

class FontQuad;

// A run of one colour inside a TextLine: text without markup, its width and its colour. Laid
// out only; the callers draw it. The font is not kept.
class TextSpan : public IxoBase
{
public:
    // colour: the engine's 32-bit colour (bytes R, G, B, A in memory order), possibly
    // TextLine::DEFAULT_COLOUR.
    TextSpan(const std::wstring& text, FontQuad* font, uint32_t colour);
    ~TextSpan() override;

    std::wstring text; // the run, without markup
    float spanWidth;   // scaled width, the last character's spacing included
    uint32_t colour;   // bytes R, G, B, A in memory order
};

#endif
