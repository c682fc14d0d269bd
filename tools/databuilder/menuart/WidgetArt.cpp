// The frames of the game-styled menu widgets: "gui-game-button" (buttons and, cut as a
// nine-slice frame, the panels) and "gui-game-editbox" (every other menu item).
//
// The widgets stretch these skins: buttons and items keep the source height and cut the
// width into three slices with 25 units at each end; panels cut skin 0 or 2 of the
// button into nine slices with 25 units at the sides and 20 at the top and bottom. So
// the corners stay inside 20 units, the gloss ends above row 18 and the rows from 18 to
// 28 change only slowly downwards: stretched tall, they become the panel's body.
//
// The program draws light captions over these faces: pink (255, 128, 128) at rest turning
// white on hover and white or pink texts on the panels. So every face is a dark, saturated
// blue that keeps all of them at 4.5:1 or better and the gloss stays faint where letters
// reach. The panels' titles are red at half cover, which reads at 2:1 at best over any face
// that still carries the white texts; its contrast only grows as the face darkens (1.92:1
// over black), so the panels' body (skin 2 between rows 18 and 28) is the darkest navy that
// still reads as the menus' blue, within 2% of that.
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

constexpr int kCellWidth = 128; // stretched to any width by the widgets
constexpr int kButtonHeight = 46;
constexpr int kItemHeight = 40;

struct ButtonLook
{
    Rgb top, middle, bottom; // body gradient
    Rgb rim;                 // inner rim just inside the outline
    double rimAlpha;
    double glossStrength;
};

// One button skin in the cell at (0, y).
void drawButton(cairo_t* cr, double y, const ButtonLook& look)
{
    const double x0 = 1.5, y0 = y + 1.5, w = kCellWidth - 3, h = kButtonHeight - 3, r = 15;
    roundRectPath(cr, x0, y0, w, h, r);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y0 + h);
    colorStop(p, 0, look.top);
    colorStop(p, 0.5, look.middle);
    colorStop(p, 1, look.bottom);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);

    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Gloss: a rounded band along the top edge that fades out by row 9, above the letters.
    roundRectPath(cr, x0 + 6, y0 + 2, w - 12, 7, 3.5);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0 + 2, 0, y0 + 9);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, look.glossStrength);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Bounce light along the bottom edge.
    cairo_move_to(cr, x0 + r, y0 + h - 3.2);
    cairo_line_to(cr, x0 + w - r, y0 + h - 3.2);
    cairo_set_line_width(cr, 2.2);
    setColor(cr, look.rim, 0.22);
    cairo_stroke(cr);
    // Rim just inside the outline.
    roundRectPath(cr, x0 + 2, y0 + 2, w - 4, h - 4, r - 2);
    cairo_set_line_width(cr, 1.6);
    setColor(cr, look.rim, look.rimAlpha);
    cairo_stroke(cr);
    cairo_restore(cr);

    cairo_new_path(cr);
    roundRectPath(cr, x0, y0, w, h, r);
    outline(cr, 2.4);
    cairo_new_path(cr);
}

// Skin 0: the button (and panel) frame; skin 1: its hover highlight, blended over skin 0;
// skin 2: the frame of highlighted panels.
void produceButton(DataSink& sink, int scale)
{
    SpriteSheet sheet(kCellWidth, kButtonHeight * 3, scale);
    cairo_t* cr = sheet.cr();
    drawButton(cr, 0,
               {Rgb{0.10, 0.16, 0.44}, Rgb{0.06, 0.10, 0.34}, Rgb{0.04, 0.06, 0.24}, skyLight, 0.55, 0.30});
    sheet.addSkin(0, 0, kCellWidth, kButtonHeight);
    drawButton(cr, kButtonHeight,
               {Rgb{0.16, 0.26, 0.62}, Rgb{0.10, 0.18, 0.50}, Rgb{0.06, 0.10, 0.36}, yellow, 0.95, 0.34});
    sheet.addSkin(0, kButtonHeight, kCellWidth, kButtonHeight);
    drawButton(
        cr, kButtonHeight * 2,
        {Rgb{0.035, 0.035, 0.17}, Rgb{0.010, 0.010, 0.105}, Rgb{0.010, 0.010, 0.095}, gold, 0.95, 0.30});
    sheet.addSkin(0, kButtonHeight * 2, kCellWidth, kButtonHeight);
    sheet.emit(sink, "main", "welko-edition/gfx/gui/game/button.tga", ImageFormat::Tga);
}

// A recessed field: the value of an option sits inside it, its caption beside it.
void drawField(cairo_t* cr, double y, bool lit)
{
    const double x0 = 1.5, y0 = y + 3, w = kCellWidth - 3, h = kItemHeight - 6, r = h / 2;
    roundRectPath(cr, x0, y0, w, h, r);
    if (lit)
        fillVertical(cr, y0, Rgb{0.07, 0.16, 0.44}, y0 + h, Rgb{0.10, 0.24, 0.58}, 0.95);
    else
        fillVertical(cr, y0, Rgb{0.02, 0.04, 0.16}, y0 + h, Rgb{0.05, 0.10, 0.30}, 0.9);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Inner shadow at the top: the field is sunk into the screen.
    roundRectPath(cr, x0, y0 + 3, w, h, r);
    cairo_set_line_width(cr, 5);
    setColor(cr, Rgb{0, 0, 0}, lit ? 0.25 : 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    roundRectPath(cr, x0, y0, w, h, r);
    if (lit)
    {
        outline(cr, 3.0, ink);
        outline(cr, 1.6, yellow);
    }
    else
    {
        outline(cr, 3.0, ink);
        outline(cr, 1.4, Rgb{0.35, 0.62, 0.95});
    }
    cairo_new_path(cr);
}

// Skin 0: the item frame; skin 1: its hover highlight.
void produceEditBox(DataSink& sink, int scale)
{
    SpriteSheet sheet(kCellWidth, kItemHeight * 2, scale);
    cairo_t* cr = sheet.cr();
    drawField(cr, 0, false);
    sheet.addSkin(0, 0, kCellWidth, kItemHeight);
    drawField(cr, kItemHeight, true);
    sheet.addSkin(0, kItemHeight, kCellWidth, kItemHeight);
    sheet.emit(sink, "main", "welko-edition/gfx/gui/game/editbox.tga", ImageFormat::Tga);
}

} // namespace
} // namespace menuart
} // namespace databuilder

DATABUILDER_PRODUCER(menuart_button, databuilder::menuart::produceButton);
DATABUILDER_PRODUCER(menuart_editbox, databuilder::menuart::produceEditBox);
