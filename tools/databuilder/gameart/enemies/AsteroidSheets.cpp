// The asteroids: tumbling rocks in two sizes, and the second kind that the waves near the
// Sun use, dark basalt split by glowing lava. Every frame turns the same rock a little
// further, while the light stays at the screen's top left; the sets loop.
#include <cmath>
#include <string>
#include <vector>

#include "EnemyArt.h"

namespace databuilder
{
namespace enemyart
{
namespace
{

struct Crater
{
    double x, y, r; // in units of the rock's radius
};

struct Rock
{
    std::vector<Point> outline; // unit radius
    std::vector<Crater> craters;
    std::vector<std::vector<Point>> veins; // lava cracks, unit radius
};

Rock makeRock(uint32_t seed)
{
    ArtRandom rnd(seed);
    Rock rock;
    const int n = 11;
    for (int k = 0; k < n; ++k)
    {
        const double a = 2 * kPi * (k + rnd.range(-0.3, 0.3)) / n;
        const double r = rnd.range(0.74, 1.0);
        rock.outline.push_back(Point{r * std::cos(a), r * std::sin(a)});
    }
    // Craters spread around the face, one near the middle.
    const double turn = rnd.range(0, 2 * kPi);
    for (int k = 0; k < 4; ++k)
    {
        const double a = turn + 2 * kPi * (k + rnd.range(-0.2, 0.2)) / 4, d = rnd.range(0.35, 0.58);
        rock.craters.push_back(Crater{d * std::cos(a), d * std::sin(a), rnd.range(0.12, 0.22)});
    }
    rock.craters.push_back(Crater{rnd.range(-0.12, 0.12), rnd.range(-0.12, 0.12), rnd.range(0.14, 0.2)});
    // Pits: tiny craters that give the surface its grain.
    for (int k = 0; k < 10; ++k)
    {
        const double a = rnd.range(0, 2 * kPi), d = rnd.range(0.1, 0.75);
        rock.craters.push_back(Crater{d * std::cos(a), d * std::sin(a), rnd.range(0.035, 0.06)});
    }
    for (int k = 0; k < 3; ++k)
    {
        std::vector<Point> vein;
        double a = rnd.range(0, 2 * kPi);
        double x = 0.75 * std::cos(a), y = 0.75 * std::sin(a);
        const double heading = a + kPi + rnd.range(-0.6, 0.6);
        vein.push_back(Point{x, y});
        for (int s = 0; s < 6; ++s)
        {
            const double h = heading + rnd.range(-0.7, 0.7);
            x += 0.17 * std::cos(h);
            y += 0.17 * std::sin(h);
            vein.push_back(Point{x, y});
        }
        rock.veins.push_back(vein);
    }
    return rock;
}

void paintRock(const Pen& p, const Rock& rock, double radius, double angle, bool lava, double line)
{
    cairo_t* cr = p.cr;
    cairo_save(cr);
    cairo_rotate(cr, angle);
    std::vector<Point> pts;
    for (const Point& q : rock.outline)
        pts.push_back(Point{q.x * radius, q.y * radius});
    smoothClosed(cr, pts);
    const Rgb base = lava ? rgb8(84, 66, 72) : rgb8(146, 116, 92);
    ink(p, line * 2);
    shade(p, base, lava ? 0.3 : 0.42, 0.62);
    cairo_save(cr);
    cairo_clip(cr);
    double lx, ly;
    lightDirection(p, lx, ly);
    for (const Crater& c : rock.craters)
    {
        const double x = c.x * radius, y = c.y * radius, r = c.r * radius;
        // A bowl: its rim catches the light on the side away from the light, its floor is
        // shadowed on the side towards it.
        ellipsePath(cr, x, y, r, r);
        flat(p, darker(base, 0.35));
        cairo_new_path(cr);
        ellipsePath(cr, x - lx * r * 0.28, y - ly * r * 0.28, r * 0.78, r * 0.78);
        flat(p, lava ? rgb8(255, 120, 30) : lighter(base, 0.2), lava ? 0.55 : 1.0);
        cairo_new_path(cr);
        ellipsePath(cr, x, y, r, r);
        ink(p, line * 0.6, kInk, 0.5);
        cairo_new_path(cr);
    }
    if (lava)
    {
        for (const auto& vein : rock.veins)
        {
            cairo_move_to(cr, vein[0].x * radius, vein[0].y * radius);
            for (size_t k = 1; k < vein.size(); ++k)
                cairo_line_to(cr, vein[k].x * radius, vein[k].y * radius);
            ink(p, line * 3.2, rgb8(255, 80, 20), 0.35);
            ink(p, line * 1.6, rgb8(255, 140, 30));
            ink(p, line * 0.6, rgb8(255, 240, 150));
            cairo_new_path(cr);
        }
    }
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_restore(cr);
    glint(p.cr, -radius * 0.38, -radius * 0.4, radius * 0.28, radius * 0.2, lava ? 0.3 : 0.45);
}

void produceSet(DataSink& sink, int scale, const std::string& path, int frame, int count, double radius,
                uint32_t seed, bool lava, double line)
{
    const Rock rock = makeRock(seed);
    emitGrid(sink, path, scale, frame, frame, count, 8,
             [&](const Pen& p, int i, int w, int h)
             {
                 cairo_translate(p.cr, w / 2.0, h / 2.0);
                 paintRock(p, rock, radius, i * 2 * kPi / count, lava, line);
             });
}

// Small rocks: 32 frames of 56 x 56; big rocks: 48 frames of 104 x 104, turning slower.
void produceAsteroids(DataSink& sink, int scale)
{
    produceSet(sink, scale, "welko-edition/gfx/brenq/asteroid-small-rock.tga", 56, 32, 24, 0xa57e01u, false,
               1.6);
    produceSet(sink, scale, "welko-edition/gfx/brenq/asteroid-big-rock.tga", 104, 48, 47, 0xa57e02u, false,
               2.2);
}

// The second asteroid kind (the waves of the systems near the Sun), same layout.
void produceLavaAsteroids(DataSink& sink, int scale)
{
    produceSet(sink, scale, "welko-edition/gfx/brenq/asteroid-small-lava.tga", 56, 32, 24, 0xa57e03u, true,
               1.6);
    produceSet(sink, scale, "welko-edition/gfx/brenq/asteroid-big-lava.tga", 104, 48, 47, 0xa57e04u, true,
               2.2);
}

} // namespace
} // namespace enemyart
} // namespace databuilder

DATABUILDER_PRODUCER(gameEnemyAsteroids, databuilder::enemyart::produceAsteroids);
DATABUILDER_PRODUCER(gameEnemyAsteroidsLava, databuilder::enemyart::produceLavaAsteroids);
