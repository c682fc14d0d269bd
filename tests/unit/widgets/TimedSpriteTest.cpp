// The timed sprite's states: waiting, fading in, shown, fading out, dead, and what it draws.

#include "WidgetFixture.h"

#include <cmath>

#include "TimedSprite.h"

using namespace widgettest;

namespace
{
// Each test gets a fresh engine built without parts. The destructor deletes it after the test
// body's locals are gone.
class TimedSpriteTest : public ::testing::Test
{
protected:
    TimedSpriteTest() : engine(new Ixo(Ixo::WithoutParts())) {}
    ~TimedSpriteTest() override { delete engine; }

    Ixo* engine;
};

// Alpha the sprite should show for a fade ratio: clamped to 0..1, scaled by 255 and truncated, so
// 0.5 gives 127 and 0.25 gives 63.
int expectedAlpha(double ratio)
{
    return static_cast<int>(std::fmin(std::fmax(static_cast<float>(ratio), 0.0f), 1.0f) * 255.0f);
}
}

TEST_F(TimedSpriteTest, StartsWithTheDefaultTimes)
{
    TimedSprite sprite;
    EXPECT_EQ(sprite.delay, 0.0);
    // A sprite left with these defaults lives 999999 s before it dies.
    EXPECT_EQ(sprite.duration, 999999.0);
    EXPECT_EQ(sprite.fadeIn, 0.0);
    EXPECT_EQ(sprite.fadeOut, 0.0);
    EXPECT_EQ(sprite.elapsed, 0.0);
    sprite.color[3] = 17;
    sprite.tick(0.0, 100.0);
    EXPECT_EQ(sprite.color[3], 255); // no fades: fully opaque
    EXPECT_FALSE(sprite.bDead);
}

TEST_F(TimedSpriteTest, WaitsFadesInShowsFadesOutAndDies)
{
    // The sprite is a child of a plain parent, so the parent's tick both drives it and removes it
    // once it is dead.
    IxoBase parent;
    TimedSprite* sprite = new TimedSprite();
    parent.appendChild(sprite);
    sprite->delay = 1.0;
    sprite->fadeIn = 0.5;
    sprite->duration = 3.0;
    sprite->fadeOut = 0.5;
    sprite->setColor(rgba(10, 20, 30, 0));

    // Steps of 0.25 s; (tick number after which, expected delay > 0, elapsed, alpha).
    const struct
    {
        int tick;
        bool waiting;
        double elapsed;
        int alpha;
    } checks[] = {
        {1, true, 0.0, 0},
        {3, true, 0.0, 0},
        {4, false, 0.25, expectedAlpha(0.5)}, // the tick that ends the delay counts whole
        {5, false, 0.5, 255},                 // fade-in reached
        {10, false, 1.75, 255},
        {15, false, 3.0, 0}, // (3.0 - 3.0) / 0.5
    };
    size_t next = 0;
    for (int tick = 1; tick <= 15; ++tick)
    {
        parent.tick(0.0, 0.25);
        // After tick 14 elapsed is 2.75, inside the fade-out that starts at 3.0 - 0.5 = 2.5. (3.0
        // - 2.75) / 0.5 = 0.5 gives alpha 127.
        if (tick == 14)
        {
            EXPECT_EQ(sprite->color[3], expectedAlpha(0.25 / 0.5));
        }
        // next walks the checks in order; the size guard stops matching once all six have been
        // used.
        if (next < sizeof checks / sizeof checks[0] && checks[next].tick == tick)
        {
            SCOPED_TRACE(testing::Message() << "after tick " << tick);
            EXPECT_EQ(sprite->delay > 0.0, checks[next].waiting);
            EXPECT_DOUBLE_EQ(sprite->elapsed, checks[next].elapsed);
            EXPECT_EQ(sprite->color[3], checks[next].alpha);
            ++next;
        }
        EXPECT_EQ(sprite->color[0], 10); // only alpha changes
        EXPECT_EQ(sprite->color[2], 30);
    }
    // At tick 15 elapsed has reached the duration, yet the sprite is still alive; it dies only on
    // the tick after.
    EXPECT_FALSE(sprite->bDead);
    ASSERT_EQ(parent.firstChild, sprite);

    // The next tick finds elapsed at the duration: the sprite dies, and its parent's walk
    // releases it.
    sprite->tick(0.0, 0.25);
    EXPECT_TRUE(sprite->bDead);
    EXPECT_DOUBLE_EQ(sprite->elapsed, 3.0);
    parent.tick(0.0, 0.25);
    EXPECT_EQ(parent.firstChild, nullptr);
}

TEST_F(TimedSpriteTest, FadeInTakesPrecedenceOverAnOverlappingFadeOut)
{
    TimedSprite sprite;
    sprite.fadeIn = 2.0;
    sprite.duration = 3.0;
    sprite.fadeOut = 2.0; // fading out would start at 1.0
    const struct
    {
        double elapsed;
        int alpha;
    } cases[] = {
        {0.5, expectedAlpha(0.25)},
        {1.5, expectedAlpha(0.75)},      // fade-in rule, not (3 - 1.5) / 2
        {2.5, expectedAlpha(0.5 / 2.0)}, // fade-out rule once the fade-in is over
    };
    double at = 0.0;
    for (const auto& c : cases)
    {
        // Each tick advances by the gap to the next case, so elapsed adds up to 0.5, 1.5 and 2.5
        // in turn.
        sprite.tick(0.0, c.elapsed - at);
        at = c.elapsed;
        EXPECT_EQ(sprite.color[3], c.alpha) << "elapsed " << c.elapsed;
    }
}

TEST_F(TimedSpriteTest, TicksItsChildren)
{
    TimedSprite sprite;
    TimedSprite* child = new TimedSprite();
    child->duration = 0.5;
    sprite.appendChild(child);
    // The parent is still in its delay, yet the child's elapsed still grows.
    sprite.delay = 10.0; // waiting itself
    sprite.tick(0.0, 0.5);
    ASSERT_EQ(sprite.firstChild, child);
    EXPECT_DOUBLE_EQ(child->elapsed, 0.5);
    // The second tick finds the child at its 0.5 s duration and kills it; the third lets the
    // parent release it.
    sprite.tick(0.0, 0.5);
    sprite.tick(0.0, 0.5);
    EXPECT_EQ(sprite.firstChild, nullptr);
}

namespace
{
class TimedSpriteDrawTest : public WidgetDrawTest
{
};
}

TEST_F(TimedSpriteDrawTest, DrawsNothingWhileWaiting)
{
    // A 40 x 40 opaque yellow square used whole as the sprite's only skin. At one pixel per design
    // unit it shows 40 pixels wide.
    Texture* texture = makeTexture(64, 64, {{0, 0, 40, 40, 255, 255, 0}}, {rect(0, 0, 40, 40)});
    TimedSprite sprite;
    sprite.pSkin = texture->skins[0];
    sprite.updateVisuals();
    sprite.delay = 0.5;

    // With 0.5 s of delay, neither the untouched sprite nor one ticked 0.25 s lights any pixel.
    EXPECT_TRUE(capture([&] { sprite.render(); }).litBox().empty());
    sprite.tick(0.0, 0.25);
    EXPECT_TRUE(capture([&] { sprite.render(); }).litBox().empty());
    sprite.tick(0.0, 0.25); // delay over
    const fonttest::Picture shown = capture([&] { sprite.render(); });
    EXPECT_EQ(shown.litBox().width(), 40);
    EXPECT_COLOUR(shown, 0.0f, 0.0f, 255, 255, 0);
}
