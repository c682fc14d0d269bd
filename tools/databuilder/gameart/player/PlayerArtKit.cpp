/*
 * Implements the player art helpers: polygon and twinkle drawing, flat-facet lighting, frame
 * headings and the sheet writer. emitSheet lays the frames out, either in rows through
 * artkit::layoutRows or with the local skyline packer. It aborts if the result exceeds 512 game
 * pixels a side. It then passes the rectangles to artkit::emitFrames, wrapping the painter so that
 * it receives a Pen whose unit is 2 × scale image pixels. emitGrid is emitSheet with equal sizes
 * in rows. alphaCentroid always measures at 2 image pixels a game pixel.
 */
#include "PlayerArtKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <utility>

namespace databuilder
{
namespace playerart
{

namespace
{
constexpr int kMaxSheetGamePixels = 512; // 2048 image pixels in the hq2x set
constexpr int kGap = 1;                  // clear game pixels between frames, against filtering bleed
constexpr double kLightX = 0.32;         // highlight of a lit fill, across its box
} // namespace

void polygonPath(cairo_t* cr, const std::vector<double>& xy)
{
    cairo_new_sub_path(cr);
    // Values are read in pairs; a trailing odd value is skipped, and an empty list still opens and
    // closes an empty sub-path.
    for (size_t i = 0; i + 1 < xy.size(); i += 2)
        cairo_line_to(cr, xy[i], xy[i + 1]);
    cairo_close_path(cr);
}

void twinkle(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha)
{
    // Nothing is drawn for a zero or negative radius or opacity.
    if (r <= 0 || alpha <= 0)
        return;
    // The halo sits under the star at 70% of its radius and 60% of its opacity; save/restore keeps
    // the caller's source and path.
    glow(cr, cx, cy, r * 0.7, c, alpha * 0.6);
    cairo_save(cr);
    cairo_new_path(cr);
    starPath(cr, cx, cy, 4, r, r * 0.22, 0);
    setColor(cr, lighter(c, 0.6), alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

Rgb facetColour(Rgb base, double nx, double ny, double nz, double rotation, double shine)
{
    const double c = std::cos(rotation), s = std::sin(rotation);
    // Turning the normal by the frame's rotation keeps the light fixed on the screen whatever way
    // the painter turned; z is unchanged.
    double x = nx * c - ny * s, y = nx * s + ny * c, z = nz;
    const double len = std::sqrt(x * x + y * y + z * z);
    // A zero normal is left as it is, so it gets no diffuse light and k stays 0.55.
    if (len > 0)
        x /= len, y /= len, z /= len;
    // Towards the light: up and left on the screen and in front of it.
    const double lx = -0.45, ly = -0.55, lz = 0.70, ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double lambert = std::max(0.0, (x * lx + y * ly + z * lz) / ll);
    // k runs from 0.55 (facing away) to 1.15, so facets facing the light come out brighter than
    // base until clamped at 1. Example: normal (0, 0, 1), rotation 0: lambert = 0.70 / 0.9975 ≈
    // 0.70, so k ≈ 0.97.
    const double k = 0.55 + 0.6 * lambert;
    Rgb out{std::min(1.0, base.r * k), std::min(1.0, base.g * k), std::min(1.0, base.b * k)};
    // Half vector of that light and a viewer straight in front.
    double hx = lx / ll, hy = ly / ll, hz = lz / ll + 1;
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    // The power of 16 narrows the highlight; `shine` scales it, and clamp01 limits the mix towards
    // white.
    const double spec = std::pow(std::max(0.0, (x * hx + y * hy + z * hz) / hl), 16.0) * shine;
    return mix(out, Rgb{1, 1, 1}, clamp01(spec));
}

double headingOfFrame(int index, int count)
{
    // Because index is multiplied into a double, there is no integer division. Example with 32
    // frames: index 0 gives -pi/2 (up), index 8 gives 0 (right), index 16 gives pi/2 (down), so
    // the frames go clockwise on a y-down screen.
    return -kPi / 2 + 2 * kPi * index / count;
}

namespace
{

// Skyline packing: the tallest frames first, each at the lowest spot (then the leftmost)
// where it fits within the sheet's width limit. Deterministic for a given list of sizes.
std::vector<SkinRect> layoutPacked(const std::vector<FrameSize>& frames, int& sheetW, int& sheetH)
{
    struct Segment
    {
        int x, y, w;
    };
    // The skyline starts as one floor segment. It is one gap wider than the limit because every
    // placed width includes its trailing gap, so a frame may end exactly at 512.
    std::vector<Segment> sky{{0, 0, kMaxSheetGamePixels + kGap}};
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Ties in height put wider frames first, and stable_sort keeps equal sizes in input order,
    // which makes the layout repeatable.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b)
                     {
                         if (frames[a].height != frames[b].height)
                             return frames[a].height > frames[b].height;
                         return frames[a].width > frames[b].width;
                     });
    std::vector<SkinRect> rects(frames.size());
    sheetW = sheetH = 0;
    for (size_t idx : order)
    {
        // Width and height include the gap on the right and below, so neighbours never touch.
        const int w = frames[idx].width + kGap, h = frames[idx].height + kGap;
        // This value is a sentinel larger than any real height.
        int bestY = 1 << 30, bestX = 0;
        size_t bestI = sky.size();
        for (size_t i = 0; i < sky.size(); ++i)
        {
            const int x = sky[i].x;
            // Segments stay sorted by x, so once one start overruns the width limit, every later
            // one does too.
            if (x + w > kMaxSheetGamePixels + kGap)
                break;
            int y = 0, covered = 0;
            // The frame rests on the highest segment it spans, found by walking right until the
            // segments cover its width.
            for (size_t j = i; j < sky.size() && covered < w; ++j)
            {
                y = std::max(y, sky[j].y);
                covered = sky[j].x + sky[j].w - x;
            }
            // A strict comparison keeps the leftmost of equally low spots.
            if (y < bestY)
            {
                bestY = y;
                bestX = x;
                bestI = i;
            }
        }
        // No start fits only when a frame is wider than the limit.
        if (bestI == sky.size())
        {
            std::fprintf(stderr, "gamePlayer: a frame of %dx%d does not fit a sheet\n", frames[idx].width,
                         frames[idx].height);
            std::abort();
        }
        SkinRect& r = rects[idx];
        r.left = bestX;
        r.top = bestY;
        r.width = frames[idx].width;
        r.height = frames[idx].height;
        // The sheet size leaves out the trailing gap of the rightmost and lowest frames.
        sheetW = std::max(sheetW, r.left + r.width);
        sheetH = std::max(sheetH, r.top + r.height);
        // Raise the skyline under the new frame.
        std::vector<Segment> next;
        const int x0 = bestX, x1 = bestX + w;
        for (const Segment& s : sky)
        {
            const int s0 = s.x, s1 = s.x + s.w;
            // Segments outside [x0, x1) are kept whole, and overlapped ones keep only their parts
            // outside it.
            if (s1 <= x0 || s0 >= x1)
            {
                next.push_back(s);
                continue;
            }
            if (s0 < x0)
                next.push_back({s0, s.y, x0 - s0});
            if (s1 > x1)
                next.push_back({x1, s.y, s1 - x1});
        }
        // Example: sky {0,0,513} and a 20×20 frame (w = h = 21) placed at (0,0) give {0,21,21} and
        // {21,0,492}.
        next.push_back({x0, bestY + h, w});
        std::sort(next.begin(), next.end(), [](const Segment& a, const Segment& b) { return a.x < b.x; });
        // Merge neighbours at one height so that wide frames find room.
        sky.clear();
        for (const Segment& s : next)
        {
            // Adjoining segments at one height become one, so later wide frames see a single span.
            if (!sky.empty() && sky.back().y == s.y && sky.back().x + sky.back().w == s.x)
                sky.back().w += s.w;
            else
                sky.push_back(s);
        }
    }
    return rects;
}

} // namespace

void emitSheet(DataSink& sink, const std::string& path, int scale, const std::vector<FrameSize>& frames,
               Layout layout, int columns, const FramePainter& paint)
{
    int sheetW = 0, sheetH = 0;
    // The packed layout ignores `columns`.
    std::vector<SkinRect> rects = layout == Layout::Rows
                                      ? artkit::layoutRows(frames, columns, kGap, sheetW, sheetH)
                                      : layoutPacked(frames, sheetW, sheetH);
    // Packing bounds only the width, so the height, and any overflow of a rows layout, is caught
    // here.
    if (sheetW > kMaxSheetGamePixels || sheetH > kMaxSheetGamePixels)
    {
        std::fprintf(stderr, "gamePlayer: sheet %s is %dx%d game pixels, over the limit\n", path.c_str(),
                     sheetW, sheetH);
        std::abort();
    }

    // Scale 1 gives 2 and scale 2 gives 4 image pixels a game pixel.
    const double unit = 2.0 * scale; // image pixels per game pixel
    artkit::emitFrames(sink, path, std::move(rects), sheetW, sheetH, unit, artkit::FrameOrigin::Centre,
                       [&](cairo_t* cr, int index, const SkinRect& r) {
                           // The Pen carries the unit and the highlight position of lit fills.
                           paint(Pen{cr, unit, kLightX}, index, r.width, r.height);
                       });
}

// Measuring at a fixed 2.0 gives the same art-unit offset for both sets, so one centroid serves
// either scale.
Offset alphaCentroid(const FramePainter& paint, int index, int width, int height)
{
    // Two image pixels a game pixel, as in the normal set.
    return alphaCentre(width, height, 2.0, kLightX,
                       [&](const Pen& pen) { paint(pen, index, width, height); });
}

void emitGrid(DataSink& sink, const std::string& path, int scale, int frameWidth, int frameHeight, int count,
              int columns, const FramePainter& paint)
{
    // `count` copies of one frame size, laid out in rows.
    emitSheet(sink, path, scale, std::vector<FrameSize>(size_t(count), FrameSize{frameWidth, frameHeight}),
              Layout::Rows, columns, paint);
}

} // namespace playerart
} // namespace databuilder
