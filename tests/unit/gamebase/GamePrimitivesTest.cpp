// The game's frame arithmetic without a display: the frame of a 360-degree set for a heading,
// a frame's size, anchor and bounding circle, and the links that make frames an animation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>

#include "GameFixture.h"
#include "GameGlobal.h"
#include "Ixo.h"
#include "Skin.h"
#include "Surface.h"
#include "SurfaceChain.h"
#include "Texture.h"

namespace
{

TEST(AngleToFrame, FramesFollowTheHeadingClockwiseFromStraightUp)
{
    const struct
    {
        double angle;
        int count;
        int frame;
    } cases[] = {
        {-M_PI / 2, 32, 0},                   // straight up on the screen
        {0.0, 32, 8},                         // right
        {M_PI / 2, 32, 16},                   // down
        {M_PI, 32, 24},                       // left
        {-M_PI / 2 + 2 * M_PI - 1e-6, 32, 0}, // a hair below a full turn rounds to 0, not 32
        {-M_PI / 2 + 2 * M_PI, 32, 0},
        {-M_PI / 2 - 4 * M_PI, 32, 0},          // whole turns either way
        {-M_PI / 2 + M_PI / 32 - 1e-6, 32, 0},  // just before the edge of frames 0 and 1
        {-M_PI / 2 + M_PI / 32 + 1e-6, 32, 1},  // just after it
        {-M_PI / 2 - M_PI / 32 - 1e-6, 32, 31}, // before frame 0 counter-clockwise
        {1.0, 1, 0},                            // a single frame serves every heading
        {M_PI / 2, 4, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameGlobal::angleToFrame(c.angle, c.count), c.frame) << c.angle << " of " << c.count;
}

// Textures are kept by the fixture; the tests that make several delete none.
class SurfaceTest : public gametest::GameFixture
{
};

TEST_F(SurfaceTest, AFrameIsHalfItsSkinAndStartsCentredAndHolding)
{
    Texture* texture = makeTexture(1, 65, 33);
    Surface surface(texture, 0);
    EXPECT_EQ(surface.width, 32);
    EXPECT_EQ(surface.height, 16);
    EXPECT_EQ(surface.anchorX, 16);
    EXPECT_EQ(surface.anchorY, 8);
    EXPECT_EQ(surface.nextFrame, &surface);
    EXPECT_EQ(surface.frameDuration, 1);
    EXPECT_EQ(surface.hitScale, 1.0);
    // The skin's top-left corner lies on the drawer's position: origin moved by (-32, +16).
    EXPECT_FLOAT_EQ(texture->skins[0]->origin.x, -32.0f);
    EXPECT_FLOAT_EQ(texture->skins[0]->origin.y, 16.0f);
    EXPECT_FLOAT_EQ(surface.drawer.scale.x, 0.5f);
    EXPECT_TRUE(surface.drawer.bSkipVisibility);
}

TEST_F(SurfaceTest, AnchorsFollowTheNumericKeypad)
{
    Surface surface(makeTexture(1, 80, 40), 0); // 40 x 20
    const struct
    {
        int code;
        int x;
        int y;
    } cases[] = {{7, 0, 0},   {0, 0, 0},  {8, 20, 0},  {9, 40, 0},  {4, 0, 10},   {5, 20, 10},
                 {6, 40, 10}, {1, 0, 20}, {2, 20, 20}, {3, 40, 20}, {11, 40, 20}, {-1, 40, 20}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(surface.setAnchor(c.code), &surface);
        EXPECT_EQ(surface.anchorX, c.x) << "code " << c.code;
        EXPECT_EQ(surface.anchorY, c.y) << "code " << c.code;
    }
}

TEST_F(SurfaceTest, BoundingCircleUsesTheFrameCentreAndHitScale)
{
    Surface surface(makeTexture(1, 80, 40), 0); // 40 x 20
    surface.hitScale = 0.75;
    double cx = 0, cy = 0, r = 0;
    surface.getBoundingCircle(100, 100, cx, cy, r);
    EXPECT_EQ(cx, 100.0);
    EXPECT_EQ(cy, 100.0);
    EXPECT_EQ(r, 15.0);

    surface.setAnchor(7); // drawn from its top-left corner: the centre moves by half the frame
    surface.getBoundingCircle(100, 100, cx, cy, r);
    EXPECT_EQ(cx, 120.0);
    EXPECT_EQ(cy, 110.0);
}

// The frame each frame of a chain goes to: its index, -1 for the end of the animation.
std::vector<int> links(const SurfaceChain& chain)
{
    std::vector<int> next;
    for (int i = 0; i < chain.frameCount; ++i)
    {
        const Surface* following = chain.getSurf(i)->nextFrame;
        int index = -1;
        for (int j = 0; j < chain.frameCount; ++j)
            if (chain.getSurf(j) == following)
                index = j;
        next.push_back(index);
    }
    return next;
}

TEST_F(SurfaceTest, LinkTypesStopHoldOrLoop)
{
    const struct
    {
        int type;
        int start;
        int count;
        std::vector<int> next;
    } cases[] = {
        {2, 0, -1, {1, 2, 3, 0}},  // loop over every frame
        {0, 1, -1, {0, 2, 3, -1}}, // from frame 1 to the end; frame 0 still holds
        {1, 0, -1, {1, 2, 3, 3}},  // the last frame holds
        {0, 0, 2, {1, -1, 2, 3}},  // two frames; the others keep their own links
        {2, 1, 10, {0, 2, 3, 1}},  // a count beyond the set stops at the last frame
        {0, 3, -1, {0, 1, 2, -1}}, // a single frame ends at once
        {2, 2, 1, {0, 1, 2, 3}},   // a single frame loops onto itself
        {5, 0, -1, {1, 2, 3, 3}},  // an unknown type links but leaves the last alone
    };
    for (const auto& c : cases)
    {
        SurfaceChain chain(makeTexture(4, 20, 20));
        chain.link(c.type, c.start, c.count);
        EXPECT_EQ(links(chain), c.next) << "type " << c.type << " from " << c.start << " count " << c.count;
    }
}

TEST_F(SurfaceTest, ChainSetUpsReachEveryFrame)
{
    SurfaceChain chain(makeTexture(3, 40, 20));
    chain.setHitScale(0.5);
    chain.setAnchor(8);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(chain.getSurf(i)->hitScale, 0.5);
        EXPECT_EQ(chain.getSurf(i)->anchorX, 10);
        EXPECT_EQ(chain.getSurf(i)->anchorY, 0);
    }
    EXPECT_EQ(GameGlobal::getSurfByAngle(0.0, &chain), chain.getSurf(1)); // right: a quarter of 3 frames
}

using SurfaceDeathTest = SurfaceTest;

TEST_F(SurfaceDeathTest, AFrameOutsideTheChainIsFatal)
{
    SurfaceChain chain(makeTexture(4, 20, 20));
    EXPECT_EXIT(
        {
            dup2(2, 1);
            chain.getSurf(4);
        },
        ::testing::ExitedWithCode(255), "Requested surface at index 4, only 0-3 present");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            chain.link(2, 5, -1);
        },
        ::testing::ExitedWithCode(255), "Requested surface at index 5, only 0-3 present");
}

} // namespace
