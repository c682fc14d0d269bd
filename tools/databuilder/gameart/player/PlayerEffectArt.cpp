// Effects of the player's side.
//
//   bmp_smoke        20 frames, one smoke puff aging from 0 (a hot, dense puff) to 19
//                    (grown and almost gone). A particle shows the frame of its age, and
//                    slow particles start late in the set, so frames 8 on are the grey
//                    puffs seen most.
//   bmp_sparc        128 frames of 24 x 24, 4 stages of 32 headings: frame = stage x 32 + heading
//                    frame (heading frame 0 flies up, then clockwise). Stage 0 is a white-hot
//                    streak, stage 3 a dying ember.
//   bmp_smokeBubble  12 frames played once: the puff of a collected pickup, a ring of cloud
//                    balls bursting outwards with a few twinkles.
//   bmp_shield       11 frames that the ship plays forwards and backwards: the protection
//                    bubble, its energy sweeping round and its rim pulsing.
#include <cmath>
#include <utility>

#include "DataSink.h"
#include "PlayerArtKit.h"

namespace databuilder
{
namespace playerart
{
namespace
{

// A puff: the union of a few balls laid out once (so every frame shows the same cloud,
// grown), `radius` across, turned by `spin`.
struct PuffBall
{
    double dx, dy, r; // in units of the puff's radius
};

std::vector<PuffBall> puffLayout(uint32_t seed, int count)
{
    ArtRandom rnd(seed);
    std::vector<PuffBall> balls{{0, 0, 0.62}};
    for (int i = 0; i < count; ++i)
    {
        const double a = 2 * kPi * (i + rnd.range(-0.2, 0.2)) / count;
        const double d = rnd.range(0.38, 0.5);
        balls.push_back({d * std::cos(a), d * std::sin(a), rnd.range(0.36, 0.5)});
    }
    return balls;
}

void puffPath(cairo_t* cr, const std::vector<PuffBall>& balls, double cx, double cy, double radius,
              double spin)
{
    const double c = std::cos(spin), s = std::sin(spin);
    for (const PuffBall& b : balls)
    {
        const double x = cx + (b.dx * c - b.dy * s) * radius, y = cy + (b.dx * s + b.dy * c) * radius;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x, y, b.r * radius, 0, 2 * kPi);
        cairo_close_path(cr);
    }
}

// Draws puffs of one cloud at the given centres as one opaque picture (an outline only
// round the outside) and lays it down with the given opacity.
void puffBody(const Pen& pen, const std::vector<PuffBall>& balls,
              const std::vector<std::pair<double, double>>& at, double radius, double spin, Rgb colour,
              Rgb outline, double outlineWidth, double alpha)
{
    cairo_t* cr = pen.cr;
    cairo_push_group(cr);
    cairo_new_path(cr);
    for (size_t i = 0; i < at.size(); ++i)
        puffPath(cr, balls, at[i].first, at[i].second, radius, spin + double(i));
    ink(pen, 2 * outlineWidth, outline);
    shade(pen, colour, 0.35, 0.3);
    cairo_new_path(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

void paintSmoke(const Pen& pen, const std::vector<PuffBall>& balls, int frame)
{
    cairo_t* cr = pen.cr;
    const double t = frame / 19.0;
    const double radius = 3.2 + 5.0 * t;
    const double alpha = 0.95 * (1.0 - std::pow(t, 1.7)) + 0.05;
    // Hot at first, then sooty, then a light grey that thins out.
    Rgb colour;
    if (frame <= 3)
        colour = mix(rgb8(255, 240, 170), rgb8(255, 140, 40), frame / 3.0);
    else if (frame <= 7)
        colour = mix(rgb8(235, 120, 50), rgb8(120, 112, 112), (frame - 3) / 4.0);
    else
        colour = mix(rgb8(150, 146, 150), rgb8(214, 214, 222), (frame - 8) / 11.0);
    if (frame <= 5)
        glow(cr, 0, 0, radius * 1.6, rgb8(255, 150, 40), 0.5 * (1 - frame / 6.0));
    puffBody(pen, balls, {{0, 0}}, radius, t * 1.2, colour, darker(colour, 0.55), 0.6, alpha);
}

// A spark streak flying up its frame: a round head in front and a tapering tail.
void paintSpark(const Pen& pen, int stage, int heading)
{
    cairo_t* cr = pen.cr;
    static const double kLength[4] = {13, 10.5, 7.5, 4.5};
    static const double kHead[4] = {2.3, 2.0, 1.7, 1.3};
    static const Rgb kOuter[4] = {rgb8(255, 230, 90), rgb8(255, 170, 40), rgb8(240, 90, 30),
                                  rgb8(170, 40, 30)};
    static const Rgb kCore[4] = {rgb8(255, 255, 240), rgb8(255, 245, 170), rgb8(255, 200, 90),
                                 rgb8(240, 110, 60)};
    static const double kAlpha[4] = {1.0, 1.0, 0.9, 0.7};
    const double len = kLength[stage], h = kHead[stage];
    const double headY = -len * 0.32;
    cairo_save(cr);
    cairo_rotate(cr, headingOfFrame(heading, 32) + kPi / 2);
    glow(cr, 0, headY, h * 2.6, kOuter[stage], 0.55 * kAlpha[stage]);
    auto streak = [&](double w, double l)
    {
        cairo_new_path(cr);
        cairo_move_to(cr, -w, headY);
        cairo_arc(cr, 0, headY, w, kPi, 2 * kPi);
        cairo_curve_to(cr, w, headY + l * 0.4, w * 0.3, headY + l * 0.8, 0, headY + l);
        cairo_curve_to(cr, -w * 0.3, headY + l * 0.8, -w, headY + l * 0.4, -w, headY);
        cairo_close_path(cr);
    };
    streak(h, len);
    setColor(cr, kOuter[stage], kAlpha[stage]);
    cairo_fill(cr);
    streak(h * 0.55, len * 0.6);
    setColor(cr, kCore[stage], kAlpha[stage]);
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintBubble(const Pen& pen, const std::vector<PuffBall>& ball, int frame)
{
    cairo_t* cr = pen.cr;
    const double t = frame / 11.0;
    const double ring = 4 + 19 * std::sqrt(t);
    const double size = (3.0 + 6.0 * t) * (t < 0.75 ? 1.0 : 1.0 - (t - 0.75) * 2.4);
    const double alpha = t < 0.55 ? 1.0 : 1.0 - (t - 0.55) / 0.5;
    // A white flash in the first frames.
    if (frame < 4)
        glow(cr, 0, 0, 10 + 8 * t * 4, Rgb{1, 1, 0.9}, 0.8 * (1 - frame / 4.0));
    const int balls = 8;
    std::vector<std::pair<double, double>> at;
    for (int i = 0; i < balls; ++i)
    {
        const double a = 2 * kPi * i / balls + t * 0.5;
        at.push_back({ring * std::cos(a), ring * std::sin(a)});
    }
    if (frame < 2)
        at.push_back({0, 0}); // the burst's heart, before the ring opens
    puffBody(pen, ball, at, size, t, rgb8(236, 242, 255), rgb8(110, 120, 160), 0.7, alpha);
    // Twinkles between the balls.
    for (int i = 0; i < 4; ++i)
    {
        const double life = (frame - 2 - i) / 6.0;
        if (life <= 0 || life >= 1)
            continue;
        const double a = 2 * kPi * (i + 0.5) / 4 + 0.3;
        const double d = ring * 0.8;
        twinkle(cr, d * std::cos(a), d * std::sin(a), 4.5 * std::sin(kPi * life), rgb8(255, 240, 140), 1.0);
    }
}

void paintShield(const Pen& pen, int frame)
{
    cairo_t* cr = pen.cr;
    const double t = frame / 10.0; // the ship plays 0..10..0
    const double r = 30.5;
    const Rgb energy = rgb8(90, 220, 255);
    // The bubble: clear in the middle, tinted towards its rim.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, r * 0.45, 0, 0, r);
    colorStop(g, 0, energy, 0.05);
    colorStop(g, 0.75, energy, 0.22 + 0.08 * t);
    colorStop(g, 1, energy, 0.5 + 0.15 * t);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // A hexagon lattice, faint, clipped to the bubble and fading towards the middle.
    cairo_save(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    cairo_clip(cr);
    cairo_new_path(cr);
    const double hex = 6.5;
    for (int row = -6; row <= 6; ++row)
    {
        for (int col = -6; col <= 6; ++col)
        {
            const double cx = col * hex * 1.5,
                         cy = row * hex * std::sqrt(3.0) + (col % 2 ? hex * std::sqrt(3.0) / 2 : 0);
            if (std::hypot(cx, cy) < r * 0.5)
                continue;
            cairo_new_sub_path(cr);
            for (int k = 0; k < 6; ++k)
                cairo_line_to(cr, cx + hex * std::cos(k * kPi / 3), cy + hex * std::sin(k * kPi / 3));
            cairo_close_path(cr);
        }
    }
    setColor(cr, lighter(energy, 0.5), 0.18 + 0.12 * t);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Energy arcs sweeping round the rim.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 3; ++k)
    {
        const double a = k * 2 * kPi / 3 + t * kPi * 0.6;
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r - 1.2, a, a + 0.9);
        setColor(cr, energy, 0.5);
        cairo_set_line_width(cr, 3.2);
        cairo_stroke_preserve(cr);
        setColor(cr, Rgb{1, 1, 1}, 0.85);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The rim and the glint of the light at the top left.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
    setColor(cr, lighter(energy, 0.4), 0.55 + 0.35 * t);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r - 4, kPi * 1.05, kPi * 1.42);
    setColor(cr, Rgb{1, 1, 1}, 0.75);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    glint(cr, -r * 0.5, -r * 0.55, 3.5, 2.2, 0.8);
}

void produceEffects(DataSink& sink, int scale)
{
    const std::vector<PuffBall> smoke = puffLayout(0x5e0c1d, 5);
    emitGrid(sink, "gfx/brenq/smoke.tga", scale, 20, 20, 20, 10,
             [&](const Pen& pen, int i, double, double) { paintSmoke(pen, smoke, i); });
    // Each stage's streak turns about its own centre: its glowing head weighs more than its
    // tail, and a spark turned about a point off that centre wobbles. Frames of 24 keep the
    // hottest, longest streak clear of the frame's edge on every heading.
    const FramePainter spark = [](const Pen& pen, int i, double, double) { paintSpark(pen, i / 32, i % 32); };
    Offset sparkCentre[4];
    for (int stage = 0; stage < 4; ++stage)
        sparkCentre[stage] = alphaCentroid(spark, stage * 32, 24, 24);
    emitGrid(sink, "gfx/brenq/sparc.tga", scale, 24, 24, 4 * 32, 16,
             [&](const Pen& pen, int i, double w, double h)
             {
                 centreTurned(pen, sparkCentre[i / 32], 2 * kPi * (i % 32) / 32);
                 spark(pen, i, w, h);
             });
    const std::vector<PuffBall> ball = puffLayout(0xb0bb1e, 4);
    emitGrid(sink, "gfx/brenq/smokeBubble.tga", scale, 64, 64, 12, 6,
             [&](const Pen& pen, int i, double, double) { paintBubble(pen, ball, i); });
    emitGrid(sink, "gfx/brenq/shield2.tga", scale, 66, 66, 11, 4,
             [](const Pen& pen, int i, double, double) { paintShield(pen, i); });
}

} // namespace

DATABUILDER_PRODUCER(gamePlayerEffects, produceEffects);

} // namespace playerart
} // namespace databuilder
