// Sprites, layers and the back-and-forth counter: animation to the end of a frame chain, the
// on-screen tests under the world scroll, the strict circle test and the counter's turns.
#include <gtest/gtest.h>

#include "EntityLayer.h"
#include "GameFixture.h"
#include "PingPongCounter.h"
#include "SharedRandom.h"
#include "Sprite.h"
#include "Surface.h"
#include "SurfaceChain.h"

namespace
{

using EntityTest = gametest::GameFixture;

// Far off the screen: the sprite animates without drawing.
const double OFF = -5000.0;

TEST_F(EntityTest, ASpriteDiesOnTheLastDrawOfItsLastFrameAndItsLayerReleasesIt)
{
    SurfaceChain chain(makeTexture(2, 20, 20));
    chain.link(0, 0, -1);
    chain.getSurf(1)->frameDuration = 3;
    EntityLayer layer;
    Sprite* sprite = new Sprite(OFF, OFF, chain.getSurf(0));
    layer.appendChild(sprite);
    Sprite* other = new Sprite(OFF, OFF, chain.getSurf(0));
    other->hidden = true;
    layer.appendChild(other);

    layer.draw(); // frame 0 lasts one draw
    EXPECT_EQ(sprite->frame, chain.getSurf(1));
    EXPECT_EQ(sprite->frameCounter, 0);
    layer.draw();
    layer.draw();
    EXPECT_FALSE(sprite->bDead);
    EXPECT_EQ(sprite->frameCounter, 2);
    layer.draw(); // the third draw of the last frame: dead, and released by this walk
    EXPECT_EQ(layer.countChildren(), 1);
    EXPECT_EQ(layer.firstChild, other);
    // A hidden sprite keeps its frame and its count.
    EXPECT_EQ(other->frame, chain.getSurf(0));
    EXPECT_EQ(other->frameCounter, 0);
}

TEST_F(EntityTest, OnScreenTestsUseTheWorldScrollUnlessScreenFixed)
{
    SurfaceChain chain(makeTexture(1, 64, 64)); // 32 x 32, anchored at its centre
    global->scrollX = 1000.0;
    global->scrollY = 0.0;
    const struct
    {
        double x;
        bool screenFixed;
        bool onScreen;
    } cases[] = {
        {1000.0 - 10.0, false, true},   // right edge at 6
        {1000.0 - 30.0, false, false},  // right edge at -14
        {1000.0 + 655.0, false, true},  // left edge at 639
        {1000.0 + 656.0, false, false}, // left edge at 640
        {100.0, true, true},
        {100.0, false, false},
    };
    for (const auto& c : cases)
    {
        Sprite sprite(c.x, 100.0, chain.getSurf(0));
        sprite.screenFixed = c.screenFixed;
        EXPECT_EQ(sprite.isOnScreenX(), c.onScreen) << c.x << (c.screenFixed ? " fixed" : "");
        EXPECT_TRUE(sprite.isOnScreenY());
    }
    Sprite none(100.0, 100.0, nullptr);
    EXPECT_FALSE(none.isOnScreenX());
    EXPECT_FALSE(none.isOnScreenY());
}

TEST_F(EntityTest, CirclesThatOnlyTouchDoNotCollide)
{
    SurfaceChain chain(makeTexture(1, 40, 40)); // 20 x 20: radius 10
    const struct
    {
        double dx;
        double dy;
        bool collide;
    } cases[] = {{20.0, 0.0, false},  {19.9, 0.0, true},  {0.0, 20.0, false}, {0.0, -19.9, true},
                 {14.2, 14.2, false}, {14.1, 14.1, true}, {0.0, 0.0, true},   {-25.0, 0.0, false}};
    for (const auto& c : cases)
    {
        Sprite a(100.0, 100.0, chain.getSurf(0));
        Sprite b(100.0 + c.dx, 100.0 + c.dy, chain.getSurf(0));
        EXPECT_EQ(a.collides(&b), c.collide) << c.dx << ", " << c.dy;
        EXPECT_EQ(b.collides(&a), c.collide) << c.dx << ", " << c.dy;
    }
    Sprite a(100.0, 100.0, chain.getSurf(0));
    Sprite empty(100.0, 100.0, nullptr);
    EXPECT_FALSE(a.collides(&empty));
    EXPECT_FALSE(empty.collides(&a));
}

TEST(PingPongCounter, TurnsAtBothEnds)
{
    PingPongCounter counter;
    counter.init(0, 7, 6, 1);
    std::vector<int> values;
    for (int i = 0; i < 12; ++i)
        values.push_back(counter.step());
    EXPECT_EQ(values, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4}));
}

TEST(PingPongCounter, RandomStartAndStepDrawFromTheSharedGenerator)
{
    seedSharedRandom(12345);
    const int r1 = sharedRandom();
    const int r2 = sharedRandom();
    seedSharedRandom(12345);
    PingPongCounter counter;
    counter.init(3, 10, -1, 0);
    EXPECT_EQ(counter.value, 3 + r1 % 7);
    EXPECT_EQ(counter.stepSize, (r2 & 1) ? 1 : -1);
    EXPECT_EQ(counter.min, 3);
    EXPECT_EQ(counter.max, 10);
}

} // namespace
