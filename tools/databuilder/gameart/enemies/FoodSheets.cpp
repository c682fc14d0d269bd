// What a shot chicken leaves behind: the spinning drumstick, the roast chicken and the
// boss's feathers.
#include <cmath>

#include "EnemyArt.h"

namespace databuilder
{
namespace enemyart
{
namespace
{

const Rgb kBone = rgb8(252, 246, 226);
const Rgb kMeat = rgb8(204, 112, 38);
const Rgb kFrill = rgb8(255, 255, 255);

// A drumstick with its bone pointing up (-y), meat below; spans y -23..21.
void paintDrumstick(const Pen& p, double line)
{
    cairo_t* cr = p.cr;
    // Bone: shaft and a two-lobed knob.
    ellipsePath(cr, -3.2, -19.5, 3.6, 3.6);
    ellipsePath(cr, 3.2, -19.5, 3.6, 3.6);
    cairo_rectangle(cr, -2.4, -20, 4.8, 16);
    blob(p, kBone, line, 0.25, 0.3);
    // Meat: a teardrop from the bone down to a round end.
    cairo_move_to(cr, -2.6, -7);
    cairo_curve_to(cr, -5, -2, -12, 2, -11.5, 10);
    cairo_curve_to(cr, -11, 18, -5, 21, 0, 21);
    cairo_curve_to(cr, 5, 21, 11, 18, 11.5, 10);
    cairo_curve_to(cr, 12, 2, 5, -2, 2.6, -7);
    cairo_close_path(cr);
    shade(p, kMeat, 0.5, 0.35);
    ink(p, line);
    cairo_new_path(cr);
    // Crisp spots of the roasted skin.
    const double spots[][3] = {{-5, 6, 1.6}, {4, 12, 1.9}, {-3, 15, 1.3}, {6, 4, 1.2}, {-7, 12, 1.1}};
    for (const auto& s : spots)
    {
        ellipsePath(cr, s[0], s[1], s[2] * 1.3, s[2]);
        flat(p, rgb8(150, 70, 22), 0.55);
        cairo_new_path(cr);
    }
    double lx, ly;
    lightDirection(p, lx, ly);
    glint(p.cr, lx * 5, 10 + ly * 5, 3.2, 3.2, 0.7);
}

// The drumstick pickup: 32 frames of 56 x 56, frame k turned k x 11.25 degrees clockwise
// from pointing up, the order the game's heading lookup expects. It turns about the centre
// of the picture, so it spins without wobbling.
void produceChickenLeg(DataSink& sink, int scale)
{
    const Offset c = alphaCentre(56, 56, 1.0, Pen{}.lightX, [](const Pen& p) { paintDrumstick(p, 1.6); });
    emitGrid(sink, "welko-edition/gfx/brenq/chickenLegB.tga", scale, 56, 56, 32, 8,
             [&](const Pen& p, int i, int w, int h)
             {
                 cairo_translate(p.cr, w / 2.0, h / 2.0);
                 cairo_rotate(p.cr, i * 2 * kPi / 32);
                 cairo_translate(p.cr, -c.x, -c.y);
                 paintDrumstick(p, 1.6);
             });
}

// The roast chicken: one picture, 84 x 64, a golden roast with paper frills on its legs and
// a sprig of parsley.
void produceRoastChicken(DataSink& sink, int scale)
{
    emitGrid(sink, "welko-edition/gfx/brenq/roastchicken.tga", scale, 84, 64, 1, 1,
             [&](const Pen& p, int, int w, int h)
             {
                 cairo_t* cr = p.cr;
                 const double line = 1.8;
                 cairo_translate(cr, w / 2.0, h / 2.0 + 2);
                 // Plate.
                 ellipsePath(cr, 0, 17, 40, 9);
                 body(p, rgb8(246, 248, 252), line, 0.3, 0.25);
                 ellipsePath(cr, 0, 16, 31, 6);
                 ink(p, 0.9, rgb8(150, 170, 200), 0.8);
                 cairo_new_path(cr);
                 // Body.
                 cairo_move_to(cr, -31, 2);
                 cairo_curve_to(cr, -31, -14, -14, -18, 0, -18);
                 cairo_curve_to(cr, 14, -18, 31, -14, 31, 2);
                 cairo_curve_to(cr, 31, 16, 16, 20, 0, 20);
                 cairo_curve_to(cr, -16, 20, -31, 16, -31, 2);
                 cairo_close_path(cr);
                 shade(p, kMeat, 0.5, 0.4);
                 ink(p, line);
                 cairo_new_path(cr);
                 // The breastbone's ridge and the roasted sheen.
                 cairo_move_to(cr, -9, -14);
                 cairo_curve_to(cr, -3, -8, 3, -8, 9, -14);
                 ink(p, 1.0, rgb8(120, 54, 16), 0.6);
                 cairo_new_path(cr);
                 glint(p.cr, -6, -10, 7, 4, 0.7);
                 // Drumsticks lying on the body's sides, bones up and out with paper frills.
                 for (int side = -1; side <= 1; side += 2)
                 {
                     cairo_save(cr);
                     cairo_translate(cr, side * 19, -3);
                     cairo_rotate(cr, side * 0.65);
                     cairo_rectangle(cr, -2.2, -22, 4.4, 12);
                     blob(p, kBone, line, 0.25, 0.3);
                     cairo_move_to(cr, -4.5, -21);
                     for (int k = 0; k <= 6; ++k)
                         cairo_line_to(cr, -4.5 + k * 1.5, (k % 2) ? -27.5 : -25);
                     cairo_line_to(cr, 4.5, -21);
                     cairo_close_path(cr);
                     body(p, kFrill, line * 0.8, 0.0, 0.15);
                     cairo_move_to(cr, -2.5, -12);
                     cairo_curve_to(cr, -9, -8, -10, 4, -5, 8);
                     cairo_curve_to(cr, -1, 10, 5, 9, 8, 4);
                     cairo_curve_to(cr, 10, -2, 6, -9, 2.5, -12);
                     cairo_close_path(cr);
                     body(p, kMeat, line, 0.5, 0.3);
                     cairo_restore(cr);
                     glint(p.cr, side * 19 - 3, -3, 3, 3, 0.6);
                 }
                 // Parsley at the front.
                 const double leaves[][2] = {{-6, 16}, {0, 17.5}, {6, 16}, {-3, 20}, {3, 20}};
                 for (const auto& l : leaves)
                     ellipsePath(cr, l[0], l[1], 3.4, 3.0);
                 blob(p, rgb8(70, 170, 60), line * 0.7, 0.4, 0.3);
             });
}

// A feather: 8 frames of 32 x 32, rocking from one side to the other and turning over, so
// that the game's back-and-forth flap counter makes it seesaw as it drifts down.
void produceFeather(DataSink& sink, int scale)
{
    emitGrid(sink, "gfx/brenq/feather.tga", scale, 32, 32, 8, 8,
             [&](const Pen& p, int i, int w, int h)
             {
                 cairo_t* cr = p.cr;
                 const double e = ease(i / 7.0);
                 cairo_translate(cr, w / 2.0, h / 2.0);
                 cairo_rotate(cr, (-38 + 76 * e) * kPi / 180);
                 // Turning over: the vane narrows through the middle frames.
                 const double turn = 0.45 + 0.55 * std::fabs(1 - 2 * e);
                 cairo_save(cr);
                 cairo_scale(cr, turn, 1);
                 cairo_move_to(cr, 0, -13);
                 cairo_curve_to(cr, 8, -10, 9, 0, 6, 6);
                 cairo_line_to(cr, 7.5, 8);
                 cairo_line_to(cr, 3.5, 7.5);
                 cairo_curve_to(cr, 2.5, 9.5, 1, 10, 0, 10);
                 cairo_curve_to(cr, -4, 9, -7, 4, -7, 2);
                 cairo_line_to(cr, -9, 0);
                 cairo_line_to(cr, -6.8, -1.5);
                 cairo_curve_to(cr, -8, -7, -4, -11, 0, -13);
                 cairo_close_path(cr);
                 cairo_restore(cr);
                 shade(p, rgb8(250, 248, 244), 0.2, 0.28);
                 ink(p, 1.2);
                 cairo_new_path(cr);
                 // Quill down the middle.
                 cairo_move_to(cr, 0, -11);
                 cairo_curve_to(cr, 0.4 * turn, -2, 0.2 * turn, 8, -0.5 * turn, 14);
                 ink(p, 1.8);
                 ink(p, 0.9, rgb8(226, 206, 170));
                 cairo_new_path(cr);
             });
}

} // namespace
} // namespace enemyart
} // namespace databuilder

DATABUILDER_PRODUCER(gameEnemyChickenLeg, databuilder::enemyart::produceChickenLeg);
DATABUILDER_PRODUCER(gameEnemyRoastChicken, databuilder::enemyart::produceRoastChicken);
DATABUILDER_PRODUCER(gameEnemyFeather, databuilder::enemyart::produceFeather);
