// An engine without window or devices, with a real input, pointer router and resource manager,
// the registered pointer texture, and an application object whose settings and profiles live in
// a private per-user folder. Screens are probes that record what the screen stack tells them.

#ifndef APPFIXTURE_H
#define APPFIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "ContextManager.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "MemoryIniFile.h"
#include "PointerRouter.h"
#include "ResourceManager.h"
#include "TempFolder.h"
#include "Texture.h"
#include "Touch.h"

// The application object of the tests: the game's hook pushes nothing.
class TestGlobal : public Global
{
public:
    void loadResources() override {}
};

// A screen that writes "<name> enter <0|1>", "<name> leave <0|1>" and "<name> deleted" into a
// shared journal.
class ProbeScreen : public Context
{
public:
    ProbeScreen(const std::string& screenName, std::vector<std::string>& journalLines, bool owned = true)
        : name(screenName), journal(journalLines)
    {
        bDeleteWhenClosed = owned;
    }
    ~ProbeScreen() override { journal.push_back(name + " deleted"); }
    void onEnter(bool firstTime) override { journal.push_back(name + " enter " + (firstTime ? "1" : "0")); }
    void onLeave(bool closing) override { journal.push_back(name + " leave " + (closing ? "1" : "0")); }

    std::string name;
    std::vector<std::string>& journal;
};

class AppFixture : public ::testing::Test
{
protected:
    AppFixture()
        : homeScope("HOME", home.path().c_str()), engine(new Ixo(Ixo::WithoutParts()))
    {
        static const std::string settings = "[IxoInput]\nbTrackJoystick=No\n";
        engine->userConfig = new MemoryIniFile(ByteBuffer(settings.data(), static_cast<int32_t>(settings.size())));
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = 0.03125;
        engine->pointerRouter = new PointerRouter();
        engine->input = new IxoInput();
        engine->resourceManager = new ResourceManager();
        engine->bReleaseMode = true;
        input = engine->input;

        global = new TestGlobal();
        setGlobal(global);
        global->resourceNode = new IxoBase();
        Texture* pointer = new Texture(16, 16, 0);
        global->resourceNode->appendChild(pointer);
        engine->resourceManager->addResource(L"mousePointer", pointer);
        global->contextManager = new ContextManager();
        stack = global->contextManager;
    }

    ~AppFixture() override
    {
        delete global;
        setGlobal(nullptr);
        delete engine;
    }

    // One frame: the input publishes what was pressed since the last one, then the stack ticks.
    void frame()
    {
        ++engine->frameNumber;
        input->update();
        stack->tickFrame(0.0, 0.0);
    }

    void holdKey(int code) { input->keyDownPending[code] = 1; }
    void releaseKey(int code) { input->keyDownPending[code] = 0; }
    // Down in the next frame only.
    void tapKey(int code)
    {
        holdKey(code);
        frame();
        releaseKey(code);
    }

    // What the entry module does for a left press: a touch record pressed in the next frame.
    void click()
    {
        input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
        input->touches.releaseAllChildren();
        Touch* touch = new Touch();
        touch->tag = 0;
        touch->pressFrame = engine->frameNumber + 1;
        input->touches.appendChild(touch);
    }

    ProbeScreen* push(const std::string& name, bool owned = true)
    {
        ProbeScreen* screen = new ProbeScreen(name, journal, owned);
        stack->push(screen);
        return screen;
    }

    // The journal since the last call.
    std::vector<std::string> takeJournal()
    {
        std::vector<std::string> lines;
        lines.swap(journal);
        return lines;
    }

    TempFolder home;
    EnvironmentScope homeScope;
    Ixo* engine;
    IxoInput* input;
    TestGlobal* global;
    ContextManager* stack;
    std::vector<std::string> journal;
};

#endif
