// The blenders without a display: where a CameraBlender places itself after each tick, how its
// waypoints glide and drop out, and how its roll shakes.

#include <gtest/gtest.h>

#include <cmath>

#include "CameraBlender.h"
#include "CameraWaypoint.h"
#include "ClassInfo.h"
#include "ContextBlender.h"
#include "Ixo.h"

namespace
{
class BlenderTest : public ::testing::Test
{
protected:
    BlenderTest() : engine(new Ixo(Ixo::WithoutParts())) {}
    ~BlenderTest() override { delete engine; }

    Ixo* engine;
};

int countChildren(const BasicLink& node)
{
    return node.countChildren();
}
}

TEST_F(BlenderTest, RestsAtTheBlendPointWithoutSnapping)
{
    CameraBlender camera;
    EXPECT_EQ(camera.blendPoint, camera.position);
    EXPECT_TRUE(camera.bSnapToUnits);

    camera.blendPoint = Vector3(10.75f, -3.25f, -380.5f);
    camera.tick(0.0, 0.1); // the context ticks the camera (snapped) before its contents
    camera.animate(0.0, 0.1);
    EXPECT_EQ(camera.position, Vector3(10.75f, -3.25f, -380.5f));
    EXPECT_FLOAT_EQ(camera.target.x, 10.75f);
    EXPECT_FLOAT_EQ(camera.target.y, -3.25f);
    EXPECT_FLOAT_EQ(camera.target.z, 0.0f); // keeps looking straight ahead
    EXPECT_EQ(camera.eye, camera.position); // not truncated
    EXPECT_EQ(camera.centre, camera.target);
    EXPECT_FLOAT_EQ(camera.roll, 0.0f);
}

TEST_F(BlenderTest, ShakeDecaysLinearlyAndEndsAtZero)
{
    CameraBlender camera;
    camera.shake(0.01, 1.0);
    double e = 0.0;
    for (int i = 0; i < 4; ++i)
    {
        camera.animate(0.0, 0.25);
        e += 0.25;
        EXPECT_NEAR(camera.roll, 0.01 * (1.0 - e) * std::cos(32.0 * e), 1e-7) << "after " << e << " s";
    }
    EXPECT_EQ(camera.roll, 0.0f);
    EXPECT_DOUBLE_EQ(camera.shakeElapsed, 1.0);

    // Over: the roll is no longer written.
    camera.roll = 0.5f;
    camera.animate(0.0, 0.25);
    EXPECT_EQ(camera.roll, 0.5f);

    // A new shake restarts from the beginning; a step past the end clamps to the end.
    camera.shake(0.02, 0.5);
    camera.animate(0.0, 0.1);
    EXPECT_NEAR(camera.roll, 0.02 * 0.4 * std::cos(3.2), 1e-7);
    camera.animate(0.0, 2.0);
    EXPECT_DOUBLE_EQ(camera.shakeElapsed, 0.5);
    EXPECT_EQ(camera.roll, 0.0f);
}

TEST_F(BlenderTest, NegativeStepCannotTakeTheShakeBelowZero)
{
    CameraBlender camera;
    camera.shake(0.01, 1.0);
    camera.animate(0.0, -0.5);
    EXPECT_DOUBLE_EQ(camera.shakeElapsed, 0.0);
    EXPECT_NEAR(camera.roll, 0.01, 1e-7);
}

TEST_F(BlenderTest, GlidesToAWaypointAlongItsEasing)
{
    CameraBlender camera;
    camera.blendPoint = Vector3(0.0f, 0.0f, -400.0f);
    camera.appendChild(new CameraWaypoint(100.0f, -40.0f, -300.0f, 1.0, 0, 0.0));

    const float expected[] = {25.0f, 50.0f, 75.0f, 100.0f, 100.0f};
    for (float x : expected)
    {
        camera.animate(0.0, 0.25);
        EXPECT_NEAR(camera.position.x, x, 1e-4);
        EXPECT_NEAR(camera.position.y, -0.4f * x, 1e-4);
        EXPECT_NEAR(camera.position.z, -400.0f + x, 1e-4);
        EXPECT_FLOAT_EQ(camera.target.x, camera.position.x);
        EXPECT_FLOAT_EQ(camera.target.y, camera.position.y);
        EXPECT_EQ(camera.eye, camera.position);
    }
    // A lone waypoint stays once reached: nothing comes after it to drop it.
    EXPECT_EQ(countChildren(camera), 1);
    // The blend point itself is never changed by the glide.
    EXPECT_EQ(camera.blendPoint, Vector3(0.0f, 0.0f, -400.0f));
}

TEST_F(BlenderTest, EasedGlideFollowsTheEasingWeight)
{
    CameraBlender camera;
    camera.blendPoint = Vector3(0.0f, 0.0f, -400.0f);
    const unsigned easing = 3;
    camera.appendChild(new CameraWaypoint(80.0f, 0.0f, -400.0f, 1.0, easing, 0.0));
    camera.animate(0.0, 0.5);
    double weight = 0.0;
    ASSERT_TRUE(Vector3::easingWeight(easing, 0.5, weight));
    EXPECT_NEAR(camera.position.x, 80.0 * weight, 1e-3);
}

TEST_F(BlenderTest, DelayedWaypointWaitsItsDelay)
{
    CameraBlender camera;
    camera.blendPoint = Vector3(0.0f, 0.0f, -400.0f);
    camera.appendChild(new CameraWaypoint(100.0f, 0.0f, -400.0f, 1.0, 0, 0.5));

    for (int i = 0; i < 4; ++i) // 0.5 s in exact steps of 0.125
    {
        camera.animate(0.0, 0.125);
        EXPECT_FLOAT_EQ(camera.position.x, 0.0f) << "tick " << i;
    }
    // The delay is used up: from the next tick on the waypoint moves the camera.
    camera.animate(0.0, 0.125);
    EXPECT_FLOAT_EQ(camera.position.x, 12.5f);
}

TEST_F(BlenderTest, ReachedWaypointDropsItsPredecessor)
{
    CameraBlender camera;
    camera.blendPoint = Vector3(0.0f, 0.0f, -400.0f);
    CameraWaypoint* first = new CameraWaypoint(100.0f, 0.0f, -400.0f, 1.0, 0, 0.0);
    CameraWaypoint* second = new CameraWaypoint(100.0f, 60.0f, -400.0f, 1.0, 0, 0.5);
    camera.appendChild(first);
    camera.appendChild(second);

    // The cascade: the second waypoint blends the first one's result towards its own position.
    camera.animate(0.0, 0.5); // first at 0.5, second still waiting (its delay used up)
    EXPECT_NEAR(camera.position.x, 50.0f, 1e-4);
    EXPECT_NEAR(camera.position.y, 0.0f, 1e-4);
    camera.animate(0.0, 0.5); // first reached, second at 0.5
    EXPECT_NEAR(camera.position.x, 100.0f, 1e-4);
    EXPECT_NEAR(camera.position.y, 30.0f, 1e-4);
    EXPECT_EQ(countChildren(camera), 2);

    camera.animate(0.0, 0.5); // second reached: the first is dropped
    EXPECT_NEAR(camera.position.x, 100.0f, 1e-4);
    EXPECT_NEAR(camera.position.y, 60.0f, 1e-4);
    ASSERT_EQ(countChildren(camera), 1);
    EXPECT_EQ(camera.firstChild, second);

    camera.animate(0.0, 0.5); // from now on the camera rests on the last waypoint
    EXPECT_NEAR(camera.position.y, 60.0f, 1e-4);
}

TEST_F(BlenderTest, JumpToDropsWaypointsAndMovesAtOnce)
{
    CameraBlender camera;
    camera.appendChild(new CameraWaypoint(100.0f, 0.0f, -400.0f, 1.0, 0, 0.0));
    camera.appendChild(new CameraWaypoint(0.0f, 100.0f, -400.0f, 1.0, 0, 0.0));
    camera.target.z = 7.0f;
    camera.jumpTo(-20.5f, 30.25f, -350.0f);
    EXPECT_EQ(countChildren(camera), 0);
    EXPECT_EQ(camera.blendPoint, Vector3(-20.5f, 30.25f, -350.0f));
    EXPECT_EQ(camera.position, camera.blendPoint);
    EXPECT_EQ(camera.target, Vector3(-20.5f, 30.25f, 7.0f));
    camera.animate(0.0, 0.25);
    EXPECT_EQ(camera.position, Vector3(-20.5f, 30.25f, -350.0f));
}

TEST_F(BlenderTest, ContextBlenderCarriesABlenderCamera)
{
    ClassInfo* info = ContextBlender::staticClass();
    EXPECT_EQ(info->name, L"ContextBlender");
    EXPECT_EQ(info->parentClass, Context::staticClass());

    Context* context = static_cast<Context*>(info->create());
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->getClass(), info);
    CameraBlender* camera = dynamic_cast<CameraBlender*>(context->pCamera);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getClass(), Camera::staticClass());

    // The context's tick places the camera after its contents: at the blend point, unsnapped.
    camera->blendPoint = Vector3(12.5f, -7.75f, -400.0f);
    context->tick(0.0, 0.0);
    EXPECT_EQ(camera->position, camera->blendPoint);
    EXPECT_FLOAT_EQ(camera->eye.x, 12.5f);
    EXPECT_FLOAT_EQ(camera->centre.y, -7.75f);
    delete context;
}
