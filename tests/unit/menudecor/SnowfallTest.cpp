// The snow: where the flakes are placed from the shared generator, how they fall, sway and wrap
// around their area, and which size group each depth gets.

#include "DecorFixture.h"

#include <cmath>

#include "Camera.h"
#include "SharedRandom.h"
#include "SnowLayer.h"
#include "Snowfall.h"
#include "SnowfallFlake.h"

using decortest::DecorAppTest;
using decortest::ReferenceGenerator;

namespace
{
const float TWO_PI = 6.2831855f;

class SnowfallTest : public DecorAppTest
{
protected:
    // The skin index of a flake's skin within "bmp_snowflake", -1 when it is none of them.
    int skinIndex(const SnowfallFlake& flake) const
    {
        for (size_t i = 0; i < snowflakes->skins.size(); ++i)
            if (snowflakes->skins[i] == flake.pSkin)
                return static_cast<int>(i);
        return -1;
    }
};
}

TEST_F(SnowfallTest, PlacesEveryFlakeFromFiveDrawsOfTheSharedGenerator)
{
    for (uint32_t seed : {0u, 1u, 0x12345678u, 0xFFFFFFFFu})
    {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        seedSharedRandom(seed);
        Camera camera;
        Snowfall snow(&camera, 1.0f);
        ASSERT_EQ(snow.flakeCount, 128);

        ReferenceGenerator reference{seed};
        for (int i = 0; i < snow.flakeCount; ++i)
        {
            SCOPED_TRACE(testing::Message() << "flake " << i);
            const SnowfallFlake& flake = snow.flakes[i];
            const float depth = reference.fraction();
            EXPECT_FLOAT_EQ(flake.angle, reference.fraction() * TWO_PI);
            const float y = reference.fraction();
            const float x = reference.fraction();
            EXPECT_FLOAT_EQ(flake.basePosition.y, -240.0f + y * 480.0f);
            EXPECT_FLOAT_EQ(flake.basePosition.x, -400.0f + x * 800.0f);
            EXPECT_FLOAT_EQ(flake.basePosition.z, -266.0f * depth);
            const int group = depth > 0.7f ? 20 : (depth > 0.3f ? 10 : 0);
            EXPECT_EQ(skinIndex(flake), static_cast<int>(reference.next() % 10) + group);
            EXPECT_FLOAT_EQ(flake.scale.x, 0.6f);
            EXPECT_FLOAT_EQ(flake.scale.y, 0.6f);
            EXPECT_TRUE(flake.bSkipVisibility);
        }
        // 640 draws in all, and the shared state is left where the last one put it.
        EXPECT_EQ(sharedRandomState, reference.state);
    }
}

TEST_F(SnowfallTest, NearerFlakesTakeBiggerSkinGroups)
{
    seedSharedRandom(20261214u);
    Camera camera;
    Snowfall snow(&camera, 1.0f);
    int perGroup[3] = {0, 0, 0};
    for (int i = 0; i < snow.flakeCount; ++i)
    {
        const SnowfallFlake& flake = snow.flakes[i];
        const float depth = flake.basePosition.z / -266.0f;
        const int skin = skinIndex(flake);
        SCOPED_TRACE(testing::Message() << "flake " << i << " depth " << depth << " skin " << skin);
        ASSERT_GE(skin, 0);
        if (depth > 0.7f)
            EXPECT_GE(skin, 20);
        else if (depth > 0.3f)
            EXPECT_TRUE(skin >= 10 && skin <= 19);
        else
            EXPECT_LE(skin, 9);
        ++perGroup[skin / 10];
        // Between the screen plane and two thirds of the way to the camera.
        EXPECT_LE(flake.basePosition.z, 0.0f);
        EXPECT_GT(flake.basePosition.z, -266.0f);
    }
    for (int group = 0; group < 3; ++group)
        EXPECT_GT(perGroup[group], 10) << "group " << group;
}

TEST_F(SnowfallTest, FallsAndSwaysTheSameAtEveryDepth)
{
    seedSharedRandom(7u);
    Camera camera;
    Snowfall snow(&camera, 1.0f);
    snow.tick(0.0, 0.0); // the first tick sets the drawn positions

    for (double dt : {0.25, 1.0 / 30.0, 0.05})
    {
        SCOPED_TRACE(testing::Message() << "step " << dt);
        std::vector<Vector3> before;
        std::vector<float> angles;
        for (int i = 0; i < snow.flakeCount; ++i)
        {
            before.push_back(snow.flakes[i].basePosition);
            angles.push_back(snow.flakes[i].angle);
        }
        snow.tick(0.0, dt);
        for (int i = 0; i < snow.flakeCount; ++i)
        {
            const SnowfallFlake& flake = snow.flakes[i];
            Vector3 base = before[static_cast<size_t>(i)];
            if (base.y < -240.0f)
                base.y += 480.0f; // fell out of the area in an earlier tick
            EXPECT_FLOAT_EQ(flake.basePosition.x, base.x);
            EXPECT_NEAR(flake.basePosition.y, base.y - 64.0f * static_cast<float>(dt), 1e-3f);
            EXPECT_FLOAT_EQ(flake.basePosition.z, base.z);
            const float angle =
                std::fmod(angles[static_cast<size_t>(i)] + 2.0f * static_cast<float>(dt), TWO_PI);
            EXPECT_NEAR(flake.angle, angle, 1e-5f);
            EXPECT_GE(flake.angle, 0.0f);
            EXPECT_LT(flake.angle, TWO_PI);
            EXPECT_NEAR(flake.position.x, flake.basePosition.x + 16.0f * std::cos(flake.angle), 1e-3f);
            EXPECT_FLOAT_EQ(flake.position.y, flake.basePosition.y);
            EXPECT_FLOAT_EQ(flake.position.z, flake.basePosition.z);
            // The drawn place is in the world matrix, not only in the field.
            EXPECT_FLOAT_EQ(flake.Xform.m[12], flake.position.x);
            EXPECT_FLOAT_EQ(flake.Xform.m[13], flake.position.y);
        }
    }
}

TEST_F(SnowfallTest, AZeroStepMovesNothing)
{
    seedSharedRandom(99u);
    Camera camera;
    Snowfall snow(&camera, 1.0f);
    snow.tick(0.0, 0.0);
    std::vector<Vector3> drawn;
    for (int i = 0; i < snow.flakeCount; ++i)
        drawn.push_back(snow.flakes[i].position);
    for (int repeat = 0; repeat < 3; ++repeat)
        snow.tick(0.0, 0.0);
    for (int i = 0; i < snow.flakeCount; ++i)
    {
        EXPECT_EQ(snow.flakes[i].position.x, drawn[static_cast<size_t>(i)].x);
        EXPECT_EQ(snow.flakes[i].position.y, drawn[static_cast<size_t>(i)].y);
        EXPECT_EQ(snow.flakes[i].position.z, drawn[static_cast<size_t>(i)].z);
    }
}

TEST_F(SnowfallTest, AFlakeThatLeavesTheAreaComesBackOnTheOtherSide)
{
    const struct
    {
        float cameraX, cameraY;   // centre of the area
        float x, y;               // base position before a tick with dt = 0
        float wrappedX, wrappedY; // after it
    } cases[] = {
        {0, 0, -400.5f, 0, 399.5f, 0},  // past the left edge: one area width right
        {0, 0, 400.5f, 0, -399.5f, 0},  // past the right edge
        {0, 0, -400.0f, 0, -400.0f, 0}, // on the edge is inside
        {0, 0, 0, -240.5f, 0, 239.5f},  // below: to the top
        {0, 0, 0, 240.5f, 0, -239.5f},  // above: to the bottom
        {0, 0, -401.0f, -241.0f, 399.0f, 239.0f},
        // The area follows the camera, one area size per tick.
        {1000, -500, 0, 0, 800, -480},
        {1000, -500, 700, -300, 700, -300},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "camera (" << c.cameraX << ", " << c.cameraY << ") flake (" << c.x
                                        << ", " << c.y << ")");
        Camera camera;
        camera.position.x = c.cameraX;
        camera.position.y = c.cameraY;
        Snowfall snow(&camera, 1.0f);
        SnowfallFlake& flake = snow.flakes[5];
        flake.basePosition = Vector3(c.x, c.y, -10.0f);
        flake.angle = TWO_PI / 4.0f; // cos = 0: the drawn x is the base x
        snow.tick(0.0, 0.0);
        EXPECT_FLOAT_EQ(flake.basePosition.x, c.wrappedX);
        EXPECT_FLOAT_EQ(flake.basePosition.y, c.wrappedY);
        EXPECT_NEAR(flake.position.x, c.wrappedX, 1e-3f);
        EXPECT_FLOAT_EQ(flake.position.y, c.wrappedY);
    }
}

TEST_F(SnowfallTest, AFlakeFallingBelowTheAreaWrapsOnTheNextTick)
{
    Camera camera;
    Snowfall snow(&camera, 1.0f);
    SnowfallFlake& flake = snow.flakes[0];
    flake.basePosition = Vector3(10.0f, -239.0f, -50.0f);
    snow.tick(0.0, 0.05); // the wrap test runs before the fall
    EXPECT_NEAR(flake.basePosition.y, -242.2f, 1e-4f);
    EXPECT_NEAR(flake.position.y, -242.2f, 1e-4f);
    snow.tick(0.0, 0.05);
    EXPECT_NEAR(flake.basePosition.y, -242.2f + 480.0f - 3.2f, 1e-4f);
}

TEST_F(SnowfallTest, TheSwayPhaseStaysWithinOneTurn)
{
    Camera camera;
    Snowfall snow(&camera, 1.0f);
    SnowfallFlake& flake = snow.flakes[3];
    flake.basePosition = Vector3(0.0f, 0.0f, 0.0f);
    flake.angle = 6.2f;
    snow.tick(0.0, 0.1);
    EXPECT_NEAR(flake.angle, 6.4f - TWO_PI, 1e-5f);
    EXPECT_NEAR(flake.position.x, 16.0f * std::cos(6.4f - TWO_PI), 1e-4f);
    // A period of pi seconds brings the sway back.
    const float start = flake.position.x;
    for (int i = 0; i < 100; ++i)
        snow.tick(0.0, 3.14159265 / 100.0);
    EXPECT_NEAR(flake.position.x, start, 1e-3f);
}

TEST_F(SnowfallTest, TheLayerSnowsOverTheDesignScreenWithItsOwnStillCamera)
{
    seedSharedRandom(1234u);
    SnowLayer layer;
    Snowfall* snow = dynamic_cast<Snowfall*>(static_cast<IxoBase*>(layer.firstChild));
    ASSERT_NE(snow, nullptr);
    EXPECT_EQ(layer.firstChild, layer.lastChild);
    EXPECT_EQ(snow->pCamera, layer.pCamera);
    EXPECT_FLOAT_EQ(snow->spread, 1.0f);
    // Ticked as the main menu's post-render object: the layer's own clock drives the fall.
    setFrameRate(32.0);
    const float y = snow->flakes[0].basePosition.y;
    layer.tick(0.0, 0.0);
    const float fallen = y - snow->flakes[0].basePosition.y;
    EXPECT_TRUE(std::fabs(fallen - 2.0f) < 1e-3f || std::fabs(fallen + 478.0f) < 1e-3f) << fallen;
    EXPECT_EQ(layer.pCamera->position.x, 0.0f);
    EXPECT_EQ(layer.pCamera->position.y, 0.0f);
}
