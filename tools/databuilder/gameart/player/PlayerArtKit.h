#pragma once
// Drawing helpers of the player-side game sprites (the fighter, its weapons, the pickups,
// the effects, the planets and the cutscene props) on top of the shared art kit: polygons,
// glows and twinkles, facet lighting, frame headings, and the sheet writer that lays
// frames out, draws each one at scale 1 or 2 and hands the sheet to the sink with one skin
// per frame.
//
// Units: painters draw in game pixels with the origin at the centre of their frame. The
// game shows a skin at half its size (its art is authored at twice the game resolution),
// so one game pixel is 2 image pixels in the normal set and 4 in the hq2x set; the sheet
// writer scales the cairo context accordingly and the painters never see the difference.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "ArtKit.h"
#include "DataSink.h"

namespace databuilder
{
namespace playerart
{

// The shared kit, in the player art's units: an art unit is one game pixel, two image
// pixels in the normal set. Lit fills put their highlight a little left of a third across.
using namespace artkit;

void polygonPath(cairo_t* cr, const std::vector<double>& xy); // x0, y0, x1, y1, ...

// A soft round glow: the colour at the centre fading to nothing at radius r. The game's
// glows keep more of their colour towards the rim than the menu's.
inline void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha)
{
    artkit::glow(cr, cx, cy, r, c, alpha, 0.55);
}
// A four-pointed twinkle star of the given radius.
void twinkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// The colour of a flat facet whose normal in the painter's frame is (nx, ny, nz): x right,
// y down the frame, z out of the screen. `rotation` is how far the painter has turned its
// frame (cairo's sense, radians), so that turned frames are still lit from the top left.
Rgb facetColour(Rgb base, double nx, double ny, double nz, double rotation, double shine = 0.3);

// Heading of frame `index` of an n-frame heading set, in game radians (0 right, pi/2 down):
// frame 0 points up the screen and the frames follow clockwise, matching the game's
// angle-to-frame rule.
double headingOfFrame(int index, int count);

// Draws frame `index`. The context is clipped to the frame, its origin is the frame's
// centre and its unit is one game pixel; width and height are the frame's size.
using FramePainter = std::function<void(const Pen& pen, int index, double width, double height)>;

// The alpha-weighted centre of what `paint` draws as frame `index` of a width x height
// frame, in art units from the frame's centre (artkit::alphaCentre at the normal set's size).
Offset alphaCentroid(const FramePainter& paint, int index, int width, int height);

enum class Layout
{
    Rows,   // `columns` frames a row, each row as tall as its tallest frame
    Packed, // frames of different sizes packed tightly (skyline, tallest first)
};

// Frame sizes are in game pixels (whole, even numbers keep the centre on a pixel).
// Lays the frames out with one game pixel of clear space between them, draws them at
// `scale` and hands the sheet to the sink as a TGA in the main archive, one skin per
// frame in frame order. The sheet stays within 512 game pixels a side (2048 image pixels
// in the hq2x set); a layout that does not fit is a programming error and aborts.
void emitSheet(DataSink& sink, const std::string& path, int scale, const std::vector<FrameSize>& frames,
               Layout layout, int columns, const FramePainter& paint);

// `count` frames of one size in rows of `columns`.
void emitGrid(DataSink& sink, const std::string& path, int scale, int frameWidth, int frameHeight, int count,
              int columns, const FramePainter& paint);

} // namespace playerart
} // namespace databuilder
