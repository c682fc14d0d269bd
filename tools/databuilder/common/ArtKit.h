#pragma once
// The drawing kit every art producer shares: colours, closed-path builders, the cartoon
// fill lit from the top left of the screen, ink outlines, glows and glints, a seeded
// random source, and the sheet writer that lays frames out in rows and draws each one
// clipped to its rectangle.
//
// The producers keep their own units and looks (the menu art draws in design units, the
// enemies in scale-1 image pixels, the player's art in game pixels); where their finishes
// differ on purpose the kit takes the difference as a parameter. The builder's output is
// compared byte for byte across builds, so any change here changes the shipped art.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "DataSink.h"

namespace databuilder
{
namespace artkit
{

constexpr double kPi = 3.14159265358979323846;

struct Rgb
{
    double r = 0, g = 0, b = 0; // 0..1
};

Rgb mix(Rgb a, Rgb b, double t); // t = 0 gives a
inline Rgb lighter(Rgb c, double t)
{
    return mix(c, Rgb{1, 1, 1}, t);
} // towards white
inline Rgb darker(Rgb c, double t)
{
    return mix(c, Rgb{0, 0, 0}, t);
} // towards black
Rgb rgb8(int r, int g, int b);

// The outline colour of the game sprites: a warm near-black, softer than pure black.
extern const Rgb kInk;

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
// Adds a colour stop to a gradient.
void colorStop(cairo_pattern_t* g, double offset, Rgb c, double alpha = 1.0);

// A cairo context, the device pixels per art unit of the current pass, and where the
// highlight of a lit fill sits across the lit box (fraction of its width from the left),
// so that outlines keep their width and shading keeps its light direction whatever
// rotation or squash a painter applies.
struct Pen
{
    cairo_t* cr = nullptr;
    double unit = 1.0;    // device pixels per art unit
    double lightX = 0.33; // highlight position across the lit box, 0..1
};

// Path builders; each adds a closed sub-path to the current path.
// Radii below 1e-4 are raised to it: a zero scale would put the context in an error state.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Corner radii as given (each no larger than half the shorter side, or the arcs cross).
void roundRectCornersPath(cairo_t* cr, double x, double y, double w, double h, double rTopLeft,
                          double rTopRight, double rBottomRight, double rBottomLeft);
// One radius, cut down to half the shorter side.
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// `points` tips at radius `outer`, notches at `inner`; the first tip points up the screen
// turned by `rotation` radians.
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double rotation);

// Fills the current path (kept) with the base colour, brighter towards the top left of the
// screen and darker towards the bottom right, whatever the current transformation. `lift`
// and `drop` are how far the colour moves towards white and black.
void shade(const Pen& p, Rgb base, double lift = 0.45, double drop = 0.35, double alpha = 1.0);
// Lays the same light over whatever is already drawn inside the current path (kept): a
// white sheen towards the top left fading to a shadow towards the bottom right, for objects
// of several colours that should read as one lit shape.
void lightOverlay(const Pen& p, double lift = 0.4, double drop = 0.3);
// Fills the current path (kept) with one colour.
void flat(const Pen& p, Rgb c, double alpha = 1.0);
// Strokes the current path (kept); width in art units as seen on the screen (a squashed
// context still gets an even line).
void ink(const Pen& p, double width, Rgb c = kInk, double alpha = 1.0);
// shade + ink, then clears the path: the usual cartoon body.
void body(const Pen& p, Rgb base, double inkWidth, double lift = 0.45, double drop = 0.35);

// The user-space unit vector that points towards the light (top left of the screen).
void lightDirection(const Pen& p, double& dx, double& dy);

// A soft round glow: the colour at alpha in the centre, at alpha * midAlpha a third of
// the way out, fading to nothing at radius r. Leaves the path empty.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha, double midAlpha);
// A soft white glint: an ellipse fading out from its centre, placed in user space. Leaves
// the path empty.
void glint(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.85);

// Deterministic random numbers for rocks, speckles and sparks: the same seed draws the
// same shapes in both passes and on every build.
class ArtRandom
{
public:
    // xorshift never leaves zero, so a zero seed takes a fixed non-zero one.
    explicit ArtRandom(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    uint32_t next();
    double uniform();                   // [0, 1)
    double range(double lo, double hi); // [lo, hi)

private:
    uint32_t state_;
};

double clamp01(double v);
// Eases 0..1 into a smooth back-and-forth position (slow at both ends), so that frames
// played forwards and backwards by a ping-pong counter move like a real flap.
double ease(double t);

// One frame of a sheet, in sheet units.
struct FrameSize
{
    int width = 0;
    int height = 0;
};

// Lays the frames out row by row, `columns` frames a row, each row as tall as its tallest
// frame, `gap` clear units between neighbouring frames and rows. Rectangles and the sheet
// size are in sheet units.
std::vector<SkinRect> layoutRows(const std::vector<FrameSize>& frames, int columns, int gap, int& sheetW,
                                 int& sheetH);

// Where a frame painter's origin sits in its frame.
enum class FrameOrigin
{
    TopLeft,
    Centre,
};

// Draws frame `index`: the context is clipped to the frame, its unit is one sheet unit and
// its origin is where `FrameOrigin` says; `rect` is the frame in sheet units.
using FrameDrawer = std::function<void(cairo_t* cr, int index, const SkinRect& rect)>;

// Draws every frame of a sheet of sheetW x sheetH units at `unit` image pixels per unit
// and hands it to the sink as a TGA in the main archive, one skin per frame in frame order
// (the rectangles turned into image pixels).
void emitFrames(DataSink& sink, const std::string& path, std::vector<SkinRect> rects, int sheetW, int sheetH,
                double unit, FrameOrigin origin, const FrameDrawer& draw);

// A point of a picture in art units, x right and y down.
struct Offset
{
    double x, y;
};

// The alpha-weighted centre of what `draw` paints about the origin, measured on a
// width x height art-unit area centred on it at `unit` device pixels per art unit: the
// point a turning picture has to turn about so that it does not wobble.
Offset alphaCentre(double width, double height, double unit, double lightX,
                   const std::function<void(const Pen&)>& draw);

// Moves the pen's origin so that a picture whose centre is `c` when unturned lands on the
// origin when it is drawn turned by `rotation` (cairo's sense, radians) about it.
void centreTurned(const Pen& pen, Offset c, double rotation);

} // namespace artkit
} // namespace databuilder
