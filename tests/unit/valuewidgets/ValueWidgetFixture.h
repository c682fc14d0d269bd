#ifndef VALUEWIDGETFIXTURE_H
#define VALUEWIDGETFIXTURE_H

// The value widgets as a menu screen holds them: the widget test's engine (video device on a
// private Xvfb display, 800 x 480 window, so world point (x, y) shows at window pixel
// (400 + x, 240 - y)) with a real input and pointer router, an audio device on the dummy driver
// (paused: every play leaves a channel in the mixer, which counts the click sounds), and an
// application object with the program's own fonts, frame textures and click sound loaded from
// the built archives the way the loader registers them. Tests skip without built data.
//
// Input goes the way the entry module feeds it: the mouse position in window pixels and a touch
// record for the left button, published by the input's update at the start of each frame.

#include "../widgets/WidgetFixture.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "Camera.h"
#include "Global.h"
#include "IxoAudio.h"
#include "IxoInput.h"
#include "MenuContext.h"
#include "MenuTestApp.h"
#include "Matrix.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "PointerRouter.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "Texture.h"
#include "Touch.h"

namespace valuewidgettest
{

using TestGlobal = menuapp::NoGameGlobal;
using menuapp::builtFile;

class ValueWidgetTest : public widgettest::WidgetDrawTest
{
protected:
    ValueWidgetTest() : audioDriverScope("SDL_AUDIODRIVER", "dummy") {}

    void SetUp() override
    {
        WidgetDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!builtFile("BrenqWelkodemo.dat") || !fonttest::builtFontArchive("1252"))
            GTEST_SKIP() << "no built archives in VK_BIN_DIR";

        engine->bReleaseMode = true; // no debug markers over the pictures
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = FRAME;
        engine->userConfig->setBool(L"IxoInput", L"bTrackJoystick", false);
        engine->pointerRouter = new PointerRouter();
        engine->input = new IxoInput();
        input = engine->input;
        menuapp::openDummyAudio(engine);
        ASSERT_NE(engine->audio->mixer, nullptr) << "the dummy audio device did not open";
        device->bHighDetail = true; // shadows on, as with the default detail setting

        global = new TestGlobal();
        setGlobal(global);
        // The settings that applySettings hands the video device match the test window, so that
        // applying them never asks for a new window.
        global->configuration.bFullScreen = false;
        global->configuration.bAllowLetterbox = device->bAllowLetterbox;
        global->configuration.bBilinearFilter = device->bBilinearFilter;
        global->fontSmall = loadFont(SMALL);
        global->fontMedium = loadFont(MEDIUM);
        global->fontLarge = loadFont(LARGE);

        engine->fileManager->useWad(utf8ToWide(fonttest::binDir() + "BrenqWelkodemo.dat"));
        registerTexture(L"gui-game-editbox", L"welko-edition/gfx/gui/game/editbox.tga", 18);
        registerTexture(L"gui-game-button", L"welko-edition/gfx/gui/game/button.tga", 18);
        clickSound = new Sound(L"sfx/clickXP.ogg", 0, 2);
        resourceRoot->appendChild(clickSound);
        engine->resourceManager->addResource(L"mouseClick", clickSound);

        // The program-wide navigation state outlives engines: every test starts in pointer mode
        // with no recent change.
        menuapp::resetMenuNavigation();
        screen = new MenuContext();
    }

    void closeEngine() override
    {
        delete screen;
        screen = nullptr;
        if (global)
        {
            setGlobal(nullptr);
            delete global;
            global = nullptr;
        }
        if (engine)
        {
            // The sounds go while the mixer exists, and the audio device before the font
            // fixture deletes the user configuration that the engine would save it into.
            delete resourceRoot;
            resourceRoot = nullptr;
            delete engine->audio;
            engine->audio = nullptr;
        }
        WidgetDrawTest::closeEngine();
    }

    void registerTexture(const std::wstring& name, const std::wstring& file, int flags)
    {
        menuapp::registerTexture(engine, resourceRoot, name, file, flags);
    }

    // Adds a widget to the screen as screens do: a child that the navigation reaches.
    template <class W> W* add(W* widget)
    {
        screen->addNavigable(widget);
        return widget;
    }

    // A new screen for widgets built in another reading order (screens read it when built).
    void rebuildScreen()
    {
        delete screen;
        screen = new MenuContext();
    }

    // One ticked frame: the input publishes what happened since the last one, then the screen
    // ticks (widgets, then its navigation). A pointer that the navigation moved has warped the
    // mouse, and the entry module's motion event of that warp brings the mouse along.
    void frame()
    {
        menuapp::stepFrame(engine, screen);
        menuapp::followPointer(input, 480.0f);
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // The mouse over a world point of the screen (design point (400 + x, 240 + y)).
    void moveTo(float x, float y)
    {
        menuapp::moveMouse(static_cast<int>(400.0f + x), static_cast<int>(240.0f - y));
    }

    // What the entry module does for a left button press at the mouse: a touch record pressed
    // in the next frame.
    void pressButton() { menuapp::pressLeftButtonAtMouse(input); }

    void releaseButton() { menuapp::releaseLeftButtonAtMouse(input); }

    // A whole click at a world point: moved there, pressed for one frame, released.
    void clickAt(float x, float y)
    {
        moveTo(x, y);
        frame();
        pressButton();
        frame();
        releaseButton();
        frame();
    }

    // Click sounds started so far: every play allocates a mixer channel with the next id.
    int clickSounds() const
    {
        const MixerChannel* last = static_cast<const MixerChannel*>(engine->audio->mixer->lastChild);
        return last ? last->id + 1 : 0;
    }

    // The screen drawn once into a cleared frame.
    fonttest::Picture picture()
    {
        return capture([&] { screen->renderFrame(); });
    }

    // Draws into a cleared frame through the screen's camera, with the screen as the current
    // context, as the screen's render pass would.
    fonttest::Picture drawn(const std::function<void()>& draw)
    {
        return capture(
            [&]
            {
                Context* previous = engine->currentContext;
                engine->currentContext = screen;
                Matrix saved;
                device->getViewTransform(&saved);
                screen->pCamera->render();
                draw();
                device->setViewTransform(&saved);
                engine->currentContext = previous;
            });
    }

    // Reading order of the current language; items read it when they are built.
    void setRightToLeft(bool rtl) { language->bRightToLeft = rtl ? 1 : 0; }

    static constexpr double FRAME = 1.0 / 30.0; // seconds per ticked frame

    EnvironmentScope audioDriverScope;
    IxoInput* input = nullptr;
    TestGlobal* global = nullptr;
    Sound* clickSound = nullptr;
    MenuContext* screen = nullptr; // owns the widgets of a test
};

} // namespace valuewidgettest

#endif
