#pragma once
// Shared drawing kit of the enemy-side game sprites: colours, a pen that knows the sheet's
// pixel scale, cartoon fills lit from the top left of the screen, ink outlines, and the
// sprite-sheet writer that lays frames out, draws them at scale 1 or 2 and hands them to
// the sink with their skin rectangles.
//
// Art units: every painter draws in scale-1 image pixels (the game shows a skin at half
// its size, so a 100-unit chicken is 50 game pixels wide). The sheet writer scales the
// cairo context by the pass's scale, so the same code draws the hq2x set.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DataSink.h"

namespace databuilder {
namespace enemyart {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighter(Rgb c, double t) { return mix(c, Rgb{1, 1, 1}, t); }
inline Rgb darker(Rgb c, double t) { return mix(c, Rgb{0, 0, 0}, t); }
Rgb rgb8(int r, int g, int b);

// The outline colour of every sprite: a warm near-black, softer than pure black.
extern const Rgb kInk;

// A cairo context plus the number of device pixels per art unit of the current pass, so
// that outlines keep their width and shading keeps its light direction whatever rotation
// or squash a painter applies.
struct Pen {
    cairo_t* cr = nullptr;
    double unit = 1.0;  // device pixels per art unit (the pass's scale)
};

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);

// Path builders (they add to the current path).
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);

// A closed smooth curve through the points (Catmull-Rom turned into Bézier segments).
struct Point {
    double x = 0, y = 0;
};
void smoothClosed(cairo_t* cr, const std::vector<Point>& pts);
// An egg outline, narrower at the top: centre (cx, cy), half-width rx, half-height ry.
void eggPath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with the base colour, brighter towards the top left of the
// screen and darker towards the bottom right, whatever the current transformation.
// `lift` and `drop` are how far the colour moves towards white and black. Keeps the path.
void shade(const Pen& p, Rgb base, double lift = 0.45, double drop = 0.35);
// Lays the same light over whatever is already drawn inside the current path: a white
// sheen towards the top left fading to a shadow towards the bottom right, for objects of
// several colours that should read as one lit shape. Keeps the path.
void lightOverlay(const Pen& p, double lift = 0.4, double drop = 0.3);
// Fills the current path with one colour. Keeps the path.
void flat(const Pen& p, Rgb c, double alpha = 1.0);
// Strokes the current path with the ink colour; width in art units, measured on the
// screen (a squashed context still gets an even line). Keeps the path.
void ink(const Pen& p, double width, Rgb c = kInk, double alpha = 1.0);
// shade + ink + clear the path: the usual cartoon body.
void body(const Pen& p, Rgb base, double width, double lift = 0.45, double drop = 0.35);
// The same for a path made of overlapping pieces (nonzero winding): the outline is drawn
// first at twice the width and the fill covers its inner half, so only the outer edge of
// the union is inked. Clears the path.
void blob(const Pen& p, Rgb base, double width, double lift = 0.45, double drop = 0.35);

// The user-space unit vector that points towards the light (top left of the screen).
void lightDirection(const Pen& p, double& dx, double& dy);

// A soft white glint: an ellipse fading out from its centre, placed in user space.
void glint(const Pen& p, double cx, double cy, double rx, double ry, double alpha = 0.85);

// Deterministic random numbers for rocks and speckles: the same seed draws the same
// shapes at every scale and on every build.
class ArtRandom {
public:
    explicit ArtRandom(uint32_t seed) : state_(seed) {}
    uint32_t next();
    double uniform();                    // [0, 1)
    double range(double lo, double hi);  // [lo, hi)

private:
    uint32_t state_;
};

// Eases 0..1 into a smooth back-and-forth position (slow at both ends), so that frames
// played forwards and backwards by a ping-pong counter move like a real flap.
double ease(double t);

// One frame of a sheet, in scale-1 pixels.
struct FrameSize {
    int width = 0;
    int height = 0;
};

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

}  // namespace enemyart
}  // namespace databuilder
