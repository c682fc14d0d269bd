// Props of the system cutscenes: road furniture floating in space, each standing on a small
// rock, seen from the front, and the police hover car seen from above.
//
//   bmp_cutscene_signattention  1 frame: a warning triangle with an exclamation mark (Uranus).
//   bmp_cutscene_trafficlight   2 frames: 0 red, 1 green (Neptune; red for 100 draws, then
//                               green for good).
//   bmp_cutscene_gaspump        1 frame: a petrol pump, its hose on the left where the ship
//                               waits (Saturn).
// Props that the scenes name only by number, under names of the same style:
//   bmp_cutscene_signcurve      prop 4 (Jupiter): a sharp bend to the right; the ship
//                               overshoots, skids, comes back and takes the turn.
//   bmp_cutscene_signrocks      prop 5 (the asteroid belt): falling rocks.
//   bmp_cutscene_signnolimit    prop 6 (Mars): end of all limits; the ship races off.
//   bmp_cutscene_signyield      prop 7 (Earth): give way; the saucer brakes and honks.
//   bmp_cutscene_billboard      prop 8 (Venus): a roadside advert for roast chicken. It stands
//                               on the same spot as the police car and hides it with its
//                               flames until the car pulls out.
//   bmp_cutscene_policecar      2 frames: the police hover car, nose up, its light bar
//                               flashing red (0) and blue (1); made to loop.
#include <cmath>

#include "DataSink.h"
#include "PlayerArtKit.h"

namespace databuilder
{
namespace playerart
{
namespace
{

const Rgb kSignRed = rgb8(226, 36, 40);
const Rgb kSignWhite = rgb8(250, 250, 246);
const Rgb kPictogram = rgb8(28, 26, 30);
const Rgb kPole = rgb8(160, 168, 180);
const Rgb kRock = rgb8(150, 128, 110);

// A little asteroid under a prop, its top at y, `w` wide and `depth` times as deep.
void rockBase(const Pen& pen, double cx, double y, double w, double depth = 0.42)
{
    cairo_t* cr = pen.cr;
    ArtRandom rnd(0x0ba5e);
    const double h = w * depth;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, y + h * 0.25);
    cairo_curve_to(cr, cx - w * 0.4, y - h * 0.1, cx - w * 0.15, y, cx, y - h * 0.05);
    cairo_curve_to(cr, cx + w * 0.2, y - h * 0.1, cx + w * 0.45, y, cx + w / 2, y + h * 0.3);
    cairo_curve_to(cr, cx + w * 0.45, y + h * 0.75, cx + w * 0.15, y + h * 1.05, cx - w * 0.05, y + h);
    cairo_curve_to(cr, cx - w * 0.3, y + h * 0.95, cx - w * 0.52, y + h * 0.7, cx - w / 2, y + h * 0.25);
    cairo_close_path(cr);
    shade(pen, kRock, 0.4, 0.4);
    ink(pen, 1.3);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // The lit top face and two craters.
    cairo_new_path(cr);
    ellipsePath(cr, cx, y + h * 0.12, w * 0.44, h * 0.2);
    setColor(cr, lighter(kRock, 0.3), 0.7);
    cairo_fill(cr);
    for (int i = 0; i < 2; ++i)
    {
        const double x = cx + rnd.range(-0.3, 0.3) * w, yy = y + h * rnd.range(0.45, 0.7),
                     r = w * rnd.range(0.06, 0.09);
        cairo_new_path(cr);
        ellipsePath(cr, x, yy, r, r * 0.7);
        setColor(cr, darker(kRock, 0.3));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void pole(const Pen& pen, double cx, double top, double bottom, double w)
{
    cairo_new_path(pen.cr);
    roundRectPath(pen.cr, cx - w / 2, top, w, bottom - top, w / 2);
    body(pen, kPole, 1.2, 0.55, 0.35);
}

// A triangle with rounded corners, centred on its centroid: pointing up, or down for a
// give-way sign. `side` is the length of a side.
void trianglePath(cairo_t* cr, double cx, double cy, double side, bool up)
{
    const double h = side * std::sqrt(3.0) / 2;
    const double d = up ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - d * h * 2 / 3);
    cairo_line_to(cr, cx + side / 2, cy + d * h / 3);
    cairo_line_to(cr, cx - side / 2, cy + d * h / 3);
    cairo_close_path(cr);
}

void triangleSign(const Pen& pen, double cx, double cy, double side, bool up)
{
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double round = 5; // corner radius: the triangle is drawn with a stroke this wide
    const double h = side * std::sqrt(3.0) / 2;
    // Ink silhouette.
    trianglePath(cr, cx, cy, side, up);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2 * round + 2.6);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    // The red plate, lit from the top left.
    cairo_push_group(cr);
    trianglePath(cr, cx, cy, side, up);
    setColor(cr, Rgb{1, 1, 1});
    cairo_set_line_width(cr, 2 * round);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - side / 2, cy - h / 2, cx + side / 2, cy + h / 2);
    const Rgb hi = lighter(kSignRed, 0.3), lo = darker(kSignRed, 0.2);
    colorStop(g, 0, hi);
    colorStop(g, 1, lo);
    cairo_set_source(cr, g);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(g);
    cairo_pattern_destroy(mask);
    // The white field with a thin dark edge.
    const double inner = side * 0.62;
    trianglePath(cr, cx, cy, inner, up);
    setColor(cr, darker(kSignRed, 0.45), 0.8);
    cairo_set_line_width(cr, 4.2);
    cairo_stroke_preserve(cr);
    setColor(cr, kSignWhite);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    // A glint on the upper left of the rim.
    glint(cr, cx - side * 0.2, cy - (up ? h * 0.12 : h * 0.4), 4, 2.2, 0.6);
}

void exclamation(cairo_t* cr, double cx, double cy, double size)
{
    cairo_new_path(cr);
    cairo_move_to(cr, cx - size * 0.16, cy - size * 0.5);
    cairo_line_to(cr, cx + size * 0.16, cy - size * 0.5);
    cairo_line_to(cr, cx + size * 0.08, cy + size * 0.18);
    cairo_line_to(cr, cx - size * 0.08, cy + size * 0.18);
    cairo_close_path(cr);
    cairo_arc(cr, cx, cy + size * 0.4, size * 0.12, 0, 2 * kPi);
    setColor(cr, kPictogram);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.06);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

constexpr double kSignCy = -24; // the sign plate's centre in its frame
constexpr double kRockTop = 46; // the base rock's top

void signFrame(const Pen& pen)
{
    pole(pen, 0, kSignCy, kRockTop + 3, 4.5);
    rockBase(pen, 0, kRockTop, 36);
}

void paintAttention(const Pen& pen)
{
    signFrame(pen);
    triangleSign(pen, 0, kSignCy, 62, true);
    exclamation(pen.cr, 0, kSignCy + 3, 20);
}

void paintCurve(const Pen& pen)
{
    cairo_t* cr = pen.cr;
    signFrame(pen);
    triangleSign(pen, 0, kSignCy, 62, true);
    // A road arrow that bends hard to the right.
    const double y = kSignCy + 3;
    cairo_new_path(cr);
    cairo_move_to(cr, -4, y + 11);
    cairo_line_to(cr, -4, y + 1);
    cairo_curve_to(cr, -4, y - 5, -1, y - 7, 3, y - 7);
    setColor(cr, kPictogram);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 2.5, y - 12);
    cairo_line_to(cr, 9, y - 7);
    cairo_line_to(cr, 2.5, y - 2);
    cairo_close_path(cr);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void paintRocks(const Pen& pen)
{
    cairo_t* cr = pen.cr;
    signFrame(pen);
    triangleSign(pen, 0, kSignCy, 62, true);
    const double y = kSignCy + 3;
    // A cliff on the left, rocks tumbling from it.
    cairo_new_path(cr);
    cairo_move_to(cr, -11, y + 9);
    cairo_line_to(cr, -11, y - 9);
    cairo_line_to(cr, -6, y - 5);
    cairo_line_to(cr, -7, y + 9);
    cairo_close_path(cr);
    setColor(cr, kPictogram);
    cairo_fill(cr);
    const double rocks[4][3] = {{-1, -5, 2.4}, {3, 1, 2.0}, {7.5, 6, 2.6}, {1, 7.5, 1.6}};
    for (const auto& r : rocks)
    {
        cairo_new_path(cr);
        for (int k = 0; k < 6; ++k)
        {
            const double a = k * kPi / 3 + r[0];
            const double d = r[2] * (k % 2 ? 0.85 : 1.1);
            cairo_line_to(cr, r[0] + d * std::cos(a), y + r[1] + d * std::sin(a));
        }
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // The road.
    cairo_new_path(cr);
    cairo_move_to(cr, -12, y + 10.5);
    cairo_line_to(cr, 12, y + 10.5);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void paintNoLimit(const Pen& pen)
{
    cairo_t* cr = pen.cr;
    signFrame(pen);
    const double r = 25;
    cairo_new_path(cr);
    cairo_arc(cr, 0, kSignCy, r, 0, 2 * kPi);
    shade(pen, kSignWhite, 0.2, 0.2);
    ink(pen, 2.2);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    // Five thin stripes from the bottom left to the top right.
    cairo_translate(cr, 0, kSignCy);
    cairo_rotate(cr, -kPi / 4);
    for (int k = -2; k <= 2; ++k)
    {
        cairo_rectangle(cr, -r, k * 3.6 - 0.9, 2 * r, 1.8);
    }
    setColor(cr, rgb8(60, 60, 66));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, kSignCy, r - 2.2, 0, 2 * kPi);
    ink(pen, 0.7, rgb8(120, 120, 128));
    cairo_new_path(cr);
    glint(cr, -r * 0.45, kSignCy - r * 0.5, 5, 3, 0.6);
}

void paintYield(const Pen& pen)
{
    signFrame(pen);
    triangleSign(pen, 0, kSignCy, 64, false);
}

void paintTrafficLight(const Pen& pen, int frame)
{
    cairo_t* cr = pen.cr;
    pole(pen, 0, 0, 54, 5);
    rockBase(pen, 0, 52, 34);
    // Housing with visors.
    const double top = -66, w = 24, h = 70;
    cairo_new_path(cr);
    roundRectPath(cr, -w / 2, top, w, h, 6);
    body(pen, rgb8(66, 72, 84), 1.5, 0.4, 0.3);
    const Rgb lamps[3] = {rgb8(255, 40, 30), rgb8(255, 180, 20), rgb8(60, 230, 70)};
    const bool lit[3] = {frame == 0, false, frame == 1};
    for (int k = 0; k < 3; ++k)
    {
        const double cy = top + 13 + k * 22;
        // Visor.
        cairo_new_path(cr);
        cairo_move_to(cr, -10, cy - 3);
        cairo_curve_to(cr, -10, cy - 12, 10, cy - 12, 10, cy - 3);
        cairo_line_to(cr, 8.5, cy - 4);
        cairo_curve_to(cr, 7, cy - 9, -7, cy - 9, -8.5, cy - 4);
        cairo_close_path(cr);
        body(pen, rgb8(44, 48, 58), 1.0, 0.3, 0.3);
        cairo_new_path(cr);
        cairo_arc(cr, 0, cy, 7.2, 0, 2 * kPi);
        if (lit[k])
        {
            shade(pen, lamps[k], 0.6, 0.1);
        }
        else
        {
            shade(pen, darker(lamps[k], 0.72), 0.25, 0.2);
        }
        ink(pen, 1.1);
        cairo_new_path(cr);
        if (lit[k])
        {
            glow(cr, 0, cy, 16, lamps[k], 0.6);
            glint(cr, -2.4, cy - 2.6, 2.6, 1.8, 0.9);
        }
    }
}

void paintGasPump(const Pen& pen)
{
    cairo_t* cr = pen.cr;
    rockBase(pen, 0, 44, 58, 0.38);
    // The island it stands on.
    cairo_new_path(cr);
    roundRectPath(cr, -26, 40, 52, 8, 2);
    body(pen, rgb8(196, 196, 190), 1.3, 0.4, 0.3);
    // Body.
    const Rgb red = rgb8(222, 42, 42);
    cairo_new_path(cr);
    cairo_move_to(cr, -17, 41);
    cairo_line_to(cr, -17, -30);
    cairo_curve_to(cr, -17, -38, -12, -41, -6, -41);
    cairo_line_to(cr, 6, -41);
    cairo_curve_to(cr, 12, -41, 17, -38, 17, -30);
    cairo_line_to(cr, 17, 41);
    cairo_close_path(cr);
    body(pen, red, 1.6);
    // The globe lamp on top.
    cairo_new_path(cr);
    roundRectPath(cr, -4, -46, 8, 6, 1);
    body(pen, rgb8(200, 200, 206), 1.0);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -53, 10, 0, 2 * kPi);
    body(pen, kSignWhite, 1.5, 0.3, 0.25);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -53, 6.5, 0, 2 * kPi);
    body(pen, red, 1.0, 0.4, 0.2);
    twinkle(cr, -3, -57, 3, Rgb{1, 1, 1}, 0.9);
    // Display: a window with a counter of blocks and a dial.
    cairo_new_path(cr);
    roundRectPath(cr, -12, -30, 24, 20, 3);
    body(pen, rgb8(240, 244, 230), 1.2, 0.2, 0.2);
    for (int row = 0; row < 2; ++row)
    {
        for (int k = 0; k < 4; ++k)
        {
            cairo_new_path(cr);
            cairo_rectangle(cr, -9 + k * 4.6, -26 + row * 8, 3.6, 5);
            setColor(cr, rgb8(40, 40, 48));
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_rectangle(cr, -8.4 + k * 4.6, -25 + row * 8, 2.4, 1.4);
            setColor(cr, rgb8(255, 230, 120), 0.9);
            cairo_fill(cr);
        }
    }
    // A panel stripe and the price dial.
    cairo_new_path(cr);
    cairo_rectangle(cr, -17, -4, 34, 6);
    body(pen, kSignWhite, 1.0, 0.2, 0.2);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 16, 7, 0, 2 * kPi);
    body(pen, rgb8(250, 226, 120), 1.0, 0.4, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 16);
    cairo_line_to(cr, 3.5, 11.5);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // The hose from the right-hand side sweeping round to the nozzle hung on the left.
    cairo_new_path(cr);
    cairo_move_to(cr, -17, 26);
    cairo_curve_to(cr, -34, 30, -38, 2, -30, -8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4.6);
    cairo_stroke_preserve(cr);
    setColor(cr, rgb8(56, 56, 64));
    cairo_set_line_width(cr, 2.8);
    cairo_stroke(cr);
    // Holster and nozzle.
    cairo_new_path(cr);
    roundRectPath(cr, -21, -14, 5, 10, 1.5);
    body(pen, rgb8(180, 180, 188), 1.0);
    cairo_new_path(cr);
    cairo_move_to(cr, -22, -14);
    cairo_line_to(cr, -31, -12);
    cairo_line_to(cr, -33, -4);
    cairo_line_to(cr, -28, -6);
    cairo_line_to(cr, -21, -7);
    cairo_close_path(cr);
    body(pen, rgb8(90, 90, 100), 1.0);
}

void paintDrumstick(const Pen& pen, double cx, double cy, double s, double angle)
{
    cairo_t* cr = pen.cr;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, s, s);
    // Bone end.
    for (int k = -1; k <= 1; k += 2)
    {
        cairo_new_path(cr);
        cairo_arc(cr, 15, k * 2.6, 3.2, 0, 2 * kPi);
        body(pen, rgb8(250, 244, 226), 1.0, 0.3, 0.25);
    }
    cairo_new_path(cr);
    cairo_rectangle(cr, 5, -2, 11, 4);
    body(pen, rgb8(250, 244, 226), 1.0, 0.3, 0.25);
    // Meat.
    cairo_new_path(cr);
    cairo_move_to(cr, 7, -3);
    cairo_curve_to(cr, 2, -11, -16, -13, -18, -1);
    cairo_curve_to(cr, -19, 10, -4, 12, 7, 3);
    cairo_close_path(cr);
    body(pen, rgb8(196, 112, 44), 1.3, 0.45, 0.3);
    // Crispy highlights.
    cairo_new_path(cr);
    ellipsePath(cr, -9, -4.5, 5, 2);
    setColor(cr, rgb8(240, 176, 90), 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintBillboard(const Pen& pen)
{
    cairo_t* cr = pen.cr;
    const double left = -76, top = -52, w = 152, h = 90;
    // Legs on a rock.
    rockBase(pen, 0, 56, 120, 0.18);
    for (int k = -1; k <= 1; k += 2)
    {
        cairo_new_path(cr);
        cairo_rectangle(cr, k * 44 - 3.5, top + h - 4, 7, 58 - (top + h - 4));
        body(pen, rgb8(150, 110, 70), 1.3, 0.35, 0.3);
    }
    // Frame and panel.
    cairo_new_path(cr);
    roundRectPath(cr, left, top, w, h, 4);
    body(pen, rgb8(90, 96, 110), 1.8, 0.35, 0.3);
    cairo_new_path(cr);
    cairo_rectangle(cr, left + 5, top + 5, w - 10, h - 10);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // A sunburst behind the picture.
    setColor(cr, rgb8(255, 210, 60));
    cairo_fill(cr);
    const double bx = 0, by = top + h / 2;
    for (int k = 0; k < 16; k += 2)
    {
        const double a0 = k * kPi / 8, a1 = (k + 1) * kPi / 8;
        cairo_new_path(cr);
        cairo_move_to(cr, bx, by);
        cairo_line_to(cr, bx + 150 * std::cos(a0), by + 150 * std::sin(a0));
        cairo_line_to(cr, bx + 150 * std::cos(a1), by + 150 * std::sin(a1));
        cairo_close_path(cr);
        setColor(cr, rgb8(255, 150, 40));
        cairo_fill(cr);
    }
    glow(cr, bx, by, 50, rgb8(255, 250, 200), 0.8);
    // A plate and a pile of drumsticks, steaming.
    cairo_new_path(cr);
    ellipsePath(cr, bx, by + 22, 40, 10);
    body(pen, kSignWhite, 1.4, 0.2, 0.25);
    cairo_new_path(cr);
    ellipsePath(cr, bx, by + 21, 30, 6.5);
    ink(pen, 0.8, rgb8(160, 170, 190));
    cairo_new_path(cr);
    paintDrumstick(pen, bx - 16, by + 8, 1.0, 0.35);
    paintDrumstick(pen, bx + 16, by + 8, 1.0, kPi - 0.35);
    paintDrumstick(pen, bx, by - 2, 1.2, -kPi / 2 + 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = -1; k <= 1; ++k)
    {
        cairo_new_path(cr);
        const double x = bx + k * 14;
        cairo_move_to(cr, x, by - 22);
        cairo_curve_to(cr, x - 5, by - 27, x + 5, by - 31, x, by - 37);
        setColor(cr, Rgb{1, 1, 1}, 0.85);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
    }
    twinkle(cr, left + 22, top + 20, 7, Rgb{1, 1, 0.9}, 0.95);
    twinkle(cr, left + w - 24, top + 26, 5, Rgb{1, 1, 0.9}, 0.95);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, left + 5, top + 5, w - 10, h - 10);
    ink(pen, 1.2);
    cairo_new_path(cr);
    // Lamps along the top edge.
    for (int k = -1; k <= 1; ++k)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, k * 46, top);
        cairo_line_to(cr, k * 46, top - 8);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_new_path(cr);
        roundRectPath(cr, k * 46 - 6, top - 13, 12, 6, 2.5);
        body(pen, rgb8(120, 126, 140), 1.1);
        glow(cr, k * 46, top - 6, 9, rgb8(255, 250, 190), 0.6);
    }
}

void paintPoliceCar(const Pen& pen, int frame)
{
    cairo_t* cr = pen.cr;
    const Rgb white = rgb8(242, 244, 250), blue = rgb8(30, 70, 190), glass = rgb8(70, 110, 150);
    // Thruster nozzles at the back, where the car's flames sit.
    for (int k = -1; k <= 1; k += 2)
    {
        cairo_new_path(cr);
        roundRectPath(cr, k * 5 - 3, 14, 6, 6, 1.5);
        body(pen, rgb8(110, 116, 130), 1.0);
    }
    // Side skirts of the hover body.
    cairo_new_path(cr);
    roundRectPath(cr, -14.5, -13, 29, 26, 4);
    body(pen, rgb8(70, 76, 90), 1.2);
    // The body: blue bonnet and boot, white doors and roof.
    cairo_new_path(cr);
    roundRectPath(cr, -12, -21, 24, 38, 7);
    body(pen, white, 1.5, 0.3, 0.3);
    cairo_save(cr);
    roundRectPath(cr, -12, -21, 24, 38, 7);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -13, -22, 26, 10);
    cairo_rectangle(cr, -13, 10, 26, 8);
    shade(pen, blue, 0.35, 0.3);
    cairo_new_path(cr);
    cairo_restore(cr);
    // Windscreen and rear window.
    cairo_new_path(cr);
    polygonPath(cr, {-9.5, -9, 9.5, -9, 8, -3, -8, -3});
    body(pen, glass, 1.0, 0.5, 0.2);
    cairo_new_path(cr);
    polygonPath(cr, {-8, 6.5, 8, 6.5, 9, 10, -9, 10});
    body(pen, glass, 1.0, 0.5, 0.2);
    // The light bar across the roof: red on the left, blue on the right, one of them lit.
    const bool redOn = frame == 0;
    cairo_new_path(cr);
    roundRectPath(cr, -10.5, -1.5, 21, 5.5, 2);
    body(pen, rgb8(60, 60, 70), 1.0);
    cairo_new_path(cr);
    roundRectPath(cr, -9.5, -0.7, 9, 4, 1.5);
    shade(pen, redOn ? rgb8(255, 70, 60) : rgb8(120, 30, 30), redOn ? 0.6 : 0.2, 0.2);
    cairo_new_path(cr);
    roundRectPath(cr, 0.5, -0.7, 9, 4, 1.5);
    shade(pen, redOn ? rgb8(30, 40, 120) : rgb8(70, 130, 255), redOn ? 0.2 : 0.6, 0.2);
    cairo_new_path(cr);
    if (redOn)
        glow(cr, -5, 1.3, 15, rgb8(255, 60, 50), 0.75);
    else
        glow(cr, 5, 1.3, 15, rgb8(70, 120, 255), 0.75);
    glint(cr, redOn ? -6 : 4, 0.4, 2.5, 1.0, 0.9);
    // The badge on the bonnet.
    cairo_new_path(cr);
    starPath(cr, 0, -15.5, 5, 3.6, 1.6, 0);
    body(pen, rgb8(255, 210, 60), 0.7, 0.5, 0.2);
    // Headlights.
    for (int k = -1; k <= 1; k += 2)
    {
        cairo_new_path(cr);
        ellipsePath(cr, k * 7.5, -19.5, 2.4, 1.4);
        body(pen, rgb8(255, 250, 200), 0.7, 0.5, 0.1);
    }
}

void produceCutsceneProps(DataSink& sink, int scale)
{
    auto single = [&](const char* path, int w, int h, void (*paint)(const Pen&))
    { emitGrid(sink, path, scale, w, h, 1, 1, [&](const Pen& pen, int, double, double) { paint(pen); }); };
    single("gfx/brenq/cutscene_signattention.tga", 78, 144, paintAttention);
    single("gfx/brenq/cutscene_gaspump.tga", 84, 138, paintGasPump);
    emitGrid(sink, "gfx/brenq/cutscene_trafficlight.tga", scale, 48, 148, 2, 2,
             [](const Pen& pen, int i, double, double) { paintTrafficLight(pen, i); });
    single("gfx/brenq/cutscene_signcurve.tga", 78, 144, paintCurve);
    single("gfx/brenq/cutscene_signrocks.tga", 78, 144, paintRocks);
    single("gfx/brenq/cutscene_signnolimit.tga", 78, 144, paintNoLimit);
    single("gfx/brenq/cutscene_signyield.tga", 78, 144, paintYield);
    single("gfx/brenq/cutscene_billboard.tga", 164, 164, paintBillboard);
    emitGrid(sink, "gfx/brenq/cutscene_policecar.tga", scale, 48, 52, 2, 2,
             [](const Pen& pen, int i, double, double) { paintPoliceCar(pen, i); });
}

} // namespace

DATABUILDER_PRODUCER(gamePlayerCutscene, produceCutsceneProps);

} // namespace playerart
} // namespace databuilder
