// The player's heads-up display ("hud") and the on-screen touch buttons
// ("hud-touchscreen").
//
// hud skins: 0 the panel behind the score (centred on the top edge of the screen) and
// behind the missiles (centred on the bottom edge), so only one half of it shows at a
// time and it is symmetric top to bottom; 1 the bonus popup bar, drawn tinted in the
// popup's colour, so it is grey and takes the tint; 2 the life icon and 3 the missile
// icon, placed 20 units apart.
//
// hud-touchscreen skins: 0 the movement ring, 1 the pause button, 2 the movement knob,
// 3 the missile button, 4 the fire button; the game draws 1, 3 and 4 at its touch spots.
#include <cmath>

#include "Cartoon.h"
#include "Paint.h"
#include "SpriteSheet.h"

namespace databuilder
{
namespace menuart
{
namespace
{

using namespace palette;

void drawPanel(cairo_t* cr)
{
    const double x = 2, y = 2, w = 252, h = 52, r = 24;
    roundRectPath(cr, x, y, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.14, 0.30, 0.66, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.04, 0.08, 0.26, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.14, 0.30, 0.66, 0.9);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, 3.0);
    cairo_new_path(cr);
    roundRectPath(cr, x + 3.5, y + 3.5, w - 7, h - 7, r - 3.5);
    outline(cr, 1.3, skyLight, 0.8);
    cairo_new_path(cr);
    // Rivets near both ends, one in each half, so either visible half shows a pair.
    for (int side = -1; side <= 1; side += 2)
    {
        for (int half = -1; half <= 1; half += 2)
        {
            const double rx = 128 + side * 100, ry = 28 + half * 13;
            cairo_arc(cr, rx, ry, 2.2, 0, 2 * M_PI);
            fillVertical(cr, ry - 2.2, white, ry + 2.2, grey);
            outline(cr, 0.8);
            cairo_new_path(cr);
        }
    }
}

void drawPopupBar(cairo_t* cr, double y)
{
    const double x = 1.5, w = 253, h = 21, r = 10.5;
    roundRectPath(cr, x, y + 1.5, w, h, r);
    fillVertical(cr, y + 1.5, Rgb{0.78, 0.78, 0.78}, y + 1.5 + h, Rgb{0.40, 0.40, 0.40}, 0.92);
    gloss(cr, x, y + 1.5, w, h, 0.45);
    outline(cr, 1.6, Rgb{0.12, 0.12, 0.12});
    cairo_new_path(cr);
}

void produceHud(DataSink& sink, int scale)
{
    SpriteSheet sheet(256, 104, scale);
    cairo_t* cr = sheet.cr();
    drawPanel(cr);
    sheet.addSkin(0, 0, 256, 56);
    drawPopupBar(cr, 56);
    sheet.addSkin(0, 56, 256, 24);
    // The life icon wears the livery of the player's fighter and of the cutscenes' hero ship
    // ("bmp_fighter_0", "bmp_fighter360"): a white hull with blue wings in the fighters' accent.
    drawFighterTop(cr, 10, 90, 18.5, white, artkit::rgb8(40, 118, 236));
    sheet.addSkin(0, 80, 20, 20);
    drawMissile(cr, 27, 91, 21);
    sheet.addSkin(20, 80, 14, 22);
    sheet.emit(sink, "main", "welko-edition/gfx/gui/game/hud.tga", ImageFormat::Tga);
}

// A round, glossy, slightly see-through touch button in the cell at (x, y).
void touchButton(cairo_t* cr, double x, double y, Rgb colour)
{
    const double cx = x + 40, cy = y + 40, r = 34;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    softShadow(cr, 0, 2, 0.3, 2);
    fillVertical(cr, cy - r, lighter(colour, 0.35), cy + r, darker(colour, 0.3), 0.82);
    gloss(cr, cx - r, cy - r, 2 * r, 2 * r, 0.55);
    outline(cr, 3.0);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r - 4, 0, 2 * M_PI);
    outline(cr, 1.4, white, 0.45);
    cairo_new_path(cr);
}

void produceTouchHud(DataSink& sink, int scale)
{
    SpriteSheet sheet(240, 160, scale);
    cairo_t* cr = sheet.cr();

    // 0: the movement ring with four arrows.
    {
        const double cx = 40, cy = 40;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 35, 0, 2 * M_PI);
        cairo_arc_negative(cr, cx, cy, 24, 2 * M_PI, 0);
        setColor(cr, deepBlue, 0.55);
        cairo_fill_preserve(cr);
        outline(cr, 2.5);
        cairo_new_path(cr);
        for (int i = 0; i < 4; ++i)
        {
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, i * M_PI / 2);
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -33);
            cairo_line_to(cr, 6, -26);
            cairo_line_to(cr, -6, -26);
            cairo_close_path(cr);
            setColor(cr, skyLight);
            cairo_fill_preserve(cr);
            outline(cr, 1.2);
            cairo_new_path(cr);
            cairo_restore(cr);
        }
        sheet.addSkin(0, 0, 80, 80);
    }
    // 1: pause.
    touchButton(cr, 80, 0, sky);
    for (int i = -1; i <= 1; i += 2)
    {
        roundRectPath(cr, 120 + i * 8 - 4.5, 26, 9, 28, 3);
        setColor(cr, white);
        cairo_fill_preserve(cr);
        outline(cr, 2);
        cairo_new_path(cr);
    }
    sheet.addSkin(80, 0, 80, 80);
    // 2: the movement knob.
    {
        const double cx = 200, cy = 40, r = 20;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        softShadow(cr, 0, 2, 0.3, 2);
        fillVertical(cr, cy - r, skyLight, cy + r, blue, 0.9);
        gloss(cr, cx - r, cy - r, 2 * r, 2 * r, 0.6);
        outline(cr, 2.5);
        cairo_new_path(cr);
        sheet.addSkin(160, 0, 80, 80);
    }
    // 3: missile.
    touchButton(cr, 0, 80, orange);
    drawMissile(cr, 40, 120, 46);
    sheet.addSkin(0, 80, 80, 80);
    // 4: fire: a burst of shots.
    touchButton(cr, 80, 80, red);
    starPath(cr, 120, 120, 8, 22, 10, 0);
    fillVertical(cr, 98, white, 142, yellow);
    outline(cr, 2);
    cairo_new_path(cr);
    starPath(cr, 120, 120, 8, 11, 5, M_PI / 8);
    setColor(cr, white);
    cairo_fill(cr);
    sheet.addSkin(80, 80, 80, 80);

    sheet.emit(sink, "main", "welko-edition/gfx/gui/game/hud-touchscreen.tga", ImageFormat::Tga);
}

} // namespace
} // namespace menuart
} // namespace databuilder

DATABUILDER_PRODUCER(menuart_hud, databuilder::menuart::produceHud);
DATABUILDER_PRODUCER(menuart_hudtouchscreen, databuilder::menuart::produceTouchHud);
