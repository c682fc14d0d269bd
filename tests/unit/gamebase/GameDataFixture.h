#ifndef GAMEDATAFIXTURE_H
#define GAMEDATAFIXTURE_H

// The game's application object on the program's own data: an engine with a window on a private
// Xvfb display, the built archives beside the test program, and the real Loader run to its end,
// so GameGlobal has wrapped every named resource and pushed its first screens. Skipped without
// built data.
#include "../fonts/FontFixture.h"

#include "ContextManager.h"
#include "GameGlobal.h"
#include "IxoInput.h"
#include "Loader.h"
#include "MenuTestApp.h"
#include "PointerRouter.h"
#include "ResourceManager.h"

namespace gametest
{

class GameDataTest : public fonttest::FontDrawTest
{
protected:
    GameDataTest() : langScope("LANG", "C") {}

    void SetUp() override
    {
        FontDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        if (fonttest::binDir().empty() || !menuapp::linkArchivesBesideProgram())
            GTEST_SKIP() << "no built archives in VK_BIN_DIR";
        delete engine->userConfig;
        engine->userConfig = menuapp::configWithoutJoysticks();
        menuapp::prepareForLoader(engine, languageMask, -2);
        engine->input = new IxoInput();
        engine->pointerRouter = new PointerRouter();
        engine->bReleaseMode = true;
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = 1.0 / 30.0;

        global = new GameGlobal();
        setGlobal(global);
        global->configuration.bFullScreen = false;
        global->initPreLoader();
        Loader* loader = static_cast<Loader*>(global->contextManager->top());
        for (int i = 0; i < 1000 && loader->nextStep < Loader::STEP_COUNT; ++i)
            menuapp::stepFrame(engine, global->contextManager);
        ASSERT_EQ(loader->nextStep, Loader::STEP_COUNT);
    }

    void closeEngine() override
    {
        menuapp::deleteApplicationAndResetLayout(global, language);
        FontDrawTest::closeEngine();
    }

    Texture* texture(const wchar_t* name)
    {
        return static_cast<Texture*>(engine->resourceManager->find(name, true));
    }

    EnvironmentScope langScope;
    GameGlobal* global = nullptr;
};

} // namespace gametest

#endif
