#pragma once
// Drawing helpers of the enemy-side game sprites on top of the shared art kit: smooth
// closed curves, egg outlines, inked blobs, and the sprite-sheet writer that lays frames
// out, draws them at scale 1 or 2 and hands them to the sink with their skin rectangles.
//
// Art units: every painter draws in scale-1 image pixels (the game shows a skin at half
// its size, so a 100-unit chicken is 50 game pixels wide). The sheet writer scales the
// cairo context by the pass's scale, so the same code draws the hq2x set.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "ArtKit.h"
#include "DataSink.h"

namespace databuilder
{
namespace enemyart
{

// The shared kit, in the enemies' units: art units are scale-1 image pixels, so a pen's
// unit is the pass's scale. Lit fills put their highlight a third of the way across.
using namespace artkit;

// A closed smooth curve through the points (Catmull-Rom turned into Bézier segments).
struct Point
{
    double x = 0, y = 0;
};
void smoothClosed(cairo_t* cr, const std::vector<Point>& pts);
// An egg outline, narrower at the top: centre (cx, cy), half-width rx, half-height ry.
void eggPath(cairo_t* cr, double cx, double cy, double rx, double ry);

// The same as body for a path made of overlapping pieces (nonzero winding): the outline is
// drawn first at twice the width and the fill covers its inner half, so only the outer
// edge of the union is inked. Clears the path.
void blob(const Pen& p, Rgb base, double width, double lift = 0.45, double drop = 0.35);

// Draws frame `index`: the context is translated to the frame's top-left corner, scaled by
// the pass's scale and clipped to the frame, so the painter works in art units from (0, 0)
// to (width, height).
using FramePainter = std::function<void(const Pen& pen, int index, int width, int height)>;

// Lays the frames out row by row (`columns` frames a row, each row as tall as its tallest
// frame), draws them at `scale` and hands the sheet to the sink as a TGA in the main archive
// with one skin per frame, in frame order.
void emitSheet(DataSink& sink, const std::string& path, int scale, const std::vector<FrameSize>& frames,
               int columns, const FramePainter& paint);

// The same for `count` frames of one size.
void emitGrid(DataSink& sink, const std::string& path, int scale, int frameWidth, int frameHeight, int count,
              int columns, const FramePainter& paint);

} // namespace enemyart
} // namespace databuilder
