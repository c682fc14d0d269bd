#ifndef MESSAGEBOXFIXTURE_H
#define MESSAGEBOXFIXTURE_H

// The message box as the program runs it: an engine with a video device on a private Xvfb
// display (800 x 480, one design unit a pixel, world (x, y) at window pixel (400 + x, 240 - y)),
// input, pointer router, game clock and an audio device on SDL's dummy driver (paused, so the
// channels a sound starts stay countable), and an application object whose loader has run every
// loading step but the last on the built archives: the fonts, the menu art and the sounds are
// the program's own, but no screen of the game, no logo and no theme is created. The stack
// starts empty; tests push their screens and drive frames with keys and mouse events the way
// the entry module writes them. Skipped without built data.

#include "../widgets/WidgetFixture.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include <SDL.h>

#include "ContextManager.h"
#include "ContextMessageBox.h"
#include "Global.h"
#include "IxoAudio.h"
#include "IxoInput.h"
#include "Loader.h"
#include "MenuButton.h"
#include "MenuContext.h"
#include "MenuPanel.h"
#include "Mixer.h"
#include "Platform.h"
#include "PointerRouter.h"
#include "Sound.h"
#include "TextLabel.h"
#include "TimeKeeper.h"
#include "Touch.h"

namespace messageboxtest
{

using fonttest::binDir;
using fonttest::Picture;

class TestGlobal : public Global
{
public:
    void loadResources() override {}
};

// A screen of the stack that records what the stack tells it ("<name> enter 1", "<name> leave 0",
// "<name> deleted"). Its clear colour fills the window when it is drawn.
class Screen : public Context
{
public:
    Screen(const std::string& screenName, std::vector<std::string>& journalLines)
        : name(screenName), journal(journalLines)
    {
        bDeleteWhenClosed = true;
    }
    ~Screen() override { journal.push_back(name + " deleted"); }
    void onEnter(bool firstTime) override { journal.push_back(name + " enter " + (firstTime ? "1" : "0")); }
    void onLeave(bool closing) override { journal.push_back(name + " leave " + (closing ? "1" : "0")); }

    std::string name;
    std::vector<std::string>& journal;
};

// The loader reads the archives beside the running program; this program lives in the tests
// folder, so the built archives are linked beside it.
inline bool linkArchivesBesideProgram()
{
    static const char* const suffixes[] = { "", ".language.v2", ".1252", ".1250", ".Japanese", ".Korean" };
    const std::string here = wideToUtf8(getApplicationFolder());
    for (const char* suffix : suffixes)
    {
        const std::string name = std::string("BrenqWelkodemo.dat") + suffix;
        const std::string source = binDir() + name;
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

class MessageBoxTest : public widgettest::WidgetDrawTest
{
protected:
    MessageBoxTest() : audioDriver("SDL_AUDIODRIVER", "dummy") {}

    void SetUp() override
    {
        WidgetDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        if (binDir().empty() || !linkArchivesBesideProgram())
            GTEST_SKIP() << "no built archives in VK_BIN_DIR";
        engine->timeKeeper = new TimeKeeper();
        engine->hq2x = 1;
        engine->singleLanguage = -1;
        engine->defaultLanguage = 0;    // English, chosen without the selection screen
        engine->bEnableDelayedLoad = true;
        languageMask = L"11111111";
        engine->userConfig->setBool(L"IxoInput", L"bTrackJoystick", false);
        engine->input = new IxoInput();
        engine->pointerRouter = new PointerRouter();
        input = engine->input;
        engine->audio = new IxoAudio();
        SDL_PauseAudio(1);

        global = new TestGlobal();
        setGlobal(global);
        global->initPreLoader();
        stack = global->contextManager;
        Loader* loader = static_cast<Loader*>(stack->top());
        // Every step but the last, which would hand over to the game's screens.
        while (loader->nextStep < Loader::STEP_COUNT - 1)
            loader->loadStuff(false);
        stack->releaseScreens();

        // The program-wide navigation state outlives a test.
        menuNavigationMode = MenuContext::NAVIGATION_POINTER;
        menuNavigationModeFrame = -1;
        engine->frameNumber = 10;
    }

    void closeEngine() override
    {
        if (!engine)
            return;
        delete global;
        global = nullptr;
        setGlobal(nullptr);
        delete engine->audio;
        engine->audio = nullptr;
        WidgetDrawTest::closeEngine();
    }

    // One frame: the input publishes what happened since the last one, then the stack ticks.
    // Moving the pointer in mouse mode warps the system mouse, which the program hears back as a
    // motion event before the next frame; here the mouse is simply put where the pointer is.
    void frame()
    {
        ++engine->frameNumber;
        input->update();
        stack->tickFrame(0.0, 0.0);
        if (input->inputMode == IxoInput::INPUT_MODE_MOUSE)
            input->setMousePosition(static_cast<int>(std::lround(input->pointerPosition.x)),
                                    static_cast<int>(std::lround(480.0f - input->pointerPosition.y)));
    }

    void holdKey(int code) { input->keyDownPending[code] = 1; }
    void releaseKey(int code) { input->keyDownPending[code] = 0; }
    // Down for one frame, up in the next.
    void tapKey(int code)
    {
        holdKey(code);
        frame();
        releaseKey(code);
        frame();
    }

    // What the entry module does for the mouse, at a world point of the design screen.
    static int windowX(float x) { return static_cast<int>(400.0f + x); }
    static int windowY(float y) { return static_cast<int>(240.0f - y); }

    void mouseMove(float x, float y)
    {
        input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
        input->setMousePosition(windowX(x), windowY(y));
        if (Touch* touch = input->getTouch(0))
        {
            touch->motionFrame = engine->frameNumber + 1;
            touch->previousWindowPosition = touch->windowPosition;
            touch->windowPosition = Vector3(float(windowX(x)), float(windowY(y)), 0.0f);
        }
    }

    void mousePress()
    {
        input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
        input->onMouseButtonDown(0);
        input->touches.releaseAllChildren();
        Touch* touch = new Touch();
        touch->tag = 0;
        touch->pressFrame = engine->frameNumber + 1;
        touch->windowPosition = Vector3(float(input->mouseWindowX), float(input->mouseWindowY), 0.0f);
        touch->startWindowPosition = touch->windowPosition;
        touch->previousWindowPosition = touch->windowPosition;
        input->touches.appendChild(touch);
    }

    void mouseRelease()
    {
        input->onMouseButtonUp(0);
        if (Touch* touch = input->getTouch(0))
        {
            touch->releaseFrame = engine->frameNumber + 1;
            touch->tag = -1;
        }
    }

    // Move there, press for a frame, release for a frame.
    void clickAt(float x, float y)
    {
        mouseMove(x, y);
        mousePress();
        frame();
        mouseRelease();
        frame();
    }

    void clickOn(const Renderable* widget) { clickAt(widget->position.x, widget->position.y); }

    Screen* pushScreen(const std::string& name)
    {
        Screen* screen = new Screen(name, journal);
        stack->push(screen);
        return screen;
    }

    // A built box with the given labels (nullptr keeps the constructed label).
    ContextMessageBox* makeBox(const std::wstring& text, const wchar_t* first, const wchar_t* second,
                               int32_t* answer, const std::wstring& title = L"")
    {
        ContextMessageBox* box = new ContextMessageBox();
        box->title = title;
        box->text = text;
        if (first)
            box->firstLabel = first;
        if (second)
            box->secondLabel = second;
        box->pAnswer = answer;
        box->build();
        return box;
    }

    std::vector<std::string> takeJournal()
    {
        std::vector<std::string> lines;
        lines.swap(journal);
        return lines;
    }

    // Everything drawn by one render pass of the stack. With VK_KEEP_TEMP=1 the picture is also
    // kept as "<TMPDIR>/messagebox-<name>.ppm" for a look.
    Picture renderStack(const std::string& name = "")
    {
        Picture picture = capture([&] { stack->renderFrame(); });
        const char* keep = std::getenv("VK_KEEP_TEMP");
        if (name.empty() || !keep || std::string(keep) != "1")
            return picture;
        const char* tmp = std::getenv("TMPDIR");
        const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/messagebox-" + name + ".ppm";
        if (FILE* file = std::fopen(path.c_str(), "wb"))
        {
            std::fprintf(file, "P6\n%d %d\n255\n", picture.width, picture.height);
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    std::fwrite(picture.at(x, y), 1, 3, file);
            std::fclose(file);
            std::printf("picture: %s\n", path.c_str());
        }
        return picture;
    }

    EnvironmentScope audioDriver;
    IxoInput* input = nullptr;
    Global* global = nullptr;
    ContextManager* stack = nullptr;
    std::vector<std::string> journal;
};

// The box's children by kind, in child order.
struct BoxParts
{
    std::vector<MenuPanel*> panels;
    std::vector<TextLabel*> labels;
    std::vector<MenuButton*> buttons;
    int others = 0;

    explicit BoxParts(ContextMessageBox* box)
    {
        for (BasicLink* child = box->firstChild; child; child = child->next)
        {
            if (MenuPanel* panel = dynamic_cast<MenuPanel*>(child))
                panels.push_back(panel);
            else if (TextLabel* label = dynamic_cast<TextLabel*>(child))
                labels.push_back(label);
            else if (MenuButton* button = dynamic_cast<MenuButton*>(child))
                buttons.push_back(button);
            else
                ++others;
        }
    }
};

} // namespace messageboxtest

#endif
