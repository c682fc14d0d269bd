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
#include "MenuTestApp.h"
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

using TestGlobal = menuapp::NoGameGlobal;

// A screen of the stack that records what the stack tells it ("<name> enter 1", "<name> leave 0",
// "<name> deleted"); deleted when it closes. Its clear colour fills the window when it is drawn.
using Screen = menuapp::JournalScreen;

using menuapp::linkArchivesBesideProgram;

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
        menuapp::prepareForLoader(engine, languageMask, 0); // English, chosen without the selection screen
        engine->userConfig->setBool(L"IxoInput", L"bTrackJoystick", false);
        engine->input = new IxoInput();
        engine->pointerRouter = new PointerRouter();
        input = engine->input;
        menuapp::openDummyAudio(engine);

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
        menuapp::resetMenuNavigation();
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
        menuapp::stepFrame(engine, stack);
        menuapp::followPointer(input, 480.0f);
    }

    void holdKey(int code) { menuapp::holdKey(input, code); }
    void releaseKey(int code) { menuapp::releaseKey(input, code); }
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

    void mouseMove(float x, float y) { menuapp::moveMouse(windowX(x), windowY(y)); }

    void mousePress() { menuapp::pressLeftButtonAtMouse(input); }

    void mouseRelease() { menuapp::releaseLeftButtonAtMouse(input); }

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

    std::vector<std::string> takeJournal() { return menuapp::takeLines(journal); }

    // Everything drawn by one render pass of the stack. With VK_KEEP_TEMP=1 the picture is also
    // kept as "<TMPDIR>/messagebox-<name>.ppm" for a look.
    Picture renderStack(const std::string& name = "")
    {
        Picture picture = capture([&] { stack->renderFrame(); });
        if (!name.empty())
            fonttest::keepPicture(picture, "messagebox-" + name);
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
