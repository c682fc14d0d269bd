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
#include "Platform.h"
#include "PointerRouter.h"
#include "TimeKeeper.h"

namespace mainmenutest
{

class TestGlobal : public Global
{
public:
    void loadResources() override {}
};

// The shell's main menu with a start hook that counts.
class CountingMainMenu : public ContextMain
{
public:
    void startGame() override { ++gamesStarted; }
    int gamesStarted = 0;
};

// The loader reads the archives beside the running program, as the game does; this program
// lives in the tests folder, so the built archives are linked beside it.
inline bool linkArchivesBesideProgram()
{
    static const char* const suffixes[] = { "", ".language.v2", ".1252", ".1250", ".Japanese", ".Korean" };
    const std::string here = wideToUtf8(getApplicationFolder());
    for (const char* suffix : suffixes)
    {
        const std::string name = std::string("BrenqWelkodemo.dat") + suffix;
        const std::string source = fonttest::binDir() + name;
        const std::string target = here + name;
        if (access(source.c_str(), R_OK) != 0)
            return false;
        char linked[4096];
        const ssize_t length = readlink(target.c_str(), linked, sizeof(linked) - 1);
        if (length > 0 && std::string(linked, size_t(length)) == source)
            continue;
        unlink(target.c_str());
        if (symlink(source.c_str(), target.c_str()) != 0)
            return false;
    }
    return true;
}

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
        static const std::string settings = "[IxoInput]\nbTrackJoystick=No\n";
        engine->userConfig = new MemoryIniFile(ByteBuffer(settings.data(), static_cast<int32_t>(settings.size())));
        engine->userConfig->fileName = userFile(L".cfg");
        engine->timeKeeper = new TimeKeeper();
        engine->input = new IxoInput();
        engine->pointerRouter = new PointerRouter();
        engine->bReleaseMode = true;
        engine->hq2x = 1;
        engine->singleLanguage = -1;
        engine->defaultLanguage = -2;
        engine->bEnableDelayedLoad = true;
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = FRAME;
        languageMask = L"11111111";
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

        menuNavigationMode = MenuContext::NAVIGATION_POINTER;
        menuNavigationModeFrame = -1;
    }

    void closeEngine() override
    {
        if (global)
        {
            delete global;
            global = nullptr;
            setGlobal(nullptr);
        }
        // Program-wide layout values back to a fresh program's for the next test.
        if (language)
            language->bRightToLeft = 0;
        menuNavigationMode = MenuContext::NAVIGATION_POINTER;
        menuNavigationModeFrame = -1;
        menuDirectionSign = 1.0f;
        menuStartAlignFlags = 2;
        menuCaptionLocation = 4;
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
    void frame()
    {
        ++engine->frameNumber;
        input->update();
        stack->tickFrame(0.0, 0.0);
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    void holdKey(int code) { input->keyDownPending[code] = 1; }
    void releaseKey(int code) { input->keyDownPending[code] = 0; }

    // The mouse over a world point of a menu screen whose camera has not moved.
    void moveMouseTo(float x, float y)
    {
        input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
        const Vector3 window = engine->graphics->designToWindow(x + 400.0f, y + 240.0f, 0.0f);
        input->setMousePosition(static_cast<int>(window.x), static_cast<int>(window.y));
        frame();
    }

    // A left click at a world point: pressed in one frame, released in the next.
    void clickAt(float x, float y)
    {
        moveMouseTo(x, y);
        input->addTouchAtPointer();
        frames(3);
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

    static constexpr double FRAME = 1.0 / 32.0;     // seconds per frame

    EnvironmentScope langScope;     // no language detected: English
    IxoInput* input = nullptr;
    TestGlobal* global = nullptr;
    ContextManager* stack = nullptr;
};

} // namespace mainmenutest

#endif
