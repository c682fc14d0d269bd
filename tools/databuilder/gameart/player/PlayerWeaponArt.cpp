// The player's shots and the saucer's bolts.
//
//   bmp_crystal        32 frames by heading (frame 0 up, then clockwise): the default
//                      gun's cyan crystal; the intro fires frame 24, the one pointing left.
//   bmp_crystalDouble  32 frames by heading: the twin crystal of the stronger shots.
//   bmp_zigzag, bmp_zigzagSmall, bmp_zigzagBig
//                      one frame each, pointing up: the neutron gun's green bolt in its
//                      three strengths (the game wraps them as single surfaces; the bolts
//                      fly within a few degrees of straight up).
//   bmp_zigzagPurple   32 frames by heading: the purple bolt of the saucer, the sergeant and
//                      the mother egg.
//   bmp_missile        32 frames by heading: the homing missile with its small exhaust flame.
//   bmp_laser          3 skins, the beam sizes 0 to 2 side by side. The game stretches a skin
//                      to the beam's length, so each is a vertical strip that looks the same
//                      at every height; the sheet stays small enough that it is never halved.
#include <cmath>

#include "DataSink.h"
#include "PlayerArtKit.h"
#include "PlayerArtMesh.h"

namespace databuilder
{
namespace playerart
{
namespace
{

constexpr int kHeadings = 32;

// Turns the frame so that its "up" points along the game heading.
double frameRotation(double heading)
{
    return heading + kPi / 2;
}

struct Facet
{
    std::vector<double> xy;
    double nx, ny, nz;
};

// A gem of the given length and half width pointing up its frame, centred on (ox, 0).
void paintGem(const Pen& pen, double rotation, double ox, double len, double halfW, Rgb base)
{
    cairo_t* cr = pen.cr;
    const double ty = -len * 0.55, by = len * 0.45; // tip and tail
    const double s1 = -len * 0.22, s2 = len * 0.22; // shoulders
    const double r1 = -len * 0.18, r2 = len * 0.16; // ends of the middle ridge
    const double l = ox - halfW, r = ox + halfW;
    const std::vector<Facet> facets{
        {{ox, ty, l, s1, ox, r1}, -0.5, -0.7, 0.6},     {{ox, ty, ox, r1, r, s1}, 0.5, -0.7, 0.6},
        {{l, s1, l, s2, ox, r2, ox, r1}, -0.9, 0, 0.6}, {{ox, r1, ox, r2, r, s2, r, s1}, 0.9, 0, 0.6},
        {{l, s2, ox, by, ox, r2}, -0.5, 0.7, 0.6},      {{ox, r2, ox, by, r, s2}, 0.5, 0.7, 0.6},
    };
    cairo_new_path(cr);
    polygonPath(cr, {ox, ty, r, s1, r, s2, ox, by, l, s2, l, s1});
    ink(pen, 1.6);
    cairo_new_path(cr);
    for (const Facet& f : facets)
    {
        polygonPath(cr, f.xy);
        setColor(cr, facetColour(base, f.nx, f.ny, f.nz, rotation, 0.6));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.2);
        cairo_stroke(cr);
    }
    // A glint on the upper facets and a bright core line.
    cairo_move_to(cr, ox, ty + len * 0.12);
    cairo_line_to(cr, ox, r2);
    setColor(cr, Rgb{1, 1, 1}, 0.55);
    cairo_set_line_width(cr, 0.7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void paintCrystal(const Pen& pen, int index, bool twin)
{
    cairo_t* cr = pen.cr;
    const double rotation = frameRotation(headingOfFrame(index, kHeadings));
    const Rgb base = twin ? rgb8(120, 255, 236) : rgb8(96, 214, 255);
    glow(cr, 0, 0, twin ? 15 : 11, twin ? rgb8(120, 255, 220) : rgb8(80, 190, 255), twin ? 0.6 : 0.5);
    cairo_save(cr);
    cairo_rotate(cr, rotation);
    if (twin)
    {
        paintGem(pen, rotation, -3.9, 20, 3.0, base);
        paintGem(pen, rotation, 3.9, 20, 3.0, base);
    }
    else
    {
        paintGem(pen, rotation, 0, 18, 3.2, base);
    }
    cairo_restore(cr);
    // The sparkle stays upright whatever the heading.
    const double a = rotation;
    const double tipX = std::sin(a) * (twin ? 7 : 6.5), tipY = -std::cos(a) * (twin ? 7 : 6.5);
    twinkle(cr, tipX, tipY, twin ? 4.2 : 3.4, Rgb{0.85, 1, 1}, 0.9);
}

// A zigzag bolt pointing up its frame: `len` long, swinging `amp` to each side.
void zigzagPath(cairo_t* cr, double len, double amp)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, len / 2);
    cairo_line_to(cr, -amp, len / 4);
    cairo_line_to(cr, amp, 0);
    cairo_line_to(cr, -amp, -len / 4);
    cairo_line_to(cr, 0, -len / 2);
}

struct BoltColours
{
    Rgb glow, body, core;
};

const BoltColours kNeutron{rgb8(120, 255, 80), rgb8(150, 240, 60), rgb8(250, 255, 210)};
const BoltColours kPurple{rgb8(220, 90, 255), rgb8(190, 80, 250), rgb8(255, 225, 255)};

void paintBolt(const Pen& pen, double rotation, double len, double amp, double width, const BoltColours& c)
{
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_rotate(cr, rotation);
    // The halo follows the bolt's length.
    cairo_save(cr);
    cairo_scale(cr, (amp + width * 1.4) / (len * 0.5 + width), 1.0);
    glow(cr, 0, 0, len * 0.5 + width, c.glow, 0.55);
    cairo_restore(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 3.0);
    zigzagPath(cr, len, amp);
    setColor(cr, kInk);
    cairo_set_line_width(cr, width + 1.6);
    cairo_stroke_preserve(cr);
    // The body: lit from the top left, brighter towards the light.
    double lx, ly;
    lightDirection(pen, lx, ly);
    cairo_pattern_t* g =
        cairo_pattern_create_linear(lx * len * 0.5, ly * len * 0.5, -lx * len * 0.5, -ly * len * 0.5);
    const Rgb hi = lighter(c.body, 0.35), lo = darker(c.body, 0.25);
    colorStop(g, 0, hi);
    colorStop(g, 1, lo);
    cairo_set_source(cr, g);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, c.core);
    cairo_set_line_width(cr, width * 0.38);
    cairo_stroke(cr);
    cairo_restore(cr);
    // A spark at the head.
    twinkle(cr, std::sin(rotation) * len * 0.5, -std::cos(rotation) * len * 0.5, width * 1.1, c.core, 0.85);
}

Mesh missileMesh()
{
    const Rgb white = rgb8(238, 240, 246), red = rgb8(230, 46, 40), metal = rgb8(120, 126, 140);
    Mesh m;
    MeshPart bodyPart = lathe(
        {
            {-11.5, 1.5, 1.5, darker(metal, 0.3)},
            {-10.0, 2.3, 2.3, metal},
            {-8.5, 2.5, 2.5, white},
            {-3.5, 2.5, 2.5, white},
            {-1.5, 2.5, 2.5, red},
            {5.5, 2.5, 2.5, white},
            {8.5, 2.1, 2.1, red},
            {10.8, 1.1, 1.1, red},
            {12.0, 0.0, 0.0, red},
        },
        0, 0, 12, rgb8(50, 40, 40));
    bodyPart.inkWidth = 0.7;
    m.parts.push_back(bodyPart);
    // Four tail fins in a cross.
    for (int k = 0; k < 4; ++k)
    {
        const double a = k * kPi / 2;
        const double ca = std::cos(a), sa = std::sin(a);
        auto at = [&](double radial, double y) { return Vec3{radial * ca, y, radial * sa}; };
        MeshPart fin = plate({at(2.2, -3.5), at(5.6, -8.5), at(5.6, -11.5), at(2.2, -10.0)}, {-sa, 0, ca},
                             0.7, red, darker(red, 0.3));
        fin.inkWidth = 0.6;
        m.parts.push_back(fin);
    }
    return m;
}

void paintMissile(const Pen& pen, const Mesh& mesh, int index)
{
    cairo_t* cr = pen.cr;
    const double heading = headingOfFrame(index, kHeadings);
    cairo_save(cr);
    cairo_rotate(cr, frameRotation(heading));
    // Exhaust flame behind the nozzle (down the turned frame).
    cairo_save(cr);
    cairo_translate(cr, 0, 13.5);
    cairo_scale(cr, 1.0, 1.6);
    glow(cr, 0, 0, 4.2, rgb8(255, 140, 40), 0.8);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -1.7, 11.5);
    cairo_curve_to(cr, -1.7, 14, -0.6, 16, 0, 18.5);
    cairo_curve_to(cr, 0.6, 16, 1.7, 14, 1.7, 11.5);
    cairo_close_path(cr);
    setColor(cr, rgb8(255, 220, 90));
    cairo_fill(cr);
    cairo_restore(cr);
    drawMesh(pen, mesh, topView(0, heading));
}

// Horizontal profile of a beam: transparent at the edges, a coloured glow, a hot core.
void paintBeam(const Pen& pen, double w, double h, Rgb colour, double coreShare)
{
    cairo_t* cr = pen.cr;
    cairo_pattern_t* g = cairo_pattern_create_linear(-w / 2, 0, w / 2, 0);
    const Rgb hot = lighter(colour, 0.55);
    const double c = coreShare / 2;
    auto stop = [&](double at, Rgb col, double a) { colorStop(g, at, col, a); };
    // The glow fades out just inside the frame, so the frame's sides never cut it.
    stop(0.04, colour, 0.0);
    stop(0.18, colour, 0.35);
    stop(0.5 - c - 0.12, colour, 0.95);
    stop(0.5 - c, hot, 1.0);
    stop(0.5, Rgb{1, 1, 1}, 1.0);
    stop(0.5 + c, hot, 1.0);
    stop(0.5 + c + 0.12, colour, 0.95);
    stop(0.82, colour, 0.35);
    stop(0.96, colour, 0.0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, -w / 2, -h / 2, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void produceWeapons(DataSink& sink, int scale)
{
    emitGrid(sink, "gfx/brenq/crystal2.tga", scale, 24, 24, kHeadings, 8,
             [](const Pen& pen, int i, double, double) { paintCrystal(pen, i, false); });
    emitGrid(sink, "gfx/brenq/crystal-double.tga", scale, 32, 32, kHeadings, 8,
             [](const Pen& pen, int i, double, double) { paintCrystal(pen, i, true); });

    emitGrid(sink, "gfx/brenq/zigzag-small.tga", scale, 14, 26, 1, 1,
             [](const Pen& pen, int, double, double) { paintBolt(pen, 0, 17, 2.4, 2.2, kNeutron); });
    emitGrid(sink, "gfx/brenq/zigzag.tga", scale, 18, 32, 1, 1,
             [](const Pen& pen, int, double, double) { paintBolt(pen, 0, 22, 3.2, 3.0, kNeutron); });
    emitGrid(sink, "gfx/brenq/zigzag-big.tga", scale, 24, 42, 1, 1,
             [](const Pen& pen, int, double, double) { paintBolt(pen, 0, 30, 4.4, 4.0, kNeutron); });
    emitGrid(sink, "gfx/brenq/zigzag-purple.tga", scale, 28, 28, kHeadings, 8,
             [](const Pen& pen, int i, double, double)
             { paintBolt(pen, frameRotation(headingOfFrame(i, kHeadings)), 18, 3.0, 3.6, kPurple); });

    // The missile with its flame turns about its middle, so it does not wobble as it homes.
    const Mesh missile = missileMesh();
    const FramePainter missileFrame = [&](const Pen& pen, int i, double, double)
    { paintMissile(pen, missile, i); };
    const Offset middle = alphaCentroid(missileFrame, 0, 40, 40);
    emitGrid(sink, "gfx/brenq/missile.tga", scale, 40, 40, kHeadings, 8,
             [&](const Pen& pen, int i, double w, double h)
             {
                 centreTurned(pen, middle, 2 * kPi * i / kHeadings);
                 missileFrame(pen, i, w, h);
             });

    // Beam sizes 0 to 2: 8, 12 and 18 game pixels wide.
    const Rgb beam = rgb8(255, 60, 80);
    emitSheet(sink, "gfx/brenq/laser.tga", scale, {{8, 64}, {12, 64}, {18, 64}}, Layout::Rows, 3,
              [&](const Pen& pen, int i, double w, double h) {
                  paintBeam(pen, w, h, beam, i == 0 ? 0.16 : i == 1 ? 0.2 : 0.24);
              });
}

} // namespace

DATABUILDER_PRODUCER(gamePlayerWeapons, produceWeapons);

} // namespace playerart
} // namespace databuilder
