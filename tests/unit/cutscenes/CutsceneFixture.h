#ifndef CUTSCENEFIXTURE_H
#define CUTSCENEFIXTURE_H

// The cutscenes over a run's controller on the program's own data: the controller on the screen
// stack, the audio on SDL's dummy
// driver with in-game music on, a profile, and frames run by the real frame loop on the fixed-step
// clock, each one ticked and drawn. With VK_CUTSCENE_SHOTS naming a folder, shot() writes
// screenshots there.
#include "../gamerun/GameRunFixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ContextManager.h"
#include "FixedStepClock.h"
#include "IxoAudio.h"
#include "IxoGraphics.h"
#include "WideString.h"

namespace cutscenetest
{

class CutsceneTest : public runtest::GameRunTest
{
protected:
    CutsceneTest() : audioDriverScope("SDL_AUDIODRIVER", "dummy") {}

    void SetUp() override
    {
        GameRunTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        menuapp::openDummyAudio(engine);
        global->configuration.bInGameMusic = true;
        global->profiles.addProfile(L"Tester");
        stack = global->contextManager;
        input = engine->input;
        // The program's language writes the key names into the input; this fixture's language
        // writes them into its own table.
        const int names =
            std::min(static_cast<int>(Language::KEY_NAME_COUNT), static_cast<int>(IxoInput::CODE_COUNT));
        std::copy(keyNames, keyNames + names, input->keyNames);
        FixedStepClock::install(10.0);
        engine->frameTimer.reset(FRAME_PERIOD);
        // A run under way: the scenes open over it, and it stays when they close.
        stack->push(game);
    }

    void closeEngine() override
    {
        if (FixedStepClock::isInstalled())
            FixedStepClock::uninstall();
        if (game && !isOnStack(game))
            game = nullptr; // the stack removed and deleted the finished run
        menuapp::deleteApplicationThenAudio(engine, global);
        game = nullptr;
        GameRunTest::closeEngine();
    }

    bool isOnStack(const Context* screen) const
    {
        for (BasicLink* link = stack->firstChild; link; link = link->next)
            if (link == screen)
                return true;
        return false;
    }

    void frame() { engine->frame(stack); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // Runs frames until done() holds or the limit is reached; false at the limit.
    template <class Done> bool runUntil(Done done, int limit = 1000)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (done())
                return true;
            frame();
        }
        return done();
    }

    // A key down in the next frame and up in the one after (a press of one frame).
    void tap(int code)
    {
        menuapp::holdKey(input, code);
        frame();
        menuapp::releaseKey(input, code);
    }

    int fireKey(int playerIndex) const
    {
        return global->configuration.keys[GameConfiguration::KEY_FIRE][playerIndex];
    }

    // The nth child of a screen that is a T, or null.
    template <class T> static T* childOf(IxoBase* screen, int nth = 0)
    {
        for (BasicLink* link = screen->firstChild; link; link = link->next)
            if (T* found = dynamic_cast<T*>(link))
                if (nth-- == 0)
                    return found;
        return nullptr;
    }

    void shot(const char* name)
    {
        const char* folder = std::getenv("VK_CUTSCENE_SHOTS");
        if (!folder)
            return;
        engine->graphics->setInitialFrameRenderState();
        stack->renderFrame();
        const std::string path = std::string(folder) + "/" + name + ".jpg";
        EXPECT_TRUE(engine->graphics->saveScreenshot(utf8ToWide(path))) << path;
    }

    static constexpr double FRAME_PERIOD = 1.0 / 30.0;
    EnvironmentScope audioDriverScope;
    ContextManager* stack = nullptr;
    IxoInput* input = nullptr;
};

} // namespace cutscenetest

#endif
