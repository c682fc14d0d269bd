/*
 * Draws the small interface symbols for the control codes as white coverage on an 8-bit alpha
 * cairo surface, then copies that coverage into a GlyphBitmap. draw sizes the canvas from the
 * capital height plus a margin on each side, picks a shape for each code, and leaves the canvas
 * empty for codes it has no case for. The two helpers build their paths in the caller's current
 * coordinates, and arrow also fills its own shape.
 */
#include "KeySymbols.h"

#include <cairo.h>

#include <cmath>

namespace databuilder
{

namespace
{

// Rounded rectangle path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Four quarter arcs run clockwise from the top-right corner, and cairo joins each arc to the
    // one before with a straight line, which forms the four sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A solid arrow pointing right in the unit box [0,1]x[0,1], then rotated about the centre.
void arrow(cairo_t* cr, double cx, double cy, double size, double angle, double shaft)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, size, size);
    // Before scaling, the outline spans -0.5 to 0.5 around the centre: the tip is at x 0.5, the
    // back of the head is at x 0 with half-height 0.45, and the shaft reaches back to x -0.5 with
    // a half-thickness of shaft.
    cairo_move_to(cr, 0.5, 0);
    cairo_line_to(cr, 0.0, -0.45);
    cairo_line_to(cr, 0.0, -shaft);
    cairo_line_to(cr, -0.5, -shaft);
    cairo_line_to(cr, -0.5, shaft);
    cairo_line_to(cr, 0.0, shaft);
    cairo_line_to(cr, 0.0, 0.45);
    cairo_close_path(cr);
    // Cairo keeps path coordinates in device space, so the fill after the restore still covers the
    // rotated and scaled outline, while the caller gets its own transform back.
    cairo_restore(cr);
    cairo_fill(cr);
}

} // namespace

GlyphBitmap KeySymbols::draw(uint32_t code, double capHeight)
{
    const double s = capHeight;                    // the symbol's height
    const double margin = std::max(1.0, s * 0.08); // clear space left and right
    double w = s;                                  // the symbol's width
    if (code == 7 || code == 8)
        w = s * 0.62;
    if (code >= 3 && code <= 6)
        w = s * 1.08;
    // With capHeight 20 the margin is 1.6 and a round symbol has w 20, so width is ceil(23.2) = 24
    // and height is 20; an arrow key cap has w 21.6 and width 25.
    const int width = int(std::ceil(w + 2 * margin));
    const int height = int(std::ceil(s));

    // A new A8 image surface starts fully transparent and records only alpha, so the opaque white
    // source writes plain coverage.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // x0 and y0 centre the w-by-s symbol in the rounded-up canvas, for example (25 - 21.6) / 2 =
    // 1.7.
    const double x0 = (width - w) / 2, y0 = (height - s) / 2;
    const double cx = x0 + w / 2, cy = y0 + s / 2;
    const double ring = std::max(1.0, s * 0.11); // stroke of rings and key caps

    switch (code)
    {
    case 1: // check mark
        cairo_set_line_width(cr, std::max(1.5, s * 0.2));
        cairo_move_to(cr, x0 + 0.12 * w, y0 + 0.55 * s);
        cairo_line_to(cr, x0 + 0.40 * w, y0 + 0.84 * s);
        cairo_line_to(cr, x0 + 0.90 * w, y0 + 0.14 * s);
        cairo_stroke(cr);
        break;
    case 2: // cancel / quit: a cross in a ring
        cairo_set_line_width(cr, ring);
        // The radius is reduced by half the stroke width so that the outer edge of the ring
        // touches the canvas edge instead of being cut off.
        cairo_arc(cr, cx, cy, s / 2 - ring / 2, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_width(cr, std::max(1.0, s * 0.13));
        cairo_move_to(cr, cx - s * 0.17, cy - s * 0.17);
        cairo_line_to(cr, cx + s * 0.17, cy + s * 0.17);
        cairo_move_to(cr, cx + s * 0.17, cy - s * 0.17);
        cairo_line_to(cr, cx - s * 0.17, cy + s * 0.17);
        cairo_stroke(cr);
        break;
    case 3:
    case 4:
    case 5:
    case 6:
    { // arrow keys: a key cap with its arrow
        cairo_set_line_width(cr, ring);
        // The key cap is inset by half the stroke on every side for the same reason.
        roundedRect(cr, x0 + ring / 2, y0 + ring / 2, w - ring, s - ring, s * 0.22);
        cairo_stroke(cr);
        // The table is indexed by code - 3 and gives left, right, up and down; cairo's y axis
        // points down, so up is -pi/2.
        const double angle[] = {M_PI, 0, -M_PI / 2, M_PI / 2};
        arrow(cr, cx, cy, s * 0.52, angle[code - 3], 0.16);
        break;
    }
    case 7:
    case 8: // spin arrows: solid triangles
        // Code 7 puts the tip at the left edge and the base at the right edge; code 8 does the
        // reverse.
        cairo_move_to(cr, code == 7 ? x0 : x0 + w, cy);
        cairo_line_to(cr, code == 7 ? x0 + w : x0, y0 + s * 0.08);
        cairo_line_to(cr, code == 7 ? x0 + w : x0, y0 + s * 0.92);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case 9:
    case 10: // back and next: an arrow in a ring
        cairo_set_line_width(cr, ring);
        cairo_arc(cr, cx, cy, s / 2 - ring / 2, 0, 2 * M_PI);
        cairo_stroke(cr);
        arrow(cr, cx, cy, s * 0.56, code == 9 ? M_PI : 0, 0.15);
        break;
    case 13:
    { // help: a question mark in a ring
        cairo_set_line_width(cr, ring);
        cairo_arc(cr, cx, cy, s / 2 - ring / 2, 0, 2 * M_PI);
        cairo_stroke(cr);
        const double r = s * 0.14, stroke = std::max(1.0, s * 0.12);
        cairo_set_line_width(cr, stroke);
        // The arc sweeps from just past the left side over the top to the lower right to form the
        // hook, and the line then drops to the end of the stem below the centre.
        cairo_arc(cr, cx, cy - s * 0.12, r, M_PI * 1.05, M_PI * 2.35);
        cairo_line_to(cr, cx, cy + s * 0.08);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy + s * 0.24, stroke * 0.6, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    }
    // Codes 11 and 12, and any other code, leave the canvas blank, which still gives a glyph of
    // full width and height.
    default:
        break;
    }
    cairo_destroy(cr);
    // Flushing before reading the data makes sure cairo has finished writing the pixels.
    cairo_surface_flush(surface);

    GlyphBitmap out;
    out.left = 0;
    out.top = height; // stands on the baseline
    out.width = width;
    out.rows = height;
    // One column more than the bitmap leaves a pixel of gap before the next character.
    out.advance = width + 1;
    out.fill.assign(size_t(width) * size_t(height), 0);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are copied one at a time because the surface stride can be wider than width.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.fill[size_t(y) * size_t(width) + size_t(x)] = data[y * stride + x];
    cairo_surface_destroy(surface);
    return out;
}

} // namespace databuilder
