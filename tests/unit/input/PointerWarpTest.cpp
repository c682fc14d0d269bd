// The warp of the system mouse against a real X server: the input moves the system pointer when
// the menus place the pointer by keys, and the mouse moved afterwards to an absolute position
// (as tablets, touch screens and virtual pointers report it; xdotool stands in for them) must
// put the pointer exactly there. The window grabs the input and the engine runs in release
// mode, so the system cursor is hidden: the combination under which the X11 backend would
// otherwise track the mouse relatively and leave the pointer offset by the warp.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "GLTestDisplay.h"
#include "InputFixture.h"

// Last: the X headers behind it define macros (None, Bool, Status...) that clash with gtest's.
#include <SDL_syswm.h>

namespace
{
bool haveXdotool()
{
    return std::system("command -v xdotool >/dev/null 2>&1") == 0;
}
}

class PointerWarpTest : public GLTestDisplay<InputFixture>
{
protected:
    void TearDown() override
    {
        if (device)
        {
            SDL_WM_GrabInput(SDL_GRAB_OFF);
            SDL_ShowCursor(SDL_ENABLE);
            closeWindow(engine);
        }
    }

    unsigned long windowId() const
    {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWMInfo(&info) != 1)
            return 0;
        return static_cast<unsigned long>(info.info.x11.window);
    }

    // The system pointer to window pixel (x, y), the way an absolute device moves it.
    void moveSystemPointer(int x, int y)
    {
        char command[160];
        std::snprintf(command, sizeof command, "xdotool mousemove --sync --window %lu %d %d >/dev/null 2>&1",
                      windowId(), x, y);
        ASSERT_EQ(std::system(command), 0) << command;
    }

    // Feeds the motion events that arrive within a short while to the input, as the entry
    // module does, then runs one input update. Returns the number of motion events seen.
    int pumpMotion()
    {
        int motions = 0;
        for (int tries = 0; tries < 20; ++tries)
        {
            SDL_Delay(10);
            SDL_Event event;
            while (SDL_PollEvent(&event))
            {
                if (event.type != SDL_MOUSEMOTION)
                    continue;
                mouseMove(event.motion.x, event.motion.y);
                ++motions;
            }
        }
        update();
        return motions;
    }
};

TEST_F(PointerWarpTest, AbsoluteMovesAfterAWarpLandWhereTheMouseWent)
{
    if (!haveXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    ASSERT_NO_FATAL_FAILURE(openWindow(engine));
    ASSERT_NE(windowId(), 0u);

    // The pointer in the window, then grabbed and hidden as on the full screen in release mode.
    ASSERT_NO_FATAL_FAILURE(moveSystemPointer(100, 100));
    pumpMotion();
    SDL_WM_GrabInput(SDL_GRAB_ON);
    engine->bReleaseMode = true;
    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    pumpMotion();

    // The 800 x 480 window shows the design screen one unit per pixel, y up. Keys put the
    // pointer at design (600, 100): window pixel (600, 380).
    input->setPointerPosition(600.0f, 100.0f, 0.0f);
    pumpMotion();
    EXPECT_FLOAT_EQ(input->pointerPosition.x, 600.0f);
    EXPECT_FLOAT_EQ(input->pointerPosition.y, 100.0f);

    // The device goes straight to other points; the pointer follows exactly.
    const int targets[][2] = {{200, 240}, {700, 50}, {15, 460}};
    for (const auto& target : targets)
    {
        ASSERT_NO_FATAL_FAILURE(moveSystemPointer(target[0], target[1]));
        pumpMotion();
        EXPECT_FLOAT_EQ(input->pointerPosition.x, static_cast<float>(target[0]))
            << target[0] << "," << target[1];
        EXPECT_FLOAT_EQ(input->pointerPosition.y, static_cast<float>(480 - target[1]))
            << target[0] << "," << target[1];

        // Another warp in between, as the next key would make.
        input->setPointerPosition(400.0f, 240.0f, 0.0f);
        pumpMotion();
        EXPECT_FLOAT_EQ(input->pointerPosition.x, 400.0f);
        EXPECT_FLOAT_EQ(input->pointerPosition.y, 240.0f);
    }
}
