#ifndef MAINMENUFIXTURE_H
#define MAINMENUFIXTURE_H

// The main menu with the program's own data: the built archives (VK_BIN_DIR) linked beside the
// test program, an engine with a video device on a private Xvfb display, input, pointer router,
// file manager, game clock and the eight languages, and an application object whose start-up
// runs the real Loader to its end (themes, menu background, snow layer and every named
// resource), with a game hook that pushes nothing. A profile exists, so the player button does
// not open the name entry. Skipped without built data.
//
// Input is fed the way the entry module feeds it: keys as pending flags, the mouse position in
// window pixels and left clicks as touch records.

#include "../fonts/FontFixture.h"

#include <unistd.h>

#include <string>

#include "ByteBuffer.h"
#include "ContextMain.h"
#include "ContextManager.h"
#include "Global.h"
#include "IxoInput.h"
#include "Loader.h"
#include "MemoryIniFile.h"
#include "MenuContext.h"
#include "MenuTestApp.h"
#include "Platform.h"
#include "PointerRouter.h"
#include "TimeKeeper.h"

namespace mainmenutest
{

using TestGlobal = menuapp::NoGameGlobal;

// The shell's main menu with a start hook that counts.
class CountingMainMenu : public ContextMain
{
public:
    void startGame() override { ++gamesStarted; }
    int gamesStarted = 0;
};

using menuapp::linkArchivesBesideProgram;

class MainMenuTest : public fonttest::FontDrawTest
{
protected:
    MainMenuTest() : langScope("LANG", "C") {}

    void SetUp() override
    {
        FontDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        if (fonttest::binDir().empty() || !linkArchivesBesideProgram())
            GTEST_SKIP() << "no built archives in VK_BIN_DIR";
        // No joystick scan; the user configuration is written where the program keeps it.
        delete engine->userConfig;
        engine->userConfig = menuapp::configWithoutJoysticks();
        engine->userConfig->fileName = userFile(L".cfg");
        menuapp::prepareForLoader(engine, languageMask, -2);
        engine->input = new IxoInput();
        engine->pointerRouter = new PointerRouter();
        engine->bReleaseMode = true;
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = FRAME;
        input = engine->input;

        global = new TestGlobal();
        setGlobal(global);
        // A window of 800 x 480, one design unit a pixel, whatever the settings' default.
        global->configuration.bFullScreen = false;
        global->initPreLoader();
        stack = global->contextManager;
        Loader* loader = static_cast<Loader*>(stack->top());
        for (int i = 0; i < 1000 && loader->nextStep < Loader::STEP_COUNT; ++i)
            frame();
        ASSERT_EQ(loader->nextStep, Loader::STEP_COUNT);
        global->profiles.addProfile(L"Tester");

        menuapp::resetMenuNavigation();
    }

    void closeEngine() override
    {
        menuapp::deleteApplicationAndResetLayout(global, language);
        FontDrawTest::closeEngine();
    }

public:
    // A file of the per-user folder by its extension after the build id (".hst", ".pro", ".cfg").
    static std::wstring userFile(const std::wstring& extension)
    {
        return getUserDataFolder() + BUILD_ID + extension;
    }

protected:
    // One frame as the engine runs it: the frame counter, the input publishes, the stack ticks.
    void frame() { menuapp::stepFrame(engine, stack); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    void holdKey(int code) { menuapp::holdKey(input, code); }
    void releaseKey(int code) { menuapp::releaseKey(input, code); }

    // The mouse over a world point of a menu screen whose camera has not moved.
    void moveMouseTo(float x, float y)
    {
        menuapp::moveMouseToWorld(engine, x, y);
        frame();
    }

    // A left click at a world point: pressed in one frame, released in the next.
    void clickAt(float x, float y)
    {
        menuapp::tapAtWorld(engine, x, y, [this] { frame(); });
    }

    void clickOn(const Renderable* item) { clickAt(item->position.x, item->position.y); }

    // A main menu pushed on top of the stack and entered.
    CountingMainMenu* pushMainMenu()
    {
        CountingMainMenu* menu = new CountingMainMenu();
        stack->push(menu);
        frame();
        return menu;
    }

    static constexpr double FRAME = 1.0 / 32.0; // seconds per frame

    EnvironmentScope langScope; // no language detected: English
    IxoInput* input = nullptr;
    TestGlobal* global = nullptr;
    ContextManager* stack = nullptr;
};

} // namespace mainmenutest

#endif
