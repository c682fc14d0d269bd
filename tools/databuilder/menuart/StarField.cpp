// "starfield" and "bmp_sky" share one picture: gfx/brenq/salmonsky-tile.jpg, 1280 x 960
// units. Game art is drawn at twice the game's resolution, so the game's sky sees it as
// 640 x 480 game units and draws it at offsets of 640 and 480 to cover the screen; the
// menu background tiles it on a grid of its own size. It must therefore join itself
// seamlessly on every side: each nebula and star is drawn once more on every side it
// could cross. The field's counts grow with its area, so the menus see the same density.
#include "StarField.h"

#include <cmath>

#include "Paint.h"
#include "Rng.h"
#include "SpriteSheet.h"

namespace databuilder
{
namespace menuart
{

namespace
{

using namespace palette;

// Calls draw(dx, dy) for the element's own place and, when wrapping, the eight copies
// one area away.
template <typename F> void everyCopy(const StarFieldLook& look, F draw)
{
    if (!look.wrap)
    {
        draw(0.0, 0.0);
        return;
    }
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            draw(i * look.width, j * look.height);
}

// A round cloud with a smooth, bell-shaped falloff.
void softBlob(cairo_t* cr, double x, double y, double radius, Rgb c, double alpha)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    for (int i = 0; i <= 8; ++i)
    {
        const double t = i / 8.0;
        colorStop(p, t, c, alpha * std::exp(-4.0 * t * t));
    }
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

} // namespace

void drawSparkle(cairo_t* cr, double x, double y, double radius, double r, double g, double b)
{
    glow(cr, x, y, radius * 1.6, Rgb{r, g, b}, 0.35);
    cairo_new_path(cr);
    // Four thin points: a star with a deep inner radius.
    for (int i = 0; i < 8; ++i)
    {
        const double a = i * M_PI / 4 - M_PI / 2;
        const double rr = (i % 2 == 0) ? radius : radius * 0.22;
        const double px = x + rr * std::cos(a), py = y + rr * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
    glow(cr, x, y, radius * 0.45, white, 0.9);
}

void drawStarField(cairo_t* cr, const StarFieldLook& look)
{
    const double W = look.width, H = look.height;
    Rng rng(look.seed);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    setColor(cr, Rgb{0.035, 0.04, 0.14});
    cairo_paint(cr);

    // Nebulae: clusters of soft blobs in violet, salmon, magenta and teal.
    const Rgb tints[] = {Rgb{0.50, 0.18, 0.75}, Rgb{1.00, 0.45, 0.45}, Rgb{0.10, 0.45, 0.75},
                         Rgb{0.80, 0.22, 0.65}, Rgb{1.00, 0.60, 0.40}};
    const int clouds = int(9 * W * H / (640.0 * 480.0)) + 2;
    for (int i = 0; i < clouds; ++i)
    {
        const double x = rng.range(0, W), y = rng.range(0, H);
        const Rgb c = tints[rng.below(5)];
        const int blobs = 5 + rng.below(6);
        for (int b = 0; b < blobs; ++b)
        {
            const double bx = x + rng.range(-90, 90), by = y + rng.range(-60, 60);
            const double rad = rng.range(35, 105);
            const double a = rng.range(0.07, 0.16);
            const Rgb bc = mix(c, tints[rng.below(5)], 0.25);
            everyCopy(look, [&](double dx, double dy) { softBlob(cr, bx + dx, by + dy, rad, bc, a); });
        }
    }
    // Dust: many faint small stars.
    const int dust = int(420 * look.density * W * H / (640.0 * 480.0));
    for (int i = 0; i < dust; ++i)
    {
        const double x = rng.range(0, W), y = rng.range(0, H);
        const double rad = rng.range(0.35, 1.0);
        const double a = rng.range(0.35, 0.95);
        const double tint = rng.unit();
        everyCopy(look,
                  [&](double dx, double dy)
                  {
                      cairo_new_path(cr);
                      cairo_arc(cr, x + dx, y + dy, rad, 0, 2 * M_PI);
                      cairo_set_source_rgba(cr, 0.85 + 0.15 * tint, 0.88, 1.0 - 0.2 * tint, a);
                      cairo_fill(cr);
                  });
    }
    // Glowing stars.
    const int stars = int(70 * look.density * W * H / (640.0 * 480.0));
    for (int i = 0; i < stars; ++i)
    {
        const double x = rng.range(0, W), y = rng.range(0, H);
        const double rad = rng.range(0.9, 1.7);
        const Rgb c = mix(Rgb{0.7, 0.85, 1.0}, Rgb{1.0, 0.85, 0.6}, rng.unit());
        everyCopy(look,
                  [&](double dx, double dy)
                  {
                      glow(cr, x + dx, y + dy, rad * 4.5, c, 0.45);
                      cairo_new_path(cr);
                      cairo_arc(cr, x + dx, y + dy, rad, 0, 2 * M_PI);
                      setColor(cr, lighter(c, 0.6));
                      cairo_fill(cr);
                  });
    }
    // Sparkles.
    const int sparkles = int(11 * look.density * W * H / (640.0 * 480.0)) + 1;
    for (int i = 0; i < sparkles; ++i)
    {
        const double x = rng.range(0, W), y = rng.range(0, H);
        const double rad = rng.range(4.5, 8.5);
        const Rgb c = mix(Rgb{0.6, 0.8, 1.0}, Rgb{1.0, 0.75, 0.85}, rng.unit());
        everyCopy(look, [&](double dx, double dy) { drawSparkle(cr, x + dx, y + dy, rad, c.r, c.g, c.b); });
    }
    cairo_restore(cr);
}

namespace
{

void produceStarFieldTile(DataSink& sink, int scale)
{
    const int width = 1280, height = 960;
    SpriteSheet sheet(width, height, scale);
    drawStarField(sheet.cr(), StarFieldLook{double(width), double(height), true, 7, 1.0});
    sheet.addSkin(0, 0, width, height);
    sheet.emit(sink, "main", "gfx/brenq/salmonsky-tile.jpg", ImageFormat::Jpeg);
}

} // namespace
} // namespace menuart
} // namespace databuilder

DATABUILDER_PRODUCER(menuart_starfield, databuilder::menuart::produceStarFieldTile);
