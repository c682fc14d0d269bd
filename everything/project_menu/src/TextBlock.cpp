/*
 * Wraps the source label's text into a TextParagraph of lines and colour spans, then turns each
 * span into a child TextLabel. The labels are placed left to right along their line, and each line
 * steps down by the line spacing; the block's size is the paragraph's. Tick lets the children
 * expire and ends the block once none remain.
 */
#include "TextBlock.h"

#include <cmath>
#include <cstdint>

#include "FontQuad.h"
#include "TextLabel.h"
#include "TextLine.h"
#include "TextParagraph.h"
#include "TextSpan.h"

TextBlock::TextBlock(const TextLabel* source, int width, int lineHeight)
    : blockWidth(0.0f), blockHeight(0.0f), bDeleteWhenDone(source->bDeleteWhenDone)
{
    FontQuad* font = source->pFont;
    const float spacing =
        lineHeight < 0 && font ? static_cast<float>(font->fontHeight) : static_cast<float>(lineHeight);
    // Without a font the block stays empty at size 0, so with bDeleteWhenDone it dies in its first
    // tick.
    if (!font)
        return;

    TextParagraph paragraph(source->text, font, static_cast<float>(width), spacing);
    blockWidth = paragraph.maxLineWidth;
    blockHeight = paragraph.totalHeight;

    const int32_t flags = source->alignFlags;
    const float sx = source->position.x;
    const float sz = source->position.z;
    float y = source->position.y;
    if (flags & FontQuad::ALIGN_VCENTER)
        y += std::trunc(blockHeight * 0.5f);
    if (flags & FontQuad::ALIGN_BOTTOM)
        y += std::trunc(blockHeight);

    for (BasicLink* lineNode = paragraph.firstChild; lineNode; lineNode = lineNode->next)
    {
        const TextLine* line = static_cast<const TextLine*>(lineNode);
        float x = sx;
        if (flags & FontQuad::ALIGN_HCENTER)
            x -= std::trunc(line->lineWidth * 0.5f);
        if (flags & FontQuad::ALIGN_RIGHT)
            x -= std::trunc(line->lineWidth);
        for (BasicLink* spanNode = line->firstChild; spanNode; spanNode = spanNode->next)
        {
            const TextSpan* span = static_cast<const TextSpan*>(spanNode);
            const uint32_t colour =
                span->colour == TextLine::DEFAULT_COLOUR ? source->getColor() : span->colour;
            TextLabel* label = new TextLabel(x, y, sz, span->text, font, colour);
            label->bDeleteWhenDone = source->bDeleteWhenDone;
            label->bShadow = source->bShadow;
            label->delay = source->delay;
            label->duration = source->duration;
            label->fadeIn = source->fadeIn;
            label->fadeOut = source->fadeOut;
            label->alignFlags = 3; // no adjustment: the run starts at its point
            appendChild(label);
            x += span->spanWidth;
        }
        y -= spacing;
    }
}

TextBlock::~TextBlock() {}

void TextBlock::tick(double time, double dt)
{
    IxoBase::tick(time, dt);
    if (bDeleteWhenDone && !firstChild)
        bDead = true;
}
