// The flying saucer of the bonus wave (and of two system cutscenes): a silver disc with a
// glass dome and a chicken at the controls. Its rim lights sweep from left to right over
// the 8 frames, which the game plays back and forth.
#include <algorithm>
#include <cmath>

#include "ChickenPainter.h"
#include "EnemyArt.h"

namespace databuilder
{
namespace enemyart
{
namespace
{

void paintSaucer(const Pen& p, int frame)
{
    cairo_t* cr = p.cr;
    const double line = 2.0;
    const Rgb silver = rgb8(196, 204, 218);
    const double sweep = frame * 8.0 / 7.0; // lit light index, 0..8
    const double ringY = 6;                 // centre of the upper hull ring, where the dome stands

    // Wide lower disc.
    ellipsePath(cr, 0, 14, 74, 15);
    ink(p, line * 2);
    shade(p, silver, 0.5, 0.45);
    cairo_new_path(cr);
    // Upper hull ring.
    ellipsePath(cr, 0, ringY, 48, 9);
    ink(p, line * 2);
    shade(p, lighter(silver, 0.1), 0.6, 0.35);
    cairo_new_path(cr);

    // Antenna with a ball that lights up on the way back.
    cairo_move_to(cr, 0, ringY - 40);
    cairo_line_to(cr, 0, ringY - 50);
    ink(p, 1.6 + 2 * line * 0.8);
    ink(p, 1.6, rgb8(170, 176, 190));
    cairo_new_path(cr);
    ellipsePath(cr, 0, ringY - 51.5, 3.2, 3.2);
    body(p, frame >= 4 ? rgb8(255, 70, 60) : rgb8(150, 40, 40), line * 0.8, 0.5, 0.3);
    if (frame >= 4)
        glint(p.cr, 0, ringY - 51.5, 7, 7, 0.5);

    // Glass dome with the pilot inside, standing on the ring.
    auto dome = [&]()
    {
        cairo_move_to(cr, -33, ringY);
        cairo_curve_to(cr, -33, ringY - 58, 33, ringY - 58, 33, ringY);
        cairo_close_path(cr);
    };
    dome();
    ink(p, line * 2);
    flat(p, rgb8(150, 220, 250), 0.6);
    cairo_save(cr);
    cairo_clip(cr);
    ChickenLook pilot = chickenLook(3);
    pilot.line = 2.0;
    FrontPose pose;
    pose.wingLeft = pose.wingRight = 30 - 40 * ease(frame / 7.0);
    pose.lookX = -1 + 2 * ease(frame / 7.0); // follows the sweep of the lights
    pose.lookY = 0.3;
    cairo_save(cr);
    cairo_translate(cr, 0, ringY + 2);
    cairo_scale(cr, 0.75, 0.75);
    paintChickenFront(p, pilot, pose);
    cairo_restore(cr);
    dome();
    flat(p, rgb8(120, 200, 255), 0.2);
    cairo_new_path(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -25, ringY - 8);
    cairo_curve_to(cr, -26, ringY - 24, -17, ringY - 34, -7, ringY - 37);
    ink(p, 3.2, Rgb{1, 1, 1}, 0.75);
    cairo_new_path(cr);
    glint(p.cr, 17, ringY - 26, 3, 5, 0.55);

    // The front half of the ring passes in front of the dome's foot.
    cairo_save(cr);
    cairo_rectangle(cr, -60, ringY, 120, 20);
    cairo_clip(cr);
    ellipsePath(cr, 0, ringY, 48, 9);
    ink(p, line * 2);
    shade(p, lighter(silver, 0.1), 0.6, 0.35);
    cairo_new_path(cr);
    cairo_restore(cr);
    cairo_move_to(cr, -33, ringY);
    cairo_curve_to(cr, -20, ringY + 5, 20, ringY + 5, 33, ringY);
    ink(p, line * 0.8, kInk, 0.7);
    cairo_new_path(cr);

    // Band and rim lights along the front edge of the disc: one bright lamp sweeps across.
    cairo_move_to(cr, -73, 16);
    cairo_curve_to(cr, -50, 29, 50, 29, 73, 16);
    ink(p, 1.2, kInk, 0.6);
    cairo_new_path(cr);
    for (int j = 0; j <= 8; ++j)
    {
        const double x = -60 + 15 * j;
        const double y = 14 + 12 * std::sqrt(std::max(0.0, 1 - (x / 74) * (x / 74)));
        const double d = j - sweep;
        const double on = std::exp(-d * d / 1.4);
        const Rgb lamp = mix(rgb8(40, 80, 110), rgb8(255, 240, 120), on);
        ellipsePath(cr, x, y, 5.2, 3.6);
        body(p, lamp, line * 0.7, 0.5, 0.2);
        if (on > 0.2)
            glint(p.cr, x, y, 11 * on, 8 * on, 0.75 * on);
    }
}

void produceFlyingSaucer(DataSink& sink, int scale)
{
    emitGrid(sink, "welko-edition/gfx/brenq/flyingsaucer.tga", scale, 160, 100, 8, 4,
             [&](const Pen& p, int i, int w, int)
             {
                 cairo_translate(p.cr, w / 2.0, 54);
                 paintSaucer(p, i);
             });
}

} // namespace
} // namespace enemyart
} // namespace databuilder

DATABUILDER_PRODUCER(gameEnemyFlyingSaucer, databuilder::enemyart::produceFlyingSaucer);
