/*
 * Paints the window icon with cairo into a square surface of the requested size and returns it as
 * an Image. All geometry is written for a 64-unit square and scaled once at the start, so any size
 * gives the same picture. The layers are painted back to front: a gradient sky, stars, a ringed
 * planet and a rotated fighter. Save and restore pairs confine the squashing scales used for
 * ellipses, and the fighter's translate and rotate stay in force to the end.
 */
#include "WindowIcon.h"

#include <cmath>

#include "CairoImage.h"

namespace databuilder
{

Image WindowIcon::draw(int size)
{
    cairo_surface_t* surface = createSurface(size, size);
    cairo_t* cr = cairo_create(surface);
    // For kSize 64 the factor is 1; a size of 32 would halve every coordinate and line width.
    cairo_scale(cr, size / 64.0, size / 64.0); // drawn in a 64-unit square

    // Night sky: deep blue at the top into violet at the bottom.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 64);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.05, 0.08, 0.30);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.32, 0.10, 0.45);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // Stars.
    const double stars[][3] = {{8, 9, 1.3},  {22, 5, 0.9},  {52, 10, 1.4}, {58, 28, 0.9},
                               {6, 30, 1.0}, {45, 22, 0.8}, {14, 48, 0.8}, {36, 6, 1.1}};
    cairo_set_source_rgb(cr, 1, 1, 0.85);
    // Each row is {x, y, radius}. Filling after every arc clears the path, so the next arc does
    // not begin with a line from the previous star.
    for (const auto& s : stars)
    {
        cairo_arc(cr, s[0], s[1], s[2], 0, 2 * M_PI);
        cairo_fill(cr);
    }

    // A big orange planet low on the left, with a ring.
    cairo_pattern_t* planet = cairo_pattern_create_radial(10, 50, 2, 14, 56, 22);
    cairo_pattern_add_color_stop_rgb(planet, 0, 1.0, 0.80, 0.35);
    cairo_pattern_add_color_stop_rgb(planet, 1, 0.85, 0.35, 0.10);
    cairo_set_source(cr, planet);
    cairo_arc(cr, 14, 56, 20, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(planet);
    cairo_save(cr);
    cairo_translate(cr, 14, 56);
    cairo_rotate(cr, -0.35);
    // The ring's arc is built under this flattened transform, making it an ellipse. Restoring
    // before the stroke keeps the 2.2 line width from being squashed by the 0.28 scale.
    cairo_scale(cr, 1.0, 0.28);
    // Angles π to 2π trace the half above the centre in cairo's y-down space; it is stroked on top
    // of the planet.
    cairo_arc(cr, 0, 0, 28, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1.0, 0.95, 0.7, 0.9);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);

    // The fighter: flame, wings, body and cockpit, with dark outlines.
    cairo_translate(cr, 38, 34);
    cairo_rotate(cr, 0.35);
    cairo_pattern_t* flame = cairo_pattern_create_linear(0, 12, 0, 28);
    cairo_pattern_add_color_stop_rgb(flame, 0, 1.0, 0.95, 0.4);
    // The flame fades to zero alpha at y = 28, just before its tip at 29.
    cairo_pattern_add_color_stop_rgba(flame, 1, 1.0, 0.3, 0.0, 0.0);
    cairo_set_source(cr, flame);
    cairo_move_to(cr, -5, 12);
    cairo_curve_to(cr, -4, 20, -1, 26, 0, 29);
    cairo_curve_to(cr, 1, 26, 4, 20, 5, 12);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(flame);

    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.6);
    // wings
    cairo_move_to(cr, 0, -4);
    cairo_line_to(cr, 15, 10);
    cairo_line_to(cr, 14, 14);
    cairo_line_to(cr, 0, 10);
    cairo_line_to(cr, -14, 14);
    cairo_line_to(cr, -15, 10);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.85, 0.12, 0.15);
    // fill_preserve keeps the path so the same outline can be stroked in the dark colour.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.15, 0.05, 0.1);
    cairo_stroke(cr);
    // body
    cairo_move_to(cr, 0, -22);
    cairo_curve_to(cr, 6, -14, 7, 4, 6, 14);
    cairo_line_to(cr, -6, 14);
    cairo_curve_to(cr, -7, 4, -6, -14, 0, -22);
    cairo_close_path(cr);
    cairo_pattern_t* hull = cairo_pattern_create_linear(-7, 0, 7, 0);
    cairo_pattern_add_color_stop_rgb(hull, 0, 0.75, 0.78, 0.85);
    cairo_pattern_add_color_stop_rgb(hull, 0.4, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(hull, 1, 0.6, 0.63, 0.72);
    cairo_set_source(cr, hull);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(hull);
    cairo_set_source_rgb(cr, 0.15, 0.05, 0.1);
    cairo_stroke(cr);
    // cockpit
    cairo_save(cr);
    cairo_translate(cr, 0, -8);
    // The scale squeezes the 3-unit circle into an ellipse 6 units wide and 10.8 tall; restore
    // comes before the stroke for the same reason as with the ring.
    cairo_scale(cr, 1.0, 1.8);
    cairo_arc(cr, 0, 0, 3, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.25, 0.75, 1.0);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.2, 0.4);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    // The context is released before the surface is read; the surface is destroyed only after
    // imageFromSurface has produced the Image.
    cairo_destroy(cr);
    Image image = imageFromSurface(surface);
    cairo_surface_destroy(surface);
    return image;
}

} // namespace databuilder
