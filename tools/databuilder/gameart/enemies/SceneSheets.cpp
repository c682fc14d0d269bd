// Scenery of the start and results scenes and the cutscenes: the burger joint the fighters
// launch from and the tumbling pig of the Uranus cutscene.
#include <cmath>
#include <vector>

#include "EnemyArt.h"

namespace databuilder
{
namespace enemyart
{
namespace
{

// ---- Burger joint ---------------------------------------------------------------------

const Rgb kBun = rgb8(236, 160, 64);
const Rgb kDinerRed = rgb8(222, 44, 52);
const Rgb kCream = rgb8(255, 246, 226);

void paintPlatform(const Pen& p, double line)
{
    cairo_t* cr = p.cr;
    // A slab of rock, flat on top, jagged underneath.
    std::vector<Point> pts = {{8, 300},   {60, 292},  {150, 290}, {250, 288}, {350, 290}, {440, 292},
                              {492, 300}, {486, 318}, {452, 334}, {402, 340}, {360, 356}, {300, 362},
                              {262, 374}, {220, 364}, {170, 356}, {120, 344}, {70, 336},  {24, 322}};
    smoothClosed(cr, pts);
    ink(p, line * 2);
    shade(p, rgb8(150, 124, 104), 0.35, 0.5);
    cairo_new_path(cr);
    // The flat top, lit.
    cairo_move_to(cr, 14, 301);
    cairo_curve_to(cr, 100, 286, 400, 286, 486, 301);
    cairo_curve_to(cr, 400, 312, 100, 312, 14, 301);
    cairo_close_path(cr);
    shade(p, rgb8(188, 170, 150), 0.3, 0.25);
    ink(p, line * 0.8, kInk, 0.6);
    cairo_new_path(cr);
    const double craters[][3] = {{120, 330, 7}, {300, 345, 9}, {400, 326, 6}, {210, 352, 5}};
    for (const auto& c : craters)
    {
        ellipsePath(cr, c[0], c[1], c[2] * 1.3, c[2] * 0.8);
        flat(p, rgb8(110, 88, 74));
        ink(p, line * 0.6, kInk, 0.5);
        cairo_new_path(cr);
    }
}

void paintLaunchPad(const Pen& p, double cx, double cy, int frame, double line)
{
    cairo_t* cr = p.cr;
    ellipsePath(cr, cx, cy, 30, 9);
    ink(p, line * 2);
    shade(p, rgb8(90, 96, 110), 0.3, 0.3);
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, 22, 6);
    ink(p, 2.4, rgb8(255, 210, 60), 0.9);
    cairo_new_path(cr);
    // Landing lights around the pad, blinking in turn.
    for (int k = 0; k < 8; ++k)
    {
        const double a = 2 * kPi * k / 8;
        const bool on = (k % 4) == frame;
        ellipsePath(cr, cx + 27 * std::cos(a), cy + 7.5 * std::sin(a), 2.2, 1.6);
        flat(p, on ? rgb8(120, 255, 140) : rgb8(40, 90, 60));
        cairo_new_path(cr);
        if (on)
            glint(p.cr, cx + 27 * std::cos(a), cy + 7.5 * std::sin(a), 6, 4, 0.6);
    }
}

void paintBurger(const Pen& p, double cx, double cy, double line)
{
    cairo_t* cr = p.cr;
    // Bottom bun.
    roundRectPath(cr, cx - 92, cy + 28, 184, 24, 11);
    body(p, kBun, line, 0.35, 0.35);
    // Patty.
    roundRectPath(cr, cx - 98, cy + 12, 196, 22, 10);
    body(p, rgb8(120, 62, 36), line, 0.3, 0.4);
    // Cheese with drips.
    cairo_move_to(cr, cx - 96, cy + 8);
    cairo_line_to(cr, cx + 96, cy + 8);
    cairo_line_to(cr, cx + 90, cy + 18);
    const double drips[] = {60, 20, -25, -70};
    for (double d : drips)
    {
        cairo_line_to(cr, cx + d + 8, cy + 18);
        cairo_curve_to(cr, cx + d + 8, cy + 30, cx + d - 2, cy + 30, cx + d - 2, cy + 18);
    }
    cairo_line_to(cr, cx - 90, cy + 18);
    cairo_close_path(cr);
    body(p, rgb8(255, 206, 40), line, 0.45, 0.25);
    // Tomato and lettuce.
    roundRectPath(cr, cx - 90, cy - 2, 180, 12, 6);
    body(p, rgb8(232, 50, 44), line, 0.4, 0.3);
    cairo_move_to(cr, cx - 102, cy - 4);
    for (int k = 0; k <= 12; ++k)
    {
        const double x = cx - 102 + k * 17;
        cairo_curve_to(cr, x + 4, cy + 10, x + 12, cy + 10, x + 17, cy - 4);
    }
    cairo_curve_to(cr, cx + 60, cy - 10, cx - 60, cy - 10, cx - 102, cy - 4);
    cairo_close_path(cr);
    body(p, rgb8(96, 196, 64), line, 0.4, 0.3);
    // Top bun with sesame seeds.
    cairo_move_to(cr, cx - 96, cy - 4);
    cairo_curve_to(cr, cx - 96, cy - 70, cx + 96, cy - 70, cx + 96, cy - 4);
    cairo_close_path(cr);
    body(p, kBun, line, 0.5, 0.35);
    const double seeds[][2] = {{-50, -30}, {-20, -44}, {14, -40}, {46, -30}, {-70, -14},
                               {72, -14},  {-30, -20}, {26, -22}, {0, -28}};
    for (const auto& s : seeds)
    {
        cairo_save(cr);
        cairo_translate(cr, cx + s[0], cy + s[1]);
        cairo_rotate(cr, s[0] * 0.02);
        ellipsePath(cr, 0, 0, 4.5, 2.6);
        cairo_restore(cr);
        body(p, rgb8(255, 246, 210), line * 0.5, 0.3, 0.2);
    }
    glint(p.cr, cx - 44, cy - 44, 22, 9, 0.6);
}

void paintBurgerJoint(const Pen& p, int frame)
{
    cairo_t* cr = p.cr;
    const double line = 2.4;
    paintPlatform(p, line);
    // The fighters stand on these two pads before launch (x 214 and 427 of the game screen).
    paintLaunchPad(p, 38, 306, frame, line);
    paintLaunchPad(p, 464, 306, (frame + 2) % 4, line);

    // Building body.
    roundRectPath(cr, 92, 168, 316, 128, 8);
    body(p, kCream, line, 0.3, 0.3);
    // Red base stripe.
    cairo_rectangle(cr, 92, 272, 316, 24);
    body(p, kDinerRed, line, 0.4, 0.35);
    // Windows with warm light.
    const double windows[][2] = {{108, 190}, {318, 190}};
    for (const auto& w : windows)
    {
        roundRectPath(cr, w[0], 200, 74, 58, 6);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 200, 0, 258);
        cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.93, 0.6);
        cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.68, 0.25);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        ink(p, line);
        cairo_new_path(cr);
        cairo_move_to(cr, w[0] + 37, 200);
        cairo_line_to(cr, w[0] + 37, 258);
        cairo_move_to(cr, w[0], 229);
        cairo_line_to(cr, w[0] + 74, 229);
        ink(p, 3.0, kDinerRed);
        cairo_new_path(cr);
        cairo_move_to(cr, w[0] + 8, 250);
        cairo_line_to(cr, w[0] + 28, 206);
        ink(p, 3.0, Rgb{1, 1, 1}, 0.5);
        cairo_new_path(cr);
    }
    // Door.
    roundRectPath(cr, 212, 206, 76, 90, 6);
    body(p, rgb8(120, 200, 240), line, 0.5, 0.3);
    cairo_move_to(cr, 250, 206);
    cairo_line_to(cr, 250, 296);
    ink(p, line);
    cairo_new_path(cr);
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_move_to(cr, 250 + side * 6, 246);
        cairo_line_to(cr, 250 + side * 6, 258);
        ink(p, 3.0, rgb8(200, 200, 210));
        cairo_new_path(cr);
    }
    // Roof band with a scalloped awning below.
    cairo_rectangle(cr, 84, 148, 332, 24);
    body(p, kDinerRed, line, 0.45, 0.35);
    cairo_move_to(cr, 84, 172);
    for (int k = 0; k < 12; ++k)
    {
        const double x = 84 + k * (332.0 / 12);
        const bool stripe = k % 2 == 0;
        cairo_move_to(cr, x, 172);
        cairo_line_to(cr, x + 332.0 / 12, 172);
        cairo_curve_to(cr, x + 332.0 / 12, 186, x, 186, x, 172);
        cairo_close_path(cr);
        shade(p, stripe ? kCream : kDinerRed, 0.3, 0.3);
        ink(p, line * 0.8);
        cairo_new_path(cr);
    }
    // Marquee lights along the roof: every fourth bulb lit, the lit ones marching along.
    for (int k = 0; k < 20; ++k)
    {
        const double x = 96 + k * 16.3;
        const bool on = (k + 4 - frame) % 4 == 0;
        ellipsePath(cr, x, 160, 4, 4);
        body(p, on ? rgb8(255, 244, 150) : rgb8(150, 110, 60), line * 0.5, 0.5, 0.2);
        if (on)
            glint(p.cr, x, 160, 10, 10, 0.55);
    }
    // The giant burger on the roof.
    paintBurger(p, 250, 100, line);
    // Neon arrow on a pole pointing at the door, its chevrons lighting one after another.
    cairo_rectangle(cr, 446, 150, 7, 142);
    body(p, rgb8(170, 176, 190), line, 0.4, 0.35);
    roundRectPath(cr, 414, 116, 74, 44, 8);
    body(p, rgb8(40, 36, 64), line, 0.2, 0.3);
    for (int k = 0; k < 3; ++k)
    {
        const bool on = frame == 3 || k <= frame;
        const double x = 472 - k * 18;
        cairo_move_to(cr, x, 126);
        cairo_line_to(cr, x - 12, 138);
        cairo_line_to(cr, x, 150);
        if (on)
            ink(p, 9, rgb8(255, 60, 160), 0.35);
        ink(p, 4.5, on ? rgb8(255, 120, 200) : rgb8(110, 50, 90));
        if (on)
            ink(p, 1.6, rgb8(255, 230, 245));
        cairo_new_path(cr);
    }
}

// The start and results scenes' backdrop: 4 frames of 500 x 380 (250 x 190 game pixels,
// centred on the screen), looped by the game at 25 draws a frame.
void produceBurgerJoint(DataSink& sink, int scale)
{
    emitGrid(sink, "gfx/brenq/burgerjoint.tga", scale, 500, 380, 4, 2,
             [&](const Pen& p, int i, int, int) { paintBurgerJoint(p, i); });
}

// ---- Pig ------------------------------------------------------------------------------

const Rgb kPig = rgb8(255, 172, 190);
const Rgb kPigDark = rgb8(236, 120, 150);

// A pig seen from the side facing right, centred on its belly; legs kick with `kick`
// (-1..1).
void paintPig(const Pen& p, double kick, double line)
{
    cairo_t* cr = p.cr;
    // Far legs first (darker), then near legs after the body.
    auto legs = [&](bool far)
    {
        const double xs[] = {-15, 13};
        for (int k = 0; k < 2; ++k)
        {
            const double swing = (far ? -1 : 1) * (k == 0 ? 1 : -1) * kick * 0.5;
            cairo_save(cr);
            cairo_translate(cr, xs[k] + (far ? 4 : 0), 12);
            cairo_rotate(cr, swing);
            roundRectPath(cr, -4, -2, 8, 15, 3.5);
            cairo_restore(cr);
            body(p, far ? kPigDark : kPig, line, 0.35, 0.3);
            cairo_save(cr);
            cairo_translate(cr, xs[k] + (far ? 4 : 0), 12);
            cairo_rotate(cr, swing);
            roundRectPath(cr, -4, 9.5, 8, 4, 1.5);
            cairo_restore(cr);
            body(p, rgb8(150, 90, 90), line * 0.6, 0.3, 0.3);
        }
    };
    legs(true);
    // Curly tail.
    cairo_move_to(cr, -24, -4);
    cairo_curve_to(cr, -32, -6, -33, -14, -28, -14);
    cairo_curve_to(cr, -24, -14, -25, -8, -30, -8);
    ink(p, 2.4 + 2 * line * 0.8);
    ink(p, 2.4, kPig);
    cairo_new_path(cr);
    // Body and head in one.
    ellipsePath(cr, -2, 2, 25, 17);
    ellipsePath(cr, 18, -6, 14, 13);
    blob(p, kPig, line, 0.45, 0.3);
    // Ear flopping back.
    cairo_move_to(cr, 12, -16);
    cairo_curve_to(cr, 8, -26, 14, -30, 20, -26);
    cairo_curve_to(cr, 22, -22, 20, -18, 18, -17);
    cairo_close_path(cr);
    body(p, kPigDark, line, 0.35, 0.3);
    // Snout with nostrils.
    ellipsePath(cr, 31, -4, 5.5, 7);
    body(p, kPigDark, line, 0.4, 0.25);
    ellipsePath(cr, 30.5, -6.5, 1.2, 1.8);
    ellipsePath(cr, 30.5, -1.5, 1.2, 1.8);
    flat(p, rgb8(150, 60, 80));
    cairo_new_path(cr);
    // A startled eye and an open mouth.
    ellipsePath(cr, 20, -11, 4, 4.6);
    body(p, Rgb{1, 1, 1}, line * 0.7, 0.0, 0.1);
    ellipsePath(cr, 21, -10.5, 1.9, 2.2);
    flat(p, rgb8(24, 18, 20));
    cairo_new_path(cr);
    ellipsePath(cr, 25, 5, 2.6, 3.2);
    body(p, rgb8(150, 50, 70), line * 0.7, 0.2, 0.3);
    legs(false);
    glint(p.cr, -10, -8, 9, 4.5, 0.55);
}

// The falling pig: 24 frames of 96 x 96, one full turn while its legs kick twice; the game
// loops the set. Each frame turns the pig about the centre of what it shows, so it tumbles
// without wobbling.
void producePig(DataSink& sink, int scale)
{
    emitGrid(sink, "gfx/brenq/pig-falling.tga", scale, 96, 96, 24, 8,
             [&](const Pen& p, int i, int w, int h)
             {
                 const double t = double(i) / 24;
                 const double kick = std::sin(4 * kPi * t);
                 const Offset c =
                     alphaCentre(w, h, 1.0, p.lightX, [&](const Pen& q) { paintPig(q, kick, 1.8); });
                 cairo_translate(p.cr, w / 2.0, h / 2.0);
                 cairo_rotate(p.cr, 2 * kPi * t);
                 cairo_translate(p.cr, -c.x, -c.y);
                 paintPig(p, kick, 1.8);
             });
}

} // namespace
} // namespace enemyart
} // namespace databuilder

DATABUILDER_PRODUCER(gameEnemyBurgerJoint, databuilder::enemyart::produceBurgerJoint);
DATABUILDER_PRODUCER(gameEnemyPig, databuilder::enemyart::producePig);
