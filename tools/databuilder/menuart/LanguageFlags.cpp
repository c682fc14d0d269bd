// "languageFlags": one flag per language of the language selection, drawn from the
// real designs and simplified, in the skin order the selection screen looks them up by
// ISO code: en fr de it es ru he el pl ro pt ja ko cs nl.
//
// The flag widget scales its skin by the pixel scale, so this image keeps the same
// pixel size in the double-resolution set: doubled pixels would be shown twice as large
// and overlap on the selection screen's 100-unit grid.
#include <cmath>
#include <initializer_list>
#include <string>

#include "Paint.h"
#include "SpriteSheet.h"

namespace databuilder
{
namespace menuart
{
namespace
{

using namespace palette;

// Fifteen cells of 84 x 51 in three columns fill 252 x 255: the sheet stays within one
// 256-pixel texture. The flags stand 100 units apart on the selection screen.
constexpr int kCellW = 84, kCellH = 51; // one skin per cell
// The 70 x 47 flag in an 84 x 51 cell leaves 7 units on each side and 2 above and below for the
// shadow and the 1.6-wide outline.
constexpr double kFlagW = 70, kFlagH = 47;
// With fifteen codes this gives five rows, so the sheet is 252 x 255.
constexpr int kColumns = 3;

// Starts a fresh path so no leftover path is filled with it, and the fill consumes the rectangle.
void fillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c)
{
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, w, h);
    setColor(cr, c);
    cairo_fill(cr);
}

// Each band is h divided by the band count, for example 47 / 3 ≈ 15.67 for three bands. The extra
// 0.01 makes neighbouring bands overlap slightly, so no antialiased seam shows between them. Bands
// start at the origin, so the caller must have translated to the flag's corner.
void horizontalBands(cairo_t* cr, double w, double h, std::initializer_list<Rgb> bands)
{
    const double bh = h / double(bands.size());
    double y = 0;
    for (Rgb c : bands)
    {
        fillRect(cr, 0, y, w, bh + 0.01, c);
        y += bh;
    }
}

// The vertical counterpart of horizontalBands: width w divided by the band count, with the same
// 0.01 overlap.
void verticalBands(cairo_t* cr, double w, double h, std::initializer_list<Rgb> bands)
{
    const double bw = w / double(bands.size());
    double x = 0;
    for (Rgb c : bands)
    {
        fillRect(cr, x, 0, bw + 0.01, h, c);
        x += bw;
    }
}

// Butt caps end each stroke exactly at its endpoints, so arms meeting at the flag's centre do not
// bulge past it. The cap goes back to round afterwards, but the line width stays as set here.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb c)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, width);
    setColor(cr, c);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

// Layer order matters: white saltire, red saltire, white cross, red cross. For h = 47 these
// strokes are 9.4, about 3.15, about 15.67 and 9.4 units wide.
void unitedKingdom(cairo_t* cr, double w, double h)
{
    const Rgb blueField{0.00, 0.14, 0.49}, redCross{0.78, 0.06, 0.18};
    fillRect(cr, 0, 0, w, h, blueField);
    line(cr, 0, 0, w, h, h * 0.2, white);
    line(cr, 0, h, w, 0, h * 0.2, white);
    // The red saltire is counterchanged: each arm sits off the diagonal, clockwise.
    const double d = h * 0.033;
    line(cr, 0, 0 + d, w / 2, h / 2 + d, h * 0.067, redCross);
    line(cr, w, h - d, w / 2, h / 2 - d, h * 0.067, redCross);
    line(cr, w, 0 + d, w / 2, h / 2 + d, h * 0.067, redCross);
    line(cr, 0, h - d, w / 2, h / 2 - d, h * 0.067, redCross);
    // The wide white cross goes on after the saltires and hides the point where the four red arms
    // meet at the centre.
    line(cr, w / 2, 0, w / 2, h, h / 3, white);
    line(cr, 0, h / 2, w, h / 2, h / 3, white);
    line(cr, w / 2, 0, w / 2, h, h * 0.2, redCross);
    line(cr, 0, h / 2, w, h / 2, h * 0.2, redCross);
}

void spain(cairo_t* cr, double w, double h)
{
    const Rgb red{0.78, 0.04, 0.10}, yellow{1.0, 0.77, 0.0};
    // The yellow band runs from h/4 to 3h/4, so it is twice as tall as each red band.
    fillRect(cr, 0, 0, w, h, red);
    fillRect(cr, 0, h / 4, w, h / 2, yellow);
    // The arms, simplified: a crowned shield of red and pale quarters.
    const double cx = w * 0.32, cy = h * 0.52, sw = h * 0.2, sh = h * 0.24;
    // The shield path is built twice because the clip below consumes it and restoring the state
    // does not bring a path back; the second copy is only for the outline.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - sw / 2, cy - sh / 2);
    cairo_line_to(cr, cx + sw / 2, cy - sh / 2);
    cairo_line_to(cr, cx + sw / 2, cy + sh * 0.15);
    cairo_curve_to(cr, cx + sw / 2, cy + sh * 0.45, cx + sw * 0.2, cy + sh / 2, cx, cy + sh / 2);
    cairo_curve_to(cr, cx - sw * 0.2, cy + sh / 2, cx - sw / 2, cy + sh * 0.45, cx - sw / 2, cy + sh * 0.15);
    cairo_close_path(cr);
    setColor(cr, Rgb{0.95, 0.88, 0.70});
    cairo_fill_preserve(cr);
    // The save before the clip lets the restore drop the clip again, so the quarters cannot paint
    // outside the shield.
    cairo_save(cr);
    cairo_clip(cr);
    // Only the top-left and bottom-right quarters are painted red; the other two keep the pale
    // fill.
    fillRect(cr, cx - sw / 2, cy - sh / 2, sw / 2, sh / 2, Rgb{0.75, 0.05, 0.10});
    fillRect(cr, cx, cy, sw / 2, sh / 2, Rgb{0.75, 0.05, 0.10});
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - sw / 2, cy - sh / 2);
    cairo_line_to(cr, cx + sw / 2, cy - sh / 2);
    cairo_line_to(cr, cx + sw / 2, cy + sh * 0.15);
    cairo_curve_to(cr, cx + sw / 2, cy + sh * 0.45, cx + sw * 0.2, cy + sh / 2, cx, cy + sh / 2);
    cairo_curve_to(cr, cx - sw * 0.2, cy + sh / 2, cx - sw / 2, cy + sh * 0.45, cx - sw / 2, cy + sh * 0.15);
    cairo_close_path(cr);
    outline(cr, 0.7, Rgb{0.45, 0.20, 0.05});
    // Crown.
    cairo_new_path(cr);
    // The crown sits 1 unit above the shield and rises at most 3.8 units above that. These are
    // fixed units, not fractions of h.
    const double ct = cy - sh / 2 - 1.0;
    cairo_move_to(cr, cx - sw * 0.45, ct);
    cairo_line_to(cr, cx - sw * 0.5, ct - 3.2);
    cairo_line_to(cr, cx - sw * 0.2, ct - 1.8);
    cairo_line_to(cr, cx, ct - 3.8);
    cairo_line_to(cr, cx + sw * 0.2, ct - 1.8);
    cairo_line_to(cr, cx + sw * 0.5, ct - 3.2);
    cairo_line_to(cr, cx + sw * 0.45, ct);
    cairo_close_path(cr);
    setColor(cr, Rgb{0.95, 0.65, 0.05});
    cairo_fill_preserve(cr);
    outline(cr, 0.6, Rgb{0.55, 0.30, 0.05});
    cairo_new_path(cr);
}

void israel(cairo_t* cr, double w, double h)
{
    const Rgb blue{0.0, 0.22, 0.72};
    fillRect(cr, 0, 0, w, h, white);
    // The blue stripes cover 10% to 25% and 75% to 90% of the height.
    fillRect(cr, 0, h * 0.1, w, h * 0.15, blue);
    fillRect(cr, 0, h * 0.75, w, h * 0.15, blue);
    const double cx = w / 2, cy = h / 2, r = h * 0.2;
    cairo_new_path(cr);
    // Two triangles are stroked in one call: t = 0 starts at the top vertex and points up, and t =
    // 1 is turned by π and points down. Their vertices are 120° apart on a circle of radius 0.2h,
    // 9.4 for h = 47.
    for (int t = 0; t < 2; ++t)
    {
        for (int i = 0; i < 3; ++i)
        {
            const double a = -M_PI / 2 + t * M_PI + i * 2 * M_PI / 3;
            const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
    }
    // A miter join keeps the star's points sharp; the join goes back to round afterwards.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_width(cr, h * 0.045);
    setColor(cr, blue);
    cairo_stroke(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

void greece(cairo_t* cr, double w, double h)
{
    const Rgb blue{0.05, 0.37, 0.69};
    // With nine stripes of h/9 (about 5.22 for h = 47) and blue on even indices, the first and
    // last stripes are blue.
    const double s = h / 9;
    for (int i = 0; i < 9; ++i)
        fillRect(cr, 0, i * s, w, s + 0.01, i % 2 == 0 ? blue : white);
    // The square canton covers stripes 0 to 4, and the white cross one stripe wide crosses it at
    // its middle row and column.
    fillRect(cr, 0, 0, 5 * s, 5 * s, blue);
    fillRect(cr, 2 * s, 0, s, 5 * s, white);
    fillRect(cr, 0, 2 * s, 5 * s, s, white);
}

void portugal(cairo_t* cr, double w, double h)
{
    const Rgb green{0.0, 0.40, 0.0}, red{0.86, 0.02, 0.02}, gold{1.0, 0.85, 0.0};
    fillRect(cr, 0, 0, w * 0.4, h, green);
    fillRect(cr, w * 0.4, 0, w * 0.6, h, red);
    // The emblem is centred on the green–red border at 0.4w, 28 units in, with r = 0.26h ≈ 12.2.
    const double cx = w * 0.4, cy = h / 2, r = h * 0.26;
    // Armillary sphere: a golden ring with its bands.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, gold);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // A flat ellipse and a tall ellipse are stroked together as the sphere's bands, thinner than
    // the ring.
    ellipsePath(cr, cx, cy, r, r * 0.35);
    ellipsePath(cr, cx, cy, r * 0.35, r);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // The shield: white with five blue shields, on red with a gold edge.
    const double sw = r * 1.05, sh = r * 1.2;
    // Builds the shield outline shrunk by inset on every side: with inset 0 it is the red shield
    // with the gold edge, and with sw * 0.2 it is the white inner field.
    auto shield = [&](double inset)
    {
        const double x0 = cx - sw / 2 + inset, x1 = cx + sw / 2 - inset, y0 = cy - sh / 2 + inset;
        const double yb = cy + sh / 2 - inset;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y0);
        cairo_line_to(cr, x1, cy + sh * 0.1);
        cairo_curve_to(cr, x1, yb, cx, yb, cx, yb);
        cairo_curve_to(cr, cx, yb, x0, yb, x0, cy + sh * 0.1);
        cairo_close_path(cr);
    };
    shield(0);
    setColor(cr, red);
    cairo_fill_preserve(cr);
    outline(cr, 0.6, gold);
    shield(sw * 0.2);
    setColor(cr, white);
    cairo_fill(cr);
    const double d = sw * 0.17;
    // Five dots in a cross, d = 0.17 * sw apart, centred a little above the shield's middle at cy
    // - 0.05 * sh.
    const double dots[5][2] = {{0, -d}, {-d, 0}, {0, 0}, {d, 0}, {0, d}};
    for (const auto& p : dots)
    {
        cairo_new_path(cr);
        cairo_arc(cr, cx + p[0], cy - sh * 0.05 + p[1], sw * 0.07, 0, 2 * M_PI);
        setColor(cr, Rgb{0.0, 0.2, 0.6});
        cairo_fill(cr);
    }
}

void japan(cairo_t* cr, double w, double h)
{
    fillRect(cr, 0, 0, w, h, white);
    cairo_new_path(cr);
    // A single disc of radius 0.3h at the exact centre.
    cairo_arc(cr, w / 2, h / 2, h * 0.3, 0, 2 * M_PI);
    setColor(cr, Rgb{0.74, 0.0, 0.18});
    cairo_fill(cr);
}

// One trigram of the Korean flag, centred at (x, y) along the unit direction (dx, dy)
// from the flag's centre; bars[i] true for a whole bar, innermost bar first.
void trigram(cairo_t* cr, double x, double y, double dx, double dy, const bool bars[3], double h)
{
    // For h = 47 a bar is about 11.75 long and 2.1 thick, with gaps of about 1.4.
    const double len = h * 0.25, thick = h * 0.045, gap = h * 0.03;
    // (px, py) is (dx, dy) turned 90°, so the bars lie across the line from the flag's centre.
    const double px = -dy, py = dx; // along the bars
    for (int i = 0; i < 3; ++i)
    {
        // i = 0, 1, 2 give offsets -1, 0, +1 steps along (dx, dy). Because that direction points
        // away from the centre, bar 0 is the innermost.
        const double off = (i - 1) * (thick + gap);
        const double bx = x + dx * off, by = y + dy * off;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_width(cr, thick);
        setColor(cr, Rgb{0.08, 0.08, 0.08});
        cairo_new_path(cr);
        if (bars[i])
        {
            cairo_move_to(cr, bx - px * len / 2, by - py * len / 2);
            cairo_line_to(cr, bx + px * len / 2, by + py * len / 2);
        }
        else
        {
            // A broken bar is two strokes with a gap of a tenth of the bar length in the middle.
            const double g = len * 0.1;
            cairo_move_to(cr, bx - px * len / 2, by - py * len / 2);
            cairo_line_to(cr, bx - px * g / 2, by - py * g / 2);
            cairo_move_to(cr, bx + px * g / 2, by + py * g / 2);
            cairo_line_to(cr, bx + px * len / 2, by + py * len / 2);
        }
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    }
}

void korea(cairo_t* cr, double w, double h)
{
    fillRect(cr, 0, 0, w, h, white);
    const double cx = w / 2, cy = h / 2, r = h / 4;
    // For 70 x 47 this is atan2(47, 70), about 0.59 rad, so after the rotation the x axis runs
    // along the diagonal.
    const double angle = std::atan2(h, w); // the axis runs along the flag's diagonal
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    setColor(cr, Rgb{0.0, 0.20, 0.55});
    cairo_fill(cr);
    cairo_new_path(cr);
    // In the rotated frame the red region is the upper half of the disc, plus the small half-disc
    // below the axis on the left, minus the small half-disc above it on the right. This leaves the
    // S-shaped divide, and the blue disc beneath shows through the rest.
    cairo_move_to(cr, r, 0);
    cairo_arc_negative(cr, 0, 0, r, 0, -M_PI);
    cairo_arc_negative(cr, -r / 2, 0, r / 2, M_PI, 0);
    cairo_arc(cr, r / 2, 0, r / 2, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    setColor(cr, Rgb{0.80, 0.05, 0.18});
    cairo_fill(cr);
    cairo_restore(cr);
    // Trigrams on the diagonals: heaven top left, earth bottom right, water top right,
    // fire bottom left.
    const double dl = std::sqrt(w * w + h * h) / 2;
    const double ux = w / 2 / dl, uy = h / 2 / dl;
    // Trigrams sit at 2.05r from the centre, about 24.1 units for h = 47.
    const double dist = r * 2.05;
    const bool heaven[3] = {true, true, true}, earth[3] = {false, false, false};
    const bool water[3] = {false, true, false}, fire[3] = {true, false, true};
    trigram(cr, cx - ux * dist, cy - uy * dist, -ux, -uy, heaven, h);
    trigram(cr, cx + ux * dist, cy + uy * dist, ux, uy, earth, h);
    trigram(cr, cx + ux * dist, cy - uy * dist, ux, -uy, water, h);
    trigram(cr, cx - ux * dist, cy + uy * dist, -ux, uy, fire, h);
}

void czechia(cairo_t* cr, double w, double h)
{
    fillRect(cr, 0, 0, w, h / 2, white);
    fillRect(cr, 0, h / 2, w, h / 2, Rgb{0.84, 0.08, 0.16});
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    // The blue triangle reaches from the whole left edge to the flag's centre point.
    cairo_line_to(cr, w / 2, h / 2);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setColor(cr, Rgb{0.07, 0.27, 0.50});
    cairo_fill(cr);
}

void drawDesign(cairo_t* cr, const std::string& code, double w, double h)
{
    // The tests are independent ifs: a code not listed here draws no design, and the cell gets
    // only the cloth shading and outline.
    if (code == "en")
        unitedKingdom(cr, w, h);
    if (code == "fr")
        verticalBands(cr, w, h, {Rgb{0.0, 0.33, 0.64}, white, Rgb{0.94, 0.25, 0.21}});
    if (code == "de")
        horizontalBands(cr, w, h, {Rgb{0.05, 0.05, 0.05}, Rgb{0.87, 0.0, 0.0}, Rgb{1.0, 0.81, 0.0}});
    if (code == "it")
        verticalBands(cr, w, h, {Rgb{0.0, 0.57, 0.27}, white, Rgb{0.81, 0.17, 0.21}});
    if (code == "es")
        spain(cr, w, h);
    if (code == "ru")
        horizontalBands(cr, w, h, {white, Rgb{0.0, 0.22, 0.65}, Rgb{0.84, 0.17, 0.12}});
    if (code == "he")
        israel(cr, w, h);
    if (code == "el")
        greece(cr, w, h);
    if (code == "pl")
        horizontalBands(cr, w, h, {white, Rgb{0.86, 0.08, 0.24}});
    if (code == "ro")
        verticalBands(cr, w, h, {Rgb{0.0, 0.17, 0.50}, Rgb{0.99, 0.82, 0.09}, Rgb{0.81, 0.07, 0.15}});
    if (code == "pt")
        portugal(cr, w, h);
    if (code == "ja")
        japan(cr, w, h);
    if (code == "ko")
        korea(cr, w, h);
    if (code == "cs")
        czechia(cr, w, h);
    if (code == "nl")
        horizontalBands(cr, w, h, {Rgb{0.68, 0.11, 0.16}, white, Rgb{0.13, 0.28, 0.55}});
}

// A flag at (x, y): the design on a softly waving, rounded cloth with a glossy finish.
void drawFlag(cairo_t* cr, const std::string& code, double x, double y)
{
    const double w = kFlagW, h = kFlagH, r = 3.5;
    // Order of steps: translate to the flag's corner, shadow the cloth's path (softShadow puts the
    // path back), clip to it, then paint the design and shading. After that the clip is dropped
    // and the path rebuilt for gloss and outline.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    roundRectPath(cr, 0, 0, w, h, r);
    softShadow(cr, 0.8, 1.0, 0.35, 0.5);
    cairo_save(cr);
    cairo_clip(cr);
    drawDesign(cr, code, w, h);
    // Folds of the cloth: soft light and dark bands across the flag.
    cairo_pattern_t* folds = cairo_pattern_create_linear(0, 0, w, 0);
    // Thirteen stops across the width follow v = sin(2.6πt + 0.6): light where v ≥ 0 (up to 0.16
    // alpha), bluish dark where v < 0 (up to 0.18). At t = 0, v ≈ 0.56, giving white at about
    // 0.09. At t = 0.5, v ≈ -1, giving dark at about 0.18.
    for (int i = 0; i <= 12; ++i)
    {
        const double t = i / 12.0;
        const double v = std::sin(t * 2.6 * M_PI + 0.6);
        if (v >= 0)
            cairo_pattern_add_color_stop_rgba(folds, t, 1, 1, 1, 0.16 * v);
        else
            cairo_pattern_add_color_stop_rgba(folds, t, 0, 0, 0.1, -0.18 * v);
    }
    cairo_set_source(cr, folds);
    cairo_paint(cr);
    cairo_pattern_destroy(folds);
    // Light from the top left.
    cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, w * 0.4, h);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(light, 0.5, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.12);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    // This restore drops the clip. The clip also consumed the cloth's path, so it is built again
    // for the gloss and outline.
    cairo_restore(cr);
    roundRectPath(cr, 0, 0, w, h, r);
    gloss(cr, 0, 0, w, h, 0.35);
    outline(cr, 1.6);
    cairo_new_path(cr);
    cairo_restore(cr);
}

void produceLanguageFlags(DataSink& sink, int /*scale: see the note at the top*/)
{
    const char* codes[] = {"en", "fr", "de", "it", "es", "ru", "he", "el",
                           "pl", "ro", "pt", "ja", "ko", "cs", "nl"};
    const int count = int(sizeof codes / sizeof codes[0]);
    // Rounds up: (15 + 2) / 3 = 5 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    // The sheet is always made at scale 1, whatever scale the producer is given.
    SpriteSheet sheet(kCellW * kColumns, kCellH * rows, 1);
    for (int i = 0; i < count; ++i)
    {
        // Cells fill row by row. For example, i = 4 is column 1, row 1, at (84, 51).
        const int cx = (i % kColumns) * kCellW, cy = (i / kColumns) * kCellH;
        // The flag's corner sits 6.5 units right and 1.5 units down from the cell's corner: half
        // the spare width and height, less 0.5.
        drawFlag(sheet.cr(), codes[i], cx + (kCellW - kFlagW) / 2 - 0.5, cy + (kCellH - kFlagH) / 2 - 0.5);
        sheet.addSkin(cx, cy, kCellW, kCellH);
    }
    sheet.emit(sink, "language", "gfx/system/languageflags.tga", ImageFormat::Tga);
}

} // namespace
} // namespace menuart
} // namespace databuilder

DATABUILDER_PRODUCER(menuart_languageflags, databuilder::menuart::produceLanguageFlags);
