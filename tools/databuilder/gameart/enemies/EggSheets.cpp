// The eggs: the chickens' falling egg with its splat, the big egg that hatches a chicken,
// and the mother egg boss in its seven crack stages.
#include <algorithm>
#include <cmath>
#include <vector>

#include "EnemyArt.h"

namespace databuilder
{
namespace enemyart
{
namespace
{

// Colours shared by the egg frames: kShell for the falling egg and its flung shell pieces,
// kAlbumen for the splash and the droplets, kYolk for the yolk.
const Rgb kShell = rgb8(255, 250, 236);
const Rgb kAlbumen = rgb8(255, 255, 252);
const Rgb kYolk = rgb8(255, 186, 24);

void paintEgg(const Pen& p, double cx, double cy, double rx, double ry, Rgb colour, double line)
{
    eggPath(p.cr, cx, cy, rx, ry);
    shade(p, colour, 0.5, 0.3);
    ink(p, line);
    cairo_new_path(p.cr);
    glint(p.cr, cx - rx * 0.38, cy - ry * 0.42, rx * 0.28, ry * 0.22, 0.9);
}

// An irregular splash: radius R with `arms` spikes, squashed vertically by `squash`.
std::vector<Point> splashOutline(double cx, double cy, double R, double armLength, double squash)
{
    // Seven fixed arm directions in radians, unevenly spread around the circle, so every splash
    // frame has its spikes in the same places and only their length changes.
    static const double armAngles[] = {0.3, 1.2, 2.0, 2.9, 3.6, 4.5, 5.4};
    std::vector<Point> pts;
    const int n = 56;
    for (int i = 0; i < n; ++i)
    {
        const double t = 2 * kPi * i / n;
        double r = R * (1 + 0.12 * std::sin(3 * t + 1) + 0.07 * std::sin(5 * t + 2));
        for (double a : armAngles)
        {
            // remainder wraps the angle difference into -π..π, so the arm at 0.3 also lifts
            // samples just below 2π.
            double d = std::fabs(std::remainder(t - a, 2 * kPi));
            // A Gaussian bump: the full armLength at the arm's own angle, about 0.61 of it 0.1
            // radians away and about 0.14 of it at 0.2.
            r += armLength * std::exp(-d * d / 0.02);
        }
        // squash scales only y; produceEgg passes 0.5, so the puddle is half as tall as it is
        // wide.
        pts.push_back(Point{cx + r * std::cos(t), cy + r * std::sin(t) * squash});
    }
    return pts;
}

void paintShellPiece(const Pen& p, double x, double y, double angle, double size, double line)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    cairo_move_to(cr, -1, -0.6);
    cairo_line_to(cr, -0.2, -0.9);
    cairo_line_to(cr, 0.3, -0.4);
    cairo_line_to(cr, 1, -0.7);
    cairo_curve_to(cr, 1, 0.2, 0.4, 0.8, -0.2, 0.8);
    cairo_curve_to(cr, -0.8, 0.6, -1.1, 0.1, -1, -0.6);
    cairo_close_path(cr);
    // Restoring before painting keeps the path where the scale and rotation put it, but body's
    // line width then applies unscaled instead of being multiplied by size.
    cairo_restore(cr);
    body(p, kShell, line, 0.4, 0.3);
}

// The falling egg: frame 0 the whole egg (24 x 30), frames 1 to 6 its splat (64 x 44):
// cracked, bursting, then a spreading fried-egg puddle whose last frame lies on the floor.
void produceEgg(DataSink& sink, int scale)
{
    // One egg frame and six larger splat frames; with seven columns, all seven sit in a single
    // row.
    std::vector<FrameSize> frames;
    frames.push_back(FrameSize{24, 30});
    for (int i = 1; i <= 6; ++i)
        frames.push_back(FrameSize{64, 44});
    emitSheet(
        sink, "welko-edition/gfx/brenq/egg.tga", scale, frames, 7,
        [&](const Pen& p, int i, int w, int h)
        {
            cairo_t* cr = p.cr;
            const double line = 1.4;
            if (i == 0)
            {
                paintEgg(p, w / 2.0, h / 2.0 + 0.5, 8.5, 11.5, kShell, line);
                return;
            }
            // The splat frames share this centre, 6 below the middle of the 44-high frame, which
            // leaves room above for thrown droplets.
            const double cx = 32, cy = 28;
            if (i == 1)
            {
                // Squashed on impact, a crack across its waist with yolk showing.
                paintEgg(p, cx, cy - 1, 10.5, 9.5, kShell, line);
                cairo_move_to(cr, cx - 10, cy - 1);
                for (int k = 1; k <= 8; ++k)
                    cairo_line_to(cr, cx - 10 + k * 2.5, cy - 1 + ((k % 2) ? -2 : 1.5));
                ink(p, 1.4);
                cairo_new_path(cr);
                ellipsePath(cr, cx + 1, cy + 0.5, 4, 1.2);
                flat(p, kYolk);
                cairo_new_path(cr);
                for (int side = -1; side <= 1; side += 2)
                {
                    ellipsePath(cr, cx + side * 14, cy - 6, 1.6, 1.6);
                    body(p, kAlbumen, 0.8);
                }
                return;
            }
            // Frames 2 to 6: the splash spreads and settles.
            const double u = (i - 2) / 4.0;
            const double R = 10 + 10 * ease(u);
            // The spike length falls from 8 at frame 2 to 1 at frame 6 (4.5 at u = 0.5) while R
            // grows from 10 to 20, so the splash settles into a rounder puddle.
            const double arms = 7 * (1 - u) + 1;
            smoothClosed(cr, splashOutline(cx, cy, R, arms, 0.5));
            shade(p, kAlbumen, 0.2, 0.18);
            ink(p, line);
            cairo_new_path(cr);
            // Yolk dome.
            const double yr = 6.5 - 1.0 * u;
            ellipsePath(cr, cx + 1, cy - 1 + u, yr, yr * (0.8 - 0.15 * u));
            body(p, kYolk, line, 0.5, 0.25);
            glint(p.cr, cx - 1.2, cy - 3 + u, 2.2, 1.4, 0.9);
            // Droplets thrown out and falling back, then lying around the puddle.
            static const double dirs[] = {-2.6, -2.0, -1.2, -0.5, 0.2, 3.3};
            for (int k = 0; k < 6; ++k)
            {
                const double a = dirs[k];
                // u * 1.3 is capped at 1, so the throw reaches its full 12 beyond R + 3 from about
                // u = 0.77 and then holds.
                const double dist = R + 3 + 12 * std::sin(kPi * 0.5 * std::min(1.0, u * 1.3));
                const double x = std::clamp(cx + std::cos(a) * dist * 0.9, 4.0, 60.0);
                // -7 sin(πu) lifts the drops in mid-flight, peaking at u = 0.5 and gone again at u
                // = 1, while 2u lets them sink; the clamps keep x 4 from the 64-wide frame's sides
                // and keep y between 4 from the top and 10 below the centre.
                const double y = std::clamp(cy + std::sin(a) * dist * 0.55 - 7 * std::sin(kPi * u) + 2 * u,
                                            4.0, cy + 10.0);
                const double s = 1.8 - 0.5 * u;
                ellipsePath(cr, x, y, s, s * (1 - 0.3 * u));
                body(p, kAlbumen, 0.8);
            }
            // Shell halves flung apart and coming to rest.
            const double spread = 13 + 9 * ease(u);
            // The halves move from 13 to 22 either side of the centre, rise and fall by sin(πu),
            // and keep turning in opposite directions.
            paintShellPiece(p, cx - spread, cy + 2 - 6 * std::sin(kPi * u), -0.4 - 1.2 * u, 4.2, line * 0.9);
            paintShellPiece(p, cx + spread, cy + 1 - 5 * std::sin(kPi * u), 2.6 + 1.0 * u, 4.0, line * 0.9);
            (void)w;
            (void)h;
        });
}

// The big egg that falls and hatches a chicken when shot: 72 x 96, cream with freckles.
void produceEgg96(DataSink& sink, int scale)
{
    emitGrid(sink, "gfx/brenq/egg96.tga", scale, 72, 96, 1, 1,
             [&](const Pen& p, int, int w, int h)
             {
                 cairo_t* cr = p.cr;
                 const double cx = w / 2.0, cy = h / 2.0 + 1, rx = 31, ry = 44;
                 eggPath(cr, cx, cy, rx, ry);
                 shade(p, rgb8(255, 244, 222), 0.5, 0.32);
                 cairo_save(cr);
                 // Keeping the shell as the clip confines the freckles to the egg; the restore
                 // below lifts it.
                 cairo_clip_preserve(cr);
                 ArtRandom rnd(0x96e99u);
                 for (int k = 0; k < 34; ++k)
                 {
                     const double x = cx + rnd.range(-rx, rx), y = cy + rnd.range(-ry, ry);
                     const double r = rnd.range(0.8, 2.2);
                     cairo_new_path(cr);
                     ellipsePath(cr, x, y, r * 1.2, r);
                     flat(p, rgb8(196, 140, 96), 0.55);
                 }
                 cairo_restore(cr);
                 cairo_new_path(cr);
                 // The outline is traced again after the clip is lifted, so its stroke shows at
                 // full width and not only its inner half.
                 eggPath(cr, cx, cy, rx, ry);
                 ink(p, 2.2);
                 cairo_new_path(cr);
                 glint(p.cr, cx - 11, cy - 19, 7, 10, 0.9);
             });
}

// A jagged crack: a zig-zag from a start point heading roughly one way.
struct Crack
{
    int stage; // first crack stage that shows it
    std::vector<Point> pts;
};

std::vector<Crack> motherEggCracks()
{
    struct Seed
    {
        int stage;
        double x, y, dirDeg;
        int segments;
        uint32_t seed;
    };
    // Positions relative to the egg's centre (egg half-size 104 x 138).
    const Seed seeds[] = {
        {1, 28, -128, 105, 12, 11}, {2, -70, -70, 40, 10, 22},  {3, 96, -10, 195, 9, 33},
        {3, 28, -60, 20, 6, 44},    {4, -96, 40, -15, 10, 55},  {4, 0, 20, 120, 8, 66},
        {5, 80, 80, 215, 8, 77},    {5, -40, -100, 150, 6, 88}, {6, -60, 100, -60, 7, 99},
        {6, 60, 30, 80, 7, 111},
    };
    std::vector<Crack> cracks;
    for (const Seed& s : seeds)
    {
        ArtRandom rnd(s.seed * 2654435761u + 1);
        Crack c;
        c.stage = s.stage;
        double x = s.x, y = s.y;
        c.pts.push_back(Point{x, y});
        for (int k = 0; k < s.segments; ++k)
        {
            // Even segments subtract 18 to 42 degrees from dirDeg and odd ones add as much, so the
            // crack zig-zags around its heading; with y pointing down, a heading of 105 runs down
            // and slightly left.
            const double jag = rnd.range(18, 42) * ((k % 2) ? 1 : -1);
            const double a = (s.dirDeg + jag) * kPi / 180;
            // Each segment is 9 to 15 long, so a 12-segment crack advances roughly 80 to 170 along
            // its heading.
            const double len = rnd.range(9, 15);
            x += len * std::cos(a);
            y += len * std::sin(a);
            c.pts.push_back(Point{x, y});
        }
        cracks.push_back(c);
    }
    return cracks;
}

// A ragged hole in the shell around a centre.
std::vector<Point> holeOutline(double cx, double cy, double r, uint32_t seed)
{
    ArtRandom rnd(seed);
    std::vector<Point> pts;
    // Eleven corners, with angles jittered by up to a quarter step. Even corners sit at 0.95 to
    // 1.2 r and odd ones at 0.65 to 0.85 r. Because 11 is odd, corners 10 and 0 are both outer and
    // meet side by side.
    const int n = 11;
    for (int k = 0; k < n; ++k)
    {
        const double a = 2 * kPi * (k + rnd.range(-0.25, 0.25)) / n;
        const double rr = r * ((k % 2) ? rnd.range(0.65, 0.85) : rnd.range(0.95, 1.2));
        pts.push_back(Point{cx + rr * std::cos(a), cy + rr * 0.9 * std::sin(a)});
    }
    return pts;
}

void paintHole(const Pen& p, double cx, double cy, double r, uint32_t seed, bool eyes)
{
    cairo_t* cr = p.cr;
    const std::vector<Point> pts = holeOutline(cx, cy, r, seed);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t k = 1; k < pts.size(); ++k)
        cairo_line_to(cr, pts[k].x, pts[k].y);
    cairo_close_path(cr);
    // Dark inside, glowing orange from below.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy + r * 0.6, 0, cx, cy + r * 0.6, r * 1.4);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.55, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.45, 0.12, 0.08);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.12, 0.04, 0.06);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    ink(p, 2.6);
    // The broken shell's thickness catches the light along the lower edge.
    cairo_save(cr);
    // Clipping to the hole and stroking its outline shifted 2 right and 2 down leaves only the
    // parts of that light stroke that fall inside the hole, a band just within the rim.
    cairo_clip(cr);
    cairo_move_to(cr, pts[0].x + 2, pts[0].y + 2);
    for (size_t k = 1; k < pts.size(); ++k)
        cairo_line_to(cr, pts[k].x + 2, pts[k].y + 2);
    cairo_close_path(cr);
    ink(p, 2.0, rgb8(240, 226, 200), 0.8);
    cairo_restore(cr);
    cairo_new_path(cr);
    if (eyes)
    {
        for (int side = -1; side <= 1; side += 2)
        {
            const double ex = cx + side * r * 0.3, ey = cy + r * 0.05;
            // On each eye the inner top corner is highest and the top edge drops towards the
            // outside, mirrored by side, so both eyes slant down and outward.
            cairo_move_to(cr, ex - side * r * 0.16, ey - r * 0.12);
            cairo_line_to(cr, ex + side * r * 0.16, ey - r * 0.02);
            cairo_line_to(cr, ex + side * r * 0.1, ey + r * 0.12);
            cairo_line_to(cr, ex - side * r * 0.14, ey + r * 0.08);
            cairo_close_path(cr);
            flat(p, rgb8(255, 236, 90));
            cairo_new_path(cr);
            glint(p.cr, ex, ey + r * 0.03, r * 0.3, r * 0.24, 0.35);
        }
    }
}

// The mother egg: frame n shows crack stage n (0 whole, 6 most broken), 240 x 300
// (120 x 150 game pixels). Cracks grow and branch stage by stage; from stage 5 pieces of
// shell are gone and something glares out through the holes.
void produceMotherEgg(DataSink& sink, int scale)
{
    // Built once outside the painter and shared by all seven frames, so each crack keeps its shape
    // from stage to stage and only grows.
    const std::vector<Crack> cracks = motherEggCracks();
    emitGrid(sink, "welko-edition/gfx/brenq/motherEgg.tga", scale, 240, 300, 7, 4,
             [&](const Pen& p, int stage, int w, int h)
             {
                 cairo_t* cr = p.cr;
                 const double cx = w / 2.0, cy = h / 2.0 + 2, rx = 104, ry = 138;
                 cairo_save(cr);
                 eggPath(cr, cx, cy, rx, ry);
                 // The wide stroke goes first and the fill over it hides its inner half, leaving a
                 // 3-unit outline; the path stays in place for the clip below.
                 ink(p, 6.0);
                 shade(p, rgb8(255, 236, 214), 0.5, 0.3);
                 // The clip keeps freckles, cracks and holes inside the shell until the restore
                 // below; the glints drawn after that restore are not clipped.
                 cairo_clip(cr);
                 // Freckles.
                 ArtRandom rnd(0x0e66u);
                 for (int k = 0; k < 70; ++k)
                 {
                     const double x = cx + rnd.range(-rx, rx), y = cy + rnd.range(-ry, ry);
                     const double r = rnd.range(1.5, 4.5);
                     ellipsePath(cr, x, y, r * 1.25, r);
                     flat(p, rgb8(214, 150, 140), 0.45);
                     cairo_new_path(cr);
                 }
                 // Cracks: each shows more of itself with every stage after its first.
                 for (const Crack& c : cracks)
                 {
                     if (stage < c.stage)
                         continue;
                     // A crack shows four points at its first stage and three more for each later
                     // stage: a 13-point crack from stage 1 shows 4, 7, 10, then all 13 from stage
                     // 4.
                     const size_t shown = std::min(c.pts.size(), size_t(4 + 3 * (stage - c.stage)));
                     for (int pass = 0; pass < 2; ++pass)
                     {
                         const double off = pass == 0 ? 0 : 1.6;
                         cairo_move_to(cr, c.pts[0].x + cx + off, c.pts[0].y + cy + off);
                         for (size_t k = 1; k < shown; ++k)
                             cairo_line_to(cr, c.pts[k].x + cx + off, c.pts[k].y + cy + off);
                         if (pass == 0)
                             ink(p, 3.2, rgb8(92, 52, 40));
                         else
                             ink(p, 1.2, Rgb{1, 1, 1}, 0.7);
                         cairo_new_path(cr);
                     }
                 }
                 // The upper hole, the only one with eyes, opens at stage 5 with radius 22 and
                 // widens to 30 at stage 6, when two smaller eyeless holes join it.
                 if (stage >= 5)
                     paintHole(p, cx + 34, cy - 74, stage == 5 ? 22 : 30, 5, true);
                 if (stage >= 6)
                 {
                     paintHole(p, cx - 48, cy + 34, 18, 6, false);
                     paintHole(p, cx + 56, cy + 70, 12, 7, false);
                 }
                 cairo_restore(cr);
                 glint(p.cr, cx - 40, cy - 62, 20, 30, 0.85);
                 glint(p.cr, cx - 58, cy + 10, 8, 22, 0.35);
             });
}

} // namespace
} // namespace enemyart
} // namespace databuilder

DATABUILDER_PRODUCER(gameEnemyEgg, databuilder::enemyart::produceEgg);
DATABUILDER_PRODUCER(gameEnemyEgg96, databuilder::enemyart::produceEgg96);
DATABUILDER_PRODUCER(gameEnemyMotherEgg, databuilder::enemyart::produceMotherEgg);
