/*
 * Shared drawing helpers for the enemy sheets: a closed curve smoothed through sample points, the
 * egg outline built on it, an outlined lit fill, and two sheet writers. emitGrid expands one frame
 * size into the list that emitSheet takes; emitSheet gets the sheet size and frame rectangles from
 * layoutRows and calls the painter for each frame with a Pen carrying the scale and the light
 * position.
 */
#include "EnemyArt.h"

#include <cmath>
#include <utility>

namespace databuilder
{
namespace enemyart
{

namespace
{
constexpr double kLightX = 0.33; // highlight of a lit fill, across its box
} // namespace

void smoothClosed(cairo_t* cr, const std::vector<Point>& pts)
{
    const size_t n = pts.size();
    if (n < 3)
        return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    // Each span from pts[i] to the next gets Bezier controls one sixth of the neighbours'
    // difference away (a Catmull-Rom spline), with indices wrapping so the last span ends back on
    // pts[0].
    for (size_t i = 0; i < n; ++i)
    {
        const Point& p0 = pts[(i + n - 1) % n];
        const Point& p1 = pts[i];
        const Point& p2 = pts[(i + 1) % n];
        const Point& p3 = pts[(i + 2) % n];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void eggPath(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    std::vector<Point> pts;
    const int n = 48;
    for (int i = 0; i < n; ++i)
    {
        const double t = 2 * kPi * i / n;
        // Narrower above the middle, fuller below it.
        const double taper = 1 - 0.14 * std::cos(t);
        pts.push_back(Point{cx + rx * std::sin(t) * taper, cy - ry * std::cos(t)});
    }
    smoothClosed(cr, pts);
}

void blob(const Pen& p, Rgb base, double width, double lift, double drop)
{
    // The stroke is twice the wanted width because the fill laid over it hides its inner half.
    ink(p, width * 2);
    shade(p, base, lift, drop);
    cairo_new_path(p.cr);
}

void emitSheet(DataSink& sink, const std::string& path, int scale, const std::vector<FrameSize>& frames,
               int columns, const FramePainter& paint)
{
    int sheetW = 0, sheetH = 0;
    std::vector<SkinRect> rects = artkit::layoutRows(frames, columns, 0, sheetW, sheetH);
    const double unit = scale;
    artkit::emitFrames(sink, path, std::move(rects), sheetW, sheetH, unit, artkit::FrameOrigin::TopLeft,
                       [&](cairo_t* cr, int index, const SkinRect& r) {
                           paint(Pen{cr, unit, kLightX}, index, r.width, r.height);
                       });
}

void emitGrid(DataSink& sink, const std::string& path, int scale, int frameWidth, int frameHeight, int count,
              int columns, const FramePainter& paint)
{
    emitSheet(sink, path, scale, std::vector<FrameSize>(size_t(count), FrameSize{frameWidth, frameHeight}),
              columns, paint);
}

} // namespace enemyart
} // namespace databuilder
