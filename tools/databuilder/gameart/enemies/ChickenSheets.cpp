// The chickens' picture sets: the eight colour variants of the roaming chicken, the
// attacking chicken in 32 headings, the chicken boss, the sergeant, the umbrella chicken
// and the intro's side-view flock in three sizes.
#include <cmath>
#include <string>

#include "ChickenPainter.h"
#include "EnemyArt.h"

namespace databuilder
{
namespace enemyart
{
namespace
{

// Frames of a flap, played forwards and backwards by the game's ping-pong counters:
// frame 0 has the wings highest, the last frame lowest.
constexpr int kFlapFrames = 8;

double flapPhase(int frame)
{
    return ease(double(frame) / (kFlapFrames - 1));
}

// Wing angle of the front view: 62 degrees up to 36 down.
double frontWing(double phase)
{
    return 62 - 98 * phase;
}

// The roaming chickens: one sheet per colour, 8 flap frames of 100 x 88 (50 x 44 game
// pixels, small enough for the diving formation's 60 x 40 grid).
void produceChickens(DataSink& sink, int scale)
{
    for (int v = 0; v < kChickenVariants; ++v)
    {
        const ChickenLook look = chickenLook(v);
        const std::string path =
            std::string("welko-edition/gfx/brenq/chicken-") + chickenColourName(v) + ".tga";
        emitGrid(sink, path, scale, 100, 88, kFlapFrames, kFlapFrames,
                 [&](const Pen& p, int i, int w, int h)
                 {
                     const double e = flapPhase(i);
                     FrontPose pose;
                     pose.wingLeft = pose.wingRight = frontWing(e);
                     pose.bob = 1.5 - 3.0 * e; // the down-stroke lifts the body
                     pose.feetSwing = -5 + 10 * e;
                     cairo_translate(p.cr, w / 2.0, h / 2.0);
                     cairo_scale(p.cr, 0.94, 0.94);
                     paintChickenFront(p, look, pose);
                 });
    }
}

// The attacking chicken: 32 headings of 8 flap frames, frame = heading x 8 + flap. Heading
// 0 faces up the screen and the headings turn clockwise, 11.25 degrees apart. 64 x 64 per
// frame keeps the 256 frames within 1024 x 1024 (2048 x 2048 in the hq2x set).
void produceChicken360(DataSink& sink, int scale)
{
    // White with a red comb: seen from above, a coloured body would hide the comb.
    ChickenLook look = chickenLook(0);
    look.body = rgb8(252, 248, 238);
    look.wing = rgb8(222, 212, 196);
    look.comb = rgb8(232, 28, 36);
    look.line = 1.5;
    emitGrid(sink, "welko-edition/gfx/brenq/chicken-attack.tga", scale, 64, 64, 32 * kFlapFrames, 16,
             [&](const Pen& p, int i, int w, int h)
             {
                 const int heading = i / kFlapFrames, flap = i % kFlapFrames;
                 cairo_translate(p.cr, w / 2.0, h / 2.0);
                 cairo_rotate(p.cr, heading * 2 * kPi / 32);
                 paintChickenTop(p, look, 65 - 110 * flapPhase(flap));
             });
}

// The chicken boss: a crowned, frowning giant, 240 x 200 (120 x 100 game pixels).
void produceChickenBoss(DataSink& sink, int scale)
{
    ChickenLook look = chickenLook(0);
    look.body = rgb8(250, 244, 228);
    look.wing = rgb8(214, 168, 112);
    look.belly = rgb8(255, 255, 250);
    look.comb = rgb8(226, 24, 36);
    look.hat = ChickenHat::Crown;
    look.angry = true;
    look.line = 3.0;
    emitGrid(sink, "welko-edition/gfx/brenq/chicken-boss.tga", scale, 240, 200, kFlapFrames, 4,
             [&](const Pen& p, int i, int w, int h)
             {
                 const double e = flapPhase(i);
                 FrontPose pose;
                 pose.wingLeft = pose.wingRight = frontWing(e);
                 pose.bob = 1.5 - 3.0 * e;
                 pose.feetSwing = -5 + 10 * e;
                 pose.lookY = 0.6;
                 cairo_translate(p.cr, w / 2.0, h / 2.0 + 8);
                 cairo_scale(p.cr, 2.0, 2.0);
                 paintChickenFront(p, look, pose);
             });
}

// The sergeant: helmet, stripes and cigar, 160 x 150 (80 x 75 game pixels).
void produceChickenSarge(DataSink& sink, int scale)
{
    ChickenLook look = chickenLook(0);
    look.body = rgb8(236, 214, 160);
    look.wing = rgb8(122, 142, 70);
    look.belly = rgb8(250, 240, 210);
    look.comb = rgb8(226, 24, 36);
    look.hat = ChickenHat::Helmet;
    look.angry = true;
    look.chevrons = true;
    look.cigar = true;
    look.line = 2.4;
    emitGrid(sink, "welko-edition/gfx/brenq/chicken-sarge.tga", scale, 160, 150, kFlapFrames, 4,
             [&](const Pen& p, int i, int w, int h)
             {
                 const double e = flapPhase(i);
                 FrontPose pose;
                 pose.wingLeft = pose.wingRight = frontWing(e);
                 pose.bob = 1.5 - 3.0 * e;
                 pose.feetSwing = -5 + 10 * e;
                 pose.lookY = 0.5;
                 cairo_translate(p.cr, w / 2.0, h / 2.0 - 2);
                 cairo_scale(p.cr, 1.55, 1.55);
                 paintChickenFront(p, look, pose);
             });
}

// The intro's flock, side view: 8 flap frames facing right (and a left-facing copy of the
// small size for the lone chicken). Sizes 40, 80 and 160 pixels square.
void produceIntroChickens(DataSink& sink, int scale)
{
    struct Size
    {
        int px;
        const char* path;
        bool left;
        double line;
    };
    const Size sizes[] = {
        {40, "gfx/brenq/chicken-intro40.tga", false, 1.0},
        {40, "gfx/brenq/chicken-intro40Left.tga", true, 1.0},
        {80, "gfx/brenq/chicken-intro80.tga", false, 1.5},
        {160, "gfx/brenq/chicken-intro160.tga", false, 2.4},
    };
    for (const Size& s : sizes)
    {
        ChickenLook look = chickenLook(0);
        look.line = s.line;
        const int columns = s.px * kFlapFrames <= 1024 ? kFlapFrames : 4;
        emitGrid(sink, s.path, scale, s.px, s.px, kFlapFrames, columns,
                 [&](const Pen& p, int i, int w, int h)
                 {
                     const double e = flapPhase(i);
                     cairo_translate(p.cr, w / 2.0, h / 2.0);
                     const double k = s.px / 62.0;
                     cairo_scale(p.cr, s.left ? -k : k, k);
                     cairo_translate(p.cr, 1.5, 3.5 + 1.5 - 3.0 * e);
                     paintChickenSide(p, look, 62 - 100 * e);
                 });
    }
}

// The umbrella chicken: a cyan chicken (the colour it lets go when shot) hanging from a
// striped umbrella that swings from side to side over 8 frames.
void paintUmbrella(const Pen& p, double line)
{
    cairo_t* cr = p.cr;
    const Rgb red = rgb8(236, 40, 52), white = rgb8(250, 248, 240);
    // Shaft with a hook at the bottom; the canopy covers its top.
    cairo_move_to(cr, 0, -30);
    cairo_line_to(cr, 0, 34);
    cairo_arc_negative(cr, 5, 34, 5, kPi, 0);
    ink(p, 3.4 + 2 * line * 0.8);
    ink(p, 3.4, rgb8(150, 96, 52));
    cairo_new_path(cr);

    // Canopy seen from the side: eight panels between ribs that run from the tip to the
    // rim, the rim points spaced as a circle seen edge-on, scalloped between them.
    const double rx = 50, top = -36;
    double rimX[9];
    for (int k = 0; k <= 8; ++k)
        rimX[k] = -rx * std::cos(kPi * k / 8);
    auto scallop = [&](int k)
    {
        const double d = rimX[k + 1] - rimX[k];
        cairo_curve_to(cr, rimX[k] + d * 0.25, 6, rimX[k + 1] - d * 0.25, 6, rimX[k + 1], 0);
    };
    auto canopy = [&]()
    {
        cairo_move_to(cr, -rx, 0);
        for (int k = 0; k < 8; ++k)
            scallop(k);
        cairo_curve_to(cr, rx, top * 0.5, rx * 0.6, top, 0, top);
        cairo_curve_to(cr, -rx * 0.6, top, -rx, top * 0.5, -rx, 0);
        cairo_close_path(cr);
    };
    canopy();
    ink(p, line * 2);
    cairo_new_path(cr);
    for (int k = 0; k < 8; ++k)
    {
        cairo_move_to(cr, 0, top);
        cairo_curve_to(cr, rimX[k] * 0.6, top, rimX[k], top * 0.5, rimX[k], 0);
        scallop(k);
        cairo_curve_to(cr, rimX[k + 1], top * 0.5, rimX[k + 1] * 0.6, top, 0, top);
        cairo_close_path(cr);
        flat(p, k % 2 ? white : red);
        cairo_new_path(cr);
    }
    for (int k = 1; k < 8; ++k)
    {
        cairo_move_to(cr, 0, top);
        cairo_curve_to(cr, rimX[k] * 0.6, top, rimX[k], top * 0.5, rimX[k], 0);
    }
    ink(p, line * 0.5, kInk, 0.5);
    cairo_new_path(cr);
    canopy();
    lightOverlay(p, 0.45, 0.35);
    cairo_new_path(cr);
    // Ferrule on top.
    cairo_move_to(cr, 0, top);
    cairo_line_to(cr, 0, top - 6);
    ink(p, 2.4 + 2 * line * 0.8);
    ink(p, 2.4, rgb8(200, 200, 210));
    cairo_new_path(cr);
}

void produceUmbrella(DataSink& sink, int scale)
{
    ChickenLook look = chickenLook(4);
    look.line = 2.0;
    emitGrid(sink, "welko-edition/gfx/brenq/umbrella.tga", scale, 140, 168, kFlapFrames, 4,
             [&](const Pen& p, int i, int w, int)
             {
                 const double e = flapPhase(i);
                 cairo_t* cr = p.cr;
                 // Pivot at the canopy, which the air holds; the chicken swings beneath.
                 cairo_translate(cr, w / 2.0, 58);
                 cairo_rotate(cr, (-7 + 14 * e) * kPi / 180);
                 cairo_save(cr);
                 cairo_translate(cr, 0, -8);
                 paintUmbrella(p, look.line);
                 cairo_restore(cr);
                 FrontPose pose;
                 pose.holdingUp = true;
                 pose.wingRight = 20 - 40 * e;
                 pose.feetSwing = 6 - 12 * e;
                 pose.lookX = 0.5 - e;
                 pose.lookY = 0.2;
                 cairo_translate(cr, 17, 62);
                 cairo_scale(cr, 0.88, 0.88);
                 paintChickenFront(p, look, pose);
             });
}

} // namespace
} // namespace enemyart
} // namespace databuilder

DATABUILDER_PRODUCER(gameEnemyChickens, databuilder::enemyart::produceChickens);
DATABUILDER_PRODUCER(gameEnemyChicken360, databuilder::enemyart::produceChicken360);
DATABUILDER_PRODUCER(gameEnemyChickenBoss, databuilder::enemyart::produceChickenBoss);
DATABUILDER_PRODUCER(gameEnemyChickenSarge, databuilder::enemyart::produceChickenSarge);
DATABUILDER_PRODUCER(gameEnemyChickenIntro, databuilder::enemyart::produceIntroChickens);
DATABUILDER_PRODUCER(gameEnemyUmbrella, databuilder::enemyart::produceUmbrella);
