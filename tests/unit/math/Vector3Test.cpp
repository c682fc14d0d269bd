// Vector3: interpolation, easing modes, Bezier points, rotations and the small operations.

#include <gtest/gtest.h>

#include <cmath>

#include "Matrix.h"
#include "Vector3.h"

namespace
{
// Compares each component on its own, with a default tolerance of 1e-6.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-6f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

const Vector3 A(1.0f, 2.0f, 3.0f);
const Vector3 B(11.0f, -8.0f, 5.0f);
}

TEST(Vector3, LerpClampsItsParameter)
{
    // t is clamped to [0, 1], so -0.5 gives A and 2 gives B.
    EXPECT_EQ(Vector3::lerp(A, B, -0.5f), A);
    EXPECT_EQ(Vector3::lerp(A, B, 2.0f), B);
    // At t = 0.25, x = 1 + 0.25 × 10 = 3.5, y = 2 + 0.25 × -10 = -0.5 and z = 3 + 0.25 × 2 = 3.5.
    expectNear(Vector3::lerp(A, B, 0.25f), Vector3(3.5f, -0.5f, 3.5f));
}

TEST(Vector3, EasingWeightsAtKnownPoints)
{
    struct Case
    {
        unsigned mode;
        double t;
        double weight;
    };
    // clang-format off
    const Case cases[] = {
        { 0, 0.3, 0.3 }, { 1, 0.3, 0.3 },
        { 2, 0.5, 0.25 }, { 3, 0.5, 0.75 },
        { 4, 1.0, 1.0 }, { 4, 0.5, std::sin(0.5 * 1.5707963705062866) },
        { 5, 0.0, 0.0 }, { 5, 1.0, 1.0 }, { 6, 0.5, 0.5 }, { 6, 1.0, 1.0 },
        { 7, 0.5, 1.0 }, { 7, 0.0, 0.0 },
        { 8, 0.25, 0.5 }, { 8, 0.5, 1.0 }, { 8, 0.75, 0.5 }, { 8, 1.0, 0.0 },
        { 9, 0.25, 0.75 }, { 9, 0.5, 1.0 }, { 9, 0.75, 0.75 }, { 9, 1.0, 0.0 },
        { 10, 0.25, 0.25 + 0.03978873466575142 }, { 13, 0.5, 0.5 },
        { 14, 0.25, 0.25 - 0.03978873466575142 }, { 17, 1.0, 1.0 },
        // t is clamped before weighting.
        { 2, -1.0, 0.0 }, { 2, 3.0, 1.0 },
    };
    // clang-format on
    for (const Case& c : cases)
    {
        // The weight is preset to -99, so a weight that is left unwritten fails the comparison.
        double weight = -99.0;
        ASSERT_TRUE(Vector3::easingWeight(c.mode, c.t, weight)) << c.mode;
        EXPECT_NEAR(weight, c.weight, 1e-6) << "mode " << c.mode << " at " << c.t;
    }
}

TEST(Vector3, ArchModesEndWhereTheyStart)
{
    // The arch modes 7, 8 and 9 come back to A at t = 1; mode 7 also reaches B at t = 0.5.
    expectNear(Vector3::interpolate(A, B, 0.5f, 7), B, 1e-5f);
    expectNear(Vector3::interpolate(A, B, 1.0f, 7), A, 1e-5f);
    expectNear(Vector3::interpolate(A, B, 1.0f, 8), A);
    expectNear(Vector3::interpolate(A, B, 1.0f, 9), A);
}

TEST(Vector3, SpeedModesNeverTurnBackAndDifferFromLinearOnlyInSpeed)
{
    // Over 1001 samples of each mode from 10 to 17, the weight stays within [0, 1], never
    // decreases and ends at 1.
    for (unsigned mode = 10; mode <= 17; ++mode)
    {
        double previous = 0.0;
        for (int step = 0; step <= 1000; ++step)
        {
            double weight = 0.0;
            ASSERT_TRUE(Vector3::easingWeight(mode, step / 1000.0, weight));
            // Up to the rounding of the single-precision constants.
            EXPECT_GE(weight, previous - 1e-7) << "mode " << mode << " step " << step;
            EXPECT_GE(weight, -1e-7);
            EXPECT_LE(weight, 1.0 + 1e-7);
            previous = weight;
        }
        EXPECT_NEAR(previous, 1.0, 1e-6);
    }
    // The first group runs ahead of linear in the first half, the second behind it.
    double ahead = 0.0, behind = 0.0;
    // At a quarter of the way, mode 12 is expected above 0.25 and mode 16 below it.
    Vector3::easingWeight(12, 0.25, ahead);
    Vector3::easingWeight(16, 0.25, behind);
    EXPECT_GT(ahead, 0.25);
    EXPECT_LT(behind, 0.25);
}

TEST(Vector3, UnknownModeLeavesTheResultUnwritten)
{
    Vector3 out(7.0f, 7.0f, 7.0f);
    // Mode 18 is unknown: interpolate returns false and leaves out at (7, 7, 7). Mode 0 then
    // writes the plain lerp.
    EXPECT_FALSE(Vector3::interpolate(out, A, B, 0.5f, 18));
    EXPECT_EQ(out, Vector3(7.0f, 7.0f, 7.0f));
    EXPECT_TRUE(Vector3::interpolate(out, A, B, 0.5f, 0));
    expectNear(out, Vector3::lerp(A, B, 0.5f));
}

TEST(Vector3, BezierEndsAtItsEndPointsWhateverTheTangents)
{
    const Vector3 t0(100.0f, -40.0f, 3.0f), t1(-7.0f, 90.0f, 0.5f);
    // Large tangents change the path between the ends, but the curve still passes through A at t =
    // 0 and B at t = 1.
    expectNear(Vector3::bezier(A, t0, B, t1, 0.0f), A, 1e-4f);
    expectNear(Vector3::bezier(A, t0, B, t1, 1.0f), B, 1e-4f);
    // Zero tangents on a straight segment stay on it: the midpoint is the middle.
    expectNear(Vector3::bezier(A, Vector3(), B, Vector3(), 0.5f), Vector3::lerp(A, B, 0.5f), 1e-5f);
}

TEST(Vector3, Rotations)
{
    const float halfPi = 1.5707963705062866f;
    // A quarter turn about z takes the x axis to the y axis.
    expectNear(Vector3(1.0f, 0.0f, 0.0f).rotateZ(halfPi), Vector3(0.0f, 1.0f, 0.0f));
    expectNear(Vector3(1.0f, 2.0f, 3.0f).rotateZ(0.0f), Vector3(1.0f, 2.0f, 3.0f));
    // Pitch first (about x), then yaw (about y).
    expectNear(Vector3(0.0f, 1.0f, 0.0f).rotateYawPitch(0.0f, halfPi), Vector3(0.0f, 0.0f, 1.0f));
    // The pitch takes y to z, and then the yaw takes z to x.
    expectNear(Vector3(0.0f, 1.0f, 0.0f).rotateYawPitch(halfPi, halfPi), Vector3(1.0f, 0.0f, 0.0f));
    expectNear(Vector3(1.0f, 0.0f, 0.0f).rotateYawPitch(halfPi, 0.0f), Vector3(0.0f, 0.0f, -1.0f));
}

TEST(Vector3, SphereCrossNormaliseScaleAndTransform)
{
    const Vector3 centre(1.0f, 1.0f, 1.0f);
    // A point exactly 2 from the centre counts as outside, so the test is strict; at 1.9 the point
    // is inside.
    EXPECT_FALSE(Vector3(3.0f, 1.0f, 1.0f).isInsideSphere(centre, 2.0f));
    EXPECT_TRUE(Vector3(2.9f, 1.0f, 1.0f).isInsideSphere(centre, 2.0f));

    expectNear(Vector3(1.0f, 0.0f, 0.0f).cross(Vector3(0.0f, 1.0f, 0.0f)), Vector3(0.0f, 0.0f, 1.0f));
    // The zero vector normalizes to zero rather than to a division by zero.
    EXPECT_EQ(Vector3().normalized(), Vector3());
    expectNear(Vector3(3.0f, 4.0f, 0.0f).normalized(), Vector3(0.6f, 0.8f, 0.0f));
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).scaled(2.0f, -1.0f, 0.5f), Vector3(2.0f, -2.0f, 1.5f));

    Matrix matrix;
    for (float& v : matrix.m)
        v = 0.0f;
    // Column-major: x' = 2x + 12, y' = 3y + z + 13, z' = x + 14.
    matrix.m[0] = 2.0f;
    matrix.m[2] = 1.0f;
    matrix.m[5] = 3.0f;
    matrix.m[9] = 1.0f;
    matrix.m[12] = 12.0f;
    matrix.m[13] = 13.0f;
    matrix.m[14] = 14.0f;
    // Traced: x' = 2·1 + 12 = 14, y' = 3·2 + 3 + 13 = 22, z' = 1 + 14 = 15. Entry m[2] feeds x
    // into z', and m[9] feeds z into y'.
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f).transform(matrix), Vector3(14.0f, 22.0f, 15.0f));
}
