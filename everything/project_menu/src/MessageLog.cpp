#include "MessageLog.h"

#include <algorithm>
#include <cmath>

#include "FontQuad.h"
#include "Global.h"
#include "IxoGraphics.h"
#include "Logger.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"

namespace
{
// A message is cut to this many characters before it is logged or wrapped: the nine rows hold
// far fewer, and the wrapping's cost grows with the square of a line's length.
const size_t MAX_MESSAGE_CHARS = 1024;
const wchar_t DOTS[] = L"...";
const size_t DOTS_CHARS = 3;
} // namespace

MessageLog::MessageLog()
    : width(790), maxLines(9), lineStep(0.0f), colour{255, 255, 255, 255}, textFlags(FontQuad::ALIGN_HCENTER),
      font(nullptr)
{
    Global* application = getGlobal();
    setFont(application ? application->fontMedium : nullptr);
}

MessageLog::~MessageLog() {}

void MessageLog::setFont(FontQuad* newFont)
{
    font = newFont;
    lineStep = font ? -static_cast<float>(font->fontHeight) : 0.0f;
}

float MessageLog::centredTop() const
{
    return -static_cast<float>(maxLines) * lineStep / 2.0f;
}

void MessageLog::addMessage(const std::wstring& message)
{
    const std::wstring text = message.size() <= MAX_MESSAGE_CHARS
                                  ? message
                                  : message.substr(0, MAX_MESSAGE_CHARS - DOTS_CHARS) + DOTS;
    LOG_FUNCTION(L"addMessage", L"> %s", text.c_str());
    bool added = false;
    if (font && !text.empty())
    {
        TextParagraph paragraph(text, font, static_cast<float>(width), std::fabs(lineStep));
        for (BasicLink* node = paragraph.firstChild; node; node = node->next)
        {
            // A line's text is the text of its spans (markup removed).
            std::wstring line;
            for (BasicLink* span = static_cast<TextLine*>(node)->firstChild; span; span = span->next)
                line += static_cast<TextSpan*>(span)->text;
            // A word wider than the log gets a row of its own from the wrapping, and no row may
            // reach the font cache wider than the screen.
            lines.push_back(font->fitWithEllipsis(line, width, false));
            added = true;
        }
    }
    if (!added)
        lines.push_back(font ? std::wstring() : text);
    while (static_cast<int32_t>(lines.size()) > maxLines && !lines.empty())
        lines.erase(lines.begin());
}

void MessageLog::render()
{
    if (!font)
        return;
    const float top = std::trunc(position.y);
    for (size_t i = 0; i < lines.size(); ++i)
        font->drawTextAt(position.x, top + static_cast<float>(i) * lineStep, position.z, colour, textFlags,
                         lines[i]);
}
