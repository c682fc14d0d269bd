#include "Burst.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "GameGlobal.h"
#include "IxoAssert.h"
#include "SharedRandom.h"
#include "Surface.h"
#include "SurfaceBatch.h"

Burst::Burst(double x, double y, int count, double maxSpeed, double direction, double spread)
    : numSparcs(count < 0 ? 0 : count)
{
    const int numSparcs = this->numSparcs;
    const double _maxSpeed = maxSpeed;
    // The statements name what the crash report shows.
    // clang-format off
    ASSERT(numSparcs<=MAXSPARCS);
    // clang-format on
    // clang-format off
    ASSERT(_maxSpeed<=MAXSPEED);
    // clang-format on
    const double fullTurn = static_cast<float>(2.0 * M_PI);
    for (int i = 0; i < numSparcs; ++i)
    {
        const double r1 = sharedRandom();
        const double r2 = sharedRandom();
        const double offset = r1 / 65536.0 * spread - spread / 2.0;
        const double angle = direction + offset;
        const double v = r2 / 65536.0 * maxSpeed;
        Spark& spark = sparcs[i];
        spark.x = x;
        spark.y = y;
        spark.vx = v * std::cos(angle);
        spark.vy = v * std::sin(angle);
        // In a cone, the particles at its edges die first.
        spark.life = spread < fullTurn ? v * (1.0 - std::fabs(offset) / (spread / 2.0)) : v;
        spark.directionFrame = GameGlobal::angleToFrame(angle, 32);
    }
}

Burst::~Burst() {}

void Burst::draw()
{
    SurfaceBatch* batch = getGameGlobal()->particleBatch;
    drawInto(batch);
    batch->flush();
}

bool Burst::drawInto(SurfaceBatch* batch)
{
    // The particles move and age first, then go to the batch sorted by frame, to be drawn as
    // one vertex array per texture: a draw call per particle is most of a large explosion's
    // cost on a software renderer. The particles of a burst are alike, so the order they are
    // drawn in does not show.
    struct Drawn
    {
        Surface* frame;
        double x;
        double y;
    };
    Drawn drawn[MAXSPARCS];
    int count = 0;
    for (int i = 0; i < numSparcs; ++i)
    {
        Spark& spark = sparcs[i];
        if (spark.life <= 0.0)
            continue;
        spark.x += spark.vx;
        spark.y += spark.vy;
        drawn[count++] = {frameOf(spark, spark.life), spark.x, spark.y};
        spark.life -= 0.125;
    }
    if (count == 0)
    {
        bDead = true;
        return true;
    }
    std::stable_sort(drawn, drawn + count,
                     [](const Drawn& a, const Drawn& b) { return std::less<Surface*>()(a.frame, b.frame); });
    for (int i = 0; i < count; ++i)
        batch->add(drawn[i].frame, drawn[i].x, drawn[i].y);
    return true;
}
