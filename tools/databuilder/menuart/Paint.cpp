/*
 * Shared cairo painting helpers that work on the current path. fillVertical and outline paint the
 * path and keep it, while gloss and softShadow copy it, draw their own shapes and put the same
 * path back, so calls chain on one outline: shadow, fill, gloss, outline, then cairo_new_path.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace databuilder
{
namespace menuart
{

void fillVertical(cairo_t* cr, double y0, Rgb top, double y1, Rgb bottom, double alpha)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    colorStop(p, 0, top, alpha);
    colorStop(p, 1, bottom, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void outline(cairo_t* cr, double width, Rgb colour, double alpha)
{
    cairo_set_line_width(cr, width);
    setColor(cr, colour, alpha);
    cairo_stroke_preserve(cr);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double strength)
{
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    // Clipping to the shape keeps the highlight inside it; the restore removes the clip.
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // A rounded band over the upper half, inset from the sides, fading downwards.
    const double inset = std::min(w, h) * 0.08;
    // For a 68-wide square the inset is about 5.4, and the band is about 31.3 tall with corner
    // radius about 15.
    roundRectPath(cr, x + inset, y + inset * 0.6, w - 2 * inset, h * 0.46, std::min(w, h) * 0.22);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, strength);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, strength * 0.12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

void softShadow(cairo_t* cr, double dx, double dy, double alpha, double blur)
{
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    // Concentric strokes of falling alpha fake a blur without leaving vector drawing.
    const int passes = 4;
    // Strokes go widest first, each at alpha / 5, then a solid fill at full alpha. With blur = 2
    // the strokes are 4, 3, 2 and 1 wide, so the edge darkens inward.
    for (int i = passes; i >= 1; --i)
    {
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, 2.0 * blur * i / passes);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / (passes + 1));
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

} // namespace menuart
} // namespace databuilder
