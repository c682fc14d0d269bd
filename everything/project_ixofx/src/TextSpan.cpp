/*
 * Stores a run's text and colour with its width, measured once at construction.
 */
#include "TextSpan.h"

#include "FontQuad.h"

TextSpan::TextSpan(const std::wstring& text, FontQuad* font, uint32_t colour)
    : text(text), spanWidth(font->getTextExtents(text, true, nullptr).x), colour(colour)
{
}

TextSpan::~TextSpan() {}
