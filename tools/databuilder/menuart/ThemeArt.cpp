// The frame textures of the two GUI themes. Each texture holds three skins, which the
// themed item cuts as nine-slice frames: skin 0 disabled, skin 1 normal, skin 2 focused.
// The standard theme cuts 5 units from every edge (10, 5, 5, 10 for the tabs) and the
// minimal theme 3, so every corner stays inside those margins and the middle of each
// skin is flat across and down.
//
// No loading step names these files: they are packed under gfx/gui/theme/, one file per
// texture, named after the resource.
#include <cmath>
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

// The values equal the skin indices: produceThemeTextures casts its loop index 0 to 2 straight
// into this enum, so reordering them would swap skins.
enum State
{
    kDisabled = 0,
    kNormal = 1,
    kFocused = 2
};

// A cell rectangle in sheet units; every draw function takes its insets from this Box's x, y, w
// and h.
struct Box
{
    double x, y, w, h;
};

// kNormal, and any other value, falls to the default blue, so only disabled and focused need their
// own case.
Rgb bodyColour(State s)
{
    switch (s)
    {
    case kDisabled:
        return Rgb{0.50, 0.53, 0.58};
    case kFocused:
        return Rgb{0.30, 0.62, 1.0};
    default:
        return Rgb{0.20, 0.44, 0.86};
    }
}

Rgb edgeColour(State s)
{
    switch (s)
    {
    case kDisabled:
        return Rgb{0.30, 0.32, 0.36};
    case kFocused:
        return gold;
    default:
        return ink;
    }
}

double alphaOf(State s)
{
    return s == kDisabled ? 0.6 : 1.0;
}

// Fills a rounded body inset 1 unit, then draws the gloss under a clip of the body (clip_preserve,
// then new_path for a fresh path). save and restore drop that clip before the path is traced
// again, so the outline is stroked at full width and not cut to the body.
void raised(cairo_t* cr, Box b, State s, double r)
{
    roundRectPath(cr, b.x + 1, b.y + 1, b.w - 2, b.h - 2, r);
    fillVertical(cr, b.y + 1, lighter(bodyColour(s), 0.35), b.y + b.h - 1, darker(bodyColour(s), 0.2),
                 alphaOf(s));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Gloss in the top margin only, so stretching keeps it at the top edge.
    roundRectPath(cr, b.x + 2.5, b.y + 2, b.w - 5, 4, 2);
    setColor(cr, white, 0.45 * alphaOf(s));
    cairo_fill(cr);
    cairo_restore(cr);
    roundRectPath(cr, b.x + 1, b.y + 1, b.w - 2, b.h - 2, r);
    // Focused skins get a 2-unit outline, centred 1 unit in, so it spans 0 to 2 units from the
    // cell edge.
    outline(cr, s == kFocused ? 2.0 : 1.4, edgeColour(s), alphaOf(s));
    cairo_new_path(cr);
}

void generic(cairo_t* cr, Box b, State s)
{
    raised(cr, b, s, 4);
}

// Strokes one path twice. The 4-unit ink stroke, centred 2.2 units in, covers 0.2 to 4.2 units
// from the edge, and the 2.2-unit colour stroke on top leaves 0.9 units of ink showing on each
// side.
void thickFrame(cairo_t* cr, Box b, State s)
{
    roundRectPath(cr, b.x + 2.2, b.y + 2.2, b.w - 4.4, b.h - 4.4, 3);
    outline(cr, 4.0, ink, alphaOf(s));
    outline(cr, 2.2, s == kFocused ? gold : bodyColour(s), alphaOf(s));
    cairo_new_path(cr);
}

void thinFrame(cairo_t* cr, Box b, State s)
{
    roundRectPath(cr, b.x + 1.5, b.y + 1.5, b.w - 3, b.h - 3, 3);
    outline(cr, 1.2, s == kFocused ? gold : lighter(bodyColour(s), 0.4), alphaOf(s));
    cairo_new_path(cr);
}

// Two paths of the same size, the light one shifted 1 unit right and down, so the dark stroke
// shows above and to the left and the light one below and to the right, like an etched line.
void groove(cairo_t* cr, Box b, State s)
{
    roundRectPath(cr, b.x + 1.5, b.y + 1.5, b.w - 3.5, b.h - 3.5, 3);
    outline(cr, 1.2, s == kFocused ? darker(gold, 0.3) : Rgb{0.04, 0.06, 0.18}, 0.9 * alphaOf(s));
    cairo_new_path(cr);
    roundRectPath(cr, b.x + 2.5, b.y + 2.5, b.w - 3.5, b.h - 3.5, 3);
    outline(cr, 1.0, s == kFocused ? yellow : skyLight, 0.7 * alphaOf(s));
    cairo_new_path(cr);
}

// The clip of the dark fill keeps the 2.5-unit shade stroke and the light stroke inside the
// rounded corners; the final outline is drawn after restore, so it is not clipped.
void bevelInner(cairo_t* cr, Box b, State s)
{
    roundRectPath(cr, b.x + 1, b.y + 1, b.w - 2, b.h - 2, 3);
    setColor(cr, darker(bodyColour(s), 0.65), 0.8 * alphaOf(s));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    // Shade on the top and left, light on the bottom and right: the panel is sunk in.
    cairo_move_to(cr, b.x + 2, b.y + b.h - 2);
    cairo_line_to(cr, b.x + 2, b.y + 2);
    cairo_line_to(cr, b.x + b.w - 2, b.y + 2);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, Rgb{0, 0, 0}, 0.55 * alphaOf(s));
    cairo_stroke(cr);
    cairo_move_to(cr, b.x + b.w - 2, b.y + 3);
    cairo_line_to(cr, b.x + b.w - 2, b.y + b.h - 2);
    cairo_line_to(cr, b.x + 3, b.y + b.h - 2);
    cairo_set_line_width(cr, 1.4);
    setColor(cr, skyLight, 0.55 * alphaOf(s));
    cairo_stroke(cr);
    cairo_restore(cr);
    roundRectPath(cr, b.x + 1, b.y + 1, b.w - 2, b.h - 2, 3);
    outline(cr, s == kFocused ? 1.8 : 1.2, s == kFocused ? gold : ink, alphaOf(s));
    cairo_new_path(cr);
}

// The field gradient runs only from y + 1 to y + 6, inside the 5-unit margin. The shadow line at y
// + 2.2 is clipped to the field and drawn at a fixed 25% in every state.
void editBox(cairo_t* cr, Box b, State s)
{
    roundRectPath(cr, b.x + 1, b.y + 1, b.w - 2, b.h - 2, 3);
    const Rgb field = s == kDisabled ? Rgb{0.75, 0.77, 0.80} : Rgb{0.95, 0.97, 1.0};
    fillVertical(cr, b.y + 1, darker(field, 0.1), b.y + 6, field, alphaOf(s));
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, b.x, b.y + 2.2);
    cairo_line_to(cr, b.x + b.w, b.y + 2.2);
    cairo_set_line_width(cr, 2);
    setColor(cr, Rgb{0, 0, 0.2}, 0.25);
    cairo_stroke(cr);
    cairo_restore(cr);
    roundRectPath(cr, b.x + 1, b.y + 1, b.w - 2, b.h - 2, 3);
    outline(cr, s == kFocused ? 2.0 : 1.4, s == kFocused ? orange : bodyColour(s), alphaOf(s));
    cairo_new_path(cr);
}

// The groove fills the whole cell, and the raised body sits 2 units inside it with a corner radius
// of 3 instead of 4.
void button(cairo_t* cr, Box b, State s)
{
    groove(cr, b, s);
    raised(cr, Box{b.x + 2, b.y + 2, b.w - 4, b.h - 4}, s, 3);
}

// Draws the same as generic: a raised body over the full cell with radius 4.
void buttonNoGroove(cairo_t* cr, Box b, State s)
{
    raised(cr, b, s, 4);
}

// A tab: rounded at the top, open at the bottom, where it meets its page.
void tab(cairo_t* cr, Box b, State s, bool selected)
{
    // Selected tabs start 1 unit from the top and plain ones 3, so a plain tab sits 2 units lower;
    // the arc centres follow (5.5 against 7.5). The fill path has square bottom corners, and the
    // outline is an open path (left side up, both arcs, right side down), so the bottom edge is
    // never stroked.
    const Rgb c = selected ? lighter(bodyColour(s), 0.2) : darker(bodyColour(s), 0.25);
    roundRectCornersPath(cr, b.x + 1, b.y + (selected ? 1 : 3), b.w - 2, b.h - (selected ? 1 : 3), 4.5, 4.5,
                         0, 0);
    fillVertical(cr, b.y + 1, lighter(c, 0.3), b.y + b.h, c, alphaOf(s));
    cairo_new_path(cr);
    cairo_move_to(cr, b.x + 1, b.y + b.h);
    cairo_line_to(cr, b.x + 1, b.y + (selected ? 5.5 : 7.5));
    cairo_arc(cr, b.x + 5.5, b.y + (selected ? 5.5 : 7.5), 4.5, M_PI, 1.5 * M_PI);
    cairo_arc(cr, b.x + b.w - 5.5, b.y + (selected ? 5.5 : 7.5), 4.5, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, b.x + b.w - 1, b.y + b.h);
    outline(cr, s == kFocused ? 2.0 : 1.4, edgeColour(s), alphaOf(s));
    cairo_new_path(cr);
    if (selected)
    {
        cairo_move_to(cr, b.x + 6, b.y + 3);
        cairo_line_to(cr, b.x + b.w - 6, b.y + 3);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, white, 0.6 * alphaOf(s));
        cairo_stroke(cr);
    }
}

// Navy at 45% of the state's alpha with a 1-unit outline that turns yellow on focus.
void minimal(cairo_t* cr, Box b, State s)
{
    roundRectPath(cr, b.x + 1, b.y + 1, b.w - 2, b.h - 2, 2.5);
    setColor(cr, navy, 0.45 * alphaOf(s));
    cairo_fill_preserve(cr);
    outline(cr, 1.0, s == kFocused ? yellow : Rgb{0.70, 0.80, 0.95}, alphaOf(s));
    cairo_new_path(cr);
}

// One texture to produce: its resource name, the size of one skin cell and the function that
// paints a cell for a given state.
struct ThemeTexture
{
    const char* name; // resource name; the file is gfx/gui/theme/<name>.tga
    int cellW, cellH;
    // Called once per state, each time with the Box of that state's cell.
    void (*draw)(cairo_t*, Box, State);
};

void tabPlain(cairo_t* cr, Box b, State s)
{
    tab(cr, b, s, false);
}
void tabSelected(cairo_t* cr, Box b, State s)
{
    tab(cr, b, s, true);
}
// Paints nothing, so its three 16 × 16 skins hold only what the SpriteSheet starts with.
void invisible(cairo_t*, Box, State) {}

const ThemeTexture kTextures[] = {
    {"gui-invisible", 16, 16, invisible},
    {"gui-standard-generic", 32, 32, generic},
    {"gui-standard-thickframe", 32, 32, thickFrame},
    {"gui-standard-thinframe", 32, 32, thinFrame},
    {"gui-standard-groove", 32, 32, groove},
    {"gui-standard-panel-bevelinner", 32, 32, bevelInner},
    {"gui-standard-editbox", 32, 32, editBox},
    {"gui-standard-button", 32, 32, button},
    {"gui-standard-button-nogroove", 32, 32, buttonNoGroove},
    {"gui-standard-tab", 48, 24, tabPlain},
    {"gui-standard-tab-selected", 48, 24, tabSelected},
    {"gui-minimal-generic", 24, 24, minimal},
};

// For each texture, builds a sheet three cells wide and one cell high, paints state s into the
// cell at x = s × cellW and adds that cell as skin s, so skin order matches state order. E.g. a 32
// × 32 texture gets a 96 × 32 sheet with skins at x 0, 32 and 64.
void produceThemeTextures(DataSink& sink, int scale)
{
    for (const ThemeTexture& t : kTextures)
    {
        SpriteSheet sheet(t.cellW * 3, t.cellH, scale);
        for (int s = 0; s < 3; ++s)
        {
            t.draw(sheet.cr(), Box{double(s * t.cellW), 0, double(t.cellW), double(t.cellH)}, State(s));
            sheet.addSkin(s * t.cellW, 0, t.cellW, t.cellH);
        }
        sheet.emit(sink, "main", std::string("gfx/gui/theme/") + t.name + ".tga", ImageFormat::Tga);
    }
}

} // namespace
} // namespace menuart
} // namespace databuilder

DATABUILDER_PRODUCER(menuart_themes, databuilder::menuart::produceThemeTextures);
