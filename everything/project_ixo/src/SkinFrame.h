#ifndef SKINFRAME_H
#define SKINFRAME_H

#include <cstdint>

#include "Skin.h"

class Quad;

// A nine-slice skin: it stretches the texture rectangle of a source Quad to any size while the
// border strips keep their size. Margins are in design units and become image pixels through
// the engine's pixel scale (hq2x), so one margin value serves the normal and the
// double-resolution images. Its class record is Skin's.
//
// The 24 vertices are three bands (top, middle, bottom) of eight, each a triangle strip that
// zig-zags from the left column to the right one, upper row first. Without a top and a bottom
// margin only the middle band is drawn (a three-slice strip).
//
// Calling order: construct, setMargins (which also sizes the frame to the source), then resize
// whenever the owner's size changes. A frame is not drawable before setMargins.
class SkinFrame : public Skin
{
public:
    explicit SkinFrame(Quad* source);
    ~SkinFrame() override; // the source is not touched

    // The renderable's colour into the vertices, then one draw per band.
    void draw(Renderable& renderable) override;
    // Resizes to the source rectangle's natural size in design units.
    virtual void fitToSource();

    // Design units, in this argument order. Computes the inner rectangle, then fitToSource.
    void setMargins(int left, int top, int bottom, int right);
    // Design units. A height of 0 or less keeps the source quad's current height (callers pass
    // -1); the width is stored as given. A size smaller than two opposite margins folds the
    // middle pieces over the borders.
    void resize(float w, float h);

    Quad* pSource;   // the source rectangle; not owned
    float innerLeft; // the source rectangle less the margins, texture coordinates
    float innerTop;
    float innerRight;
    float innerBottom;
    int32_t marginLeft; // design units
    int32_t marginTop;
    int32_t marginBottom;
    int32_t marginRight;
};

#endif
