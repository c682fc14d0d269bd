// The fighter ship in all its views and its engine flame.
//
//   bmp_fighter_0, bmp_fighter_1  9 frames, the ship's tilt from 0 (banked hard left, the
//                                 ship moving left) over 4 (level) to 8 (banked right);
//                                 player 0 in blue, player 1 in red.
//   bmp_fighter360                32 frames, the hero ship of the cutscenes by heading:
//                                 frame 0 nose up, then clockwise (the angle-to-frame rule).
//   bmp_fighterSideView           2 frames, seen from the side: 0 nose left, 1 nose right.
//   bmp_engine                    7 frames, flame level 0 (idle) to 6; the game shows
//                                 level + 0 or 1 on alternate draws, so neighbouring frames
//                                 flicker into each other. The nozzle is the frame's centre.
//
// The ship is one polygon model, so its banked, turned and side views agree and are all lit
// from the top left of the screen. Its engines sit 11.5 pixels either side of the axis and end
// 17 pixels behind the centre, where the game draws the flames (10 to 14 pixels out, 15 to
// 18 behind) before the ship, so the hull covers the flame's root.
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

struct ShipColours
{
    Rgb hull;
    Rgb accent;
    Rgb metal;
    Rgb glass;
};

const ShipColours kPlayer0{rgb8(236, 240, 248), rgb8(40, 118, 236), rgb8(128, 136, 156), rgb8(90, 210, 255)};
const ShipColours kPlayer1{rgb8(240, 238, 232), rgb8(226, 48, 44), rgb8(136, 132, 140), rgb8(255, 214, 90)};

void mirrorInto(std::vector<Vec3>& pts)
{
    for (Vec3& p : pts)
        p.x = -p.x;
}

Mesh fighterMesh(const ShipColours& c)
{
    Mesh m;
    // Fuselage, tail to nose.
    MeshPart fuselage = lathe(
        {
            {-16.5, 3.4, 2.6, c.metal},
            {-14.8, 4.2, 3.2, c.metal},
            {-10.0, 5.0, 3.9, c.hull},
            {-2.0, 5.5, 4.3, c.hull},
            {5.0, 5.3, 4.3, c.hull},
            {11.0, 4.3, 3.6, c.hull},
            {15.5, 2.9, 2.6, c.accent},
            {19.0, 1.4, 1.3, c.accent},
            {21.0, 0.0, 0.0, c.accent},
        },
        0, 0, 12, darker(c.metal, 0.4));
    fuselage.depthBias = 0.5;
    m.parts.push_back(fuselage);

    // Canopy.
    MeshPart canopy = dome({0, 5.5, 2.4}, {2.9, 6.2, 3.1}, 14, 4, c.glass, 0.9);
    canopy.depthBias = 4;
    canopy.inkWidth = 0.6;
    m.parts.push_back(canopy);

    for (int side = -1; side <= 1; side += 2)
    {
        // Wings: a white inner panel and a coloured tip, swept back.
        std::vector<Vec3> inner{{4.5, 8, -0.6}, {14.5, -1.5, -0.6}, {14.5, -15.2, -0.6}, {4.5, -14.5, -0.6}};
        std::vector<Vec3> outer{
            {14.5, -1.5, -0.6}, {23.5, -9.5, -0.6}, {24.2, -16.8, -0.6}, {14.5, -15.2, -0.6}};
        std::vector<Vec3> canard{{4, 14.5, 0.2}, {9, 9.5, 0.2}, {9, 7.8, 0.2}, {4, 9.5, 0.2}};
        // A tail fin, canted outwards.
        std::vector<Vec3> fin{{4.0, -8.0, 2.5}, {4.0, -16.0, 2.5}, {6.0, -18.5, 9.0}, {5.4, -14.0, 9.0}};
        if (side < 0)
        {
            // Mirrored outlines run the other way round; the plates orient their own normals.
            mirrorInto(inner);
            mirrorInto(outer);
            mirrorInto(canard);
            mirrorInto(fin);
        }
        MeshPart wingIn = plate(inner, {0, 0, 1}, 1.1, mix(c.hull, c.metal, 0.35), darker(c.hull, 0.3));
        MeshPart wingOut = plate(outer, {0, 0, 1}, 1.1, c.accent, darker(c.accent, 0.3));
        wingIn.depthBias = wingOut.depthBias = -1.0;
        m.parts.push_back(wingIn);
        m.parts.push_back(wingOut);
        MeshPart can = plate(canard, {0, 0, 1}, 0.8, c.accent, darker(c.accent, 0.3));
        can.inkWidth = 0.6;
        m.parts.push_back(can);
        MeshPart finPart = plate(fin, {double(side), 0, -0.45 * side}, 0.9, c.accent, darker(c.accent, 0.2));
        finPart.depthBias = 2.5;
        finPart.inkWidth = 0.6;
        m.parts.push_back(finPart);

        // Engine pod on the wing, intake cone forwards, nozzle at the back.
        MeshPart pod = lathe(
            {
                {-17.0, 2.2, 2.2, darker(c.metal, 0.5)},
                {-15.8, 2.9, 2.9, c.metal},
                {-13.0, 3.0, 3.0, c.metal},
                {-6.0, 2.9, 2.9, c.hull},
                {-2.0, 2.1, 2.1, c.hull},
                {0.5, 0.0, 0.0, c.accent},
            },
            11.5 * side, 0.4, 10, rgb8(60, 40, 40));
        pod.depthBias = 0.2;
        pod.inkWidth = 0.7;
        m.parts.push_back(pod);
    }
    return m;
}

constexpr int kTiltFrames = 9;
constexpr int kHeadings360 = 32;
constexpr int kFrame360 = 68;          // game pixels a side
constexpr double kRollPerTilt = 0.115; // radians of bank per tilt step (26 degrees at the ends)

void paintTilt(const Pen& pen, const Mesh& ship, int tilt)
{
    // Tilt 0 is the ship moving left: the left wing dips, so the roll is positive.
    drawMesh(pen, ship, topView((4 - tilt) * kRollPerTilt, -kPi / 2));
}

void produceFighters(DataSink& sink, int scale)
{
    const Mesh hero = fighterMesh(kPlayer0);
    const Mesh second = fighterMesh(kPlayer1);
    emitGrid(sink, "gfx/brenq/fighter-2.tga", scale, 52, 46, kTiltFrames, kTiltFrames,
             [&](const Pen& pen, int i, double, double) { paintTilt(pen, hero, i); });
    emitGrid(sink, "gfx/brenq/fighter.tga", scale, 52, 46, kTiltFrames, kTiltFrames,
             [&](const Pen& pen, int i, double, double) { paintTilt(pen, second, i); });

    // The hero ship turns about the middle of its hull, not about the model's origin (the
    // swept wings put its weight behind it), in frames wide enough for its wing tips on
    // the diagonals; seven to a row keeps the sheet within its limit.
    const FramePainter turned = [&](const Pen& pen, int i, double, double)
    { drawMesh(pen, hero, topView(0, headingOfFrame(i, kHeadings360))); };
    const Offset hull = alphaCentroid(turned, 0, kFrame360, kFrame360);
    emitGrid(sink, "gfx/brenq/fighter360.tga", scale, kFrame360, kFrame360, kHeadings360, 7,
             [&](const Pen& pen, int i, double w, double h)
             {
                 centreTurned(pen, hull, 2 * kPi * i / kHeadings360);
                 turned(pen, i, w, h);
             });
    emitGrid(sink, "gfx/brenq/fighter-sideview.tga", scale, 52, 32, 2, 2,
             [&](const Pen& pen, int i, double, double) { drawMesh(pen, hero, sideView(i == 1, 0.26)); });
}

// The flame is a teardrop hanging from the nozzle at the frame's centre: a round cap of
// radius w and a tongue of length len downwards, bent sideways by `bend` at its tip.
void flamePath(cairo_t* cr, double w, double len, double bend)
{
    cairo_new_path(cr);
    cairo_move_to(cr, -w, 0);
    cairo_arc(cr, 0, 0, w, kPi, 2 * kPi);
    cairo_curve_to(cr, w, len * 0.35, w * 0.35 + bend * 0.5, len * 0.72, bend, len);
    cairo_curve_to(cr, -w * 0.35 + bend * 0.5, len * 0.72, -w, len * 0.35, -w, 0);
    cairo_close_path(cr);
}

void paintFlame(const Pen& pen, int level)
{
    cairo_t* cr = pen.cr;
    // A ball of fire with a short tongue: the same picture serves ships seen from above,
    // from the side and turned any way, so it is round at the nozzle and hangs only a little.
    const double w = 2.6 + 0.55 * level;
    const double len = w * (1.8 + 0.25 * level);
    // Neighbouring levels alternate on screen: bend their tips to opposite sides so that the
    // flame licks back and forth.
    const double bend = (level % 2 ? 1.0 : -1.0) * (0.4 + 0.12 * level);

    // A halo stretched along the flame, kept inside the frame.
    cairo_save(cr);
    cairo_translate(cr, 0, len * 0.25);
    cairo_scale(cr, 1.0, (w * 1.9 + len * 0.3) / (w * 1.9));
    glow(cr, 0, 0, w * 1.9, rgb8(255, 120, 30), 0.55);
    cairo_restore(cr);

    flamePath(cr, w, len, bend);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -w, 0, len);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1.0, 0.78, 0.25, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1.0, 0.42, 0.08, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 0.85, 0.12, 0.05, 0.85);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    ink(pen, 0.6, rgb8(170, 40, 20), 0.8);

    flamePath(cr, w * 0.66, len * 0.72, bend * 0.7);
    setColor(cr, rgb8(255, 222, 70));
    cairo_fill(cr);

    flamePath(cr, w * 0.36, len * 0.42, bend * 0.4);
    setColor(cr, rgb8(255, 255, 235));
    cairo_fill(cr);
}

void produceEngine(DataSink& sink, int scale)
{
    emitGrid(sink, "gfx/brenq/engine.tga", scale, 24, 52, 7, 7,
             [](const Pen& pen, int i, double, double) { paintFlame(pen, i); });
}

} // namespace

DATABUILDER_PRODUCER(gamePlayerFighter, produceFighters);
DATABUILDER_PRODUCER(gamePlayerEngine, produceEngine);

} // namespace playerart
} // namespace databuilder
