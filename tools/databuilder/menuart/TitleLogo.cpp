// "logo": the game's title. Skin 0 the title "Vantorra"; skins 1 and 2 the two subtitle
// lines that take turns under it: "Orbel" and "KLD". The main menu shows it at 0.75 with
// the subtitle 130 units (at full scale) below the title's centre, and the intro at 0.8.
#include <algorithm>
#include <cmath>

#include "Cartoon.h"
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

constexpr int kSheetW = 512;
constexpr int kTitleH = 170;
constexpr int kSubW = 256, kSubH = 64;

double bounceLift(int i)
{
    return (i % 2 == 0) ? 3.0 : -3.0;
}
double bounceTilt(int i)
{
    return (i % 2 == 0) ? -0.04 : 0.035;
}

// Chunky cartoon lettering: a dark extruded block under a bright gradient face with a
// white rim and a glossy top. The text's path must be current; it is consumed.
void styleLetters(cairo_t* cr, double top, double bottom, Rgb faceTop, Rgb faceBottom, Rgb depth,
                  double weight)
{
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);
    const int steps = int(weight * 1.2);
    // Extrusion, down and a little to the right: its ink edge first, then its colour.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (int i = steps; i >= 1; --i)
        {
            cairo_save(cr);
            cairo_translate(cr, i * 0.35, i * 0.9);
            cairo_append_path(cr, path);
            if (pass == 0)
            {
                setColor(cr, ink);
                cairo_set_line_width(cr, weight * 1.6);
                cairo_stroke(cr);
            }
            else
            {
                setColor(cr, depth);
                cairo_set_line_width(cr, weight * 0.7);
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
    }
    cairo_append_path(cr, path);
    outline(cr, weight * 1.6, ink);
    outline(cr, weight * 0.75, white);
    fillVertical(cr, top, faceTop, bottom, faceBottom);
    // Gloss over the upper half of the letters.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, top - 10, kSheetW, (bottom - top) * 0.48 + 10);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + (bottom - top) * 0.48);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.15);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_path_destroy(path);
}

void drawTitle(cairo_t* cr)
{
    const Lettering& font = Lettering::sansBold();
    const std::string text = "Vantorra";
    const double tracking = 1.0;
    double size = 100;
    const double room = kSheetW - 56;
    size *= room / font.width(cr, text, size, tracking);
    const double w = font.width(cr, text, size, tracking);
    const double x = (kSheetW - w) / 2, baseline = 122;
    const double capTop = baseline - size * 0.73;

    // An orbit swooping around the word: the far half behind the letters.
    auto orbit = [&](bool front)
    {
        cairo_save(cr);
        cairo_translate(cr, kSheetW / 2.0, baseline - size * 0.33);
        cairo_rotate(cr, -0.08);
        cairo_scale(cr, kSheetW * 0.47, size * 0.62);
        cairo_new_path(cr);
        if (front)
            cairo_arc(cr, 0, 0, 1, 0.15, M_PI - 0.15);
        else
            cairo_arc(cr, 0, 0, 1, M_PI + 0.1, 2 * M_PI - 0.1);
        cairo_restore(cr);
    };
    orbit(false);
    outline(cr, 9, ink);
    outline(cr, 5, skyLight);
    cairo_new_path(cr);
    drawSparkle(cr, 60, 30, 10, 0.8, 0.9, 1.0);
    drawSparkle(cr, 470, 22, 8, 1.0, 0.9, 0.7);
    drawSparkle(cr, 440, 150, 6, 0.8, 0.9, 1.0);

    font.appendPath(cr, text, x, baseline, size, tracking, bounceLift, bounceTilt);
    styleLetters(cr, capTop - 4, baseline + 4, yellow, orange, Rgb{0.86, 0.30, 0.04}, 7);

    orbit(true);
    outline(cr, 9, ink);
    outline(cr, 5, skyLight);
    cairo_new_path(cr);
    // The fighter riding the orbit at its lower left, heading up and around to the left.
    const double a = kSheetW * 0.47, b = size * 0.62, theta = 2.72;
    const double ox = a * std::cos(theta), oy = b * std::sin(theta);
    const double tx = -a * std::sin(theta), ty = b * std::cos(theta);
    cairo_save(cr);
    cairo_translate(cr, kSheetW / 2.0, baseline - size * 0.33);
    cairo_rotate(cr, -0.08);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, -1, 1);
    cairo_rotate(cr, std::atan2(ty, -tx));
    drawFighterSide(cr, 0, -4, 56, 0.9);
    cairo_restore(cr);
}

void drawSubtitle(cairo_t* cr, double ox, double oy, const std::string& text, Rgb top, Rgb bottom, Rgb depth,
                  bool stripes)
{
    const Lettering& font = Lettering::sansBold();
    const double tracking = 4;
    double size = 44;
    const double maxW = kSubW - 60;
    size = std::min(size, size * maxW / font.width(cr, text, size, tracking));
    const double w = font.width(cr, text, size, tracking);
    const double x = ox + (kSubW - w) / 2, baseline = oy + kSubH / 2.0 + size * 0.36;
    cairo_save(cr);
    drawSparkle(cr, x - 18, oy + kSubH / 2.0, 9, 0.8, 0.9, 1.0);
    drawSparkle(cr, x + w + 18, oy + kSubH / 2.0, 9, 1.0, 0.9, 0.7);
    font.appendPath(cr, text, x, baseline, size, tracking);
    if (!stripes)
    {
        styleLetters(cr, baseline - size * 0.73, baseline, top, bottom, depth, 4);
    }
    else
    {
        // Candy-cane lettering: red and white diagonal stripes under the gloss.
        cairo_path_t* path = cairo_copy_path(cr);
        styleLetters(cr, baseline - size * 0.73, baseline, top, bottom, depth, 4);
        cairo_append_path(cr, path);
        cairo_save(cr);
        cairo_clip(cr);
        for (double sx = x - 40; sx < x + w + 40; sx += 14)
        {
            cairo_move_to(cr, sx, baseline + 6);
            cairo_line_to(cr, sx + 6, baseline + 6);
            cairo_line_to(cr, sx + 6 + 26, baseline - size);
            cairo_line_to(cr, sx + 26, baseline - size);
            cairo_close_path(cr);
        }
        setColor(cr, red, 0.85);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_path_destroy(path);
    }
    cairo_restore(cr);
}

void produceTitleLogo(DataSink& sink, int scale)
{
    SpriteSheet sheet(kSheetW, kTitleH + kSubH, scale);
    cairo_t* cr = sheet.cr();
    drawTitle(cr);
    sheet.addSkin(0, 0, kSheetW, kTitleH);
    drawSubtitle(cr, 0, kTitleH, "Orbel", white, skyLight, deepBlue, false);
    sheet.addSkin(0, kTitleH, kSubW, kSubH);
    drawSubtitle(cr, kSubW, kTitleH, "KLD", white, Rgb{1.0, 0.85, 0.85}, darkRed, true);
    sheet.addSkin(kSubW, kTitleH, kSubW, kSubH);
    sheet.emit(sink, "main", "welko-edition/gfx/logo.tga", ImageFormat::Tga);
}

} // namespace
} // namespace menuart
} // namespace databuilder

DATABUILDER_PRODUCER(menuart_logo, databuilder::menuart::produceTitleLogo);
