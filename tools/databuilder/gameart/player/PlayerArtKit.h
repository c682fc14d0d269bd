#pragma once
// Drawing kit of the player-side game sprites (the fighter, its weapons, the pickups, the
// effects, the planets and the cutscene props): colours, cartoon fills lit from the top
// left of the screen, ink outlines, glows, a deterministic random source, and the sheet
// writer that lays frames out, draws each one at scale 1 or 2 and hands the sheet to the
// sink with one skin per frame.
//
// Units: painters draw in game pixels with the origin at the centre of their frame. The
// game shows a skin at half its size (its art is authored at twice the game resolution),
// so one game pixel is 2 image pixels in the normal set and 4 in the hq2x set; the sheet
// writer scales the cairo context accordingly and the painters never see the difference.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DataSink.h"

namespace databuilder {
namespace playerart {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a
inline Rgb lighter(Rgb c, double t) { return mix(c, Rgb{1, 1, 1}, t); }
inline Rgb darker(Rgb c, double t) { return mix(c, Rgb{0, 0, 0}, t); }
Rgb rgb8(int r, int g, int b);

// The outline colour shared with the enemy sprites: a warm near-black.
extern const Rgb kInk;

// A cairo context and the device pixels per game pixel of the current pass, so that ink
// keeps its width and shading keeps its light direction under any rotation or squash.
struct Pen {
    cairo_t* cr = nullptr;
    double unit = 2.0;  // device pixels per game pixel
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Path builders; each adds a closed sub-path to the current path.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation);
void polygonPath(cairo_t* cr, const std::vector<double>& xy);  // x0, y0, x1, y1, ...

// Fills the current path (kept) with the base colour, lighter towards the top left of the
// screen and darker towards the bottom right, whatever the current transformation.
void shade(const Pen& p, Rgb base, double lift = 0.45, double drop = 0.35, double alpha = 1.0);
// Fills the current path (kept) with one colour.
void flat(const Pen& p, Rgb c, double alpha = 1.0);
// Strokes the current path (kept); width in game pixels as seen on the screen.
void ink(const Pen& p, double width, Rgb c = kInk, double alpha = 1.0);
// shade + ink, then clears the path: the usual cartoon body.
void body(const Pen& p, Rgb base, double inkWidth, double lift = 0.45, double drop = 0.35);

// A soft round glow: the colour at the centre fading to nothing at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
// A white glint fading from its centre (an elliptical highlight).
void glint(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.85);
// A four-pointed twinkle star of the given radius.
void twinkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);

// The colour of a flat facet whose normal in the painter's frame is (nx, ny, nz): x right,
// y down the frame, z out of the screen. `rotation` is how far the painter has turned its
// frame (cairo's sense, radians), so that turned frames are still lit from the top left.
Rgb facetColour(Rgb base, double nx, double ny, double nz, double rotation, double shine = 0.3);

// The user-space unit vector towards the light (the top left of the screen).
void lightDirection(const Pen& p, double& dx, double& dy);

// Deterministic random numbers: the same seed draws the same shapes in both passes and on
// every build.
class ArtRandom {
public:
    explicit ArtRandom(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t next();
    double uniform();                    // [0, 1)
    double range(double lo, double hi);  // [lo, hi)

private:
    uint32_t state_;
};

double clamp01(double v);
// Smooth 0..1 ramp (slow at both ends).
double ease(double t);

// Heading of frame `index` of an n-frame heading set, in game radians (0 right, pi/2 down):
// frame 0 points up the screen and the frames follow clockwise, matching the game's
// angle-to-frame rule.
double headingOfFrame(int index, int count);

// Frame size in game pixels (whole, even numbers keep the centre on a pixel).
struct FrameSize {
    int width = 0;
    int height = 0;
};

// Draws frame `index`. The context is clipped to the frame, its origin is the frame's
// centre and its unit is one game pixel; width and height are the frame's size.
using FramePainter = std::function<void(const Pen& pen, int index, double width, double height)>;

enum class Layout {
    Rows,    // `columns` frames a row, each row as tall as its tallest frame
    Packed,  // frames of different sizes packed tightly (skyline, tallest first)
};

// Lays the frames out with one game pixel of clear space between them, draws them at
// `scale` and hands the sheet to the sink as a TGA in the main archive, one skin per
// frame in frame order. The sheet stays within 512 game pixels a side (2048 image pixels
// in the hq2x set); a layout that does not fit is a programming error and aborts.
void emitSheet(DataSink& sink, const std::string& path, int scale, const std::vector<FrameSize>& frames,
               Layout layout, int columns, const FramePainter& paint);

// `count` frames of one size in rows of `columns`.
void emitGrid(DataSink& sink, const std::string& path, int scale, int frameWidth, int frameHeight, int count,
              int columns, const FramePainter& paint);

}  // namespace playerart
}  // namespace databuilder
