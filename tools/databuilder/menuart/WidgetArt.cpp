// The frames of the game-styled menu widgets: "gui-game-button" (buttons and, cut as a
// nine-slice frame, the panels) and "gui-game-editbox" (every other menu item).
//
// The widgets stretch these skins: buttons and items keep the source height and cut the
// width into three slices with 25 units at each end; panels cut skin 0 or 2 of the
// button into nine slices with 25 units at the sides and 20 at the top and bottom. So
// the corners stay inside 20 units, the gloss ends above row 18 and the rows from 18 to
// 28 change only slowly downwards: stretched tall, they become the panel's body.
#include <cmath>

#include "Paint.h"
#include "SpriteSheet.h"

namespace databuilder {
namespace menuart {
namespace {

using namespace palette;

constexpr int kCellWidth = 128;   // stretched to any width by the widgets
constexpr int kButtonHeight = 46;
constexpr int kItemHeight = 40;

struct ButtonLook {
    Rgb top, middle, bottom;  // body gradient
    Rgb rim;                  // inner rim just inside the outline
    double rimAlpha;
    double glossStrength;
};

// One button skin in the cell at (0, y).
void drawButton(cairo_t* cr, double y, const ButtonLook& look) {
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
    // Gloss: a rounded band in the top third that fades out before row 17.
    roundRectPath(cr, x0 + 6, y0 + 2.5, w - 12, 13, 6.5);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0 + 2.5, 0, y0 + 15.5);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, look.glossStrength);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, look.glossStrength * 0.1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Bounce light along the bottom edge.
    cairo_move_to(cr, x0 + r, y0 + h - 3.2);
    cairo_line_to(cr, x0 + w - r, y0 + h - 3.2);
    cairo_set_line_width(cr, 2.2);
    setColor(cr, white, 0.28);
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
void produceButton(DataSink& sink, int scale) {
    SpriteSheet sheet(kCellWidth, kButtonHeight * 3, scale);
    cairo_t* cr = sheet.cr();
    drawButton(cr, 0, {Rgb{0.36, 0.70, 1.0}, Rgb{0.16, 0.44, 0.92}, Rgb{0.08, 0.20, 0.62}, skyLight, 0.45, 0.62});
    sheet.addSkin(0, 0, kCellWidth, kButtonHeight);
    drawButton(cr, kButtonHeight,
               {Rgb{0.60, 0.90, 1.0}, Rgb{0.28, 0.66, 1.0}, Rgb{0.14, 0.36, 0.86}, yellow, 0.95, 0.8});
    sheet.addSkin(0, kButtonHeight, kCellWidth, kButtonHeight);
    drawButton(cr, kButtonHeight * 2,
               {Rgb{0.80, 0.95, 1.0}, Rgb{0.55, 0.82, 1.0}, Rgb{0.30, 0.56, 0.95}, gold, 0.95, 0.7});
    sheet.addSkin(0, kButtonHeight * 2, kCellWidth, kButtonHeight);
    sheet.emit(sink, "main", "welko-edition/gfx/gui/game/button.tga", ImageFormat::Tga);
}

// A recessed field: the value of an option sits inside it, its caption beside it.
void drawField(cairo_t* cr, double y, bool lit) {
    const double x0 = 1.5, y0 = y + 3, w = kCellWidth - 3, h = kItemHeight - 6, r = h / 2;
    roundRectPath(cr, x0, y0, w, h, r);
    if (lit)
        fillVertical(cr, y0, Rgb{0.10, 0.30, 0.70}, y0 + h, Rgb{0.16, 0.46, 0.92}, 0.9);
    else
        fillVertical(cr, y0, Rgb{0.02, 0.04, 0.16}, y0 + h, Rgb{0.08, 0.16, 0.42}, 0.78);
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
    if (lit) {
        outline(cr, 3.0, ink);
        outline(cr, 1.6, yellow);
    } else {
        outline(cr, 3.0, ink);
        outline(cr, 1.4, Rgb{0.35, 0.62, 0.95});
    }
    cairo_new_path(cr);
}

// Skin 0: the item frame; skin 1: its hover highlight.
void produceEditBox(DataSink& sink, int scale) {
    SpriteSheet sheet(kCellWidth, kItemHeight * 2, scale);
    cairo_t* cr = sheet.cr();
    drawField(cr, 0, false);
    sheet.addSkin(0, 0, kCellWidth, kItemHeight);
    drawField(cr, kItemHeight, true);
    sheet.addSkin(0, kItemHeight, kCellWidth, kItemHeight);
    sheet.emit(sink, "main", "welko-edition/gfx/gui/game/editbox.tga", ImageFormat::Tga);
}

}  // namespace
}  // namespace menuart
}  // namespace databuilder

DATABUILDER_PRODUCER(menuart_button, databuilder::menuart::produceButton);
DATABUILDER_PRODUCER(menuart_editbox, databuilder::menuart::produceEditBox);
