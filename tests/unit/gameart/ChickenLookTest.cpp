// The roaming chickens' colours: on every colour variant the comb (and the wattle drawn in
// its colour) stands out from the body it sits on and from the wings beside it, so a red
// chicken does not lose its comb.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/ChickenPainter.h"

namespace
{

using databuilder::artkit::Rgb;

struct Lab
{
    double l, a, b;
};

// CIE L*a*b* of an sRGB colour (D65 white), for colour differences as the eye sees them.
Lab toLab(Rgb c)
{
    auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t)
    { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double difference(Rgb p, Rgb q)
{
    const Lab a = toLab(p), b = toLab(q);
    return std::hypot(a.l - b.l, a.a - b.a, a.b - b.b);
}

TEST(ChickenLook, EveryCombStandsOutFromItsBodyAndWings)
{
    // A deep crimson comb on the red chicken (17 from its wings) read as part of them; the
    // red comb of the orange chicken (29) reads well.
    const double kMinimum = 25.0;
    for (int v = 0; v < databuilder::enemyart::kChickenVariants; ++v)
    {
        SCOPED_TRACE(databuilder::enemyart::chickenColourName(v));
        const auto look = databuilder::enemyart::chickenLook(v);
        EXPECT_GE(difference(look.comb, look.body), kMinimum);
        EXPECT_GE(difference(look.comb, look.wing), kMinimum);
    }
}

} // namespace
