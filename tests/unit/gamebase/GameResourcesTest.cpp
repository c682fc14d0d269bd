// The game's application object on the program's own data: the real Loader runs to its end on
// the built archives, and GameGlobal then wraps every named game resource with its set-up and
// pushes its first screens. A name missing from the data ends the program with the resource
// manager's fatal text. Skipped without built data.
#include "GameDataFixture.h"

#include <unistd.h>

#include "ContextIntro.h"
#include "ContextMainGame.h"
#include "ContextManager.h"
#include "GameFont.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "IxoInput.h"
#include "Loader.h"
#include "MenuTestApp.h"
#include "PointerRouter.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "Surface.h"
#include "SurfaceChain.h"
#include "TempFolder.h"

namespace
{

using GameResourcesTest = gametest::GameDataTest;

TEST_F(GameResourcesTest, EveryNameIsWrappedUnderTheResourceRoot)
{
    ASSERT_NE(global->resourceRoot, nullptr);
    // 3 fonts, 8 + 5 single frames, 44 + 6 frame sets, 35 + 3 sounds.
    EXPECT_EQ(global->resourceRoot->countChildren(), 3 + 13 + 50 + 38);
    EXPECT_EQ(global->gameFontLarge->font, global->fontLarge);
    EXPECT_EQ(global->gameFontSmall->font, global->fontSmall);
    EXPECT_EQ(global->wavSnowmanHit->sound, engine->resourceManager->find(L"wav_snowmanHit", true));
    EXPECT_EQ(global->wavFanfareFinal->sound, engine->resourceManager->find(L"wav_fanfareFinal", true));
    EXPECT_EQ(global->bmpFighter360->frameCount, static_cast<int>(texture(L"bmp_fighter360")->skins.size()));
    EXPECT_EQ(global->bmpChicken7->frameCount, 8);
    EXPECT_EQ(global->bmpCutscenePolicecar->frameCount, 2);
    EXPECT_NE(global->bmpCutsceneBillboard, nullptr);
    EXPECT_EQ(global->scrollX, 0.0);
    EXPECT_EQ(global->gameController, nullptr);
}

TEST_F(GameResourcesTest, TheSetUpsOfTheTableAreApplied)
{
    // The egg: frame 0 holds with hit scale 0.8; frames 1.. run once, the last for 50 draws.
    SurfaceChain* egg = global->bmpEgg;
    ASSERT_GE(egg->frameCount, 3);
    const int last = egg->frameCount - 1;
    EXPECT_EQ(egg->getSurf(0)->nextFrame, egg->getSurf(0));
    EXPECT_EQ(egg->getSurf(0)->hitScale, 0.8);
    for (int i = 1; i < last; ++i)
        EXPECT_EQ(egg->getSurf(i)->nextFrame, egg->getSurf(i + 1));
    EXPECT_EQ(egg->getSurf(last)->nextFrame, nullptr);
    EXPECT_EQ(egg->getSurf(last)->frameDuration, 50);
    EXPECT_EQ(egg->getSurf(1)->hitScale, 1.0);

    EXPECT_EQ(global->bmpSky->anchorX, 0);
    EXPECT_EQ(global->bmpSky->anchorY, 0);
    EXPECT_EQ(global->bmpEgg96->hitScale, 0.75);
    EXPECT_EQ(global->bmpZigzagSmall->hitScale, 0.25);
    for (int i = 0; i < global->bmpLaser->frameCount; ++i)
    {
        EXPECT_EQ(global->bmpLaser->getSurf(i)->anchorX, global->bmpLaser->getSurf(i)->width / 2);
        EXPECT_EQ(global->bmpLaser->getSurf(i)->anchorY, 0);
    }
    SurfaceChain* burger = global->bmpBurgerJoint;
    EXPECT_EQ(burger->getSurf(burger->frameCount - 1)->nextFrame, burger->getSurf(0));
    EXPECT_EQ(burger->getSurf(0)->frameDuration, 25);
    SurfaceChain* saucer = global->bmpFlyingsaucer;
    EXPECT_EQ(saucer->getSurf(saucer->frameCount - 1)->nextFrame, saucer->getSurf(0));
    EXPECT_EQ(saucer->getSurf(0)->hitScale, 0.75);
    SurfaceChain* smoke = global->bmpSmoke;
    EXPECT_EQ(smoke->getSurf(smoke->frameCount - 1)->nextFrame, nullptr);
    EXPECT_EQ(global->bmpChicken5->getSurf(0)->hitScale, 0.75);
    EXPECT_EQ(global->bmpFighter1->getSurf(0)->hitScale, 0.5);
    EXPECT_EQ(global->bmpCrystal->getSurf(0)->hitScale, 0.25);
    // A set without a set-up: every frame holds.
    EXPECT_EQ(global->bmpShield->getSurf(0)->nextFrame, global->bmpShield->getSurf(0));
}

TEST_F(GameResourcesTest, TheIntroIsPushedOverTheMainMenu)
{
    // The start-up may put more screens over them (the maker's logo); the intro is directly
    // above the main menu.
    ContextMainGame* mainMenu = nullptr;
    for (BasicLink* screen = global->contextManager->firstChild; screen; screen = screen->next)
        if (auto* found = dynamic_cast<ContextMainGame*>(screen))
            mainMenu = found;
    ASSERT_NE(mainMenu, nullptr);
    ASSERT_NE(mainMenu->next, nullptr);
    EXPECT_NE(dynamic_cast<ContextIntro*>(mainMenu->next), nullptr);
}

TEST(GameResourcesDeathTest, AMissingNameEndsWithTheResourceManagersText)
{
    TempFolder home;
    EnvironmentScope homeScope("HOME", home.path().c_str());
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Ixo* engine = new Ixo(Ixo::WithoutParts());
            engine->resourceManager = new ResourceManager();
            GameGlobal* global = new GameGlobal();
            setGlobal(global);
            global->loadResources();
        },
        ::testing::ExitedWithCode(255), "Could not find resource 'bmp_cutscene_gaspump'\\.");
}

} // namespace
