// The intro's title picture ("intro", shown at 0.8 so that it fills the 640 x 480 game
// screen, under the title logo) and the picture of the end of the run ("ending"). Both
// are opaque 800 x 600 pictures packed as JPEG.
#include <cmath>

#include "Cartoon.h"
#include "Paint.h"
#include "Rng.h"
#include "SpriteSheet.h"
#include "StarField.h"

namespace databuilder
{
namespace menuart
{
namespace
{

using namespace palette;

// At scale 2 the surface is 1600 x 1200 pixels.
constexpr int kW = 800, kH = 600;

// Strokes one line three times, widest and faintest first, so a 1.6-wide white core sits on a
// 4-wide pale band inside a 9-wide translucent green halo; the first two strokes keep the path for
// the next.
void laserShot(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, 9);
    setColor(cr, Rgb{0.2, 1.0, 0.6}, 0.35);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 4);
    setColor(cr, Rgb{0.7, 1.0, 0.85});
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, white);
    cairo_stroke(cr);
}

// Draws an egg of height size centred on (x, y) and turned by angle; save and restore keep the
// transform from reaching later drawing.
void egg(cairo_t* cr, double x, double y, double size, double angle)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -size * 0.5);
    // The control points near the bottom sit 0.42 of size out against 0.38 near the top, so the
    // lower half bulges more.
    cairo_curve_to(cr, size * 0.38, -size * 0.5, size * 0.42, size * 0.5, 0, size * 0.5);
    cairo_curve_to(cr, -size * 0.42, size * 0.5, -size * 0.38, -size * 0.5, 0, -size * 0.5);
    cairo_close_path(cr);
    fillVertical(cr, -size * 0.5, white, size * 0.5, Rgb{0.85, 0.80, 0.70});
    gloss(cr, -size * 0.3, -size * 0.5, size * 0.6, size, 0.5);
    outline(cr, 2);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void produceIntro(DataSink& sink, int scale)
{
    SpriteSheet sheet(kW, kH, scale);
    cairo_t* cr = sheet.cr();
    // Unwrapped, since this picture is not tiled; density 1.2 gives it 787 dust stars over 800 x
    // 600 where density 1 would give 656.
    drawStarField(cr, StarFieldLook{double(kW), double(kH), false, 21, 1.2});

    // Far planets.
    drawPlanet(cr, 92, 96, 34, Rgb{0.95, 0.70, 0.40}, Rgb{0.75, 0.40, 0.20}, 0.2, true);
    drawPlanet(cr, 720, 70, 18, Rgb{0.85, 0.35, 0.30}, Rgb{0.60, 0.20, 0.15}, -0.3, false);

    // The Earth's horizon along the bottom.
    drawEarth(cr, 400, 1180, 760, 0.25);

    // A flock of chickens in festive hats coming in from the right.
    struct Bird
    {
        double x, y, size, flap, angle;
        Rgb plumage;
    };
    // Birds are drawn in array order, so later ones cover earlier ones where they meet.
    const Bird birds[] = {
        {640, 230, 92, 0.9, -0.15, white}, {735, 300, 70, 0.2, -0.1, Rgb{1.0, 0.85, 0.4}},
        {560, 395, 64, 0.6, -0.2, white},  {705, 440, 58, 0.0, 0.1, Rgb{1.0, 0.75, 0.55}},
        {110, 300, 50, 0.7, 0.2, white},   {180, 215, 38, 0.3, 0.15, Rgb{1.0, 0.85, 0.4}},
    };
    for (const Bird& b : birds)
    {
        // The faint halo comes first so the chicken covers its centre.
        glow(cr, b.x, b.y, b.size * 0.8, Rgb{1, 1, 1}, 0.08);
        drawChicken(cr, b.x, b.y, b.size, b.flap, true, b.angle, b.plumage);
    }
    egg(cr, 598, 470, 26, 0.3);
    egg(cr, 668, 520, 22, -0.4);

    // The fighter sweeps in from the lower left, guns blazing.
    laserShot(cr, 300, 448, 400, 402);
    laserShot(cr, 330, 472, 455, 414);
    // Drawn after both shots, so the fighter lies over any part of them it reaches.
    drawFighterSide(cr, 205, 492, 170, 1.0);

    // A few snowflakes drifting in front.
    Rng rng(77);
    // The flakes use their own seed, so the star field's seed or counts do not move them; each
    // takes x, y and radius from the sequence in that order.
    for (int i = 0; i < 26; ++i)
    {
        const double x = rng.range(0, kW), y = rng.range(0, kH), r = rng.range(1.5, 4.5);
        glow(cr, x, y, r * 2.2, white, 0.35);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, r * 0.7, 0, 2 * M_PI);
        setColor(cr, white, 0.9);
        cairo_fill(cr);
    }
    sheet.addSkin(0, 0, kW, kH);
    sheet.emit(sink, "main", "welko-edition/gfx/intro.jpg", ImageFormat::Jpeg);
}

void drawSun(cairo_t* cr, double cx, double cy, double r)
{
    // The halo reaches 3.2 radii, 336 units for the ending's sun of radius 105.
    glow(cr, cx, cy, r * 3.2, Rgb{1.0, 0.7, 0.25}, 0.55);
    // Rays.
    for (int i = 0; i < 16; ++i)
    {
        // Each of the 16 rays gets its own frame, turned a further π/8, and is restored before the
        // next.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * M_PI / 8);
        cairo_new_path(cr);
        // Rays alternate: at r = 105 the even ones reach 162.75 units and the odd ones 141.75.
        const double len = (i % 2 == 0) ? r * 1.55 : r * 1.35;
        // The base stands 0.9 r out, inside the disc drawn afterwards, so the disc hides where
        // each ray starts.
        cairo_move_to(cr, -r * 0.16, -r * 0.9);
        cairo_line_to(cr, 0, -len);
        cairo_line_to(cr, r * 0.16, -r * 0.9);
        cairo_close_path(cr);
        fillVertical(cr, -len, yellow, -r * 0.9, orange);
        outline(cr, 3);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The inner circle is shifted up and left of the centre, which puts the palest stop there as a
    // highlight and leaves the rim orange.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.98, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 1.0, 0.82, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.55, 0.1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, 4);
    cairo_new_path(cr);
    // A happy face: the system is saved.
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_new_path(cr);
        // Since cairo's y axis points down, the arc from π to 2π passes over the top, so each eye
        // is an upward arch; the blush sits further out and lower.
        cairo_arc(cr, cx + side * r * 0.33, cy - r * 0.1, r * 0.13, M_PI, 2 * M_PI);
        cairo_set_line_width(cr, r * 0.07);
        setColor(cr, ink);
        cairo_stroke(cr);
        ellipsePath(cr, cx + side * r * 0.55, cy + r * 0.2, r * 0.14, r * 0.08);
        setColor(cr, Rgb{1.0, 0.45, 0.3}, 0.6);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // The arc from 0.25 to π − 0.25 passes through the bottom, and closing it adds the straight
    // top edge of a grinning mouth.
    cairo_arc(cr, cx, cy + r * 0.1, r * 0.42, 0.25, M_PI - 0.25);
    cairo_close_path(cr);
    setColor(cr, darkRed);
    cairo_fill_preserve(cr);
    outline(cr, r * 0.06);
    cairo_new_path(cr);
}

void produceEnding(DataSink& sink, int scale)
{
    SpriteSheet sheet(kW, kH, scale);
    cairo_t* cr = sheet.cr();
    drawStarField(cr, StarFieldLook{double(kW), double(kH), false, 33, 1.0});
    // A warm dawn rising from the bottom.
    cairo_rectangle(cr, 0, 0, kW, kH);
    // Alpha rises from 0 at the top to 0.55 at the bottom, so the stars stay clear above and fade
    // into warmth lower down.
    cairo_pattern_t* dawn = cairo_pattern_create_linear(0, 0, 0, kH);
    cairo_pattern_add_color_stop_rgba(dawn, 0, 0.1, 0.0, 0.3, 0.0);
    cairo_pattern_add_color_stop_rgba(dawn, 0.55, 0.6, 0.2, 0.5, 0.25);
    cairo_pattern_add_color_stop_rgba(dawn, 1, 1.0, 0.5, 0.3, 0.55);
    cairo_set_source(cr, dawn);
    cairo_fill(cr);
    cairo_pattern_destroy(dawn);

    // The sun comes after the dawn fill, so its colours are not tinted by it.
    drawSun(cr, 400, 250, 105);

    // Fireworks.
    drawFirework(cr, 130, 120, 80, pink, 18);
    drawFirework(cr, 680, 110, 70, Rgb{0.4, 1.0, 0.5}, 16);
    drawFirework(cr, 700, 330, 55, yellow, 14);
    drawFirework(cr, 95, 360, 60, Rgb{0.45, 0.75, 1.0}, 14);

    // Beaten chickens tumbling away into the distance, feathers flying.
    drawChicken(cr, 220, 470, 60, 1.0, true, 2.4, white);
    drawChicken(cr, 610, 500, 50, 0.8, true, -2.0, Rgb{1.0, 0.85, 0.4});
    drawChicken(cr, 560, 160, 34, 0.5, false, 0.9, white);
    // One sequence feeds the feathers and then the confetti, so changing the number of feathers
    // moves and recolours every confetti piece.
    Rng rng(9);
    for (int i = 0; i < 14; ++i)
    {
        // Feathers stay in the lower band, x 150 to 700 and y 380 to 590.
        const double x = rng.range(150, 700), y = rng.range(380, 590), a = rng.range(0, M_PI);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        // A feather: a pointed, curved vane with its quill.
        cairo_new_path(cr);
        cairo_move_to(cr, -11, 0);
        cairo_curve_to(cr, -6, -5.5, 5, -5, 11, 1);
        cairo_curve_to(cr, 4, 3.5, -5, 4.5, -11, 0);
        cairo_close_path(cr);
        fillVertical(cr, -5, white, 5, Rgb{0.85, 0.88, 0.95});
        outline(cr, 1.4);
        cairo_new_path(cr);
        // The quill runs from −13 to 10, a little past the vane's left tip, and is stroked over
        // it.
        cairo_move_to(cr, -13, 0.5);
        cairo_curve_to(cr, -4, -1, 4, -1, 10, 1);
        cairo_set_line_width(cr, 1.0);
        setColor(cr, grey);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Confetti.
    const Rgb confetti[] = {red, yellow, green, sky, pink, orange};
    for (int i = 0; i < 70; ++i)
    {
        const double x = rng.range(0, kW), y = rng.range(0, kH), a = rng.range(0, M_PI);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        // Each piece is 8 x 4 and centred on its own origin, so the rotation spins it in place.
        roundRectPath(cr, -4, -2, 8, 4, 1.2);
        setColor(cr, confetti[rng.below(6)]);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The fighter's victory lap, trailing a loop of smoke.
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 560);
    cairo_curve_to(cr, 200, 420, 260, 600, 400, 470);
    cairo_set_line_width(cr, 14);
    setColor(cr, white, 0.35);
    // A wide faint stroke, then a narrower brighter one over the same path.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 6);
    setColor(cr, white, 0.7);
    cairo_stroke(cr);
    cairo_save(cr);
    // The fighter is drawn at the moved origin, so its −0.55 radian tilt pivots about (470, 430).
    cairo_translate(cr, 470, 430);
    cairo_rotate(cr, -0.55);
    drawFighterSide(cr, 0, 0, 190, 1.0);
    cairo_restore(cr);

    // One skin covers the whole picture.
    sheet.addSkin(0, 0, kW, kH);
    sheet.emit(sink, "main", "gfx/ending.jpg", ImageFormat::Jpeg);
}

} // namespace
} // namespace menuart
} // namespace databuilder

DATABUILDER_PRODUCER(menuart_intro, databuilder::menuart::produceIntro);
DATABUILDER_PRODUCER(menuart_ending, databuilder::menuart::produceEnding);
