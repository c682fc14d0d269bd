#include "TextParagraph.h"

#include <algorithm>

#include "FontQuad.h"
#include "Ixo.h"
#include "Language.h"
#include "TextLine.h"

namespace
{
// The nearer of two positions found with find (npos when neither exists).
size_t nearer(size_t a, size_t b)
{
    return std::min(a, b);
}

// The later of two positions found with rfind (npos when neither exists).
size_t later(size_t a, size_t b)
{
    if (a == std::wstring::npos)
        return b;
    if (b == std::wstring::npos)
        return a;
    return std::max(a, b);
}
}

TextParagraph::TextParagraph(const std::wstring& text, FontQuad* font, float maxWidth, float lineSpacing)
    : maxLineWidth(0.0f), totalHeight(0.0f),
      lineSpacing(lineSpacing < 0.0f ? static_cast<float>(font->fontHeight) : lineSpacing)
{
    if (text.empty())
    {
        addLine(text, font, TextLine::DEFAULT_COLOUR);
        maxLineWidth = static_cast<TextLine*>(firstChild)->lineWidth;
        return;
    }

    if (languageReadsRightToLeft())
        wrapRightToLeft(text, font, maxWidth);
    else
        wrapLeftToRight(text, font, maxWidth);

    int lines = 0;
    for (BasicLink* child = firstChild; child; child = child->next)
    {
        maxLineWidth = std::max(maxLineWidth, static_cast<TextLine*>(child)->lineWidth);
        ++lines;
    }
    if (lines > 0)
        totalHeight =
            static_cast<float>(lines - 1) * this->lineSpacing + static_cast<float>(font->fontHeight);
}

TextParagraph::~TextParagraph() {}

uint32_t TextParagraph::addLine(const std::wstring& line, FontQuad* font, uint32_t colour)
{
    TextLine* textLine = new TextLine(line, font, colour);
    appendChild(textLine);
    return textLine->endColour;
}

void TextParagraph::wrapLeftToRight(std::wstring text, FontQuad* font, float maxWidth)
{
    const size_t npos = std::wstring::npos;
    // The closing space makes the last word a break candidate like every other.
    text += L' ';
    uint32_t colour = TextLine::DEFAULT_COLOUR;
    while (!text.empty())
    {
        size_t last = npos;    // the last space that fitted; npos: none yet
        size_t breakAt = npos; // npos: the rest of the text is the line
        for (;;)
        {
            const size_t from = last == npos ? 0 : last + 1;
            const size_t candidate = nearer(text.find(L'|', from), text.find(L' ', from));
            if (candidate == npos)
                break;
            const float width = font->getMarkupTextExtents(text.substr(0, candidate)).x;
            if (width <= maxWidth)
            {
                if (text[candidate] == L'|')
                {
                    breakAt = candidate;
                    break;
                }
                last = candidate;
                continue;
            }
            // Too wide: break at the last space that fitted, or here when there was none (a word
            // wider than the width gets a line of its own).
            breakAt = (last == npos || last == 0) ? candidate : last;
            break;
        }

        if (breakAt == npos)
        {
            // No candidate left: the whole text but its closing space.
            colour = addLine(text.substr(0, text.size() - 1), font, colour);
            text.clear();
        }
        else
        {
            colour = addLine(text.substr(0, breakAt), font, colour);
            text.erase(0, breakAt + 1);
        }
    }
}

void TextParagraph::wrapRightToLeft(std::wstring text, FontQuad* font, float maxWidth)
{
    const size_t npos = std::wstring::npos;
    // The opening space makes the first word a break candidate like every other.
    text.insert(text.begin(), L' ');
    uint32_t colour = TextLine::DEFAULT_COLOUR;
    while (!text.empty())
    {
        size_t last = npos;    // the last (leftmost) space that fitted; npos: none yet
        size_t breakAt = npos; // npos: everything after the opening space is the line
        for (;;)
        {
            if (last == 0)
                break;
            const size_t before = last == npos ? npos : last - 1;
            const size_t candidate = later(text.rfind(L'|', before), text.rfind(L' ', before));
            if (candidate == npos)
                break;
            const float width = font->getMarkupTextExtents(text.substr(candidate + 1)).x;
            if (width <= maxWidth)
            {
                if (text[candidate] == L'|')
                {
                    breakAt = candidate;
                    break;
                }
                last = candidate;
                continue;
            }
            breakAt = (last == npos || last == 0) ? candidate : last;
            break;
        }

        if (breakAt == npos)
        {
            colour = addLine(text.substr(1), font, colour);
            text.clear();
        }
        else
        {
            colour = addLine(text.substr(breakAt + 1), font, colour);
            text.erase(breakAt);
        }
    }
}
