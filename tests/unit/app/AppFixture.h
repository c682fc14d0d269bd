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
#include "MenuTestApp.h"
#include "PointerRouter.h"
#include "ResourceManager.h"
#include "TempFolder.h"
#include "Texture.h"
#include "Touch.h"

// The application object of the tests: the game's hook pushes nothing.
using TestGlobal = menuapp::NoGameGlobal;

// A screen that writes "<name> enter <0|1>", "<name> leave <0|1>" and "<name> deleted" into a
// shared journal.
using ProbeScreen = menuapp::JournalScreen;

class AppFixture : public ::testing::Test
{
protected:
    AppFixture() : homeScope("HOME", home.path().c_str()), engine(new Ixo(Ixo::WithoutParts()))
    {
        menuapp::equipEngineWithoutWindow(engine, 0.03125);
        input = engine->input;

        global = new TestGlobal();
        menuapp::startBareApplication(engine, global);
        stack = global->contextManager;
    }

    ~AppFixture() override
    {
        delete global;
        setGlobal(nullptr);
        delete engine;
    }

    // One frame: the input publishes what was pressed since the last one, then the stack ticks.
    void frame() { menuapp::stepFrame(engine, stack); }

    void holdKey(int code) { menuapp::holdKey(input, code); }
    void releaseKey(int code) { menuapp::releaseKey(input, code); }
    // Down in the next frame only.
    void tapKey(int code)
    {
        holdKey(code);
        frame();
        releaseKey(code);
    }

    // A left press at the window's corner: a touch record pressed in the next frame.
    void click() { menuapp::pressLeftButton(0, 0); }

    ProbeScreen* push(const std::string& name, bool owned = true)
    {
        ProbeScreen* screen = new ProbeScreen(name, journal, owned);
        stack->push(screen);
        return screen;
    }

    // The journal since the last call.
    std::vector<std::string> takeJournal() { return menuapp::takeLines(journal); }

    TempFolder home;
    EnvironmentScope homeScope;
    Ixo* engine;
    IxoInput* input;
    TestGlobal* global;
    ContextManager* stack;
    std::vector<std::string> journal;
};

#endif
