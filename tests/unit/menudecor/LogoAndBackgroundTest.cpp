// The logo screen's course on the screen stack, and the menu background's drift after the
// pointer: its rate, its independence of the frame rate, and that it is one scene shared by the
// menu screens.

#include "DecorFixture.h"

#include <cmath>

#include "CameraBlender.h"
#include "ContextLogo.h"
#include "ContextMenuBackground.h"
#include "GUIbackgroundTile.h"
#include "TimedSprite.h"

using decortest::DecorAppTest;

namespace
{
class LogoScreenTest : public DecorAppTest
{
protected:
    LogoScreenTest()
    {
        setFrameRate(32.0); // steps of 1/32 s add up exactly
        push("menu");
        push("intro");
        logo = new ContextLogo();
        stack->push(logo);
        frame();
        takeJournal();
    }

    bool logoOnTop() const { return stack->top() == logo; }

    TimedSprite* sprite() const { return static_cast<TimedSprite*>(static_cast<IxoBase*>(logo->firstChild)); }

    ContextLogo* logo;
};
}

TEST_F(LogoScreenTest, IsBlackWithoutPointerAndDeletedWhenClosed)
{
    EXPECT_TRUE(logo->bDeleteWhenClosed);
    EXPECT_TRUE(logo->bAnyKeyCloses);
    EXPECT_TRUE(logo->bEscapeCloses);
    EXPECT_FALSE(logo->bShowPointer);
    EXPECT_EQ(logo->endTime, 3.5);
    EXPECT_EQ(logo->clearColor[0], 0);
    EXPECT_EQ(logo->clearColor[1], 0);
    EXPECT_EQ(logo->clearColor[2], 0);
    EXPECT_EQ(logo->clearColor[3], 255);
    ASSERT_NE(sprite(), nullptr);
    EXPECT_EQ(logo->firstChild, logo->lastChild);
    EXPECT_EQ(sprite()->pSkin, engine->resourceManager->find(L"tessaly:0", true));
    EXPECT_EQ(sprite()->scaleMode, 1);
    EXPECT_EQ(sprite()->position.x, 0.0f);
    EXPECT_EQ(sprite()->position.y, 0.0f);
}

TEST_F(LogoScreenTest, FadesInStandsFadesOutAndClosesByItselfAfterThreeAndAHalfSeconds)
{
    // The logo became active in the set-up frame: its clock started with that tick.
    ASSERT_TRUE(logoOnTop());
    EXPECT_DOUBLE_EQ(logo->contextTime, 1.0 / 32.0);
    int frames = 1;
    bool finishedSeen = false;
    while (logoOnTop())
    {
        const double t = logo->contextTime;
        SCOPED_TRACE(testing::Message() << "t = " << t);
        TimedSprite* picture = sprite();
        if (t < 0.25)
        {
            ASSERT_NE(picture, nullptr);
            EXPECT_NEAR(picture->color[3], 255.0 * t / 0.25, 1.0);
        }
        else if (t <= 2.0)
        {
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->color[3], 255);
        }
        else if (t <= 2.5)
        {
            ASSERT_NE(picture, nullptr);
            EXPECT_NEAR(picture->color[3], 255.0 * (2.5 - t) / 0.5, 1.0);
        }
        else
        {
            // Invisible during the last second: faded out, then released.
            EXPECT_TRUE(picture == nullptr || picture->color[3] == 0);
        }
        if (t > 2.5 + 1.0 / 32.0)
        {
            EXPECT_EQ(logo->firstChild, nullptr);
        }
        EXPECT_EQ(logo->bFinished, t > 3.5);
        finishedSeen = finishedSeen || logo->bFinished;
        frame();
        ++frames;
        ASSERT_LT(frames, 200);
    }
    EXPECT_TRUE(finishedSeen);
    // Finished in the first tick past 3.5 s (tick 113), closed by the stack in the next frame.
    EXPECT_EQ(frames, 114);
    EXPECT_EQ(takeJournal(), (std::vector<std::string>{"intro enter 1"}));
    EXPECT_EQ(stack->top()->bShowPointer, true);
}

TEST_F(LogoScreenTest, AFireKeyAClickOrEscapeClosesItAtOnce)
{
    // Each way of closing, fed during the fade-in.
    enum Way
    {
        CLICK,
        ESCAPE,
        FIRE_PLAYER_1,
        FIRE_PLAYER_2
    };
    for (Way way : {CLICK, ESCAPE, FIRE_PLAYER_1, FIRE_PLAYER_2})
    {
        SCOPED_TRACE(testing::Message() << "way " << way);
        if (!logoOnTop())
        {
            logo = new ContextLogo();
            stack->push(logo);
            frame();
            takeJournal();
        }
        frame();
        ASSERT_TRUE(logoOnTop());
        ASSERT_LT(logo->contextTime, 0.25);
        int code = 0;
        switch (way)
        {
        case CLICK:
            click();
            break;
        case ESCAPE:
            code = 1;
            break;
        case FIRE_PLAYER_1:
            code = global->configuration.keys[GameConfiguration::KEY_FIRE][0];
            break;
        case FIRE_PLAYER_2:
            code = global->configuration.keys[GameConfiguration::KEY_FIRE][1];
            break;
        }
        if (code)
        {
            ASSERT_GT(code, 0);
            holdKey(code);
        }
        frame();
        ASSERT_TRUE(logoOnTop());
        EXPECT_TRUE(logo->bFinished);
        EXPECT_LT(logo->contextTime, 0.25);
        if (code)
            releaseKey(code);
        frame();
        EXPECT_FALSE(logoOnTop());
        // The intro becomes active; it was never active before the first logo closed.
        EXPECT_EQ(takeJournal(),
                  (std::vector<std::string>{way == CLICK ? "intro enter 1" : "intro enter 0"}));
    }
}

namespace
{
class MenuBackgroundTest : public DecorAppTest
{
protected:
    MenuBackgroundTest() : background(new ContextMenuBackground()) {}
    ~MenuBackgroundTest() override { delete background; }

    Vector3 cameraPosition() const { return background->pCamera->position; }

    // Ticks the background as a hosting screen does, n times.
    void tickBackground(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            ++engine->frameNumber;
            background->tick(0.0, 0.0);
        }
    }

    ContextMenuBackground* background;
};
}

TEST_F(MenuBackgroundTest, HoldsOneTileOfTheStarfield)
{
    GUIbackgroundTile* tile = dynamic_cast<GUIbackgroundTile*>(static_cast<IxoBase*>(background->firstChild));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(background->firstChild, background->lastChild);
    EXPECT_EQ(tile->pSkin, engine->resourceManager->find(L"starfield:0", true));
    EXPECT_NE(dynamic_cast<CameraBlender*>(background->pCamera), nullptr);
}

TEST_F(MenuBackgroundTest, DriftsTowardThePointerAtAFixedRateWhateverTheFrameRate)
{
    const struct
    {
        float pointerX, pointerY; // design coordinates, origin bottom left
        float vx, vy;             // expected camera velocity, units per second
    } cases[] = {
        {400, 240, 0, 0},  // centre: still
        {800, 240, 50, 0}, // right edge: 100 x 400 / 800
        {0, 240, -50, 0},  // left edge
        {400, 480, 0, 50}, // top edge: 100 x 240 / 480
        {400, 0, 0, -50},  {0, 0, -50, -50}, {600, 360, 25, 25},
    };
    for (const auto& c : cases)
    {
        for (double fps : {20.0, 30.0, 60.0, 144.0})
        {
            SCOPED_TRACE(testing::Message() << "pointer (" << c.pointerX << ", " << c.pointerY << ") at "
                                            << fps << " frames per second");
            delete background;
            background = new ContextMenuBackground();
            setFrameRate(fps);
            input->pointerPosition = Vector3(c.pointerX, c.pointerY, 0.0f);
            const Vector3 start = cameraPosition();
            // Two seconds of frames.
            tickBackground(static_cast<int>(std::lround(2.0 * fps)));
            EXPECT_NEAR(background->contextTime, 2.0, 1e-9);
            const Vector3 end = cameraPosition();
            EXPECT_NEAR(end.x - start.x, 2.0f * c.vx, 0.01f);
            EXPECT_NEAR(end.y - start.y, 2.0f * c.vy, 0.01f);
            EXPECT_EQ(end.z, start.z);
        }
    }
}

TEST_F(MenuBackgroundTest, TheDriftContinuesFromOneHostingScreenToTheNext)
{
    setFrameRate(32.0);
    input->pointerPosition = Vector3(800.0f, 240.0f, 0.0f); // right edge: 50 units per second
    const float perFrame = 50.0f / 32.0f;

    ProbeScreen* mainMenu = push("main");
    mainMenu->pBackground = background;
    for (int i = 0; i < 16; ++i)
        frame();
    EXPECT_NEAR(cameraPosition().x, 16 * perFrame, 1e-3f);

    ProbeScreen* options = push("options");
    options->pBackground = background;
    for (int i = 0; i < 16; ++i)
        frame();
    EXPECT_NEAR(cameraPosition().x, 32 * perFrame, 1e-3f);

    // A screen without the background: it stands still.
    ProbeScreen* game = push("game");
    for (int i = 0; i < 8; ++i)
        frame();
    EXPECT_NEAR(cameraPosition().x, 32 * perFrame, 1e-3f);
    game->bFinished = true;
    frame();

    // Back on the options screen, then on the main menu: where the last one left it.
    const float left = cameraPosition().x;
    EXPECT_NEAR(left, 33 * perFrame, 1e-3f);
    options->bFinished = true;
    frame();
    EXPECT_EQ(stack->top(), mainMenu);
    EXPECT_NEAR(cameraPosition().x, left + perFrame, 1e-3f);
    for (int i = 0; i < 15; ++i)
        frame();
    EXPECT_NEAR(cameraPosition().x, 49 * perFrame, 1e-3f);
    // Ticked exactly once in each frame a menu screen was active.
    EXPECT_NEAR(background->contextTime, 49.0 / 32.0, 1e-9);
}
