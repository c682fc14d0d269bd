#pragma once
// Drawing vocabulary shared by the menu and system art: one palette and a handful of
// finishes (outline, gradient body, gloss, glow, shadow) that give every picture the same
// bright cartoon look; colours and path builders come from the shared art kit. Everything
// is in the caller's user units.
#include <cairo.h>

#include "ArtKit.h"

namespace databuilder
{
namespace menuart
{

using artkit::colorStop;
using artkit::darker;
using artkit::ellipsePath;
using artkit::lighter;
using artkit::mix;
using artkit::Rgb;
using artkit::roundRectCornersPath;
using artkit::roundRectPath;
using artkit::setColor;
using artkit::starPath;

// The house palette.
namespace palette
{
constexpr Rgb ink{0.09, 0.08, 0.22}; // outlines
constexpr Rgb white{1.0, 1.0, 1.0};
constexpr Rgb skyLight{0.62, 0.88, 1.0};
constexpr Rgb sky{0.20, 0.60, 0.98};
constexpr Rgb blue{0.12, 0.36, 0.86};
constexpr Rgb deepBlue{0.07, 0.16, 0.52};
constexpr Rgb navy{0.04, 0.06, 0.20};
constexpr Rgb yellow{1.0, 0.86, 0.22};
constexpr Rgb gold{1.0, 0.72, 0.10};
constexpr Rgb orange{1.0, 0.50, 0.08};
constexpr Rgb red{0.90, 0.16, 0.18};
constexpr Rgb darkRed{0.60, 0.06, 0.10};
constexpr Rgb green{0.28, 0.78, 0.28};
constexpr Rgb darkGreen{0.08, 0.45, 0.18};
constexpr Rgb purple{0.55, 0.25, 0.85};
constexpr Rgb pink{1.0, 0.45, 0.70};
constexpr Rgb grey{0.55, 0.58, 0.64};
} // namespace palette

// Fills the current path (kept) with a vertical gradient from top (at y0) to bottom (at y1).
void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha = 1.0);
// Strokes the current path (kept) in ink-like colour.
void outline(cairo_t* cr, double width, Rgb colour = palette::ink, double alpha = 1.0);
// A glossy highlight over the upper part of the box (x, y, w, h), clipped to the current
// path, which is kept. strength is the highlight's alpha at its top.
void gloss(cairo_t* cr, double x, double y, double w, double h, double strength = 0.55);
// A soft round glow (radial gradient to transparent), fainter towards its rim than the
// game sprites' glows.
inline void glow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha)
{
    artkit::glow(cr, cx, cy, radius, colour, alpha, 0.45);
}
// A drop shadow of the current path (kept), offset by (dx, dy), its edge softened over
// about `blur` units.
void softShadow(cairo_t* cr, double dx, double dy, double alpha, double blur = 3.0);

} // namespace menuart
} // namespace databuilder
