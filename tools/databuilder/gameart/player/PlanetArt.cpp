// bmp_planets: the eleven star systems' bodies, frame 0 Pluto, then Neptune, Uranus, Saturn,
// Jupiter, the asteroid belt, Mars, Earth, Venus, Mercury and frame 10 the Sun. The intro and
// the fly-by draw each centred on its place in the row and park the ship half a frame's
// height below it, so every frame is centred on its body and no taller than the body
// (with its rings, moon or corona) needs. The frames differ in size and are packed.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "DataSink.h"
#include "PlayerArtKit.h"

namespace databuilder
{
namespace playerart
{
namespace
{

// A smooth closed blob through `n` points round (cx, cy), radii between lo and hi times r.
void blobPath(cairo_t* cr, ArtRandom& rnd, double cx, double cy, double r, int n, double lo, double hi,
              double squashY = 1.0)
{
    // Each of the n points lies at angle 2π·i/n, at a distance of r times a fresh draw in [lo,
    // hi]. Only the y offset is multiplied by squashY, so 0.6 flattens the blob vertically. The
    // call advances the shared ArtRandom by n draws, so blobs drawn one after another from one
    // generator all differ. n must be at least 1, since px[0] is read below.
    std::vector<double> px, py;
    for (int i = 0; i < n; ++i)
    {
        const double a = 2 * kPi * i / n;
        const double d = r * rnd.range(lo, hi);
        px.push_back(cx + d * std::cos(a));
        py.push_back(cy + d * std::sin(a) * squashY);
    }
    // Catmull-Rom through the points, as cubic Beziers.
    cairo_new_sub_path(cr);
    // Segment i ends at point (i + 1) mod n, so after n segments the path is back at point 0 and
    // the close adds no visible edge.
    cairo_move_to(cr, px[0], py[0]);
    for (int i = 0; i < n; ++i)
    {
        // The neighbours wrap modulo n, which keeps the curve smooth across the seam. For n = 8
        // and i = 7 this gives i0 = 6, i1 = 7, i2 = 0, i3 = 1, so the last segment bends into the
        // first. Each control point is the segment end moved by a sixth of the chord between its
        // neighbours.
        const int i0 = (i + n - 1) % n, i1 = i, i2 = (i + 1) % n, i3 = (i + 2) % n;
        cairo_curve_to(cr, px[size_t(i1)] + (px[size_t(i2)] - px[size_t(i0)]) / 6,
                       py[size_t(i1)] + (py[size_t(i2)] - py[size_t(i0)]) / 6,
                       px[size_t(i2)] - (px[size_t(i3)] - px[size_t(i1)]) / 6,
                       py[size_t(i2)] - (py[size_t(i3)] - py[size_t(i1)]) / 6, px[size_t(i2)],
                       py[size_t(i2)]);
    }
    cairo_close_path(cr);
}

// The lit sphere: base colour brighter at the top left, detail painted by `surface` inside
// the disc, then the night side, an atmosphere rim and the outline.
template <typename Surface> void planet(const Pen& pen, double r, Rgb base, Rgb atmosphere, Surface surface)
{
    // Everything is drawn around the origin. A caller places a body by translating first, as
    // paintEarth does for the moon.
    cairo_t* cr = pen.cr;
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    shade(pen, base, 0.3, 0.1);
    // The path is cleared before the save, so the clip below is built only from the fresh circle.
    cairo_new_path(cr);
    // The save and the disc clip cover the surface, the night side, the crescent and the rim. The
    // restore further down lifts the clip before the outline is inked, so the outline may spread
    // past the disc.
    cairo_save(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The callback paints with the clip active, so stripes or caps that overrun the disc are
    // trimmed. Any line cap or transform it sets is undone by the restore below.
    surface(cr);
    // Night side: darkening towards the bottom right.
    cairo_pattern_t* g =
        cairo_pattern_create_radial(-0.45 * r, -0.45 * r, 0.2 * r, -0.2 * r, -0.2 * r, 1.35 * r);
    // The gradient runs from a small circle near the top left to a wide one at 1.35r. It is white
    // at 0.28 alpha, fading to nothing by 0.35, then a dark tint rising to 0.72 alpha at the edge.
    // cairo_paint covers the whole clip, which is the disc.
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.28);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0.05, 0.02, 0.12, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 0.82, 0.05, 0.02, 0.12, 0.38);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.05, 0.02, 0.12, 0.72);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // A cartoon crescent of shade on the far side.
    cairo_new_path(cr);
    // The outer circle runs forward and the offset circle runs backwards. Under cairo's default
    // winding rule, their overlap therefore cancels to a hole. What stays filled is a band between
    // them, thickest at the bottom right. Where the offset circle pokes past the bigger one, the
    // clip hides the extra area.
    cairo_arc(cr, 0, 0, r * 1.05, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, -0.2 * r, -0.2 * r, r * 1.02, 2 * kPi, 0);
    cairo_close_path(cr);
    setColor(cr, Rgb{0.06, 0.03, 0.16}, 0.3);
    cairo_fill(cr);
    // Atmosphere glow along the lit edge.
    cairo_new_path(cr);
    // In cairo's y-down angles, 0.85π to 1.65π sweeps from just below the left edge, over the top,
    // to just right of it. That covers the lit upper-left rim. Pulling the radius in by 0.8 keeps
    // most of the stroke inside the clip.
    cairo_arc(cr, 0, 0, r - 0.8, kPi * 0.85, kPi * 1.65);
    setColor(cr, atmosphere, 0.55);
    // The width scales with the body but never goes below 1.2. For Pluto, r = 13 gives 1.04, which
    // rises to 1.2; for Jupiter, r = 68 gives 5.44.
    cairo_set_line_width(cr, std::max(1.2, r * 0.08));
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    // Of the bodies drawn here, only Jupiter (r = 68) passes the 60 test and gets the thicker
    // outline.
    ink(pen, r > 60 ? 2.0 : 1.5);
    cairo_new_path(cr);
}

// Stripes are expected in rising order of their first value. Each one is filled from its own top
// edge down to the next stripe's top, and the last one runs to 1.2r, below the disc. The same seed
// gives the same stripes on every run.
void bands(cairo_t* cr, double r, const std::vector<std::pair<double, Rgb>>& stripes, double wave,
           uint32_t seed)
{
    // Each stripe: its upper edge (fraction of r from -1 to 1) and colour, down to the next.
    ArtRandom rnd(seed);
    for (size_t i = 0; i < stripes.size(); ++i)
    {
        const double top = stripes[i].first * r;
        // The x range is ±1.1r, wider than the disc, so the disc's outline comes from planet's
        // clip rather than from the strip ends. With r = 36 the 24 steps are 3.3 units apart.
        const double bottom = (i + 1 < stripes.size() ? stripes[i + 1].first : 1.2) * r;
        // Each edge gets its own random phase, so one stripe's lower edge and the next stripe's
        // upper edge need not meet. Where they part, planet's base colour shows; where they cross,
        // the later stripe covers the earlier one. Over the 2.2r span, x/r·5 advances 11 radians,
        // which is about 1.75 waves.
        const double p1 = rnd.range(0, 2 * kPi), p2 = rnd.range(0, 2 * kPi);
        cairo_new_path(cr);
        cairo_move_to(cr, -r * 1.1, top);
        for (int k = 0; k <= 24; ++k)
        {
            const double x = -r * 1.1 + 2.2 * r * k / 24;
            cairo_line_to(cr, x, top + wave * std::sin(x / r * 5 + p1));
        }
        for (int k = 24; k >= 0; --k)
        {
            const double x = -r * 1.1 + 2.2 * r * k / 24;
            cairo_line_to(cr, x, bottom + wave * std::sin(x / r * 5 + p2));
        }
        cairo_close_path(cr);
        setColor(cr, stripes[i].second);
        cairo_fill(cr);
    }
}

// A crater is drawn in three layers: a dark floor, a light arc, and a thin dark rim. All of them
// take their tones from the body's base colour, so craters match every body they are painted on.
void crater(cairo_t* cr, double x, double y, double r, Rgb base)
{
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setColor(cr, darker(base, 0.22));
    cairo_fill(cr);
    // The far wall catches the light (bottom right), the near one is in shadow.
    cairo_new_path(cr);
    // From −0.2 to 0.75π radians, the arc runs from just above the right-hand side, round the
    // bottom, to the lower left. Its width never goes below 0.6, so for r = 1.6 the 0.35 rises to
    // 0.6.
    cairo_arc(cr, x, y, r * 0.85, -0.2, kPi * 0.75);
    setColor(cr, lighter(base, 0.35), 0.9);
    cairo_set_line_width(cr, std::max(0.6, r * 0.22));
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    setColor(cr, darker(base, 0.45), 0.6);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
}

void paintPluto(const Pen& pen)
{
    const Rgb base = rgb8(222, 196, 160);
    // The radius is 13, so the 26-unit disc plus its outline fits the 32-square frame with about 3
    // units to spare on each side. The same margin holds for Neptune, Mars, Venus, Mercury and
    // Jupiter.
    planet(pen, 13, base, rgb8(255, 240, 220),
           [&](cairo_t* cr)
           {
               // The pale heart.
               cairo_new_path(cr);
               cairo_move_to(cr, 2.5, 8.5);
               cairo_curve_to(cr, -3.5, 4.5, -4.5, 0.5, -1.0, -0.5);
               cairo_curve_to(cr, 0.8, -1.0, 2.0, 0.5, 2.5, 1.5);
               cairo_curve_to(cr, 3.0, 0.5, 4.5, -0.8, 6.5, 0.2);
               cairo_curve_to(cr, 9.0, 2.0, 6.5, 6.5, 2.5, 8.5);
               cairo_close_path(cr);
               setColor(cr, rgb8(252, 240, 222));
               cairo_fill(cr);
               crater(cr, -6, -3, 2.2, base);
               crater(cr, -2, -8, 1.6, base);
               cairo_new_path(cr);
               ellipsePath(cr, -7, 4, 3.5, 2.2);
               setColor(cr, rgb8(150, 110, 80), 0.6);
               cairo_fill(cr);
           });
}

void paintNeptune(const Pen& pen)
{
    planet(pen, 36, rgb8(50, 100, 240), rgb8(160, 210, 255),
           [&](cairo_t* cr)
           {
               bands(cr, 36,
                     {{-1.0, rgb8(60, 110, 235)},
                      {-0.55, rgb8(74, 130, 246)},
                      {-0.3, rgb8(54, 104, 232)},
                      {0.1, rgb8(70, 124, 244)},
                      {0.45, rgb8(46, 94, 222)},
                      {0.75, rgb8(58, 108, 232)}},
                     1.2, 11);
               cairo_new_path(cr);
               ellipsePath(cr, -8, 6, 9, 5);
               setColor(cr, rgb8(24, 50, 150));
               cairo_fill(cr);
               cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
               // Each array holds a start x, a y, an end x and a line width. The stroke goes from
               // (s[0], y) to (s[2], y) and bows 1.5 upwards. The round cap set above stays in
               // force until planet's restore.
               for (const auto& s : {std::array<double, 4>{-14, 0.5, 0, 3.0},
                                     {6, -14, 24, 2.0},
                                     {-22, -18, -6, 2.4},
                                     {10, 20, 26, 1.6}})
               {
                   cairo_new_path(cr);
                   cairo_move_to(cr, s[0], s[1]);
                   cairo_curve_to(cr, s[0] + 4, s[1] - 1.5, s[2] - 4, s[1] - 1.5, s[2], s[1]);
                   setColor(cr, Rgb{0.92, 0.96, 1}, 0.9);
                   cairo_set_line_width(cr, s[3]);
                   cairo_stroke(cr);
               }
           });
}

// Rings are listed from the outer edge inwards. Entries i and i + 1 bound one band, which is
// filled with entry i's colour. The last entry supplies only the inner radius; its colour is never
// read.
void ringBand(const Pen& pen, double rx, double ry, double tilt, bool front,
              const std::vector<std::pair<double, Rgb>>& rings, double alpha)
{
    // Rings as concentric elliptical bands; `front` keeps the half nearer the viewer (below
    // the planet's centre in the ring's own frame).
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_rotate(cr, tilt);
    // This clip is set in the rotated frame. For the front half it keeps y from 0 to 2ry, and for
    // the back half it keeps y from −2ry to 0. It is 2.4rx wide, so neither half's ends are cut.
    cairo_rectangle(cr, -rx * 1.2, front ? 0 : -ry * 2, rx * 2.4, ry * 2);
    cairo_clip(cr);
    for (size_t i = 0; i + 1 < rings.size(); ++i)
    {
        const double outer = rings[i].first, inner = rings[i + 1].first;
        cairo_new_path(cr);
        ellipsePath(cr, 0, 0, rx * outer, ry * outer);
        cairo_new_sub_path(cr);
        // The scale applies only while the unit arc is added. The path stays in place after the
        // restore, and later line widths are not scaled.
        cairo_save(cr);
        cairo_scale(cr, rx * inner, ry * inner);
        // The inner ellipse is traced backwards, so it cuts a hole and each band fills as a ring.
        cairo_arc_negative(cr, 0, 0, 1, 2 * kPi, 0);
        cairo_restore(cr);
        cairo_close_path(cr);
        setColor(cr, rings[i].second, alpha);
        cairo_fill(cr);
    }
    // Ink on the outer and inner edges, inside the same half: the back half's ink must not
    // cross the planet drawn over it.
    cairo_new_path(cr);
    ellipsePath(cr, 0, 0, rx * rings.front().first, ry * rings.front().first);
    ellipsePath(cr, 0, 0, rx * rings.back().first, ry * rings.back().first);
    ink(pen, 1.3);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void paintUranus(const Pen& pen)
{
    const std::vector<std::pair<double, Rgb>> rings{{1.0, rgb8(200, 236, 240)},
                                                    {0.93, rgb8(120, 170, 180)},
                                                    {0.88, rgb8(210, 240, 244)},
                                                    {0.84, rgb8(0, 0, 0)}};
    const double tilt = 0.18;
    // Adding π/2 turns the rings close to upright, which is why Uranus's frame is taller than it
    // is wide. The back half is drawn first, then the planet over it, then the front half with the
    // same tilt and list, so the rings seem to pass behind and in front.
    ringBand(pen, 41, 14, tilt + kPi / 2, false, rings, 0.85);
    planet(pen, 32, rgb8(130, 220, 226), rgb8(220, 255, 255),
           [&](cairo_t* cr)
           {
               bands(cr, 32,
                     {{-1.0, rgb8(140, 226, 232)}, {-0.2, rgb8(124, 212, 220)}, {0.4, rgb8(136, 222, 228)}},
                     0.8, 23);
               cairo_new_path(cr);
               ellipsePath(cr, 4, -14, 12, 3);
               setColor(cr, Rgb{1, 1, 1}, 0.35);
               cairo_fill(cr);
           });
    ringBand(pen, 41, 14, tilt + kPi / 2, true, rings, 0.85);
}

void paintSaturn(const Pen& pen)
{
    const double tilt = -0.28;
    const std::vector<std::pair<double, Rgb>> rings{{1.0, rgb8(236, 214, 170)},  {0.9, rgb8(212, 184, 136)},
                                                    {0.84, rgb8(40, 30, 50)}, // Cassini gap
                                                    {0.81, rgb8(246, 228, 186)}, {0.7, rgb8(222, 196, 150)},
                                                    {0.62, rgb8(190, 164, 126)}, {0.58, rgb8(0, 0, 0)}};
    // With rx = 94 the rings span 188 units, which with ink fits the 196-unit frame width.
    const double rx = 94, ry = 23;
    ringBand(pen, rx, ry, tilt, false, rings, 0.95);
    planet(pen, 42, rgb8(238, 206, 140), rgb8(255, 240, 200),
           [&](cairo_t* cr)
           {
               cairo_save(cr);
               // Stripes are turned by the ring tilt so they run parallel to the rings. The save
               // and restore stop this rotation from reaching planet's night side and rim.
               cairo_rotate(cr, tilt);
               bands(cr, 44,
                     {{-1.0, rgb8(246, 224, 170)},
                      {-0.62, rgb8(230, 196, 130)},
                      {-0.38, rgb8(248, 226, 176)},
                      {-0.1, rgb8(222, 182, 118)},
                      {0.12, rgb8(242, 214, 158)},
                      {0.45, rgb8(214, 176, 116)},
                      {0.7, rgb8(236, 206, 150)}},
                     0.6, 37);
               cairo_restore(cr);
           });
    ringBand(pen, rx, ry, tilt, true, rings, 0.95);
}

void paintJupiter(const Pen& pen)
{
    planet(pen, 68, rgb8(232, 200, 160), rgb8(255, 236, 210),
           [&](cairo_t* cr)
           {
               bands(cr, 68,
                     {{-1.0, rgb8(210, 170, 130)},
                      {-0.78, rgb8(244, 226, 196)},
                      {-0.56, rgb8(196, 138, 92)},
                      {-0.4, rgb8(250, 234, 206)},
                      {-0.16, rgb8(214, 150, 98)},
                      {0.06, rgb8(246, 226, 192)},
                      {0.3, rgb8(186, 124, 84)},
                      {0.46, rgb8(240, 214, 176)},
                      {0.7, rgb8(204, 160, 120)},
                      {0.86, rgb8(232, 204, 168)}},
                     2.2, 41);
               // Swirls on the belts.
               ArtRandom rnd(77);
               // Nine pale ovals are scattered from seed 77. Any that overrun the disc are trimmed
               // by planet's clip.
               for (int i = 0; i < 9; ++i)
               {
                   const double x = rnd.range(-55, 55), y = rnd.range(-50, 50);
                   cairo_new_path(cr);
                   ellipsePath(cr, x, y, rnd.range(4, 9), rnd.range(1.2, 2.2));
                   setColor(cr, Rgb{1, 0.96, 0.9}, 0.45);
                   cairo_fill(cr);
               }
               // The great red spot.
               cairo_new_path(cr);
               // The spot is built in three layers: a pale halo, the red oval with a dark outline,
               // and a lighter patch set up and to the left.
               ellipsePath(cr, 18, 26, 15, 8.5);
               setColor(cr, rgb8(236, 226, 206));
               cairo_fill(cr);
               cairo_new_path(cr);
               ellipsePath(cr, 18, 26, 12, 6.5);
               setColor(cr, rgb8(206, 84, 50));
               cairo_fill_preserve(cr);
               setColor(cr, rgb8(150, 50, 30), 0.8);
               cairo_set_line_width(cr, 1.0);
               cairo_stroke(cr);
               cairo_new_path(cr);
               ellipsePath(cr, 16, 24.5, 6, 2.6);
               setColor(cr, rgb8(236, 124, 80));
               cairo_fill(cr);
           });
}

void rock(const Pen& pen, ArtRandom& rnd, double x, double y, double r, Rgb base)
{
    cairo_t* cr = pen.cr;
    cairo_new_path(cr);
    // The radii of 0.72 to 1.0 times r keep each rock lumpy but never larger than r. Each call
    // uses 8 draws, plus 3 per crater, from the caller's generator, so the order of the rocks
    // fixes their shapes.
    blobPath(cr, rnd, x, y, r, 8, 0.72, 1.0);
    shade(pen, base, 0.4, 0.45);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Bigger rocks get more craters. For example, r = 5 gives one crater and r = 3.5 gives none.
    const int craters = r > 7 ? 2 : (r > 4 ? 1 : 0);
    for (int i = 0; i < craters; ++i)
        crater(cr, x + rnd.range(-0.4, 0.4) * r, y + rnd.range(-0.4, 0.4) * r, r * rnd.range(0.18, 0.3),
               base);
    cairo_restore(cr);
    ink(pen, r > 6 ? 1.3 : 1.0);
    cairo_new_path(cr);
}

void paintBelt(const Pen& pen)
{
    ArtRandom rnd(0xbe17);
    struct Rock
    {
        double x, y, r;
        Rgb c;
    };
    std::vector<Rock> rocks;
    const Rgb tones[3] = {rgb8(150, 132, 118), rgb8(170, 150, 128), rgb8(128, 118, 116)};
    // A few big rocks in the middle, smaller ones around them, none overlapping much.
    int tries = 0;
    // The loop accepts up to 22 rocks. If 4000 attempts run out first, fewer rocks are drawn.
    while (rocks.size() < 22 && tries++ < 4000)
    {
        // The size depends on how many rocks are already accepted: the first 4 are 13 to 17, the
        // next 6 are 7 to 10, and the rest are 3 to 6. Big rocks are placed while there is still
        // room; the small ones fill the gaps.
        const double rr = rocks.size() < 4    ? rnd.range(13, 17)
                          : rocks.size() < 10 ? rnd.range(7, 10)
                                              : rnd.range(3, 6);
        const double a = rnd.range(0, 2 * kPi);
        // The centre stays within 60 − rr, so a rock of radius rr reaches at most 60 from the
        // middle. That fits the 126 × 124 frame.
        const double d = rnd.range(0, 60 - rr);
        const double x = d * std::cos(a), y = d * std::sin(a) * 0.95;
        bool ok = true;
        for (const Rock& o : rocks)
            ok = ok && std::hypot(o.x - x, o.y - y) > (o.r + rr) * 0.92;
        if (ok)
            rocks.push_back({x, y, rr, tones[rocks.size() % 3]});
    }
    // Dust.
    for (int i = 0; i < 40; ++i)
    {
        // The distance is drawn uniformly rather than by area, so dust crowds towards the centre.
        // Compare the Sun's granules, which take a square root to spread evenly.
        const double a = rnd.range(0, 2 * kPi), d = rnd.range(0, 60);
        cairo_new_path(pen.cr);
        cairo_arc(pen.cr, d * std::cos(a), d * std::sin(a), rnd.range(0.6, 1.3), 0, 2 * kPi);
        setColor(pen.cr, rgb8(200, 184, 160), 0.7);
        cairo_fill(pen.cr);
    }
    // Small ones behind, big ones in front.
    std::stable_sort(rocks.begin(), rocks.end(), [](const Rock& a, const Rock& b) { return a.r < b.r; });
    for (const Rock& r : rocks)
        rock(pen, rnd, r.x, r.y, r.r, r.c);
}

void paintMars(const Pen& pen)
{
    const Rgb base = rgb8(226, 104, 56);
    planet(pen, 25, base, rgb8(255, 190, 150),
           [&](cairo_t* cr)
           {
               ArtRandom rnd(0x3a25);
               for (int i = 0; i < 5; ++i)
               {
                   cairo_new_path(cr);
                   // Each blob has its y offsets squashed by 0.6, so the dark patches lie flat
                   // across the disc.
                   blobPath(cr, rnd, rnd.range(-16, 16), rnd.range(-10, 14), rnd.range(4, 8), 7, 0.5, 1.0,
                            0.6);
                   setColor(cr, rgb8(168, 66, 36), 0.75);
                   cairo_fill(cr);
               }
               crater(cr, 8, -6, 2.4, base);
               crater(cr, -10, 8, 1.8, base);
               cairo_new_path(cr);
               // The cap is centred at y = −24 on a body of radius 25, so the clip leaves only the
               // part inside the top edge.
               ellipsePath(cr, -2, -24, 11, 5);
               setColor(cr, rgb8(252, 250, 246));
               cairo_fill(cr);
           });
}

void paintEarth(const Pen& pen)
{
    cairo_t* cr = pen.cr;
    // The moon, up and to the right.
    cairo_save(cr);
    // The moon's centre is at (35, −28), so with radius 6.5 it reaches x = 41.5 and y = −34.5.
    // That stays inside the 88 × 74 frame, whose centre remains on the Earth. The restore removes
    // the offset before the Earth is drawn.
    cairo_translate(cr, 35, -28);
    planet(pen, 6.5, rgb8(200, 200, 206), rgb8(255, 255, 255),
           [&](cairo_t* c)
           {
               crater(c, -2, -1, 1.6, rgb8(200, 200, 206));
               crater(c, 2, 2.5, 1.2, rgb8(200, 200, 206));
           });
    cairo_restore(cr);
    planet(
        pen, 34, rgb8(40, 120, 240), rgb8(170, 220, 255),
        [&](cairo_t* c)
        {
            ArtRandom rnd(0xea47);
            // Each row holds a centre x, a centre y and a radius. One generator drives the
            // continents, the deserts and then the clouds, so changing any of them reshapes the
            // rest.
            const double lands[5][3] = {{-14, -8, 13}, {12, 4, 11}, {-4, 18, 9}, {18, -18, 7}, {-22, 14, 6}};
            for (const auto& l : lands)
            {
                cairo_new_path(c);
                blobPath(c, rnd, l[0], l[1], l[2], 9, 0.55, 1.0);
                setColor(c, rgb8(80, 190, 80));
                cairo_fill_preserve(c);
                setColor(c, rgb8(30, 110, 50), 0.8);
                cairo_set_line_width(c, 0.8);
                cairo_stroke(c);
                cairo_new_path(c);
                // The desert is a smaller blob, 0.45 times the size, set one unit down and to the
                // right inside each continent.
                blobPath(c, rnd, l[0] + 1, l[1] + 1, l[2] * 0.45, 7, 0.5, 1.0);
                setColor(c, rgb8(190, 160, 90), 0.9);
                cairo_fill(c);
            }
            // Polar caps and clouds.
            cairo_new_path(c);
            // The caps are centred just beyond r = 34, so only their inner edges show inside the
            // clip.
            ellipsePath(c, 0, -35, 20, 7);
            ellipsePath(c, 0, 35, 18, 6);
            setColor(c, Rgb{1, 1, 1});
            cairo_fill(c);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
            for (int i = 0; i < 7; ++i)
            {
                const double x = rnd.range(-26, 20), y = rnd.range(-24, 24), l = rnd.range(8, 16);
                cairo_new_path(c);
                cairo_move_to(c, x, y);
                cairo_curve_to(c, x + l * 0.3, y - 3, x + l * 0.7, y + 2, x + l, y - 1);
                setColor(c, Rgb{1, 1, 1}, 0.85);
                cairo_set_line_width(c, rnd.range(1.6, 3.0));
                cairo_stroke(c);
            }
        });
}

void paintVenus(const Pen& pen)
{
    planet(pen, 32, rgb8(244, 206, 120), rgb8(255, 246, 210),
           [&](cairo_t* cr)
           {
               // A wave of 3.0, the largest of any body, gives Venus its swirled bands. The
               // streaks below also bend more than the Earth's clouds.
               bands(cr, 32,
                     {{-1.0, rgb8(246, 214, 140)},
                      {-0.4, rgb8(236, 192, 106)},
                      {0.2, rgb8(248, 218, 148)},
                      {0.6, rgb8(232, 186, 100)}},
                     3.0, 53);
               cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
               ArtRandom rnd(0x7e5);
               for (int i = 0; i < 8; ++i)
               {
                   const double x = rnd.range(-26, 10), y = rnd.range(-26, 26), l = rnd.range(10, 22);
                   cairo_new_path(cr);
                   cairo_move_to(cr, x, y);
                   cairo_curve_to(cr, x + l * 0.4, y - 5, x + l * 0.8, y + 4, x + l, y - 2);
                   setColor(cr, rgb8(255, 246, 220), 0.8);
                   cairo_set_line_width(cr, rnd.range(1.5, 2.8));
                   cairo_stroke(cr);
               }
           });
}

void paintMercury(const Pen& pen)
{
    const Rgb base = rgb8(170, 160, 156);
    planet(pen, 17, base, rgb8(240, 236, 230),
           [&](cairo_t* cr)
           {
               ArtRandom rnd(0x3e6c);
               for (int i = 0; i < 7; ++i)
                   crater(cr, rnd.range(-13, 13), rnd.range(-13, 13), rnd.range(1.5, 3.8), base);
           });
}

void paintSun(const Pen& pen)
{
    cairo_t* cr = pen.cr;
    const double r = 112;
    // The glow radius of 139 sets the Sun's extent: 278 across, just inside the 282-square frame.
    glow(cr, 0, 0, 139, rgb8(255, 160, 40), 0.55);
    // A wavy corona of flame tongues, then the disc.
    auto corona = [&](double radius, double amplitude, int bumps, double phase)
    {
        cairo_new_path(cr);
        for (int i = 0; i <= 360; ++i)
        {
            const double a = 2 * kPi * i / 360;
            // The raised sine lies between 0 and 1, and the 1.5 power sharpens its peaks into
            // tongues. The radius therefore varies from `radius` to `radius + amplitude`. For the
            // outer ring that is 114.24 to 134.24, with 14 tongues.
            const double d = radius + amplitude * std::pow(0.5 + 0.5 * std::sin(bumps * a + phase), 1.5);
            // Sample 360 repeats sample 0, so the outline closes exactly.
            if (i == 0)
                cairo_move_to(cr, d * std::cos(a), d * std::sin(a));
            else
                cairo_line_to(cr, d * std::cos(a), d * std::sin(a));
        }
        cairo_close_path(cr);
    };
    corona(r * 1.02, 20, 14, 0.3);
    shade(pen, rgb8(255, 120, 30), 0.3, 0.2);
    ink(pen, 2.0, rgb8(170, 50, 20));
    // A shift of π/14 is half of one tongue's period of 2π/14. The smaller, brighter tongues
    // therefore sit between the outer ones.
    corona(r * 1.0, 11, 14, 0.3 + kPi / 14);
    setColor(cr, rgb8(255, 184, 40));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    // The gradient's inner focus sits up and to the left, so the disc is whitest there and turns
    // orange towards the rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(-0.3 * r, -0.3 * r, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 1.0, 1.0, 0.86);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 1.0, 0.92, 0.42);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 1.0, 0.66, 0.12);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    ink(pen, 2.0, rgb8(190, 80, 20));
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Granules and a few sunspots.
    ArtRandom rnd(0x5a7);
    for (int i = 0; i < 40; ++i)
    {
        // Taking the square root of a uniform draw spreads the granules evenly over the area, up
        // to 0.95r. A plain uniform distance would crowd them towards the centre.
        const double a = rnd.range(0, 2 * kPi), d = std::sqrt(rnd.uniform()) * r * 0.95;
        cairo_new_path(cr);
        cairo_arc(cr, d * std::cos(a), d * std::sin(a), rnd.range(3, 8), 0, 2 * kPi);
        setColor(cr, rgb8(255, 200, 60), 0.35);
        cairo_fill(cr);
    }
    // Each array holds a centre x, a centre y and a size s. Each spot is an orange oval of 1.4s ×
    // s with a darker core of 0.7s × 0.5s.
    for (const auto& s : {std::array<double, 3>{30, 30, 7}, {42, 22, 4}, {-40, 50, 5}})
    {
        cairo_new_path(cr);
        ellipsePath(cr, s[0], s[1], s[2] * 1.4, s[2]);
        setColor(cr, rgb8(230, 120, 30), 0.8);
        cairo_fill(cr);
        cairo_new_path(cr);
        ellipsePath(cr, s[0], s[1], s[2] * 0.7, s[2] * 0.5);
        setColor(cr, rgb8(180, 70, 20), 0.9);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    glint(cr, -0.45 * r, -0.45 * r, 0.3 * r, 0.2 * r, 0.55);
}

void producePlanets(DataSink& sink, int scale)
{
    // The frames are listed in the order the switch below uses, so index i picks the painter for
    // entry i. Adding or moving a frame means changing both lists together.
    const std::vector<FrameSize> frames{
        {32, 32},   // Pluto
        {78, 78},   // Neptune
        {82, 88},   // Uranus with its upright rings
        {196, 100}, // Saturn with its rings
        {142, 142}, // Jupiter
        {126, 124}, // the asteroid belt
        {56, 56},   // Mars
        {88, 74},   // Earth and its moon (the frame stays centred on the Earth)
        {70, 70},   // Venus
        {40, 40},   // Mercury
        {282, 282}, // the Sun with its corona and glow
    };
    emitSheet(sink, "gfx/brenq/planet.tga", scale, frames, Layout::Packed, 0,
              [](const Pen& pen, int i, double, double)
              {
                  switch (i)
                  {
                  case 0:
                      paintPluto(pen);
                      break;
                  case 1:
                      paintNeptune(pen);
                      break;
                  case 2:
                      paintUranus(pen);
                      break;
                  case 3:
                      paintSaturn(pen);
                      break;
                  case 4:
                      paintJupiter(pen);
                      break;
                  case 5:
                      paintBelt(pen);
                      break;
                  case 6:
                      paintMars(pen);
                      break;
                  case 7:
                      paintEarth(pen);
                      break;
                  case 8:
                      paintVenus(pen);
                      break;
                  case 9:
                      paintMercury(pen);
                      break;
                  // Index 10 lands here, and so would any index past the listed ones.
                  default:
                      paintSun(pen);
                      break;
                  }
              });
}

} // namespace

DATABUILDER_PRODUCER(gamePlayerPlanets, producePlanets);

} // namespace playerart
} // namespace databuilder
