// "tessaly": the maker's logo of the start-up logo screen, shown centred on black: a
// glossy badge with a shooting star above the maker's name.
#include <cmath>

#include "Lettering.h"
#include "Paint.h"
#include "SpriteSheet.h"
#include "StarField.h"

namespace databuilder
{
namespace menuart
{
namespace
{

using namespace palette;

void drawBadge(cairo_t* cr, double cx, double cy, double r)
{
    // Layers go back to front: glow, a disc with its radial highlight offset up and left, then
    // three outlines, widest first, so ink, gold and yellow rings nest inside one another.
    glow(cr, cx, cy, r * 1.5, purple, 0.45);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.4, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.40, 1.0);
    cairo_pattern_add_color_stop_rgb(p, 0.6, 0.30, 0.14, 0.72);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.06, 0.38);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, 9, ink);
    outline(cr, 5, gold);
    outline(cr, 1.5, yellow);
    cairo_new_path(cr);

    // The clip sits 4 units inside the rim, so stars and tail stay within the gold ring; the
    // restore removes it.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r - 4, 0, 2 * M_PI);
    cairo_clip(cr);
    // Little stars in the badge's sky.
    const double stars[][3] = {{-0.55, -0.35, 3}, {0.5, -0.55, 2.5}, {0.62, 0.2, 2}, {-0.35, 0.55, 2.2}};
    for (const auto& s : stars)
        drawSparkle(cr, cx + s[0] * r, cy + s[1] * r, s[2] * r / 30, 0.9, 0.9, 1.0);
    // The comet's tail: three sweeping bands from the lower left.
    const Rgb tail[] = {pink, orange, yellow};
    for (int i = 0; i < 3; ++i)
    {
        cairo_new_path(cr);
        // The three bands are offset by -0.13r, 0 and +0.13r, and all end at the same point just
        // up and right of the centre, under the star.
        const double off = (i - 1) * r * 0.13;
        cairo_move_to(cr, cx - r * 1.1, cy + r * 0.75 + off);
        cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.5 + off, cx - r * 0.1, cy + r * 0.1 + off * 0.5,
                       cx + r * 0.12, cy - r * 0.12);
        cairo_set_line_width(cr, r * 0.16);
        setColor(cr, tail[i], 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The star itself, bigger than the badge's inner sky.
    starPath(cr, cx + r * 0.15, cy - r * 0.15, 5, r * 0.62, r * 0.30, 0.2);
    // The wide ink outline goes first, and the fill then covers its inner half, leaving a 4-unit
    // dark edge. The copied path lets the thin brown edge be stroked on top after the fill and
    // gloss.
    cairo_path_t* s = cairo_copy_path(cr);
    softShadow(cr, 2, 3, 0.35, 2);
    outline(cr, 8, ink);
    fillVertical(cr, cy - r * 0.8, Rgb{1.0, 0.97, 0.6}, cy + r * 0.5, gold);
    gloss(cr, cx - r * 0.5, cy - r * 0.8, r * 1.3, r * 1.3, 0.6);
    cairo_new_path(cr);
    cairo_append_path(cr, s);
    outline(cr, 2, Rgb{0.7, 0.35, 0.0});
    cairo_new_path(cr);
    cairo_path_destroy(s);
    // A smile and eyes: the star is the maker's mascot.
    const double sx = cx + r * 0.15, sy = cy - r * 0.1;
    for (int side = -1; side <= 1; side += 2)
    {
        ellipsePath(cr, sx + side * r * 0.1, sy - r * 0.08, r * 0.045, r * 0.07);
        setColor(cr, ink);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // With y pointing down, angles 0.35 to π - 0.35 trace the lower part of the circle, an
    // upturned smile.
    cairo_arc(cr, sx, sy + r * 0.02, r * 0.13, 0.35, M_PI - 0.35);
    cairo_set_line_width(cr, r * 0.045);
    setColor(cr, ink);
    cairo_stroke(cr);
}

void produceMakerLogo(DataSink& sink, int scale)
{
    const int W = 512, H = 256;
    SpriteSheet sheet(W, H, scale);
    cairo_t* cr = sheet.cr();
    // The badge is centred horizontally at (256, 92) with radius 74.
    drawBadge(cr, W / 2.0, 92, 74);

    const Lettering& font = Lettering::serifBoldItalic();
    const std::string name = "Tessaly";
    const double size = 66, tracking = 2;
    // The width is measured with the same size and tracking that appendPath uses, so x = (512 - w)
    // / 2 centres the name.
    const double w = font.width(cr, name, size, tracking);
    const double x = (W - w) / 2, baseline = 232;
    font.appendPath(cr, name, x, baseline, size, tracking);
    // Each wider stroke is partly covered by the next: the fill hides the inner half of both,
    // leaving a 2-unit ink rim outside a 3-unit purple rim.
    outline(cr, 10, ink);
    outline(cr, 6, purple);
    // The gradient runs from about cap height, baseline - 49.5 = 182.5, down to the baseline at
    // 232.
    fillVertical(cr, baseline - size * 0.75, white, baseline, Rgb{0.80, 0.72, 1.0});
    gloss(cr, x, baseline - size * 0.75, w, size * 0.75, 0.4);
    cairo_new_path(cr);

    sheet.addSkin(0, 0, W, H);
    sheet.emit(sink, "main", "gfx/system/tessaly.tga", ImageFormat::Tga);
}

} // namespace
} // namespace menuart
} // namespace databuilder

DATABUILDER_PRODUCER(menuart_tessaly, databuilder::menuart::produceMakerLogo);
