// Camera without a display: derived points, visible rectangles and the conversions between design
// coordinates and the world.

#include <gtest/gtest.h>

#include <cmath>

#include "Camera.h"
#include "ClassInfo.h"
#include "Ixo.h"
#include "IxoGraphics.h"

namespace
{
class CameraTest : public ::testing::Test
{
protected:
    // Each test gets its own engine built without parts, and the destructor deletes it;
    // DesignSizeComesFromTheVideoDevice installs a graphics device on it so a newly built Camera
    // can read its design size.
    CameraTest() : engine(new Ixo(Ixo::WithoutParts())) {}
    ~CameraTest() override { delete engine; }

    Ixo* engine;
};
} // namespace

TEST_F(CameraTest, DefaultsFollowTheDesignSpace)
{
    Camera camera;
    // With no graphics device, the camera sits half the design width in front of plane zero: 800
    // wide gives z = -400, and the aspect ratio is height over width, 480 / 800 = 0.6.
    EXPECT_EQ(camera.position, Vector3(0.0f, 0.0f, -400.0f));
    EXPECT_EQ(camera.target, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(camera.aspectRatio, 480.0f / 800.0f);
    EXPECT_EQ(camera.roll, 0.0f);
    EXPECT_TRUE(camera.bSnapToUnits);
    // Before any tick, the derived eye and centre already equal position and target.
    EXPECT_EQ(camera.eye, camera.position);
    EXPECT_EQ(camera.centre, camera.target);
    EXPECT_EQ(camera.getClass(), Camera::staticClass());
    EXPECT_EQ(Camera::staticClass()->name, L"Camera");
    EXPECT_TRUE(Camera::staticClass()->isKindOf(IxoBase::staticClass()));
    // Building through the class info gives the same defaults; the caller owns and deletes the
    // result.
    Camera* made = static_cast<Camera*>(Camera::staticClass()->create());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->position, Vector3(0.0f, 0.0f, -400.0f));
    delete made;
}

TEST_F(CameraTest, DesignSizeComesFromTheVideoDevice)
{
    IxoGraphics device{IxoGraphics::WithoutDisplay()};
    device.designWidth = 1000;
    device.designAspectRatio = 0.5f;
    // The device is installed only while the camera is built and is cleared before it goes out of
    // scope, so the engine is never left pointing at it.
    engine->graphics = &device;
    Camera camera;
    engine->graphics = nullptr;
    // Width 1000 puts the eye at z = -1000 / 2 = -500.
    EXPECT_EQ(camera.position.z, -500.0f);
    EXPECT_EQ(camera.aspectRatio, 0.5f);
}

TEST_F(CameraTest, TickSnapsEyeAndCentreToWholeUnits)
{
    Camera camera;
    camera.position = Vector3(10.7f, -3.9f, -400.0f);
    camera.target = Vector3(-0.5f, 7.99f, 2.5f);
    // Snapping truncates x and y toward zero (10.7 to 10, -3.9 to -3, -0.5 to 0, 7.99 to 7), while
    // z is left alone, as the 2.5 in the centre shows.
    camera.tick(0.0, 0.0);
    EXPECT_EQ(camera.eye, Vector3(10.0f, -3.0f, -400.0f));
    EXPECT_EQ(camera.centre, Vector3(0.0f, 7.0f, 2.5f));
    // With snapping off, tick copies position and target unchanged.
    camera.bSnapToUnits = false;
    camera.tick(0.0, 0.0);
    EXPECT_EQ(camera.eye, camera.position);
    EXPECT_EQ(camera.centre, camera.target);
}

TEST_F(CameraTest, VisibleRectangleGrowsWithDistance)
{
    Camera camera;
    // At depth 0 the eye is 400 away, so the rectangle is ±400 wide and ±400 × 0.6 = ±240 high; at
    // depth 400 the distance doubles to 800 and so does every edge.
    ScreenRect atZero = camera.getVisibleRect(0.0f);
    EXPECT_EQ(atZero.left, -400.0f);
    EXPECT_FLOAT_EQ(atZero.top, 240.0f);
    EXPECT_EQ(atZero.right, 400.0f);
    EXPECT_FLOAT_EQ(atZero.bottom, -240.0f);
    ScreenRect far = camera.getVisibleRect(400.0f);
    EXPECT_EQ(far.left, -800.0f);
    EXPECT_FLOAT_EQ(far.top, 480.0f);
    EXPECT_EQ(far.right, 800.0f);
    EXPECT_FLOAT_EQ(far.bottom, -480.0f);
    // Position and target, not the snapped points; roll plays no part.
    camera.position = Vector3(0.5f, 0.0f, -400.0f);
    camera.target = Vector3(100.5f, -50.0f, 0.0f);
    camera.roll = 1.0f;
    camera.tick(0.0, 0.0);
    ScreenRect moved = camera.getVisibleRect(0.0f);
    // The rectangle follows the unsnapped target: -400 + 100.5 = -299.5 and 240 - 50 = 190.
    EXPECT_EQ(moved.left, -299.5f);
    EXPECT_EQ(moved.right, 500.5f);
    EXPECT_FLOAT_EQ(moved.top, 190.0f);
    EXPECT_FLOAT_EQ(moved.bottom, -290.0f);
    // An explicit centre (10, 20) with the camera at z = -100 leaves 100 units to depth 0, a
    // quarter of 400, so the half sizes are 100 and 60.
    ScreenRect at = camera.getVisibleRectAt(0.0f, 10.0f, 20.0f, -100.0f);
    EXPECT_EQ(at.left, -90.0f);
    EXPECT_EQ(at.right, 110.0f);
    EXPECT_FLOAT_EQ(at.top, 80.0f);
    EXPECT_FLOAT_EQ(at.bottom, -40.0f);
    // The scale is the distance to the depth over the default 400: 400 gives 1, 800 gives 2.
    EXPECT_EQ(camera.getScaleAtDepth(0.0f), 1.0f);
    EXPECT_EQ(camera.getScaleAtDepth(400.0f), 2.0f);
}

TEST_F(CameraTest, DefaultCameraPutsTheDesignSpaceOnPlaneZero)
{
    Camera camera;
    const struct
    {
        float x, y;
    } points[] = {{0, 0}, {800, 480}, {400, 240}, {123.5f, 17.25f}};
    for (const auto& p : points)
    {
        // Screen (0, 0) lands on world (-400, -240), and screen y grows with world y.
        Vector3 world = camera.screenToWorld(p.x, p.y, 0.0f);
        EXPECT_EQ(world.x, p.x - 400.0f);
        EXPECT_NEAR(world.y, p.y - 240.0f, 1e-4f) << p.y;
        EXPECT_EQ(world.z, 0.0f);
    }
}

TEST_F(CameraTest, ConversionsRoundTrip)
{
    struct Setting
    {
        Vector3 position;
        Vector3 target;
        bool bSnap;
    };
    // These cover fractional positions with snapping on and off, and a target that is off the axis
    // and at a different depth.
    const Setting settings[] = {
        {Vector3(0, 0, -400), Vector3(0, 0, 0), true},
        {Vector3(37.6f, -12.2f, -400), Vector3(37.6f, -12.2f, 0), true},
        {Vector3(37.6f, -12.2f, -400), Vector3(37.6f, -12.2f, 0), false},
        {Vector3(0, 0, -250), Vector3(15, 30, 100), true},
    };
    const float depths[] = {0.0f, -200.0f, 350.0f};
    const struct
    {
        float x, y;
    } points[] = {{0, 0}, {800, 480}, {400, 240}, {17.5f, 399.25f}, {-50, 600}};
    for (const Setting& setting : settings)
    {
        Camera camera;
        camera.position = setting.position;
        camera.target = setting.target;
        camera.bSnapToUnits = setting.bSnap;
        camera.tick(0.0, 0.0);
        for (float z : depths)
            for (const auto& p : points)
            {
                Vector3 world = camera.screenToWorld(p.x, p.y, z);
                // screenToWorld keeps the requested depth as z, and worldToScreen hands the depth
                // back in z.
                EXPECT_EQ(world.z, z);
                Vector3 back = camera.worldToScreen(world.x, world.y, world.z);
                EXPECT_NEAR(back.x, p.x, 1e-3f) << "depth " << z;
                EXPECT_NEAR(back.y, p.y, 1e-3f) << "depth " << z;
                EXPECT_EQ(back.z, z);
            }
    }
}

TEST_F(CameraTest, DepthOfTheEyeCollapsesThePlane)
{
    Camera camera;
    // At the eye's own depth the distance is zero, so every screen point collapses to one world
    // point and the reverse conversion gives non-finite x and y.
    Vector3 a = camera.screenToWorld(0.0f, 0.0f, -400.0f);
    Vector3 b = camera.screenToWorld(800.0f, 480.0f, -400.0f);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.x, -400.0f);
    EXPECT_FLOAT_EQ(a.y, -240.0f);
    EXPECT_EQ(a.z, -400.0f);
    Vector3 back = camera.worldToScreen(10.0f, 10.0f, -400.0f);
    EXPECT_FALSE(std::isfinite(back.x));
    EXPECT_FALSE(std::isfinite(back.y));
}
