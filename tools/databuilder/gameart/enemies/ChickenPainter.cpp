/*
 * Paints a cartoon chicken with cairo in three views (front, top and side) in a small coordinate
 * frame centred on the bird, using the shared ink, shade, blob, body, flat and glint helpers.
 * chickenLook turns a variant number into a colour set, and the paint functions read that set
 * together with a pose or a wing lift. Each view is painted back to front, so later parts cover
 * earlier ones. Parts that move the origin save and restore the cairo state around that move.
 * Several shapes are often added to one path and filled once, so they show as a single outlined
 * form.
 */
#include "ChickenPainter.h"

#include <algorithm>
#include <cmath>

namespace databuilder
{
namespace enemyart
{

namespace
{

// These colours are shared by all variants, and chickenLook replaces the comb and beak colours for
// a few of them.
const Rgb kCombRed = rgb8(232, 28, 36);
const Rgb kBeak = rgb8(255, 176, 32);
const Rgb kLegs = rgb8(247, 146, 30);
const Rgb kEyeWhite = rgb8(255, 255, 255);
const Rgb kPupil = rgb8(24, 18, 20);

double rad(double deg)
{
    return deg * kPi / 180.0;
}

// A double stroke: an ink line with a coloured core, for legs and toes.
void limb(const Pen& p, Rgb c, double width, double line)
{
    // The same path is stroked twice and cleared only at the end: the ink stroke comes first and
    // is 2 * line wider, so the coloured core leaves an outline of width line on each side.
    ink(p, width + 2 * line);
    ink(p, width, c);
    cairo_new_path(p.cr);
}

// The pear shape of head and body in one, from the front.
void frontBodyPath(cairo_t* cr)
{
    // The shape is symmetric about x = 0 and runs from the crown at y -33 to the bottom at y 31.
    // It narrows to about ±14 at the neck near y -17 and is widest, about ±23, at the belly.
    cairo_move_to(cr, 0, -33);
    cairo_curve_to(cr, 9, -33, 15, -26, 14, -17);
    cairo_curve_to(cr, 13, -11, 24, -4, 23, 10);
    cairo_curve_to(cr, 22, 24, 12, 31, 0, 31);
    cairo_curve_to(cr, -12, 31, -22, 24, -23, 10);
    cairo_curve_to(cr, -24, -4, -13, -11, -14, -17);
    cairo_curve_to(cr, -15, -26, -9, -33, 0, -33);
    cairo_close_path(cr);
}

// A wing from its root at the origin out along +x (about 32 long), leading edge at -y,
// the trailing edge cut into three feather tips.
void wingPath(cairo_t* cr)
{
    // The root spans y -6 to 6 at the origin, and the trailing edge is cut into tips where its
    // curves meet at x 25, 17 and 8.
    cairo_move_to(cr, -2, -6);
    cairo_curve_to(cr, 8, -13, 22, -12, 30, -4);
    cairo_curve_to(cr, 32, 0, 29, 4, 25, 3);
    cairo_curve_to(cr, 25, 8, 20, 10, 17, 7);
    cairo_curve_to(cr, 15, 11, 9, 11, 8, 8);
    cairo_curve_to(cr, 5, 10, -1, 9, -2, 6);
    cairo_close_path(cr);
}

void wingFeatherLines(const Pen& p)
{
    cairo_t* cr = p.cr;
    // The three lines run towards the notches of wingPath at x 25, 17 and 8, and they are stroked
    // together as one path.
    cairo_move_to(cr, 12, -3);
    cairo_curve_to(cr, 17, -2, 21, 0, 24.5, 2.5);
    cairo_move_to(cr, 7, -1);
    cairo_curve_to(cr, 11, 1, 14, 3, 16.5, 6.5);
    cairo_move_to(cr, 3, 0);
    cairo_curve_to(cr, 5, 2, 7, 4, 8, 7.5);
    ink(p, 1.0, kInk, 0.45);
    cairo_new_path(cr);
}

void chevronsOnWing(const Pen& p)
{
    cairo_t* cr = p.cr;
    for (int i = 0; i < 3; ++i)
    {
        // Three chevrons are spaced 4.2 apart starting at x 9; the wider dark stroke is drawn
        // first so the yellow core keeps an ink edge.
        const double x = 9 + i * 4.2;
        cairo_move_to(cr, x, -8);
        cairo_line_to(cr, x + 4, -2);
        cairo_line_to(cr, x, 4);
    }
    ink(p, 3.6);
    ink(p, 2.0, rgb8(255, 214, 40));
    cairo_new_path(cr);
}

// Draws a wing with its root at the origin, already rotated by the caller.
void paintWing(const Pen& p, const ChickenLook& look, double drop = 0.35)
{
    wingPath(p.cr);
    // The caller's transform decides where the root sits and which way the wing points; this
    // function draws only in wing coordinates.
    blob(p, look.wing, look.line, 0.4, drop);
    wingFeatherLines(p);
    if (look.chevrons)
        chevronsOnWing(p);
}

void paintEye(const Pen& p, double cx, double cy, double rx, double ry, double lookX, double lookY,
              double line)
{
    cairo_t* cr = p.cr;
    ellipsePath(cr, cx, cy, rx, ry);
    shade(p, kEyeWhite, 0.0, 0.12);
    ink(p, line * 0.75);
    cairo_new_path(cr);
    // The pupil is about half the smaller radius, and its offset is scaled by the free space so
    // that it stays inside the white. For rx 5.2 and ry 6.6, pr is 2.704, and lookX 1 moves it
    // (5.2 - 2.704) * 0.8 ≈ 2.0 to the right.
    const double pr = std::min(rx, ry) * 0.52;
    const double px = cx + lookX * (rx - pr) * 0.8, py = cy + lookY * (ry - pr) * 0.8;
    ellipsePath(cr, px, py, pr, pr * 1.1);
    flat(p, kPupil);
    cairo_new_path(cr);
    ellipsePath(cr, px - pr * 0.35, py - pr * 0.4, pr * 0.38, pr * 0.38);
    flat(p, Rgb{1, 1, 1});
    cairo_new_path(cr);
}

void paintCrown(const Pen& p, double line)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    // This moves to y -33, the crown of frontBodyPath, and tilts the crown by 8 degrees.
    cairo_translate(cr, 3, -33);
    cairo_rotate(cr, rad(8));
    // Band with five points.
    cairo_move_to(cr, -13, 0);
    cairo_line_to(cr, -14, -13);
    cairo_line_to(cr, -8, -6);
    cairo_line_to(cr, -4, -16);
    cairo_line_to(cr, 0, -7);
    cairo_line_to(cr, 4, -16);
    cairo_line_to(cr, 8, -6);
    cairo_line_to(cr, 14, -13);
    cairo_line_to(cr, 13, 0);
    cairo_close_path(cr);
    body(p, rgb8(255, 196, 36), line, 0.55, 0.4);
    // The ball tips sit on the four peaks of the band outline.
    const double tips[][2] = {{-14, -13}, {-4, -16}, {4, -16}, {14, -13}};
    for (const auto& t : tips)
    {
        ellipsePath(cr, t[0], t[1], 2.0, 2.0);
        body(p, rgb8(255, 230, 120), line * 0.6);
    }
    // The strip along the bottom is drawn after the points, so it covers their lower edge.
    roundRectPath(cr, -13.5, -4.5, 27, 5, 1.5);
    body(p, rgb8(230, 160, 20), line * 0.8, 0.4, 0.3);
    const Rgb gems[] = {rgb8(230, 30, 60), rgb8(40, 120, 240), rgb8(40, 200, 90)};
    for (int i = 0; i < 3; ++i)
    {
        // The gems sit at x -7, 0 and 7 along the strip.
        ellipsePath(cr, -7 + i * 7, -2, 2.0, 1.8);
        body(p, gems[i], line * 0.5, 0.6, 0.3);
    }
    cairo_restore(cr);
}

void paintHelmet(const Pen& p, double line)
{
    cairo_t* cr = p.cr;
    // Chin strap under the beak, drawn first so the dome covers its ends.
    cairo_move_to(cr, -13, -22);
    cairo_curve_to(cr, -11, -6, 11, -6, 13, -22);
    ink(p, 2.6);
    ink(p, 1.2, rgb8(120, 90, 50));
    cairo_new_path(cr);
    // Dome with a brim.
    cairo_move_to(cr, -19, -24);
    cairo_curve_to(cr, -19, -44, 19, -44, 19, -24);
    // The second curve arches the brim back up to about y -25.5 in the middle, since the curve's
    // midpoint is (-24 + 3 * -26 + 3 * -26 - 24) / 8.
    cairo_curve_to(cr, 12, -26, -12, -26, -19, -24);
    cairo_close_path(cr);
    body(p, rgb8(96, 122, 58), line, 0.4, 0.4);
    // A white star on the front.
    cairo_save(cr);
    cairo_translate(cr, 0, -32);
    // Ten vertices, 36 degrees apart, alternate between radius 5 and radius 2.1, starting straight
    // up, which gives a five-pointed star.
    for (int i = 0; i < 10; ++i)
    {
        const double a = -kPi / 2 + i * kPi / 5;
        const double r = (i % 2 == 0) ? 5.0 : 2.1;
        if (i == 0)
            cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else
            cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    body(p, rgb8(250, 248, 236), line * 0.5, 0.1, 0.15);
    cairo_restore(cr);
}

void paintCigar(const Pen& p, double line)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    // The cigar sits beside the beak and slopes 18 degrees downward to the right, with the band
    // near its root and the glowing ember at its tip, x 13.
    cairo_translate(cr, 4, -10);
    cairo_rotate(cr, rad(18));
    roundRectPath(cr, 0, -2, 13, 4, 1.5);
    body(p, rgb8(140, 82, 40), line * 0.7, 0.35, 0.3);
    roundRectPath(cr, 2.5, -2.2, 2.2, 4.4, 0.5);
    flat(p, rgb8(220, 40, 40));
    cairo_new_path(cr);
    ellipsePath(cr, 13, 0, 1.6, 2.0);
    flat(p, rgb8(255, 140, 30));
    cairo_new_path(cr);
    glint(p.cr, 13.5, 0, 2.6, 2.6, 0.6);
    cairo_restore(cr);
}

} // namespace

ChickenLook chickenLook(int variant)
{
    struct Colours
    {
        Rgb body, wing;
    };
    static const Colours colours[kChickenVariants] = {
        {rgb8(238, 66, 56), rgb8(186, 36, 40)},   {rgb8(255, 140, 30), rgb8(222, 96, 18)},
        {rgb8(255, 216, 48), rgb8(242, 164, 28)}, {rgb8(98, 200, 64), rgb8(52, 150, 50)},
        {rgb8(54, 204, 226), rgb8(28, 152, 200)}, {rgb8(70, 120, 240), rgb8(46, 76, 196)},
        {rgb8(160, 92, 224), rgb8(114, 58, 184)}, {rgb8(255, 128, 190), rgb8(222, 84, 156)},
    };
    // The double modulo wraps negative variants too, so -1 gives the last entry instead of
    // indexing before the table.
    const int v = ((variant % kChickenVariants) + kChickenVariants) % kChickenVariants;
    ChickenLook look;
    look.body = colours[v].body;
    look.wing = colours[v].wing;
    look.belly = lighter(colours[v].body, 0.55);
    // A red comb on a red chicken would vanish into its head and wings, and so would a darker
    // crimson one: that one gets a hot pink comb and wattle, lighter and bluer than its reds.
    look.comb = v == 0 ? rgb8(255, 104, 176) : kCombRed;
    // Variants 1 and 2, the orange and yellow chickens, get a redder beak than kBeak.
    look.beak = v == 1 || v == 2 ? rgb8(255, 120, 20) : kBeak;
    look.legs = kLegs;
    return look;
}

const char* chickenColourName(int variant)
{
    static const char* const names[kChickenVariants] = {"red",  "orange", "yellow", "green",
                                                        "cyan", "blue",   "purple", "pink"};
    return names[((variant % kChickenVariants) + kChickenVariants) % kChickenVariants];
}

void paintChickenFront(const Pen& p, const ChickenLook& look, const FrontPose& pose)
{
    cairo_t* cr = p.cr;
    const double line = look.line;
    cairo_save(cr);
    // pose.bob shifts the whole figure vertically, including wings, legs and hats.
    cairo_translate(cr, 0, pose.bob);

    // Wings behind the body.
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_save(cr);
        // Each wing's root sits at the shoulder, x ±17. Mirroring x for the left side makes both
        // wings point outward, so the same negative rotation lifts either wing upward.
        cairo_translate(cr, side * 17, -4);
        cairo_scale(cr, side, 1);
        double angle = side < 0 ? pose.wingLeft : pose.wingRight;
        // With holdingUp set, the left wing is raised to 78 degrees whatever wingLeft says.
        if (side < 0 && pose.holdingUp)
            angle = 78;
        cairo_rotate(cr, -rad(angle));
        paintWing(p, look);
        cairo_restore(cr);
    }

    // Legs and three-toed feet.
    for (int side = -1; side <= 1; side += 2)
    {
        cairo_save(cr);
        cairo_translate(cr, side * 7, 28);
        // Each leg hangs from x ±7 at the bottom of the body, and the swing is mirrored by side,
        // so the feet spread or close symmetrically.
        cairo_rotate(cr, rad(side * pose.feetSwing));
        cairo_move_to(cr, 0, 0);
        // Each foot is a shin to (±0.8, 9) with three toes from there: one to the inner side, one
        // straight down and one to the outer side.
        cairo_line_to(cr, side * 0.8, 9);
        cairo_move_to(cr, side * 0.8, 9);
        cairo_line_to(cr, side * 0.8 - 4, 12);
        cairo_move_to(cr, side * 0.8, 9);
        cairo_line_to(cr, side * 0.8, 13);
        cairo_move_to(cr, side * 0.8, 9);
        cairo_line_to(cr, side * 0.8 + 4, 12);
        limb(p, look.legs, 2.4, line * 0.8);
        cairo_restore(cr);
    }

    // Comb behind the top of the head.
    if (look.hat != ChickenHat::Helmet)
    {
        // The comb is skipped under the helmet, whose dome covers that area; it is drawn before
        // the head so that only its top shows.
        ellipsePath(cr, -6, -31, 4.5, 4.5);
        ellipsePath(cr, 0, -35, 5.5, 5.5);
        ellipsePath(cr, 6, -31, 4.5, 4.5);
        blob(p, look.comb, line, 0.4, 0.3);
    }

    // Head and body.
    frontBodyPath(cr);
    shade(p, look.body, 0.45, 0.32);
    ink(p, line);
    // Light belly, clipped to the body.
    cairo_save(cr);
    // cairo_clip uses up the body path and limits the gradient to it, and the restore removes the
    // clip again.
    cairo_clip(cr);
    {
        // The gradient is centred low on the belly at (0, 14) and fades from 0.95 opacity to none
        // at radius 17.
        cairo_pattern_t* g = cairo_pattern_create_radial(0, 14, 0, 0, 14, 17);
        colorStop(g, 0.0, look.belly, 0.95);
        colorStop(g, 0.7, look.belly, 0.6);
        colorStop(g, 1.0, look.belly, 0.0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    glint(p.cr, -8, -24, 3.5, 5, 0.55);
    glint(p.cr, -13, 2, 3, 7, 0.3);

    // Eyes, brows, beak, wattle.
    paintEye(p, -6.5, -21, 5.2, 6.6, pose.lookX, pose.lookY, line);
    paintEye(p, 6.5, -21, 5.2, 6.6, pose.lookX, pose.lookY, line);
    if (look.angry)
    {
        // The brows slope down towards the middle, just above the eyes, which are centred at y
        // -21.
        cairo_move_to(cr, -12, -30);
        cairo_line_to(cr, -2.5, -25.5);
        cairo_move_to(cr, 12, -30);
        cairo_line_to(cr, 2.5, -25.5);
        ink(p, 3.2);
        cairo_new_path(cr);
    }
    // Wattle under the beak.
    cairo_move_to(cr, 0.5, -10);
    cairo_curve_to(cr, 5, -8, 4.5, -2, 1.5, -2);
    cairo_curve_to(cr, -1.5, -2, -1.5, -7, 0.5, -10);
    cairo_close_path(cr);
    body(p, look.comb, line * 0.8, 0.4, 0.3);
    // Beak: a diamond pointing at the viewer, split by the mouth.
    cairo_move_to(cr, 0, -17);
    cairo_line_to(cr, 5, -13);
    cairo_line_to(cr, 0, -7.5);
    cairo_line_to(cr, -5, -13);
    cairo_close_path(cr);
    body(p, look.beak, line * 0.8, 0.5, 0.3);
    cairo_move_to(cr, -4.5, -12.8);
    cairo_line_to(cr, 4.5, -12.8);
    ink(p, 0.9, kInk, 0.7);
    cairo_new_path(cr);

    // The extras are drawn last, so they lie over the face and head.
    if (look.cigar)
        paintCigar(p, line);
    if (look.hat == ChickenHat::Crown)
        paintCrown(p, line);
    if (look.hat == ChickenHat::Helmet)
        paintHelmet(p, line);

    cairo_restore(cr);
}

void paintChickenTop(const Pen& p, const ChickenLook& look, double wingLift)
{
    cairo_t* cr = p.cr;
    const double line = look.line;
    // The wings shorten with the cosine of the lift but never below 0.3 of their width: a lift of
    // 60 gives 0.5, and 90 gives 0.3.
    const double reach = std::max(0.3, std::cos(rad(wingLift)));
    // The path is built under the scaled transform, and the state is restored before blob and ink
    // stroke it, so the outline width does not shrink with the wing's scale.
    auto wings = [&](double drop)
    {
        for (int side = -1; side <= 1; side += 2)
        {
            cairo_save(cr);
            cairo_translate(cr, side * 9.5, -1);
            cairo_scale(cr, side * 0.64 * reach, 0.8);
            wingPath(cr);
            cairo_restore(cr);
            blob(p, look.wing, line, 0.4, drop);
            cairo_save(cr);
            cairo_translate(cr, side * 9.5, -1);
            cairo_scale(cr, side * 0.64 * reach, 0.8);
            cairo_move_to(cr, 12, -3);
            cairo_curve_to(cr, 17, -2, 21, 0, 24.5, 2.5);
            cairo_move_to(cr, 7, -1);
            cairo_curve_to(cr, 11, 1, 14, 3, 16.5, 6.5);
            cairo_restore(cr);
            ink(p, 0.8, kInk, 0.45);
            cairo_new_path(cr);
        }
    };

    // Tail fan with three feather tips.
    cairo_move_to(cr, -5.5, 12);
    cairo_curve_to(cr, -10, 17, -11, 24, -7, 26);
    cairo_curve_to(cr, -5.5, 27, -4, 25.5, -3, 24.5);
    cairo_curve_to(cr, -2.5, 27.5, -1, 29, 0, 29);
    cairo_curve_to(cr, 1, 29, 2.5, 27.5, 3, 24.5);
    cairo_curve_to(cr, 4, 25.5, 5.5, 27, 7, 26);
    cairo_curve_to(cr, 11, 24, 10, 17, 5.5, 12);
    cairo_close_path(cr);
    body(p, look.wing, line, 0.35, 0.35);

    // A negative lift draws the wings before the body so that they show beneath it; otherwise they
    // are drawn after the body and overlap it.
    if (wingLift < 0)
        wings(0.5);

    ellipsePath(cr, 0, 3, 12.5, 15.5);
    body(p, look.body, line, 0.45, 0.32);
    glint(p.cr, -4, -2, 3.5, 6, 0.35);

    if (wingLift >= 0)
        wings(0.25);

    // Head with its comb ridge, eyes at the sides, beak in front.
    cairo_move_to(cr, -4, -19.5);
    cairo_line_to(cr, 4, -19.5);
    cairo_line_to(cr, 0, -28.5);
    cairo_close_path(cr);
    body(p, look.beak, line * 0.8, 0.5, 0.3);
    ellipsePath(cr, 0, -13, 9.5, 9);
    body(p, look.body, line, 0.45, 0.3);
    for (int side = -1; side <= 1; side += 2)
    {
        ellipsePath(cr, side * 7.2, -15, 2.6, 2.9);
        body(p, kEyeWhite, line * 0.5, 0.0, 0.1);
        ellipsePath(cr, side * 7.7, -15.8, 1.35, 1.45);
        flat(p, kPupil);
        cairo_new_path(cr);
    }
    // Three dots down the middle of the head form the comb ridge and are filled together as one
    // blob.
    ellipsePath(cr, 0, -15.5, 1.8, 2.0);
    ellipsePath(cr, 0, -12, 2.1, 2.2);
    ellipsePath(cr, 0, -8.6, 1.7, 1.8);
    blob(p, look.comb, line * 0.6, 0.45, 0.3);
}

void paintChickenSide(const Pen& p, const ChickenLook& look, double wingLift)
{
    cairo_t* cr = p.cr;
    const double line = look.line;

    // The wing as seen from the side swings around the shoulder from up-and-back through
    // straight back to down-and-back, its leading edge towards the top or the front.
    auto wing = [&](double rootX, double rootY, Rgb colour, double drop)
    {
        // A lift of 62 gives -115 degrees, pointing up and back. A lift of 0 gives -189.4 degrees,
        // just past straight back, and a lift of 100 gives -69.4 degrees.
        const double a = rad(-115 - (62 - wingLift) / 100.0 * 120);
        const double dy = std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, rootX, rootY);
        cairo_rotate(cr, a);
        // When the wing points upward or level (sin at most 0.05), its y axis is flipped so that
        // the leading edge stays at the top or the front.
        cairo_scale(cr, 0.72, dy <= 0.05 ? -0.72 : 0.72);
        wingPath(cr);
        blob(p, colour, line, 0.4, drop);
        wingFeatherLines(p);
        cairo_restore(cr);
    };

    // Far wing, behind everything, only visible while raised.
    if (wingLift > 5)
        wing(2, -6, darker(look.wing, 0.25), 0.4);

    // Tail.
    for (int i = 0; i < 3; ++i)
    {
        // The three feathers fan out at -150, -128 and -106 degrees around (-14, -2), and their
        // ellipses are filled together once after the loop.
        cairo_save(cr);
        cairo_translate(cr, -14, -2);
        cairo_rotate(cr, rad(-150 + i * 22));
        ellipsePath(cr, 7, 0, 8, 3.6);
        cairo_restore(cr);
    }
    blob(p, look.wing, line, 0.35, 0.35);

    // Legs tucked back.
    cairo_move_to(cr, -2, 9);
    // Each leg runs back to (-9, 15), with two toes pointing back from there.
    cairo_line_to(cr, -9, 15);
    cairo_move_to(cr, -9, 15);
    cairo_line_to(cr, -14, 15);
    cairo_move_to(cr, -9, 15);
    cairo_line_to(cr, -13, 18);
    limb(p, look.legs, 2.0, line * 0.8);

    // Comb, then head and body in one.
    ellipsePath(cr, 10, -16, 3.2, 3.2);
    ellipsePath(cr, 14, -17.5, 3.6, 3.6);
    ellipsePath(cr, 18, -15.5, 3.0, 3.0);
    blob(p, look.comb, line, 0.4, 0.3);
    // The body ellipse, the head circle and the quadrilateral neck between them share one path, so
    // they are filled and outlined as a single shape.
    ellipsePath(cr, -2, 2, 15.5, 11.5);
    ellipsePath(cr, 13, -8, 8, 8);
    cairo_move_to(cr, 2, -6);
    cairo_line_to(cr, 10, -15);
    cairo_line_to(cr, 18, -4);
    cairo_line_to(cr, 8, 8);
    cairo_close_path(cr);
    blob(p, look.body, line, 0.45, 0.32);
    // The belly patch is a flat, half-transparent fill with no outline.
    ellipsePath(cr, 0, 6, 10, 5.5);
    flat(p, look.belly, 0.55);
    cairo_new_path(cr);
    glint(p.cr, 9, -11, 3, 2.5, 0.5);

    // Beak, wattle, eye.
    cairo_move_to(cr, 19.5, -11);
    cairo_line_to(cr, 27, -7.5);
    cairo_line_to(cr, 19.5, -4.5);
    cairo_close_path(cr);
    body(p, look.beak, line * 0.8, 0.5, 0.3);
    cairo_move_to(cr, 19, -4.5);
    cairo_curve_to(cr, 22, -3, 21.5, 2, 19, 1.5);
    cairo_curve_to(cr, 17, 1, 17, -3, 19, -4.5);
    cairo_close_path(cr);
    body(p, look.comb, line * 0.7, 0.4, 0.3);
    // The eye's pupil is pushed towards the beak, so the chicken looks forward.
    paintEye(p, 15, -10, 3.0, 3.6, 0.6, 0.0, line);

    // Near wing over the body.
    wing(-3, -3, look.wing, 0.3);
}

} // namespace enemyart
} // namespace databuilder
