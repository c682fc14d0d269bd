#ifndef MENUSCREENFIXTURE_H
#define MENUSCREENFIXTURE_H

// Menu screens and widgets as the program runs them, with the built data: the font tests'
// engine with a video device on a private Xvfb display (an 800 x 480 window: world point (x, y)
// shows at window pixel (400 + x, 240 - y)), the main archive with the menu textures and the
// sounds "pop" and "mouseClick", the small, medium and large fonts of the current language, an
// audio device on SDL's dummy driver (paused: channels that start stay, so each playback can be
// seen), a real input with touch records, and an application object with its screen stack whose
// files live in the fixture's home. Skipped without built data (VK_BIN_DIR).
//
// Frames run as the engine runs them: the input publishes what was written since the last frame,
// then the screen stack ticks; every context steps 1/32 s per frame.

#include "../fonts/FontFixture.h"

#include <SDL.h>

#include <cmath>

#include "ContextManager.h"
#include "Global.h"
#include "IxoAudio.h"
#include "IxoInput.h"
#include "MenuContext.h"
#include "MenuTestApp.h"
#include "Mixer.h"
#include "MixerChannel.h"
#include "MixerOGG.h"
#include "MixerOGGstatic.h"
#include "PointerRouter.h"
#include "Sound.h"
#include "TimeKeeper.h"
#include "Touch.h"

namespace menutest
{

using ScreenGlobal = menuapp::NoGameGlobal;

// One playback that a sound started.
struct Playback
{
    Sound* sound; // null when the channel's source is none of the fixture's sounds
    float pitch;  // channel rate over the source's rate
};

class MenuScreenTest : public fonttest::FontDrawTest
{
protected:
    static constexpr double STEP = 1.0 / 32.0; // seconds per frame

    MenuScreenTest() : audioDriverScope("SDL_AUDIODRIVER", "dummy") {}

    void SetUp() override
    {
        FontDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string mainArchive = fonttest::binDir() + "BrenqWelkodemo.dat";
        if (!menuapp::builtFile("BrenqWelkodemo.dat") || !fonttest::builtFontArchive("1252"))
            GTEST_SKIP() << "no built archives in VK_BIN_DIR";

        engine->timeKeeper = new TimeKeeper();
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = STEP;
        engine->maxFrameDuration = 0.05;
        engine->pointerRouter = new PointerRouter();
        engine->input = new IxoInput();
        input = engine->input;
        menuapp::openDummyAudio(engine);
        menuapp::resetMenuNavigation();

        engine->fileManager->useWad(utf8ToWide(mainArchive));
        loadTexture(L"gui-game-editbox", L"welko-edition/gfx/gui/game/editbox.tga", 18);
        loadTexture(L"gui-game-button", L"welko-edition/gfx/gui/game/button.tga", 18);
        Texture* pointer = new Texture(16, 16, 0);
        resourceRoot->appendChild(pointer);
        engine->resourceManager->addResource(L"mousePointer", pointer);
        popSound = loadSound(L"pop", L"sfx/pop.ogg");
        clickSound = loadSound(L"mouseClick", L"sfx/clickXP.ogg");

        global = new ScreenGlobal();
        setGlobal(global);
        global->resourceNode = new IxoBase();
        global->fontSmall = loadFont(SMALL);
        global->fontMedium = loadFont(MEDIUM);
        global->fontLarge = loadFont(LARGE);
        global->contextManager = new ContextManager();
        stack = global->contextManager;
        input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    }

    void closeEngine() override
    {
        menuapp::deleteApplicationThenAudio(engine, global);
        FontDrawTest::closeEngine();
    }

    void loadTexture(const std::wstring& name, const std::wstring& path, int flags)
    {
        menuapp::registerTexture(engine, resourceRoot, name, path, flags);
    }

    // Loaded at once, without the loader's repeat interval and with room for many channels at
    // once (none is dropped for a newer one), so that every playback can be seen.
    Sound* loadSound(const std::wstring& name, const std::wstring& path)
    {
        Sound* sound = new Sound(path, 0, 1000);
        sound->load();
        resourceRoot->appendChild(sound);
        engine->resourceManager->addResource(name, sound);
        return sound;
    }

    // One frame of the engine: input update, the stack's tick; the typed character lasts one frame.
    void frame()
    {
        menuapp::stepFrame(engine, stack);
        input->typedChar = 0;
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // A character typed on the keyboard, seen in the next frame.
    void type(wchar_t c)
    {
        input->typedChar = c;
        frame();
    }

    void type(const std::wstring& text)
    {
        for (wchar_t c : text)
            type(c);
    }

    // The mouse over a world point of the (unmoved) screen camera; the next frame sees it.
    void pointAt(float x, float y)
    {
        input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
        input->setMousePosition(static_cast<int>(400.0f + x), static_cast<int>(240.0f - y));
        frame();
    }

    // A click at a world point: the pointer moves there, then a tap is pressed and released in
    // the two frames after.
    void clickAt(float x, float y)
    {
        pointAt(x, y);
        input->addTouchAtPointer();
        frames(3);
    }

    // Pushes a screen and runs the frame in which it becomes the active one.
    template <typename Screen> Screen* show(Screen* screen)
    {
        stack->push(screen);
        frame();
        return screen;
    }

    // The playbacks started since the last call, oldest first.
    std::vector<Playback> takePlaybacks()
    {
        std::vector<Playback> started;
        Mixer* mixer = engine->audio->mixer;
        for (int id = nextChannel; id < mixer->nextChannelId; ++id)
        {
            MixerChannel* channel = mixer->findChannel(id);
            if (!channel)
                continue;
            Playback playback{nullptr, 0.0f};
            for (Sound* sound : {popSound, clickSound})
                if (channel->source == static_cast<MixerOGG*>(sound->pSample))
                    playback.sound = sound;
            playback.pitch =
                channel->source ? channel->frequency / static_cast<float>(channel->source->rate) : 0.0f;
            started.push_back(playback);
        }
        nextChannel = mixer->nextChannelId;
        return started;
    }

    // The screen stack's drawing of one frame, read back.
    fonttest::Picture captureStack()
    {
        return capture([&] { stack->renderFrame(); });
    }

    EnvironmentScope audioDriverScope;
    IxoInput* input = nullptr;
    ScreenGlobal* global = nullptr;
    ContextManager* stack = nullptr;
    Sound* popSound = nullptr;
    Sound* clickSound = nullptr;
    int nextChannel = 0;
};

// The pixels that differ between two pictures, as a box in window coordinates.
inline fonttest::Picture::Box changedBox(const fonttest::Picture& a, const fonttest::Picture& b)
{
    return a.changedBox(b);
}

} // namespace menutest

#endif
