// Pickups dropped by the enemies; the game loops every one of these sets.
//
//   bmp_coin            16 frames: a gold coin spinning once about its upright axis.
//   bmp_giftbox_0..2    24 frames each: the red, green and yellow gift boxes (one per gun)
//                       rocking gently, their bows bobbing and twinkles coming and going.
//   bmp_atom            24 frames: three electrons once round their orbits about a nucleus.
#include <algorithm>
#include <cmath>

#include "DataSink.h"
#include "PlayerArtKit.h"

namespace databuilder
{
namespace playerart
{
namespace
{

const Rgb kGold = rgb8(255, 196, 40);
const Rgb kGoldDark = rgb8(196, 120, 20);

void paintCoin(const Pen& pen, int frame)
{
    cairo_t* cr = pen.cr;
    const double theta = 2 * kPi * frame / 16;
    const double R = 11.0, thick = 2.6;
    const double c = std::cos(theta), s = std::sin(theta);
    const double rx = R * std::fabs(c);
    const double edge = thick * std::fabs(s);
    // The face towards the viewer sits half the edge to one side, the rim's far side to the
    // other; between them the milled edge.
    const double side = s >= 0 ? 1 : -1;
    const double fx = side * edge / 2, bx = -side * edge / 2;

    cairo_new_path(cr);
    ellipsePath(cr, bx, 0, std::max(rx, 0.01), R);
    cairo_rectangle(cr, std::min(bx, fx), -R, std::fabs(fx - bx), 2 * R);
    ellipsePath(cr, fx, 0, std::max(rx, 0.01), R);
    ink(pen, 1.8);
    cairo_new_path(cr);
    ellipsePath(cr, bx, 0, std::max(rx, 0.01), R);
    cairo_rectangle(cr, std::min(bx, fx), -R, std::fabs(fx - bx), 2 * R);
    shade(pen, kGoldDark, 0.3, 0.35);
    cairo_new_path(cr);
    // Milling on the edge.
    if (edge > 0.6)
    {
        for (int k = -8; k <= 8; ++k)
        {
            const double y = R * k / 9.0;
            const double w = rx * std::sqrt(std::max(0.0, 1 - (y / R) * (y / R)));
            cairo_move_to(cr, bx - side * w, y);
            cairo_line_to(cr, fx - side * w, y);
        }
        setColor(cr, darker(kGoldDark, 0.35), 0.7);
        cairo_set_line_width(cr, 0.5);
        cairo_stroke(cr);
    }
    if (rx < 0.3)
        return;
    // The face: a raised rim and a star in relief, squashed by the turn.
    cairo_save(cr);
    cairo_translate(cr, fx, 0);
    cairo_scale(cr, std::max(std::fabs(c), 0.02), 1.0);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, R, 0, 2 * kPi);
    shade(pen, kGold, 0.5, 0.3);
    ink(pen, 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, R * 0.78, 0, 2 * kPi);
    ink(pen, 0.8, darker(kGoldDark, 0.1), 0.9);
    cairo_new_path(cr);
    starPath(cr, 0.35, 0.45, 5, R * 0.55, R * 0.24, 0);
    setColor(cr, darker(kGoldDark, 0.2), 0.8); // the star's shadow, down and right
    cairo_fill(cr);
    starPath(cr, 0, 0, 5, R * 0.55, R * 0.24, 0);
    shade(pen, lighter(kGold, 0.15), 0.6, 0.2);
    ink(pen, 0.6, darker(kGoldDark, 0.2));
    cairo_new_path(cr);
    cairo_restore(cr);
    // A gleam while the face looks at the viewer.
    const double facing = std::fabs(c);
    if (facing > 0.7)
    {
        glint(cr, fx - rx * 0.45, -R * 0.5, rx * 0.25, R * 0.18, 0.7 * (facing - 0.7) / 0.3);
        if (frame == 0 || frame == 8)
            twinkle(cr, fx + rx * 0.55, -R * 0.6, 4.5, Rgb{1, 1, 0.85}, 0.95);
    }
}

struct BoxColours
{
    Rgb box, ribbon;
};

void paintGiftBox(const Pen& pen, const BoxColours& colours, int frame)
{
    cairo_t* cr = pen.cr;
    const double phase = 2 * kPi * frame / 24;
    const double rock = 0.13 * std::sin(phase);
    const double hop = -1.6 * std::fabs(std::sin(phase));
    const double bob = 0.8 * std::sin(2 * phase);
    const double w = 24, h = 17, lidH = 6, lidW = 27;
    const double base = 13; // the bottom edge, below the frame's centre
    const Rgb box = colours.box, ribbon = colours.ribbon;

    cairo_save(cr);
    cairo_translate(cr, 0, base + hop);
    cairo_rotate(cr, rock);
    // Body.
    cairo_new_path(cr);
    roundRectPath(cr, -w / 2, -h, w, h, 1.5);
    body(pen, box, 1.3);
    // Vertical ribbon on the body.
    cairo_new_path(cr);
    cairo_rectangle(cr, -2.6, -h, 5.2, h);
    body(pen, ribbon, 0.9, 0.5, 0.3);
    // Lid with its own ribbon.
    const double lidTop = -h - lidH + 1;
    cairo_new_path(cr);
    roundRectPath(cr, -lidW / 2, lidTop, lidW, lidH, 1.5);
    body(pen, lighter(box, 0.08), 1.3);
    cairo_new_path(cr);
    cairo_rectangle(cr, -2.6, lidTop, 5.2, lidH);
    body(pen, ribbon, 0.9, 0.5, 0.3);
    // Shadow of the lid on the body.
    cairo_new_path(cr);
    cairo_rectangle(cr, -w / 2 + 0.8, -h + 0.2, w - 1.6, 1.4);
    setColor(cr, darker(box, 0.5), 0.45);
    cairo_fill(cr);
    // The bow: two loops and two tails over the knot, bobbing.
    cairo_translate(cr, 0, lidTop + 0.5);
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_save(cr);
        cairo_scale(cr, side, 1);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 3, -6 - bob, 10, -8 - bob, 9.5, -3.5 - bob * 0.5);
        cairo_curve_to(cr, 9, -0.5, 4, 0.5, 0, 0);
        cairo_close_path(cr);
        body(pen, ribbon, 1.0, 0.55, 0.3);
        // Inside of the loop.
        cairo_new_path(cr);
        ellipsePath(cr, 5.8, -3.7 - bob * 0.7, 1.8, 1.1);
        setColor(cr, darker(ribbon, 0.45));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    ellipsePath(cr, 0, -0.6, 2.4, 2.0);
    body(pen, lighter(ribbon, 0.1), 0.9, 0.6, 0.25);
    cairo_restore(cr);

    // Twinkles round the box, each shining for part of the loop.
    static const double kSpots[3][2] = {{-13, -9}, {13.5, -2}, {-10, 11}};
    for (int k = 0; k < 3; ++k)
    {
        const double life = std::fmod(frame / 24.0 + k / 3.0, 1.0) * 3.0; // shines for a third
        if (life >= 1)
            continue;
        twinkle(cr, kSpots[k][0], kSpots[k][1], 4.0 * std::sin(kPi * life), Rgb{1, 1, 0.8}, 0.95);
    }
}

void paintAtom(const Pen& pen, int frame)
{
    cairo_t* cr = pen.cr;
    const Rgb orbitColour = rgb8(140, 230, 255);
    const Rgb electron = rgb8(150, 255, 120);
    const double rx = 15.5, ry = 5.6;
    struct Electron
    {
        double x, y, depth;
    };
    std::vector<Electron> electrons;
    for (int k = 0; k < 3; ++k)
    {
        const double tilt = k * kPi / 3 + kPi / 2;
        const double phi = 2 * kPi * frame / 24 + k * 2 * kPi / 3;
        const double ex = rx * std::cos(phi), ey = ry * std::sin(phi);
        electrons.push_back({ex * std::cos(tilt) - ey * std::sin(tilt),
                             ex * std::sin(tilt) + ey * std::cos(tilt), std::sin(phi)});
    }
    glow(cr, 0, 0, 18, rgb8(120, 220, 255), 0.35);
    // Orbits.
    for (int k = 0; k < 3; ++k)
    {
        cairo_save(cr);
        cairo_rotate(cr, k * kPi / 3 + kPi / 2);
        cairo_new_path(cr);
        ellipsePath(cr, 0, 0, rx, ry);
        cairo_restore(cr);
        ink(pen, 1.8, kInk, 0.8);
        ink(pen, 0.9, orbitColour);
        cairo_new_path(cr);
    }
    auto drawElectron = [&](const Electron& e)
    {
        glow(cr, e.x, e.y, 4.2, electron, 0.7); // ends inside the frame at the orbits' tips
        cairo_new_path(cr);
        cairo_arc(cr, e.x, e.y, 2.3, 0, 2 * kPi);
        body(pen, electron, 0.8, 0.6, 0.3);
    };
    for (const Electron& e : electrons)
        if (e.depth < 0)
            drawElectron(e);
    // Nucleus: protons and neutrons in a tight cluster.
    static const double kBalls[7][3] = {{-2.2, -1.6, 0}, {2.0, -2.0, 1}, {0.2, 2.4, 0},  {-2.6, 1.8, 1},
                                        {2.6, 1.5, 0},   {0.0, -0.2, 1}, {-0.4, -3.0, 0}};
    for (const auto& b : kBalls)
    {
        cairo_new_path(cr);
        cairo_arc(cr, b[0], b[1], 2.6, 0, 2 * kPi);
        body(pen, b[2] > 0 ? rgb8(90, 140, 255) : rgb8(240, 60, 60), 0.8, 0.55, 0.35);
    }
    for (const Electron& e : electrons)
        if (e.depth >= 0)
            drawElectron(e);
}

void producePickups(DataSink& sink, int scale)
{
    emitGrid(sink, "welko-edition/gfx/brenq/coin.tga", scale, 28, 28, 16, 8,
             [](const Pen& pen, int i, double, double) { paintCoin(pen, i); });
    const BoxColours boxes[3] = {
        {rgb8(230, 44, 50), rgb8(255, 214, 60)},
        {rgb8(56, 190, 70), rgb8(240, 70, 90)},
        {rgb8(255, 210, 40), rgb8(60, 120, 240)},
    };
    static const char* const kFiles[3] = {"gfx/brenq/giftbox-red.tga", "gfx/brenq/giftbox-green.tga",
                                          "gfx/brenq/giftbox-yellow.tga"};
    for (int b = 0; b < 3; ++b)
    {
        emitGrid(sink, kFiles[b], scale, 40, 40, 24, 8,
                 [&](const Pen& pen, int i, double, double) { paintGiftBox(pen, boxes[b], i); });
    }
    emitGrid(sink, "gfx/brenq/atom.tga", scale, 40, 40, 24, 8,
             [](const Pen& pen, int i, double, double) { paintAtom(pen, i); });
}

} // namespace

DATABUILDER_PRODUCER(gamePlayerPickups, producePickups);

} // namespace playerart
} // namespace databuilder
