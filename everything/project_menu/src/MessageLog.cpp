#include "MessageLog.h"

#include <cmath>

#include "FontQuad.h"
#include "Global.h"
#include "IxoGraphics.h"
#include "Logger.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"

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

void MessageLog::addMessage(const std::wstring& text)
{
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
            lines.push_back(line);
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
