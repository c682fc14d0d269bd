#ifndef TEXTLABEL_H
#define TEXTLABEL_H

#include <cstdint>
#include <string>

#include "Renderable.h"

class FontQuad;

// One line of text in a scene: a Renderable that draws its text with a FontQuad at its own place
// and colour, optionally after a delay, for a limited time, fading in and out, with a drop
// shadow. Its class record is Renderable's.
//
// Life: waiting (delay > 0), then showing (fading in, steady, fading out) for duration seconds,
// then expired: dead when bDeleteWhenDone (its parent's walk releases it), else it stays and
// draws nothing. The fades change only the alpha byte of the colour. Owners set the public
// settings directly after construction.
class TextLabel : public Renderable
{
public:
    // colour: the engine's 32-bit colour (bytes R, G, B, A in memory order). font is not owned.
    TextLabel(float x, float y, float z, const std::wstring& text, FontQuad* font, uint32_t colour);
    ~TextLabel() override;

    // Runs the delay, the duration and the fades; no state machine, no children.
    void tick(double time, double dt) override;
    // The text while showing, with the shadow when bShadow; no culling, no children.
    void render() override;

    // Shrinks the label (x and y with uniform, else x only) so that its text fits maxWidth
    // (scaled font units); never enlarges it.
    void fitToWidth(int maxWidth, bool uniform);
    // New text, duration and delay (seconds); the label starts again.
    void setText(const std::wstring& newText, double newDuration, double newDelay);
    // For a non-empty text: fades out from now and ends.
    void startFadeOut();

    bool bDeleteWhenDone; // marks itself dead when the duration is over
    bool bShadow;         // drawn with a drop shadow
    double delay;         // seconds still to wait before the label starts
    double duration;      // seconds the label lasts once started
    double fadeIn;        // seconds of fading in; 0 none
    double fadeOut;       // seconds of fading out; 0 none
    int32_t alignFlags;   // FontQuad alignment flags (5: centred horizontally)
    FontQuad* pFont;      // not owned
    std::wstring text;
    double elapsed; // seconds since the delay ended, never beyond duration
};

#endif
