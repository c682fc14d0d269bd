#ifndef TEXTPARAGRAPH_H
#define TEXTPARAGRAPH_H

#include <string>

#include "IxoBase.h"

class FontQuad;

// A text word-wrapped to a width: its children are TextLines, top line first, each split into
// coloured TextSpans (see TextLine for the colour markup). Laid out only; the callers draw the
// spans, placing lines lineSpacing apart. The font is not kept.
//
// Wrapping breaks at every '|' and, where the next word would not fit, at the last space that
// did fit; the break character belongs to neither line. A word wider than the width gets a line
// of its own and is never split. Widths for wrapping are unscaled and ignore markup. In a
// right-to-left language (the current language's reading-order flag) the text is wrapped from
// its end, so the first line holds the end of the text. A colour set in one line continues in
// the next.
class TextParagraph : public IxoBase
{
public:
    // maxWidth: unscaled font units. lineSpacing: distance of two lines; negative for the
    // font's scaled height.
    TextParagraph(const std::wstring& text, FontQuad* font, float maxWidth, float lineSpacing);
    ~TextParagraph() override;

    float maxLineWidth; // the widest line's lineWidth
    float totalHeight;  // (lines - 1) x lineSpacing + the font's scaled height; 0 for an empty text
    float lineSpacing;

private:
    void wrapLeftToRight(std::wstring text, FontQuad* font, float maxWidth);
    void wrapRightToLeft(std::wstring text, FontQuad* font, float maxWidth);
    // Appends the line and returns the colour in force after it.
    uint32_t addLine(const std::wstring& line, FontQuad* font, uint32_t colour);
};

#endif
