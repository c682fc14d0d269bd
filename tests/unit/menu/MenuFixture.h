// The menu tests' engine: no window or devices, a real input, pointer router, resource manager,
// file manager and the eight languages, and an application object with its screen stack, so that
// menu screens are pushed, entered, ticked and closed as in the program. The widgets' textures
// are made in memory (skin 0 the frame, skin 1 the highlight), the fonts measure without drawing,
// and "mouseClick" is a sound that, with audio off, only draws from the shared generator when
// played.
//
// Without a video device the input takes window pixels as design units unchanged, and the
// default camera shows world (x, y) at design (400 + x, 240 + y).

#ifndef MENUFIXTURE_H
#define MENUFIXTURE_H

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../effects/TestFont.h"
#include "ByteBuffer.h"
#include "ContextManager.h"
#include "FileManager.h"
#include "Global.h"
#include "EngineLanguageHost.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"
#include "MemoryIniFile.h"
#include "MenuTestApp.h"
#include "MenuContext.h"
#include "MenuNavigable.h"
#include "PointerRouter.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "SharedRandom.h"
#include "Sound.h"
#include "TempFolder.h"
#include "Texture.h"
#include "Touch.h"
#include "WideString.h"

namespace menutest
{

using MenuTestGlobal = menuapp::NoGameGlobal;

// A widget with a chosen list of focus points (design coordinates); the end mark follows them.
class PointsWidget : public MenuNavigable
{
public:
    explicit PointsWidget(const std::vector<Vector3>& focusPoints) : points(focusPoints) {}
    Vector3 focusPoint(int index) override
    {
        return index >= 0 && static_cast<size_t>(index) < points.size() ? points[static_cast<size_t>(index)]
                                                                        : Vector3(-1.0f, -1.0f, -1.0f);
    }
    std::vector<Vector3> points;
};

// A menu screen that counts its ticks.
class TestMenu : public MenuContext
{
public:
    TestMenu() { bDeleteWhenClosed = true; }
    void tickContents(double time, double dt) override
    {
        MenuContext::tickContents(time, dt);
        ++ticks;
    }
    int ticks = 0;
};

class MenuFixture : public ::testing::Test
{
protected:
    MenuFixture() : homeScope("HOME", home.path().c_str()), engine(new Ixo(Ixo::WithoutParts()))
    {
        // Frames of 1/32 s: a quarter of a second is eight frames.
        menuapp::equipEngineWithoutWindow(engine, FRAME);
        engine->fileManager = new FileManager();
        input = engine->input;

        languageHost.mask = &languageMask;
        languageHost.keyNames = keyNames;
        language = new Language(languageHost);
        engine->language = language;
        language->setLanguage(0);

        global = new MenuTestGlobal();
        menuapp::startBareApplication(engine, global);
        stack = global->contextManager;

        // Frames 256 x 40 (item) and 256 x 48 (button) once resized; the message box's panel
        // takes the button's third skin.
        addFrameTexture(L"gui-game-editbox", 40);
        addFrameTexture(L"gui-game-button", 48, 3);
        addSound(L"mouseClick");
        addSound(L"pop");
        // Measuring fonts for whatever lays text out (the message box does).
        for (MeasuringFont*& font : fonts)
            font = new MeasuringFont();
        global->fontTiny = &fonts[0]->font;
        global->fontSmall = &fonts[1]->font;
        global->fontMedium = &fonts[2]->font;
        global->fontLarge = &fonts[3]->font;

        // The program-wide navigation state starts as in a fresh program.
        menuapp::resetMenuNavigation();
        input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    }

    ~MenuFixture() override
    {
        delete global;
        setGlobal(nullptr);
        for (MeasuringFont* font : fonts)
            delete font;
        delete engine;
        menuapp::resetMenuNavigation();
        menuapp::resetMenuLayout();
    }

    // A texture with 64-pixel-wide skins of the given height, registered as the loader does.
    Texture* addFrameTexture(const std::wstring& name, int height, int skins = 2)
    {
        Texture* texture = new Texture(256, 64, 0);
        global->resourceNode->appendChild(texture);
        menuapp::clearSkins(texture);
        for (int i = 0; i < skins; ++i)
        {
            Quad* quad = menuapp::appendSkin(texture, menuapp::pixelRect(64 * i, 0, 64 * i + 64, height));
            engine->resourceManager->addResource(formatString(L"%s:%d", name.c_str(), i), quad);
        }
        engine->resourceManager->addResource(name, texture);
        return texture;
    }

    void addSound(const std::wstring& name)
    {
        Sound* sound = new Sound(L"sfx/" + name + L".ogg", 0, 4);
        global->resourceNode->appendChild(sound);
        engine->resourceManager->addResource(name, sound);
    }

    // One frame as the frame loop runs it: the counter, the input's update, the stack's tick.
    // Then what SDL does after a warp of the mouse: the mouse reports the point it was moved to.
    void frame()
    {
        menuapp::stepFrame(engine, stack);
        menuapp::followPointer(input, 0.0f);
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    void holdKey(int code) { menuapp::holdKey(input, code); }
    void releaseKey(int code) { menuapp::releaseKey(input, code); }
    // Down in the next frame, up in the one after.
    void tapKey(int code)
    {
        holdKey(code);
        frame();
        releaseKey(code);
        frame();
    }

    // The entry module's mouse handling (design units = window pixels here).
    void mouseMove(int x, int y) { menuapp::moveMouse(x, y); }
    void mouseDown(int x, int y)
    {
        mouseMove(x, y);
        menuapp::pressLeftButton(x, y);
    }
    void mouseUp(int x, int y)
    {
        mouseMove(x, y);
        menuapp::releaseLeftButton(x, y);
    }
    // Press, one frame held, release, and the frames until the record is gone.
    void clickAt(int x, int y)
    {
        mouseDown(x, y);
        frame();
        mouseUp(x, y);
        frames(2);
    }

    TestMenu* pushMenu()
    {
        TestMenu* menu = new TestMenu();
        stack->push(menu);
        return menu;
    }

    Vector3 pointer() const { return input->pointerPosition; }

    // Whether a sound was played since the last call: with audio off every play still draws once
    // from the shared generator.
    bool soundPlayed()
    {
        const bool bPlayed = sharedRandomState != randomMark;
        randomMark = sharedRandomState;
        return bPlayed;
    }

    static constexpr double FRAME = 1.0 / 32.0;

    TempFolder home;
    EnvironmentScope homeScope;
    Ixo* engine;
    IxoInput* input;
    Language* language = nullptr;
    std::wstring languageMask;
    std::wstring keyNames[Language::KEY_NAME_COUNT];
    EngineLanguageHost languageHost; // the store sees the fixture's mask and names
    MeasuringFont* fonts[4] = {};    // owned; the application's four fonts
    MenuTestGlobal* global = nullptr;
    ContextManager* stack = nullptr;
    uint32_t randomMark = 0;
};

} // namespace menutest

#define EXPECT_POINT(p, X, Y)                                                                                \
    do                                                                                                       \
    {                                                                                                        \
        const Vector3 _p = (p);                                                                              \
        EXPECT_NEAR(_p.x, (X), 0.01f) << "y " << _p.y;                                                       \
        EXPECT_NEAR(_p.y, (Y), 0.01f) << "x " << _p.x;                                                       \
    } while (0)

#endif
