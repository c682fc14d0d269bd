#ifndef THEMEFIXTURE_H
#define THEMEFIXTURE_H

// The fixture of the themed-item tests: the widget tests' engine on a private Xvfb display (an
// 800 x 480 window: world point (x, y) shows at window pixel (400 + x, 240 - y)) with an input,
// a pointer router and an application object whose fonts are the test sheet font ('A' to 'H'
// solid white 6 x 10 blocks, advance 7, line height 10). Input is fed the way the entry module
// feeds it (mouse window position, then IxoInput::update), and one frame is the engine's order:
// input, the screen's tick, the pointer router.
//
// Frame textures come either from the built main archive (registered by the themes' own
// registration, as the application object does it) or, for the pixel tests, as stand-ins made
// in memory under the same names: skin 0 (disabled) blue, skin 1 (normal) grey, skin 2 (focused)
// green, or fully transparent for "gui-invisible".

#include "../effects/TestFont.h"
#include "../widgets/WidgetFixture.h"

#include "Context.h"
#include "GUIitem.h"
#include "GUItheme.h"
#include "GUIthemeMinimal.h"
#include "GUIthemeStandard.h"
#include "Global.h"
#include "IxoInput.h"
#include "MenuTestApp.h"
#include "PointerRouter.h"
#include "SkinFrame.h"

namespace themetest
{

// The application object of these tests: nothing of the game.
using ThemeGlobal = menuapp::NoGameGlobal;

class ThemeTest : public widgettest::WidgetDrawTest
{
protected:
    void SetUp() override
    {
        WidgetDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        // Joysticks stay closed: the tests feed the mouse only.
        engine->userConfig->setBool(L"IxoInput", L"bTrackJoystick", false);
        engine->input = new IxoInput();
        engine->pointerRouter = new PointerRouter();
        // Every frame is 1/32 s (exact in binary), below maxFrameDuration.
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = 0.03125;
        engine->bReleaseMode = true;
        input = engine->input;
        input->setInputMode(IxoInput::INPUT_MODE_MOUSE);

        global = new ThemeGlobal();
        setGlobal(global);
        global->resourceNode = new IxoBase();
        sheetFont.reset(new SheetFont());
        global->fontTiny = &sheetFont->font;
        global->fontSmall = &sheetFont->font;
        screen = new Context();
    }

    void closeEngine() override
    {
        delete screen;
        screen = nullptr;
        setGlobal(nullptr);
        // Frames and fonts go while the OpenGL context still exists.
        delete global;
        global = nullptr;
        sheetFont.reset();
        WidgetDrawTest::closeEngine();
    }

    // Mounts the built main archive; false when the build has no data.
    bool mountMainArchive()
    {
        if (!menuapp::builtFile("BrenqWelkodemo.dat"))
            return false;
        engine->fileManager->useWad(utf8ToWide(fonttest::binDir() + "BrenqWelkodemo.dat"));
        return true;
    }

    // A stand-in frame texture: three 24 x 24 skins, solid blue, grey and green (or transparent).
    void registerStandIn(const std::wstring& name, bool bTransparent = false)
    {
        std::vector<widgettest::SolidRect> paint;
        if (!bTransparent)
            paint = {{0, 0, 24, 24, 0, 0, 255}, {32, 0, 56, 24, 90, 90, 90}, {64, 0, 88, 24, 0, 255, 0}};
        makeTexture(128, 32, paint, {rect(0, 0, 24, 24), rect(32, 0, 56, 24), rect(64, 0, 88, 24)}, name);
    }

    // The mouse at window pixel (x, y), as the entry module writes a motion event.
    void moveMouse(int x, int y)
    {
        input->mouseWindowX = x;
        input->mouseWindowY = y;
    }

    // One ticked frame in the engine's order.
    void frame()
    {
        menuapp::stepFrame(engine, screen);
        engine->pointerRouter->update(screen);
    }

    // Draws the screen's contents (the items) into a cleared frame.
    fonttest::Picture draw()
    {
        return capture([&] { screen->renderFrame(); });
    }

    // The box of lit pixels inside a window rectangle (y down), for pictures with other things.
    static fonttest::Picture::Box litBoxIn(const fonttest::Picture& picture, int left, int top, int right,
                                           int bottom)
    {
        return picture.litBoxIn(left, top, right, bottom);
    }

    ThemeGlobal* global = nullptr;
    IxoInput* input = nullptr;
    std::unique_ptr<SheetFont> sheetFont;
    Context* screen = nullptr; // the items' screen: owns what the tests append to it
};

} // namespace themetest

#endif
