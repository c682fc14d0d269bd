#include "TextLine.h"

#include <atomic>
#include <cwchar>

#include "FontQuad.h"
#include "Logger.h"
#include "OutsideText.h"
#include "TextSpan.h"

namespace
{
// The engine's 32-bit colour: bytes R, G, B, A in memory order (little-endian).
uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}

const wchar_t MARKER = 30;     // starts colour markup
const size_t TOKEN_LENGTH = 8; // characters of the token after the marker

// The value of a whole token; false when it does not read.
bool readToken(const std::wstring& token, unsigned int& value)
{
    return token.size() == TOKEN_LENGTH && std::swscanf(token.c_str(), L"{%08x}", &value) == 1;
}

// Once a run: broken markup is a fault of the text's maker, not a reason to stop the program.
void warnMalformed(const std::wstring& text)
{
    static std::atomic<bool> warned(false);
    if (warned.exchange(true))
        return;
    LOG_FUNCTION(L"TextLine", L"Warning: markup that does not read is drawn as text ('%s')",
                 OutsideText::plain(text, 64).c_str());
}
}

const uint32_t TextLine::DEFAULT_COLOUR = rgba(0, 0, 1, 0);

uint32_t TextLine::colourFromToken(uint32_t value)
{
    if (value == 1)
        return DEFAULT_COLOUR;
    return rgba((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff, 255);
}

TextLine::TextLine(const std::wstring& text, FontQuad* font, uint32_t startColour)
    : lineWidth(0.0f), endColour(startColour)
{
    uint32_t colour = startColour;
    if (text.empty())
    {
        appendChild(new TextSpan(text, font, colour));
    }
    else
    {
        size_t pos = 0;  // start of the span being collected
        size_t from = 0; // where the next marker is looked for
        while (pos < text.size())
        {
            const size_t marker = text.find(MARKER, from);
            unsigned int value = 0;
            if (marker != std::wstring::npos && !readToken(text.substr(marker + 1, TOKEN_LENGTH), value))
            {
                // No markup: the marker and what follows it stay in the span as text.
                warnMalformed(text);
                from = marker + 1;
                continue;
            }
            const std::wstring part =
                text.substr(pos, marker == std::wstring::npos ? std::wstring::npos : marker - pos);
            if (!part.empty())
                appendChild(new TextSpan(part, font, colour));
            if (marker == std::wstring::npos)
                break;
            colour = colourFromToken(value);
            pos = marker + 1 + TOKEN_LENGTH;
            from = pos;
        }
    }

    for (BasicLink* child = firstChild; child; child = child->next)
        lineWidth += static_cast<TextSpan*>(child)->spanWidth;
    endColour = colour;
}

TextLine::~TextLine() {}
