/*
 * Draws the cartoon figures declared in Cartoon.h with cairo, each around (cx, cy). Every function
 * saves the context, translates to the centre and, for the fighters, missile and chicken, scales
 * by size so the figure is laid out in a unit box around the origin. Each then builds paths back
 * to front, fills them with palette colours and the Paint.h helpers, outlines them, and restores.
 * Because the scale also scales line widths, those functions derive `line` = 1/size to keep
 * outlines in the caller's units. drawPlanet, drawEarth and drawFirework draw directly in the
 * caller's units instead.
 */
#include "Cartoon.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace databuilder
{
namespace menuart
{

using namespace palette;

void drawFighterTop(cairo_t* cr, double cx, double cy, double size, Rgb body, Rgb wings)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    // A width w in the scaled space is stroked as w*size caller units, so k*line is k units wide:
    // with size 64, line is 0.015625 and 1.4*line strokes 1.4 units.
    const double line = 1.0 / size; // one user unit in the scaled space
    // Wings: a broad swept delta on both sides, and small tail fins behind them.
    auto wingPath = [&]
    {
        // Clears whatever path was pending so only the wings take the gradient.
        cairo_new_path(cr);
        // side takes -1 and then 1, mirroring each x; both wings and both fins go into one path so
        // a single fill and outline cover them all.
        for (int side = -1; side <= 1; side += 2)
        {
            cairo_move_to(cr, side * 0.07, -0.22);
            cairo_line_to(cr, side * 0.50, 0.14);
            cairo_curve_to(cr, side * 0.54, 0.22, side * 0.50, 0.27, side * 0.44, 0.27);
            cairo_line_to(cr, side * 0.10, 0.22);
            cairo_close_path(cr);
            // Each tail fin is a separate closed subpath in the same path.
            cairo_move_to(cr, side * 0.10, 0.26);
            cairo_line_to(cr, side * 0.24, 0.42);
            cairo_line_to(cr, side * 0.10, 0.42);
            cairo_close_path(cr);
        }
    };
    wingPath();
    fillVertical(cr, -0.12, lighter(wings, 0.25), 0.35, darker(wings, 0.2));
    outline(cr, 1.4 * line);
    // Fuselage.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.12, -0.46, 0.15, -0.2, 0.13, 0.40);
    cairo_line_to(cr, -0.13, 0.40);
    cairo_curve_to(cr, -0.15, -0.2, -0.12, -0.46, 0, -0.5);
    cairo_close_path(cr);
    // The gradient runs across the fuselage width, -0.13 to 0.13, with its highlight at 0.45, just
    // left of centre, to make the body look round.
    cairo_pattern_t* p = cairo_pattern_create_linear(-0.13, 0, 0.13, 0);
    colorStop(p, 0, darker(body, 0.25));
    colorStop(p, 0.45, lighter(body, 0.5));
    colorStop(p, 1, darker(body, 0.15));
    cairo_set_source(cr, p);
    // fill_preserve keeps the path for the outline. The pattern can be destroyed right after use
    // because cairo_set_source holds its own reference.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, 1.4 * line);
    // A stripe down the nose in the wing colour.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -0.44);
    cairo_line_to(cr, 0, -0.32);
    // This width is in scaled units, so the stripe is 5% of size wide and grows with the fighter,
    // unlike the outlines.
    cairo_set_line_width(cr, 0.05);
    setColor(cr, wings);
    cairo_stroke(cr);
    // Cockpit.
    ellipsePath(cr, 0, -0.16, 0.065, 0.13);
    fillVertical(cr, -0.29, skyLight, -0.03, blue);
    outline(cr, 1.0 * line);
    // Clears the cockpit path so the highlight ellipse is filled alone and not together with it.
    cairo_new_path(cr);
    ellipsePath(cr, -0.018, -0.21, 0.022, 0.05);
    setColor(cr, white, 0.85);
    cairo_fill(cr);
    // Engine glow at the tail.
    ellipsePath(cr, 0, 0.43, 0.08, 0.05);
    setColor(cr, yellow);
    cairo_fill_preserve(cr);
    outline(cr, 0.8 * line, orange);
    // Leaves no path behind for the caller; the restore then drops the translate and scale.
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawFighterSide(cairo_t* cr, double cx, double cy, double size, double flame)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    const double line = 1.0 / size;
    // Flame behind the tail.
    if (flame > 0)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, -0.44, -0.06);
        // The tip sits at x = -0.5 - 0.55*flame, so it moves back as flame grows: flame 0.5 puts
        // it at -0.775, and flame 1 at -1.05. With flame 0 or less this block is skipped.
        cairo_curve_to(cr, -0.6, -0.08, -0.6 - 0.35 * flame, -0.02, -0.5 - 0.55 * flame, 0.0);
        cairo_curve_to(cr, -0.6 - 0.35 * flame, 0.04, -0.6, 0.08, -0.44, 0.06);
        cairo_close_path(cr);
        // The gradient runs from the tail to the tip, going from pale yellow to alpha 0, so the
        // flame fades out at its end.
        cairo_pattern_t* f = cairo_pattern_create_linear(-0.44, 0, -0.5 - 0.55 * flame, 0);
        cairo_pattern_add_color_stop_rgba(f, 0, 1, 1, 0.8, 1);
        cairo_pattern_add_color_stop_rgba(f, 0.4, 1, 0.75, 0.1, 0.95);
        cairo_pattern_add_color_stop_rgba(f, 1, 1, 0.3, 0.05, 0);
        cairo_set_source(cr, f);
        cairo_fill(cr);
        cairo_pattern_destroy(f);
    }
    // Tail fin.
    cairo_new_path(cr);
    // The fin is drawn before the body so the body covers its root.
    cairo_move_to(cr, -0.30, -0.06);
    cairo_line_to(cr, -0.44, -0.30);
    cairo_line_to(cr, -0.33, -0.30);
    cairo_line_to(cr, -0.12, -0.06);
    cairo_close_path(cr);
    fillVertical(cr, -0.3, lighter(red, 0.2), -0.06, darkRed);
    outline(cr, 1.6 * line);
    // Body.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.5, 0.02);
    cairo_curve_to(cr, 0.40, -0.10, 0.20, -0.12, 0.0, -0.10);
    cairo_line_to(cr, -0.44, -0.08);
    cairo_line_to(cr, -0.44, 0.08);
    cairo_curve_to(cr, -0.1, 0.12, 0.30, 0.11, 0.5, 0.02);
    cairo_close_path(cr);
    // The underside shades to a grey blue.
    fillVertical(cr, -0.12, white, 0.12, Rgb{0.60, 0.65, 0.75});
    outline(cr, 1.6 * line);
    // Wing seen edge-on, with a red stripe.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.12, 0.03);
    cairo_line_to(cr, -0.22, 0.16);
    cairo_line_to(cr, -0.30, 0.16);
    cairo_line_to(cr, -0.16, 0.03);
    cairo_close_path(cr);
    fillVertical(cr, 0.03, lighter(red, 0.2), 0.16, darkRed);
    outline(cr, 1.4 * line);
    // Canopy.
    cairo_new_path(cr);
    cairo_move_to(cr, 0.24, -0.09);
    cairo_curve_to(cr, 0.18, -0.20, 0.02, -0.21, -0.04, -0.10);
    cairo_close_path(cr);
    fillVertical(cr, -0.2, skyLight, -0.09, blue);
    outline(cr, 1.4 * line);
    cairo_new_path(cr);
    ellipsePath(cr, 0.12, -0.155, 0.05, 0.018);
    setColor(cr, white, 0.8);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawMissile(cairo_t* cr, double cx, double cy, double size)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    const double line = 1.0 / size;
    // Flame.
    cairo_new_path(cr);
    // The flame comes first so the fins and body are painted over its top end.
    cairo_move_to(cr, -0.09, 0.28);
    cairo_curve_to(cr, -0.1, 0.4, -0.03, 0.45, 0, 0.5);
    cairo_curve_to(cr, 0.03, 0.45, 0.1, 0.4, 0.09, 0.28);
    cairo_close_path(cr);
    fillVertical(cr, 0.28, yellow, 0.5, orange);
    // Clears the flame path so the fins are not filled together with it.
    cairo_new_path(cr);
    // Fins.
    cairo_move_to(cr, -0.09, 0.04);
    cairo_line_to(cr, -0.30, 0.26);
    cairo_line_to(cr, -0.30, 0.32);
    cairo_line_to(cr, -0.09, 0.26);
    cairo_close_path(cr);
    cairo_move_to(cr, 0.09, 0.04);
    cairo_line_to(cr, 0.30, 0.26);
    cairo_line_to(cr, 0.30, 0.32);
    cairo_line_to(cr, 0.09, 0.26);
    cairo_close_path(cr);
    // Both fins share one path, so one gradient from 0.08 to 0.28 covers them.
    fillVertical(cr, 0.08, red, 0.28, darkRed);
    outline(cr, 1.2 * line);
    // Body with a red nose cone.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.09, -0.42, 0.1, -0.3, 0.1, -0.2);
    cairo_line_to(cr, 0.1, 0.28);
    cairo_line_to(cr, -0.1, 0.28);
    cairo_line_to(cr, -0.1, -0.2);
    cairo_curve_to(cr, -0.1, -0.3, -0.09, -0.42, 0, -0.5);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(-0.1, 0, 0.1, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.66, 0.74);
    cairo_pattern_add_color_stop_rgb(p, 0.4, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.55, 0.58, 0.68);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // The clip is kept inside save/restore so it only limits the nose-cone rectangle.
    cairo_save(cr);
    // clip_preserve limits the red rectangle to the body outline, so the cone follows the curved
    // nose. The rectangle spans y -0.6 to -0.24, which paints the nose from its tip down to 0.24
    // of size.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -0.2, -0.6, 0.4, 0.36);
    setColor(cr, red);
    cairo_fill(cr);
    cairo_restore(cr);
    outline(cr, 1.2 * line);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void drawChicken(cairo_t* cr, double cx, double cy, double size, double flap, bool hat, double angle,
                 Rgb plumage)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The rotation comes before the scale, so the chicken turns about (cx, cy) by angle radians
    // whatever its size.
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    const double line = 1.0 / size;
    const double lw = 1.8 * line;
    // Wings behind the body, raised by flap.
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_save(cr);
        // Each wing pivots at its shoulder (±0.22, 0.08). The angle is side*(-0.2 - 0.9*flap):
        // flap 0 gives ∓0.2 rad and flap 1 gives ∓1.1 rad. In cairo's y-down space, this swings
        // each outward-pointing tip upward. The wings are drawn before the body so it hides their
        // roots.
        cairo_translate(cr, side * 0.22, 0.08);
        cairo_rotate(cr, side * (-0.2 - 0.9 * flap));
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -0.06);
        cairo_curve_to(cr, side * 0.2, -0.16, side * 0.34, -0.06, side * 0.36, 0.05);
        cairo_curve_to(cr, side * 0.28, 0.02, side * 0.3, 0.1, side * 0.22, 0.1);
        cairo_curve_to(cr, side * 0.16, 0.08, side * 0.14, 0.14, side * 0.06, 0.11);
        cairo_curve_to(cr, 0.0, 0.1, 0.0, 0.04, 0, -0.06);
        cairo_close_path(cr);
        fillVertical(cr, -0.16, plumage, 0.14, darker(plumage, 0.18));
        outline(cr, lw);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    // Feet.
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 0.08, 0.36);
        cairo_line_to(cr, side * 0.09, 0.46);
        cairo_move_to(cr, side * 0.09, 0.46);
        cairo_line_to(cr, side * 0.03, 0.49);
        cairo_move_to(cr, side * 0.09, 0.46);
        cairo_line_to(cr, side * 0.15, 0.49);
        // The feet use a scaled width, so they thicken with size.
        cairo_set_line_width(cr, 0.035);
        setColor(cr, orange);
        cairo_stroke(cr);
    }
    // Body: a plump egg shape.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -0.30);
    cairo_curve_to(cr, 0.22, -0.30, 0.30, -0.05, 0.28, 0.14);
    cairo_curve_to(cr, 0.26, 0.34, 0.12, 0.40, 0, 0.40);
    cairo_curve_to(cr, -0.12, 0.40, -0.26, 0.34, -0.28, 0.14);
    cairo_curve_to(cr, -0.30, -0.05, -0.22, -0.30, 0, -0.30);
    cairo_close_path(cr);
    fillVertical(cr, -0.3, lighter(plumage, 0.3), 0.4, darker(plumage, 0.15));
    // The gloss box (-0.28, -0.30, 0.56 wide, 0.7 high) matches the body's extent from x -0.28 to
    // 0.28 and y -0.30 to 0.40.
    gloss(cr, -0.28, -0.30, 0.56, 0.7, 0.35);
    outline(cr, lw);
    // Comb.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.08, -0.27);
    cairo_curve_to(cr, -0.12, -0.38, -0.04, -0.42, -0.02, -0.34);
    cairo_curve_to(cr, -0.02, -0.46, 0.08, -0.46, 0.06, -0.34);
    cairo_curve_to(cr, 0.10, -0.40, 0.16, -0.34, 0.09, -0.27);
    cairo_close_path(cr);
    fillVertical(cr, -0.46, lighter(red, 0.2), -0.27, red);
    outline(cr, lw);
    // Eyes.
    for (int side = -1; side <= 1; side += 2)
    {
        ellipsePath(cr, side * 0.085, -0.13, 0.06, 0.075);
        setColor(cr, white);
        cairo_fill_preserve(cr);
        outline(cr, lw * 0.8);
        cairo_new_path(cr);
        // The pupils sit at ±0.07, inside the whites' centres at ±0.085, so the chicken looks
        // slightly cross-eyed toward the middle.
        ellipsePath(cr, side * 0.07, -0.12, 0.03, 0.04);
        setColor(cr, ink);
        cairo_fill(cr);
        ellipsePath(cr, side * 0.062, -0.135, 0.011, 0.013);
        setColor(cr, white);
        cairo_fill(cr);
        // Angry brows.
        cairo_move_to(cr, side * 0.15, -0.23);
        cairo_line_to(cr, side * 0.03, -0.19);
        cairo_set_line_width(cr, 0.03);
        setColor(cr, ink);
        cairo_stroke(cr);
    }
    // Beak and wattle.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.06, -0.05);
    cairo_line_to(cr, 0.06, -0.05);
    cairo_line_to(cr, 0, 0.05);
    cairo_close_path(cr);
    fillVertical(cr, -0.05, yellow, 0.05, orange);
    outline(cr, lw * 0.8);
    cairo_new_path(cr);
    ellipsePath(cr, 0.0, 0.09, 0.03, 0.045);
    setColor(cr, red);
    cairo_fill_preserve(cr);
    outline(cr, lw * 0.7);
    cairo_new_path(cr);
    if (hat)
    {
        // A red stocking cap with a white brim and bobble, tipped to one side.
        cairo_new_path(cr);
        cairo_move_to(cr, -0.2, -0.27);
        cairo_curve_to(cr, -0.14, -0.5, 0.1, -0.6, 0.32, -0.5);
        cairo_curve_to(cr, 0.22, -0.44, 0.2, -0.36, 0.2, -0.27);
        cairo_close_path(cr);
        fillVertical(cr, -0.6, lighter(red, 0.25), -0.27, darkRed);
        outline(cr, lw);
        cairo_new_path(cr);
        roundRectPath(cr, -0.25, -0.31, 0.5, 0.09, 0.045);
        setColor(cr, white);
        cairo_fill_preserve(cr);
        outline(cr, lw);
        cairo_new_path(cr);
        // The bobble sits at the cap's tip, which the cap's curve ends near (0.32, -0.5).
        cairo_arc(cr, 0.33, -0.5, 0.065, 0, 2 * M_PI);
        setColor(cr, white);
        cairo_fill_preserve(cr);
        outline(cr, lw);
        cairo_new_path(cr);
    }
    cairo_restore(cr);
}

void drawPlanet(cairo_t* cr, double cx, double cy, double radius, Rgb base, Rgb band, double bandTilt,
                bool ring)
{
    // No scale is applied here, so the planet is drawn in the caller's units. The ring ellipse is
    // made by scaling a unit arc by 1.8 and 0.45 times the radius, tilted -0.35 rad.
    auto ringPath = [&](bool front)
    {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, -0.35);
        cairo_scale(cr, radius * 1.8, radius * 0.45);
        cairo_new_path(cr);
        // In y-down space, 0..π is the lower half, which is treated as the near side, and π..2π is
        // the far side.
        if (front)
            cairo_arc(cr, 0, 0, 1, 0, M_PI);
        else
            cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
        // The restore comes before the stroke so the line width is uniform and not squashed by the
        // uneven scale; the path keeps its shape.
        cairo_restore(cr);
    };
    glow(cr, cx, cy, radius * 1.35, lighter(base, 0.3), 0.35);
    if (ring)
    {
        // The far half is stroked before the disc and the near half after it, so the planet
        // appears to sit inside the ring.
        ringPath(false);
        cairo_set_line_width(cr, radius * 0.16);
        setColor(cr, lighter(band, 0.4), 0.85);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    setColor(cr, base);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // A plain clip consumes the disc path and confines the bands and shading to it until the
    // restore further down.
    cairo_clip(cr);
    // Bands.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, bandTilt);
    for (int i = -3; i <= 3; ++i)
    {
        cairo_new_path(cr);
        // Seven bands, 0.28 radius apart, span y from -0.84r to 0.84r in the tilted frame. They
        // reach ±1.2r horizontally so the clip trims their ends.
        const double y = i * radius * 0.28;
        cairo_move_to(cr, -radius * 1.2, y);
        cairo_curve_to(cr, -radius * 0.4, y - radius * 0.08, radius * 0.4, y + radius * 0.08, radius * 1.2,
                       y);
        // (i+3)%3 cycles 0, 1, 2, giving widths of 0.08r, 0.13r and 0.18r: i = -3 gives 0.08r and
        // i = -1 gives 0.18r.
        cairo_set_line_width(cr, radius * (0.08 + 0.05 * ((i + 3) % 3)));
        setColor(cr, band, 0.55);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Shading: lit from the top left.
    cairo_pattern_t* s = cairo_pattern_create_radial(cx - radius * 0.45, cy - radius * 0.45, radius * 0.1, cx,
                                                     cy, radius * 1.05);
    cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(s, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(s, 1, 0, 0, 0.1, 0.55);
    cairo_set_source(cr, s);
    // The paint covers everything, but the clip keeps it to the disc.
    cairo_paint(cr);
    cairo_pattern_destroy(s);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    // The outline is at least 1.5 units, growing as 0.04r beyond that: radius 100 gives 4.
    outline(cr, std::max(1.5, radius * 0.04));
    cairo_new_path(cr);
    if (ring)
    {
        ringPath(true);
        cairo_set_line_width(cr, radius * 0.16);
        setColor(cr, lighter(band, 0.4), 0.9);
        cairo_stroke(cr);
    }
}

void drawEarth(cairo_t* cr, double cx, double cy, double radius, double shown)
{
    // A rim of air.
    glow(cr, cx, cy, radius * 1.12, Rgb{0.45, 0.75, 1.0}, 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_pattern_t* sea =
        cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.4, radius * 0.1, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.30, 0.70, 1.0);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.05, 0.25, 0.70);
    cairo_set_source(cr, sea);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sea);
    cairo_save(cr);
    // Clips to the disc, consuming the sea path, so lands, clouds and shading stay on the globe.
    cairo_clip(cr);
    // Continents: blobby green lands with sandy edges.
    Rng rng(42);
    // Within the shown band the disc is narrower than its radius: keep lands on it.
    const double top = -1 + 0.1 * shown, bottom = std::min(0.8, -1 + 0.9 * shown);
    // This shrinks features when less of the globe is shown: shown 2 gives 1 and shown 1 gives
    // 0.6.
    const double landScale = std::min(1.0, shown / 2 + 0.1);
    // This is the half-width of the unit circle at height v, clamped at 0 beyond |v| > 1: v = 0.6
    // gives 0.8.
    auto across = [](double v) { return std::sqrt(std::max(0.0, 1 - v * v)); }; // half-width at height v
    for (int c = 0; c < 7; ++c)
    {
        const double v = rng.range(top, bottom);
        const double y = cy + v * radius;
        const double x = cx + rng.range(-0.9, 0.9) * across(v) * radius;
        const double s = rng.range(0.18, 0.38) * radius * landScale;
        cairo_new_path(cr);
        const int n = 9;
        double px[n], py[n];
        for (int i = 0; i < n; ++i)
        {
            const double a = i * 2 * M_PI / n;
            // Nine points around the centre at random radii of 0.6 to 1.3 times s are stretched
            // 1.3 times horizontally into a blob.
            const double rr = s * rng.range(0.6, 1.3);
            px[i] = x + rr * std::cos(a) * 1.3;
            py[i] = y + rr * std::sin(a);
        }
        // The blob starts at the midpoint of the last and first points. Each curve uses point i as
        // both control points and ends at the next midpoint, so the corners round off and the
        // outline closes where it began.
        cairo_move_to(cr, (px[0] + px[n - 1]) / 2, (py[0] + py[n - 1]) / 2);
        for (int i = 0; i < n; ++i)
        {
            const int j = (i + 1) % n;
            cairo_curve_to(cr, px[i], py[i], px[i], py[i], (px[i] + px[j]) / 2, (py[i] + py[j]) / 2);
        }
        cairo_close_path(cr);
        setColor(cr, Rgb{0.85, 0.78, 0.45});
        cairo_set_line_width(cr, radius * 0.03);
        // The sand is stroked first and the land filled over it. The fill hides the inner half of
        // the stroke, leaving a sandy rim 0.015r wide.
        cairo_stroke_preserve(cr);
        fillVertical(cr, y - s, Rgb{0.45, 0.85, 0.35}, y + s, Rgb{0.15, 0.55, 0.20});
        cairo_new_path(cr);
    }
    // Cloud swirls.
    for (int c = 0; c < 9; ++c)
    {
        const double v = rng.range(top, bottom);
        const double x = cx + rng.range(-1, 1) * across(v) * radius, y = cy + v * radius;
        // Clouds shrink with landScale like the lands, and their stroke width below is random per
        // cloud.
        const double l = rng.range(0.25, 0.55) * radius * landScale;
        cairo_new_path(cr);
        cairo_move_to(cr, x - l, y);
        cairo_curve_to(cr, x - l * 0.3, y - l * 0.25, x + l * 0.3, y + l * 0.2, x + l, y - l * 0.05);
        cairo_set_line_width(cr, radius * landScale * rng.range(0.035, 0.07));
        setColor(cr, white, 0.8);
        cairo_stroke(cr);
    }
    // Day and night shading.
    cairo_pattern_t* s = cairo_pattern_create_radial(cx - radius * 0.45, cy - radius * 0.5, radius * 0.05, cx,
                                                     cy, radius * 1.02);
    cairo_pattern_add_color_stop_rgba(s, 0, 1, 1, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(s, 0.55, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(s, 1, 0, 0, 0.15, 0.6);
    cairo_set_source(cr, s);
    cairo_paint(cr);
    cairo_pattern_destroy(s);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    // The outline is at least 1.5 units, otherwise 0.02r.
    outline(cr, std::max(1.5, radius * 0.02));
    cairo_new_path(cr);
}

void drawFirework(cairo_t* cr, double cx, double cy, double radius, Rgb colour, int rays)
{
    glow(cr, cx, cy, radius * 1.2, colour, 0.25);
    // The rays are evenly spaced, 2π/rays apart. With rays 0 or less the loop never runs, so only
    // the glow is drawn and the division is never reached.
    for (int i = 0; i < rays; ++i)
    {
        const double a = i * 2 * M_PI / rays;
        // Rays start at a quarter radius, leaving the centre to the glow.
        const double x0 = cx + radius * 0.25 * std::cos(a), y0 = cy + radius * 0.25 * std::sin(a);
        // The end is pushed down by 0.08r, so every ray droops slightly.
        const double x1 = cx + radius * std::cos(a), y1 = cy + radius * std::sin(a) + radius * 0.08;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        // Alpha rises from 0 at the inner end to 1 at the tip, so each ray fades in outward.
        cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
        colorStop(p, 0, colour, 0.0);
        colorStop(p, 1, colour, 1.0);
        cairo_set_source(cr, p);
        // The width is at least 1 unit, otherwise 0.035r.
        cairo_set_line_width(cr, std::max(1.0, radius * 0.035));
        cairo_stroke(cr);
        cairo_pattern_destroy(p);
        glow(cr, x1, y1, radius * 0.09, lighter(colour, 0.6), 0.9);
    }
}

} // namespace menuart
} // namespace databuilder
