// The loader's progress bar, the mouse pointer and the touch crosshair: the small system
// pictures the shell needs before anything else is loaded.
#include <cmath>

#include "Paint.h"
#include "SpriteSheet.h"

namespace databuilder
{
namespace menuart
{
namespace
{

using namespace palette;

// Skin 0 the frame (256 x 36), skin 1 the fill (236 x 20). The bar draws the frame
// centred and the fill from -fillWidth/2, so the well of the frame is centred and just
// wider than the fill. Kept within 256 units: the texture is loaded with "halve to fit".
void produceProgressBar(DataSink& sink, int scale)
{
    SpriteSheet sheet(256, 64, scale);
    cairo_t* cr = sheet.cr();

    // Frame: a glossy blue capsule with a dark well.
    roundRectPath(cr, 1.5, 1.5, 253, 33, 16.5);
    fillVertical(cr, 1.5, skyLight, 34.5, blue);
    gloss(cr, 1.5, 1.5, 253, 33, 0.6);
    outline(cr, 2.2);
    cairo_new_path(cr);
    roundRectPath(cr, 8, 6.5, 240, 23, 11.5);
    fillVertical(cr, 6.5, navy, 29.5, deepBlue);
    outline(cr, 1.6, ink);
    cairo_new_path(cr);
    // Inner shadow along the top of the well.
    cairo_save(cr);
    roundRectPath(cr, 8, 6.5, 240, 23, 11.5);
    cairo_clip(cr);
    roundRectPath(cr, 8, 9.5, 240, 23, 11.5);
    cairo_set_line_width(cr, 4);
    setColor(cr, Rgb{0, 0, 0}, 0.45);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    sheet.addSkin(0, 0, 256, 36);

    // Fill: a candy-striped orange bar with a rounded left end. The bar shows it cut off
    // at the progress, so only the left end is shaped.
    cairo_save(cr);
    cairo_translate(cr, 0, 40);
    roundRectPath(cr, 1, 1, 234, 18, 9);
    fillVertical(cr, 1, yellow, 19, orange);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    for (double x = -20; x < 250; x += 16)
    {
        cairo_move_to(cr, x, 20);
        cairo_line_to(cr, x + 8, 20);
        cairo_line_to(cr, x + 20, 0);
        cairo_line_to(cr, x + 12, 0);
        cairo_close_path(cr);
    }
    setColor(cr, white, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
    roundRectPath(cr, 1, 1, 234, 18, 9);
    gloss(cr, 1, 1, 234, 18, 0.7);
    outline(cr, 1.4, darker(orange, 0.45));
    cairo_new_path(cr);
    cairo_restore(cr);
    sheet.addSkin(0, 40, 236, 20);

    sheet.emit(sink, "main", "welko-edition/gfx/gui/game/progressbar.tga", ImageFormat::Tga);
}

// A cartoon arrow, 32 x 32 units, whose tip is the pointer's hot spot: the origin
// adjustment moves the drawn image so that the tip lands on the pointer position.
void produceMousePointer(DataSink& sink, int scale)
{
    SpriteSheet sheet(32, 32, scale);
    cairo_t* cr = sheet.cr();
    const double tipX = 3, tipY = 3;
    auto arrow = [&]
    {
        cairo_new_path(cr);
        cairo_move_to(cr, tipX, tipY);
        cairo_line_to(cr, 3, 25.5);
        cairo_line_to(cr, 8.6, 20.6);
        cairo_line_to(cr, 12.6, 29);
        cairo_line_to(cr, 17.2, 26.8);
        cairo_line_to(cr, 13.2, 18.6);
        cairo_line_to(cr, 20.8, 18.2);
        cairo_close_path(cr);
    };
    arrow();
    softShadow(cr, 1.6, 1.8, 0.35);
    fillVertical(cr, 3, white, 29, skyLight);
    gloss(cr, 3, 3, 16, 24, 0.5);
    outline(cr, 2.0);
    cairo_new_path(cr);
    sheet.addSkin(0, 0, 32, 32, int(16 - tipX), int(16 - tipY));
    sheet.emit(sink, "main", "gfx/gui/game/mousepointer.tga", ImageFormat::Tga);
}

// The finger marker of touch control: a bright ring with four ticks and a centre dot.
void produceCrosshair(DataSink& sink, int scale)
{
    SpriteSheet sheet(64, 64, scale);
    cairo_t* cr = sheet.cr();
    const double c = 32;
    glow(cr, c, c, 30, yellow, 0.25);
    auto shape = [&]
    {
        cairo_new_path(cr);
        cairo_arc(cr, c, c, 19, 0, 2 * M_PI);
        for (int i = 0; i < 4; ++i)
        {
            const double a = i * M_PI / 2;
            cairo_move_to(cr, c + 12 * std::cos(a), c + 12 * std::sin(a));
            cairo_line_to(cr, c + 28 * std::cos(a), c + 28 * std::sin(a));
        }
    };
    shape();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    outline(cr, 7.5, ink);
    outline(cr, 4.2, orange);
    outline(cr, 1.6, yellow);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 3.6, 0, 2 * M_PI);
    setColor(cr, yellow);
    cairo_fill_preserve(cr);
    outline(cr, 1.6);
    cairo_new_path(cr);
    sheet.addSkin(0, 0, 64, 64);
    sheet.emit(sink, "main", "gfx/system/crosshair.tga", ImageFormat::Tga);
}

} // namespace
} // namespace menuart
} // namespace databuilder

DATABUILDER_PRODUCER(menuart_progressbar, databuilder::menuart::produceProgressBar);
DATABUILDER_PRODUCER(menuart_mousepointer, databuilder::menuart::produceMousePointer);
DATABUILDER_PRODUCER(menuart_crosshair, databuilder::menuart::produceCrosshair);
