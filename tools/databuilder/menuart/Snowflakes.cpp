// "bmp_snowflake": 30 snowflakes in three groups of ten by depth: skins 0 to 9 small and
// far, 10 to 19 middle, 20 to 29 large and near. The snow layer over the main menu and
// the game's cutscene snow both pick a flake by (random mod 10) + 10 * group.
//
// Every flake is a six-fold crystal: one arm, with its side branches, plate and tip,
// drawn six times around the centre. Its shape comes from a seeded sequence, so each of
// the thirty is different and the sheet is the same on every build.
#include <cmath>
#include <vector>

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

struct Group
{
    int cell;      // square cell, units
    int perRow;    // cells per sheet row
    double radius; // arm length, units
    double stroke; // arm thickness, units
    int branches;  // most pairs of side branches per arm
};

constexpr Group kGroups[3] = {
    {16, 10, 5.4, 1.15, 1},
    {24, 10, 8.6, 1.5, 2},
    {36, 5, 13.6, 1.8, 3},
};

// Adds one arm of the crystal, pointing up from the centre, to the current path.
void addArm(cairo_t* cr, const Group& g, Rng& rng, int pairs, double branchAngle, double plate, int tip)
{
    const double R = g.radius;
    cairo_move_to(cr, 0, -plate);
    cairo_line_to(cr, 0, -R);
    for (int i = 0; i < pairs; ++i)
    {
        const double at = R * (0.35 + 0.5 * (i + rng.range(0.1, 0.6)) / pairs);
        const double len = R * (0.45 - 0.3 * i / double(pairs)) * rng.range(0.75, 1.1);
        for (int side = -1; side <= 1; side += 2)
        {
            cairo_move_to(cr, 0, -at);
            cairo_line_to(cr, side * len * std::sin(branchAngle), -at - len * std::cos(branchAngle));
        }
    }
    if (tip == 1)
    { // a little diamond at the end of the arm
        const double d = g.stroke * 1.3;
        cairo_move_to(cr, 0, -R - d);
        cairo_line_to(cr, d * 0.8, -R);
        cairo_line_to(cr, 0, -R + d);
        cairo_line_to(cr, -d * 0.8, -R);
        cairo_close_path(cr);
    }
    else if (tip == 2)
    { // a short fork
        const double f = R * 0.18;
        cairo_move_to(cr, 0, -R + f);
        cairo_line_to(cr, f * 0.7, -R - f * 0.2);
        cairo_move_to(cr, 0, -R + f);
        cairo_line_to(cr, -f * 0.7, -R - f * 0.2);
    }
}

void drawFlake(cairo_t* cr, const Group& g, int groupIndex, int index, double cx, double cy)
{
    Rng rng(uint64_t(1000 + groupIndex * 37 + index * 101));
    const int pairs = 1 + rng.below(g.branches);
    const double branchAngle = M_PI / 3 * rng.range(0.85, 1.05);
    const bool hasPlate = groupIndex > 0 && rng.unit() < 0.45;
    const double plate = hasPlate ? g.radius * rng.range(0.22, 0.32) : 0;
    const int tip = groupIndex > 0 ? rng.below(3) : 0;
    const double spin = rng.range(0, M_PI / 3);

    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, spin);
    // Drawn as a group and laid down slightly see-through: the snow falls over menu texts.
    cairo_push_group(cr);
    cairo_new_path(cr);
    for (int k = 0; k < 6; ++k)
    {
        Rng armRng(uint64_t(5000 + groupIndex * 37 + index * 101)); // every arm alike
        cairo_save(cr);
        cairo_rotate(cr, k * M_PI / 3);
        addArm(cr, g, armRng, pairs, branchAngle, plate, tip);
        cairo_restore(cr);
    }
    if (hasPlate)
    {
        for (int k = 0; k <= 6; ++k)
        {
            const double a = k * M_PI / 3 - M_PI / 2;
            if (k == 0)
                cairo_move_to(cr, plate * std::cos(a), plate * std::sin(a));
            else
                cairo_line_to(cr, plate * std::cos(a), plate * std::sin(a));
        }
        cairo_close_path(cr);
    }
    // Icy edge, then the white crystal, then a faint blue core line for depth.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    outline(cr, g.stroke + 1.6, Rgb{0.62, 0.80, 1.0}, 0.35);
    outline(cr, g.stroke, white);
    if (hasPlate)
    {
        setColor(cr, Rgb{0.85, 0.95, 1.0});
        cairo_fill(cr);
        cairo_append_path(cr, path);
    }
    outline(cr, g.stroke * 0.35, Rgb{0.70, 0.86, 1.0}, 0.9);
    cairo_new_path(cr);
    cairo_path_destroy(path);
    // A bright centre.
    glow(cr, 0, 0, g.radius * 0.45, white, 0.7);
    cairo_pop_group_to_source(cr);
    // Flakes drift over the menus' captions: at under half cover a letter behind one
    // always shows through.
    cairo_paint_with_alpha(cr, 0.45);
    cairo_restore(cr);
}

void produceSnowflakes(DataSink& sink, int scale)
{
    // Rows: ten small, ten middle, then the large ones five to a row.
    int height = 0;
    std::vector<int> rowTop;
    for (const Group& g : kGroups)
    {
        rowTop.push_back(height);
        height += g.cell * ((10 + g.perRow - 1) / g.perRow);
    }
    SpriteSheet sheet(240, height, scale);
    for (int gi = 0; gi < 3; ++gi)
    {
        const Group& g = kGroups[gi];
        for (int i = 0; i < 10; ++i)
        {
            const int x = (i % g.perRow) * g.cell, y = rowTop[gi] + (i / g.perRow) * g.cell;
            drawFlake(sheet.cr(), g, gi, i, x + g.cell / 2.0, y + g.cell / 2.0);
            sheet.addSkin(x, y, g.cell, g.cell);
        }
    }
    sheet.emit(sink, "main", "welko-edition/gfx/brenq/snowflake.tga", ImageFormat::Tga);
}

} // namespace
} // namespace menuart
} // namespace databuilder

DATABUILDER_PRODUCER(menuart_snowflakes, databuilder::menuart::produceSnowflakes);
