#ifndef TEXTBLOCK_H
#define TEXTBLOCK_H

#include "IxoBase.h"

class TextLabel;

// A word-wrapped block of text made from one TextLabel: one child TextLabel per colour run of
// each wrapped line, each keeping the source label's timing, fades and shadow. The source's
// horizontal alignment applies line by line; its vertical alignment moves the whole block by
// the block's height. The block draws nothing itself (its labels draw through the children's
// render walk); with bDeleteWhenDone it marks itself dead once its last label has gone. Not a
// Renderable; its class record is IxoBase's.
class TextBlock : public IxoBase
{
public:
    // source is only read; the caller keeps and disposes of it. width: wrap width in font
    // units; lineHeight: distance of two lines, negative for the source font's line height.
    TextBlock(const TextLabel* source, int width, int lineHeight);
    ~TextBlock() override;

    // Ticks the labels (expired ones are released), then dies when empty and bDeleteWhenDone.
    void tick(double time, double dt) override;

    float blockWidth;     // the widest line's width, font units
    float blockHeight;    // height of all lines, font units
    bool bDeleteWhenDone; // copied from the source label
};

#endif
