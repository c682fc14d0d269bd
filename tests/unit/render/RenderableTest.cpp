// Renderable placement without a display: the world matrix and its order of steps, the inverse
// and hit tests (a singular matrix is no fatal error), the bounding sphere, sphere tests and
// collisions, and the property and packet forms.

#include <gtest/gtest.h>

#include <cmath>

#include <unistd.h>

#include "Context.h"
#include "Matrix.h"
#include "Packet.h"
#include "PacketBytes.h"
#include "Quad.h"
#include "Renderable.h"
#include "Vector3.h"

namespace
{
const float HALF_PI = static_cast<float>(M_PI / 2.0);

// Compares each axis on its own; the default 1e-4 absorbs the float error of cos(HALF_PI), which
// is not exactly zero.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A w x h skin without texture.
Quad* makeSkin(float w, float h)
{
    // The caller owns the Quad: tests either hand it over with bOwnsSkin or delete it themselves.
    Quad* quad = new Quad();
    quad->setSize(w, h);
    return quad;
}
}

TEST(Renderable, TransformStepsTurnAboutZThenScalePostThenTranslate)
{
    struct Case
    {
        const char* what;
        Vector3 position, rotation, scale, postScale;
        Vector3 local, world;
    };
    // Each case traces local to world: the quarter turn about z sends (1, 0, 0) to (0, 1, 0),
    // post-scale (2, 2, 1) makes it (0, 2, 0) and the move by 10 gives (10, 2, 0); scale (3, 1, 1)
    // acts first, so (3, 0, 0) turns to (0, 3, 0); with both x and z turns, (1, 0, 0) goes to (0,
    // 1, 0) about z and then to (0, 0, 1) about x.
    const Case cases[] = {
        {"quarter turn about z", {10, 0, 0}, {0, 0, HALF_PI}, {1, 1, 1}, {1, 1, 1}, {1, 0, 0}, {10, 1, 0}},
        {"post-scale after the turn",
         {10, 0, 0},
         {0, 0, HALF_PI},
         {1, 1, 1},
         {2, 2, 1},
         {1, 0, 0},
         {10, 2, 0}},
        {"scale before the turn", {0, 0, 0}, {0, 0, HALF_PI}, {3, 1, 1}, {1, 1, 1}, {1, 0, 0}, {0, 3, 0}},
        {"z first, then x", {0, 0, 0}, {HALF_PI, 0, HALF_PI}, {1, 1, 1}, {1, 1, 1}, {1, 0, 0}, {0, 0, 1}},
        {"x first, then y", {0, 0, 0}, {HALF_PI, HALF_PI, 0}, {1, 1, 1}, {1, 1, 1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Renderable r;
        r.position = c.position;
        r.rotation = c.rotation;
        r.scale = c.scale;
        r.postScale = c.postScale;
        // local2world reads the matrix that updateVisuals rebuilds, so fields set without this
        // call leave a stale Xform.
        r.updateVisuals();
        expectNear(r.local2world(c.local), c.world);
    }
}

TEST(Renderable, PostXformAppliesOutsideTheObjectAndTheSkinOriginInside)
{
    Renderable r;
    Quad* skin = makeSkin(100, 50);
    skin->setOriginByAnchor(7); // top left at the position
    r.pSkin = skin;
    r.bOwnsSkin = true;
    Matrix parent;
    // m[12] is the matrix's x translation, so everything placed under this parent shifts 5 along
    // x.
    parent.m[12] = 5.0f; // the parent moved 5 to the right
    r.position = Vector3(10, 20, 0);
    r.setPostXform(&parent);
    // The skin's top-left corner (-50, 25) lands on the position, moved by the parent.
    expectNear(Vector3(-50, 25, 0).transform(r.Xform), Vector3(15, 20, 0));
    // The bounding sphere is centred on the skin's centre, its radius reaching the corner.
    expectNear(r.boundsCentre, Vector3(65, -5, 0));
    // The corner lands at (15, 20), so the centre sits 50 right and 25 down at (65, -5); the
    // radius is the half-diagonal of 100 x 50, about 55.9.
    EXPECT_NEAR(r.boundsRadius, std::sqrt(50.0f * 50.0f + 25.0f * 25.0f), 1e-3f);
}

TEST(Renderable, HitTestUsesTheInverseWithLowerEdgesInside)
{
    Renderable r;
    r.pSkin = makeSkin(10, 10);
    r.bOwnsSkin = true;
    // Set before updateVisuals so that the rebuild also computes the inverse that hitTest uses.
    r.bHasInvXform = true;
    r.position = Vector3(100, 50, 0);
    r.rotation = Vector3(0, 0, HALF_PI);
    r.updateVisuals();
    ASSERT_TRUE(r.bInvXformValid);
    // Local (-5, -5) (inside) turns to world (105, 45); local (5, 0) (outside) to (100, 55).
    EXPECT_TRUE(r.hitTest(Vector3(104.9f, 45.1f, 0)));
    // The position is local (0, 0), the skin's centre; the half-open local range -5..5 keeps -5
    // and drops +5.
    EXPECT_TRUE(r.hitTest(Vector3(100, 50, 0)));
    EXPECT_FALSE(r.hitTest(Vector3(100, 55.01f, 0)));
    EXPECT_FALSE(r.hitTest(Vector3(120, 50, 0)));
    expectNear(r.world2local(r.local2world(Vector3(3, -2, 0))), Vector3(3, -2, 0));
}

TEST(Renderable, QuarterTurnsAboutXAndYStillInvert)
{
    // Axis 0 turns about x and axis 1 about y; either quarter turn zeroes several matrix entries
    // yet leaves it invertible.
    for (int axis = 0; axis < 2; ++axis)
    {
        Renderable r;
        r.pSkin = makeSkin(10, 10);
        r.bOwnsSkin = true;
        r.bHasInvXform = true;
        r.position = Vector3(7, -3, 2);
        (axis == 0 ? r.rotation.x : r.rotation.y) = HALF_PI;
        r.updateVisuals();
        EXPECT_TRUE(r.bInvXformValid) << "axis " << axis;
        expectNear(r.world2local(r.local2world(Vector3(1, 2, 3))), Vector3(1, 2, 3));
    }
}

TEST(Renderable, SingularMatrixLeavesTheObjectUnhittableUntilItChanges)
{
    Renderable r;
    r.pSkin = makeSkin(10, 10);
    r.bOwnsSkin = true;
    r.bHasInvXform = true;
    // A zero x scale makes the determinant zero.
    r.scale = Vector3(0, 1, 1); // flattened: no inverse exists
    r.updateVisuals();          // no fatal error
    EXPECT_FALSE(r.bInvXformValid);
    EXPECT_FALSE(r.hitTest(Vector3(0, 0, 0)));
    // Without an inverse, world2local yields NaN rather than a point.
    EXPECT_TRUE(std::isnan(r.world2local(Vector3(0, 0, 0)).x));

    // setScale rebuilds the matrix itself, so the inverse becomes valid again with no
    // updateVisuals call.
    r.setScale(1.0f);
    EXPECT_TRUE(r.bInvXformValid);
    EXPECT_TRUE(r.hitTest(Vector3(0, 0, 0)));
}

TEST(Renderable, SphereTestsAreStrict)
{
    Renderable a;
    Renderable b;
    a.boundsRadius = 10.0f;
    b.boundsRadius = 10.0f;
    b.boundsCentre = Vector3(20, 0, 0);
    // The distance 20 equals the summed radii 10 + 10, and touching does not count as a collision.
    EXPECT_FALSE(a.collide(&b));
    b.boundsCentre = Vector3(19.99f, 0, 0);
    EXPECT_TRUE(a.collide(&b));
    EXPECT_TRUE(b.collide(&a));
    a.collisionSensitivity = 0.5f; // 5 + 10 < 19.99
    EXPECT_FALSE(a.collide(&b));
    // boundsIntersecting ignores collisionSensitivity and still uses the full radii 10 + 10.
    EXPECT_TRUE(a.boundsIntersecting(&b));

    // The second argument scales the radius: factor 1 gives 10, where the point at 10 lies on the
    // edge and is outside; factor 2 gives 20, so 19.9 is inside.
    EXPECT_FALSE(a.isPointInsideBounds(Vector3(10, 0, 0), 1.0f));
    EXPECT_TRUE(a.isPointInsideBounds(Vector3(9.99f, 0, 0), 1.0f));
    EXPECT_TRUE(a.isPointInsideBounds(Vector3(19.9f, 0, 0), 2.0f));
    // Scaled by sensitivity 0.5, the radius shrinks to 5.
    EXPECT_FALSE(a.isPointInsideCollisionBounds(Vector3(5, 0, 0)));
    EXPECT_TRUE(a.isPointInsideCollisionBounds(Vector3(4.99f, 0, 0)));
}

TEST(Renderable, WithoutSkinThereIsNoRadiusAndNoHit)
{
    Renderable r;
    r.bHasInvXform = true;
    r.position = Vector3(3, 4, 0);
    r.updateVisuals();
    // With no skin there is nothing to bound: the radius is zero and the centre is the position.
    EXPECT_EQ(r.boundsRadius, 0.0f);
    expectNear(r.boundsCentre, Vector3(3, 4, 0));
    EXPECT_FALSE(r.hitTest(Vector3(3, 4, 0)));
}

TEST(Renderable, SkipVisibilityKeepsBoundsAndRefusesSphereTests)
{
    Renderable r;
    r.pSkin = makeSkin(10, 10);
    r.bOwnsSkin = true;
    r.bSkipVisibility = true;
    r.boundsRadius = 123.0f;
    r.updateVisuals();
    // With bSkipVisibility set, updateVisuals leaves the radius untouched.
    EXPECT_EQ(r.boundsRadius, 123.0f);
    // The report goes to standard output; the death test reads standard error.
    EXPECT_EXIT((dup2(2, 1), r.isPointInsideBounds(Vector3(), 1.0f)), ::testing::ExitedWithCode(255),
                "Statement: !bSkipVisibility");
    // other keeps visibility, so the abort comes from r's flag; the check covers both sides.
    Renderable other;
    EXPECT_EXIT((dup2(2, 1), other.collide(&r)), ::testing::ExitedWithCode(255),
                "Statement: !bSkipVisibility && !other->bSkipVisibility");
}

TEST(Renderable, SetReplacesOnlyGivenFields)
{
    Renderable r;
    Quad* skin = makeSkin(4, 4);
    r.pSkin = skin;
    const Vector3 position(1, 2, 3);
    // Null arguments leave their fields as they were, and the given position still rebuilds Xform.
    r.set(nullptr, &position, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(r.pSkin, skin);
    EXPECT_EQ(r.position, position);
    EXPECT_EQ(r.scale, Vector3(1, 1, 1));
    expectNear(Vector3().transform(r.Xform), position);
    // The renderable was never told it owns the skin, so the test frees it.
    delete skin;
}

TEST(Renderable, ReadingFromAPacketRecomputesTheWorldMatrixWritingDoesNot)
{
    Renderable source;
    source.position = Vector3(5, 6, 0); // changed without updateVisuals: Xform is stale
    Packet packet(0);
    source.netSerialize(packet);
    // Writing only reads the fields, so the stale identity matrix stays.
    expectNear(Vector3().transform(source.Xform), Vector3(0, 0, 0));

    Renderable copy;
    packet.rewindToRead();
    copy.netSerialize(packet);
    EXPECT_FALSE(packet.bBad);
    EXPECT_EQ(copy.position, Vector3(5, 6, 0));
    // Reading the packet rebuilds the matrix from the position it received.
    expectNear(Vector3().transform(copy.Xform), Vector3(5, 6, 0));
}

TEST(Renderable, UnderThePointerOfItsContextOnlyWithAnInverse)
{
    Context context;
    Renderable* r = new Renderable();
    context.appendChild(r);
    r->pSkin = makeSkin(20, 20);
    r->bOwnsSkin = true;
    r->position = Vector3(100, 0, 0);
    r->updateVisuals();
    // (105, 5) lies inside the 20 x 20 skin centred on (100, 0).
    context.pointerWorld = Vector3(105, 5, 0);
    EXPECT_FALSE(r->isUnderPointer()) << "no inverse kept";
    r->bHasInvXform = true;
    r->updateVisuals();
    EXPECT_TRUE(r->isUnderPointer());
    // x 111 lies past the right edge at 110.
    context.pointerWorld = Vector3(111, 5, 0);
    EXPECT_FALSE(r->isUnderPointer());
    r->bSkipVisibility = true;
    context.pointerWorld = Vector3(105, 5, 0);
    // Skipping visibility also excludes the object from pointer tests, even with the pointer back
    // inside.
    EXPECT_FALSE(r->isUnderPointer());
}
