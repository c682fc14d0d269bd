#ifndef MENUTESTAPP_H
#define MENUTESTAPP_H

// What the fixtures of the menu tests share: the built archives (VK_BIN_DIR) as the program sees
// them, an application object without the game, the program-wide menu state of a fresh program,
// an audio device on SDL's dummy driver, textures and skins registered the way the loader
// registers them, and input fed the way the entry module feeds it (through its own EntryEvents,
// the mouse following a pointer that the navigation warped), one frame at a time.
//
// The window, its OpenGL context and pixel readback are GLTestDisplay's, the pictures and their
// boxes fonttest::Picture's (tests/unit/fonts/FontFixture.h). The fixtures keep their own engines
// and only call these pieces, so each keeps the setup order its tests rely on.

#include <cmath>
#include <string>
#include <vector>

#include <SDL.h>

#include "BuiltData.h"
#include "ByteBuffer.h"
#include "Context.h"
#include "EntryEvents.h"
#include "ContextManager.h"
#include "Global.h"
#include "IxoAudio.h"
#include "IxoBase.h"
#include "IxoInput.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "MemoryIniFile.h"
#include "MenuContext.h"
#include "NavigationLink.h"
#include "PointerRouter.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "Texture.h"
#include "TimeKeeper.h"
#include "WideString.h"

namespace menuapp
{

using testdata::binDir;
using testdata::builtFile;
using testdata::linkArchivesBesideProgram;

// The application object of the tests: the game's hook pushes nothing.
class NoGameGlobal : public Global
{
public:
    void loadResources() override {}
};

// A user configuration in memory whose input settings keep joysticks closed: no joystick scan
// when the input is made.
inline MemoryIniFile* configWithoutJoysticks()
{
    static const std::string settings = "[IxoInput]\nbTrackJoystick=No\n";
    return new MemoryIniFile(ByteBuffer(settings.data(), static_cast<int32_t>(settings.size())));
}

// A windowless engine's parts for the menu tests: the joystick-free configuration, frames of
// frameSeconds, a pointer router, a real input and a resource manager; no debug markers.
inline void equipEngineWithoutWindow(Ixo* engine, double frameSeconds)
{
    engine->userConfig = configWithoutJoysticks();
    engine->frameTimer.previousDeadline = 0.0;
    engine->frameTimer.nextDeadline = frameSeconds;
    engine->pointerRouter = new PointerRouter();
    engine->input = new IxoInput();
    engine->resourceManager = new ResourceManager();
    engine->bReleaseMode = true;
}

// An application object started without the loader: it becomes the current one, with its
// resource node, a blank 16 x 16 "mousePointer" and an empty screen stack.
inline void startBareApplication(Ixo* engine, Global* global)
{
    setGlobal(global);
    global->resourceNode = new IxoBase();
    Texture* pointer = new Texture(16, 16, 0);
    global->resourceNode->appendChild(pointer);
    engine->resourceManager->addResource(L"mousePointer", pointer);
    global->contextManager = new ContextManager();
}

// A screen of the stack that writes what the stack tells it into a shared journal:
// "<name> enter <0|1>", "<name> leave <0|1>" and "<name> deleted".
class JournalScreen : public Context
{
public:
    JournalScreen(const std::string& screenName, std::vector<std::string>& journalLines, bool owned = true)
        : name(screenName), journal(journalLines)
    {
        bDeleteWhenClosed = owned;
    }
    ~JournalScreen() override { journal.push_back(name + " deleted"); }
    void onEnter(bool firstTime) override { journal.push_back(name + " enter " + (firstTime ? "1" : "0")); }
    void onLeave(bool closing) override { journal.push_back(name + " leave " + (closing ? "1" : "0")); }

    std::string name;
    std::vector<std::string>& journal;
};

// The journal's lines since the last call.
inline std::vector<std::string> takeLines(std::vector<std::string>& journal)
{
    std::vector<std::string> lines;
    lines.swap(journal);
    return lines;
}

// The engine settings under which the loader runs on the built archives: game clock, no
// doubled art, every language admitted, delayed loading, and the given start-up language
// (-2 detect, -1 ask, otherwise its index).
inline void prepareForLoader(Ixo* engine, std::wstring& languageMask, int32_t defaultLanguage)
{
    engine->timeKeeper = new TimeKeeper();
    engine->hq2x = 1;
    engine->singleLanguage = -1;
    engine->defaultLanguage = defaultLanguage;
    engine->bEnableDelayedLoad = true;
    languageMask = L"11111111";
}

// The widgets of a screen's navigation list in their order.
inline std::vector<MenuNavigable*> navigationOf(MenuContext* screen)
{
    std::vector<MenuNavigable*> widgets;
    for (BasicLink* node = screen->navigationList.firstChild; node; node = node->next)
        widgets.push_back(static_cast<NavigationLink*>(node)->link.get());
    return widgets;
}

// The program-wide navigation state of a fresh program: pointer mode, no recent change.
inline void resetMenuNavigation()
{
    menuNavigationMode = MenuContext::NAVIGATION_POINTER;
    menuNavigationModeFrame = -1;
}

// The program-wide layout values of a fresh program (left to right).
inline void resetMenuLayout()
{
    menuDirectionSign = 1.0f;
    menuStartAlignFlags = 2;
    menuCaptionLocation = 4;
}

// An audio device on SDL's dummy driver (the fixture sets SDL_AUDIODRIVER), paused: channels
// that a sound starts stay in the mixer, so each playback can be counted.
inline void openDummyAudio(Ixo* engine)
{
    engine->audio = new IxoAudio();
    SDL_PauseAudio(1);
}

// The application object, then the audio device: the sounds and music go with the application
// object before the device that plays them, and the device writes its settings while the
// engine's configuration still exists. Either may already be gone.
template <class Application> void deleteApplicationThenAudio(Ixo* engine, Application*& global)
{
    if (global)
    {
        delete global;
        global = nullptr;
        setGlobal(nullptr);
    }
    if (engine && engine->audio)
    {
        delete engine->audio;
        engine->audio = nullptr;
    }
}

// Deletes the application object and puts the program-wide layout values (reading direction,
// menu navigation and layout) back to a fresh program's for the next test.
template <class Application, class LanguageStore>
void deleteApplicationAndResetLayout(Application*& global, LanguageStore* language)
{
    if (global)
    {
        delete global;
        global = nullptr;
        setGlobal(nullptr);
    }
    if (language)
        language->bRightToLeft = 0;
    resetMenuNavigation();
    resetMenuLayout();
}

// A texture of the mounted archives, registered as the loader registers it: the texture under
// its name and each skin as "<name>:<index>". Owned by root.
inline Texture* registerTexture(Ixo* engine, IxoBase* root, const std::wstring& name,
                                const std::wstring& path, int flags)
{
    Texture* texture = new Texture(path, flags);
    root->appendChild(texture);
    engine->resourceManager->addResource(name, texture);
    for (size_t i = 0; i < texture->skins.size(); ++i)
        engine->resourceManager->addResource(formatString(L"%s:%d", name.c_str(), int(i)), texture->skins[i]);
    return texture;
}

// Drops a texture's own skins, for textures whose skins a test lays out itself.
inline void clearSkins(Texture* texture)
{
    for (Skin* skin : texture->skins)
        delete skin;
    texture->skins.clear();
}

// Appends a skin of the texture covering the image pixels r.
inline Quad* appendSkin(Texture* texture, const PixelRect& r)
{
    Quad* quad = new Quad();
    quad->pTexture = texture;
    quad->showPixels(r);
    texture->skins.push_back(quad);
    return quad;
}

inline PixelRect pixelRect(int left, int top, int right, int bottom)
{
    PixelRect r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

// One frame as the frame loop runs it: the counter, the input publishes what was written since
// the last frame, the screen (or the stack's) tick.
inline void stepFrame(Ixo* engine, Context* ticked)
{
    ++engine->frameNumber;
    engine->input->update();
    ticked->tickFrame(0.0, 0.0);
}

// What SDL does after the program warps the mouse: in mouse mode the mouse reports the point the
// pointer was moved to, before the next frame. Design y runs up and window y down when a window
// of windowHeight pixels shows the design space (0: no video device, design units unchanged).
inline void followPointer(IxoInput* input, float windowHeight)
{
    if (input->inputMode != IxoInput::INPUT_MODE_MOUSE)
        return;
    const float y = windowHeight > 0.0f ? windowHeight - input->pointerPosition.y : input->pointerPosition.y;
    input->setMousePosition(static_cast<int>(std::lround(input->pointerPosition.x)),
                            static_cast<int>(std::lround(y)));
}

// The input driver of the tests. Keys are written where the input's event handling writes them,
// so the next frame's update publishes them. The mouse goes through the program's own
// translation (EntryEvents): moving it, pressing and releasing the left button, which also drives
// the touch record, at window pixels.
inline void holdKey(IxoInput* input, int code)
{
    input->keyDownPending[code] = 1;
}

inline void releaseKey(IxoInput* input, int code)
{
    input->keyDownPending[code] = 0;
}

inline void moveMouse(int x, int y)
{
    EntryEvents::mouseMoved(x, y);
}

inline void pressLeftButton(int x, int y)
{
    EntryEvents::mouseButtonDown(x, y, 0);
}

inline void releaseLeftButton(int x, int y)
{
    EntryEvents::mouseButtonUp(x, y, 0);
}

// The left button at the mouse's window position.
inline void pressLeftButtonAtMouse(const IxoInput* input)
{
    pressLeftButton(input->mouseWindowX, input->mouseWindowY);
}

inline void releaseLeftButtonAtMouse(const IxoInput* input)
{
    releaseLeftButton(input->mouseWindowX, input->mouseWindowY);
}

// The mouse over a world point of a menu screen whose camera has not moved, through the video
// device's design-to-window mapping.
inline void moveMouseToWorld(Ixo* engine, float x, float y)
{
    const Vector3 window = engine->graphics->designToWindow(x + 400.0f, y + 240.0f, 0.0f);
    moveMouse(static_cast<int>(window.x), static_cast<int>(window.y));
}

// A left click at a world point as a tap of the input: the mouse moves there in one frame,
// then a touch record at the pointer is pressed and released over the three frames after.
// frame() runs one frame of the fixture.
template <class Frame> void tapAtWorld(Ixo* engine, float x, float y, Frame frame)
{
    moveMouseToWorld(engine, x, y);
    frame();
    engine->input->addTouchAtPointer();
    for (int i = 0; i < 3; ++i)
        frame();
}

} // namespace menuapp

#endif
