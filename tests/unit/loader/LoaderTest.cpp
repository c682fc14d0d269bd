// The start-up loader with the real data: the program's archives (VK_BIN_DIR) seen from the test
// program's folder, an engine with a video device on a private Xvfb display, a file manager and
// the eight languages, and an application object whose game pushes nothing. The loader runs its
// steps frame by frame through the screen stack as in the program. Skipped without built data.

#include "../fonts/FontFixture.h"

#include <unistd.h>

#include <set>

#include "ContextLanguageSelect.h"
#include "ContextManager.h"
#include "DecodePrefetch.h"
#include "GUIprogressBar.h"
#include "Global.h"
#include "Loader.h"
#include "MenuTestApp.h"
#include "MusicStream.h"
#include "Platform.h"
#include "Skin.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "TimeKeeper.h"

using namespace fonttest;

namespace
{

// With VK_KEEP_TEMP=1 the pictures of the font test are kept as PPM files in the temporary
// folder (named on the test's output), for a look at each language's glyphs.
void savePicture(const Picture& picture, const std::wstring& name)
{
    keepPicture(picture, wideToUtf8(name));
}

using TestGlobal = menuapp::NoGameGlobal;
using menuapp::linkArchivesBesideProgram;

class LoaderTest : public FontDrawTest
{
protected:
    void SetUp() override
    {
        FontDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        if (binDir().empty() || !linkArchivesBesideProgram())
            GTEST_SKIP() << "no built archives in VK_BIN_DIR";
        menuapp::prepareForLoader(engine, languageMask, -2);
    }

    void closeEngine() override
    {
        delete global;
        global = nullptr;
        setGlobal(nullptr);
        FontDrawTest::closeEngine();
    }

    // The application object's first half of the start-up: the loader is the only screen.
    void startApplication()
    {
        global = new TestGlobal();
        setGlobal(global);
        global->initPreLoader();
        loader = static_cast<Loader*>(global->contextManager->top());
    }

    // Deletes the application object, with a fresh registry of names for the next start (names
    // are never unregistered, as in the program, where a restart builds a new engine).
    void closeApplication()
    {
        delete global;
        global = nullptr;
        setGlobal(nullptr);
        loader = nullptr;
        delete engine->resourceManager;
        engine->resourceManager = new ResourceManager();
    }

    // One frame of the stack's tick pass.
    void frame() { global->contextManager->tick(0.0, 0.0); }

    // Frames until the loader has run its last step (or a frame limit is reached).
    void loadAll()
    {
        for (int i = 0; i < 1000 && loader->nextStep < Loader::STEP_COUNT; ++i)
            frame();
        ASSERT_EQ(loader->nextStep, Loader::STEP_COUNT);
    }

    // Whether a language selection screen is on the stack.
    bool selectionShown() const
    {
        for (BasicLink* screen = global->contextManager->firstChild; screen; screen = screen->next)
            if (dynamic_cast<ContextLanguageSelect*>(screen))
                return true;
        return false;
    }

    IxoBase* find(const std::wstring& name) { return engine->resourceManager->find(name, false); }

    Global* global = nullptr;
    Loader* loader = nullptr;
};

TEST_F(LoaderTest, ConstructionCountsStepsAndSetsTheScreen)
{
    startApplication();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->numSteps, 134);
    EXPECT_EQ(loader->nextStep, 0);
    EXPECT_TRUE(loader->bYieldAfterStep);
    EXPECT_FALSE(loader->bEscapeCloses);
    EXPECT_FALSE(loader->bShowPointer);
    EXPECT_TRUE(loader->bDeleteWhenClosed);
    EXPECT_TRUE(loader->bHideFps);
    EXPECT_EQ(loader->clearColor[3], 255);
    EXPECT_EQ(loader->clearColor[0] + loader->clearColor[1] + loader->clearColor[2], 0);
    ASSERT_NE(loader->pProgressBar, nullptr);
    EXPECT_EQ(loader->pProgressBar->parent, loader);
    EXPECT_EQ(loader->pProgressBar->pTexture, find(L"gui-game-progressBar"));
    EXPECT_EQ(loader->loadStuff(true), 134);
    EXPECT_EQ(loader->nextStep, 0); // counting performs nothing
}

TEST_F(LoaderTest, ProgressBarShowsOnlyWithoutDelayedLoading)
{
    for (bool bDelayed : {true, false})
    {
        engine->bEnableDelayedLoad = bDelayed;
        startApplication();
        EXPECT_EQ(loader->pProgressBar->bHidden, bDelayed) << "bEnableDelayedLoad " << bDelayed;
        closeApplication();
    }
}

TEST_F(LoaderTest, FramesYieldAfterStepZeroAndAfterTheSettings)
{
    startApplication();
    frame(); // step 0 alone
    EXPECT_EQ(loader->nextStep, 1);
    EXPECT_FLOAT_EQ(loader->pProgressBar->progress, 1.0f / 134.0f);
    EXPECT_EQ(find(L"musicMenuOriginal"), nullptr);

    frame(); // steps 1 to 3, then the settings end the frame
    EXPECT_EQ(loader->nextStep, 4);
    EXPECT_NE(find(L"musicMenuOriginal"), nullptr);
    EXPECT_NE(find(L"musicMenuRemastered"), nullptr);
    EXPECT_EQ(find(L"musicWinOriginal"), nullptr);
    EXPECT_FALSE(loader->bYieldAfterStep);
}

TEST_F(LoaderTest, AllStepsRegisterEveryResourceAndHandOver)
{
    EnvironmentScope lang("LANG", "C");
    startApplication();
    loadAll();
    EXPECT_FLOAT_EQ(loader->pProgressBar->progress, 1.0f);
    EXPECT_TRUE(loader->bFinished);
    EXPECT_NE(global->contextManager->top(), loader); // initPostLoader pushed the first screens
    EXPECT_EQ(loader->loadStuff(false), 134);         // nothing more to do
    EXPECT_EQ(loader->nextStep, 134);

    const wchar_t* const music[] = {L"musicMenuOriginal",  L"musicMenuRemastered",
                                    L"musicWinOriginal",   L"musicCutsceneOriginal",
                                    L"musicWinRemastered", L"musicCutsceneRemastered"};
    for (const wchar_t* name : music)
    {
        MusicStream* track = dynamic_cast<MusicStream*>(find(name));
        ASSERT_NE(track, nullptr) << wideToUtf8(name);
        EXPECT_EQ(track->flags & 1, 1) << "music loops";
        EXPECT_EQ(track->parent, global->resourceNode);
    }

    // Every texture with every skin under "<name>:<index>", and nothing past the last skin.
    // clang-format off
    const wchar_t* const textures[] = {
        L"tessaly", L"languageFlags", L"crosshair", L"logo", L"starfield", L"gui-game-editbox", L"gui-game-button",
        L"hud", L"intro", L"ending", L"hud-touchscreen", L"bmp_sky", L"bmp_fighter_0", L"bmp_fighter_1",
        L"bmp_engine", L"bmp_chicken_0", L"bmp_chicken_1", L"bmp_chicken_2", L"bmp_chicken_3", L"bmp_chicken_4",
        L"bmp_chicken360", L"bmp_chickenSarge", L"bmp_flyingsaucer", L"bmp_smoke", L"bmp_egg", L"bmp_sparc",
        L"bmp_crystal", L"bmp_crystalDouble", L"bmp_laser", L"bmp_zigzag", L"bmp_zigzagSmall", L"bmp_zigzagBig",
        L"bmp_zigzagPurple", L"bmp_chickenLeg", L"bmp_roastchicken", L"bmp_asteroidSmall", L"bmp_asteroidBig",
        L"bmp_chickenBoss", L"bmp_umbrella", L"bmp_egg96", L"bmp_motherEgg", L"bmp_smokeBubble", L"bmp_shield",
        L"bmp_coin", L"bmp_giftbox_0", L"bmp_giftbox_1", L"bmp_giftbox_2", L"bmp_atom", L"bmp_missile",
        L"bmp_burgerJoint", L"bmp_fighter360", L"bmp_feather", L"bmp_planets", L"bmp_fighterSideView",
        L"bmp_chickenIntro40", L"bmp_chickenIntro40Left", L"bmp_chickenIntro80", L"bmp_chickenIntro160",
        L"bmp_cutscene_signattention", L"bmp_cutscene_trafficlight", L"bmp_cutscene_pig",
        L"bmp_cutscene_gaspump", L"bmp_snowflake", L"gui-game-progressBar", L"mousePointer"};
    // clang-format on
    for (const wchar_t* name : textures)
    {
        Texture* texture = dynamic_cast<Texture*>(find(name));
        ASSERT_NE(texture, nullptr) << wideToUtf8(name);
        EXPECT_EQ(texture->parent, global->resourceNode) << wideToUtf8(name);
        ASSERT_FALSE(texture->skins.empty()) << wideToUtf8(name);
        for (size_t i = 0; i < texture->skins.size(); ++i)
            EXPECT_EQ(find(formatString(L"%s:%d", name, int(i))), texture->skins[i])
                << wideToUtf8(name) << ":" << i;
        EXPECT_EQ(find(formatString(L"%s:%d", name, int(texture->skins.size()))), nullptr)
            << wideToUtf8(name);
    }
    EXPECT_EQ(dynamic_cast<Texture*>(find(L"bmp_laser"))->flags, 2);
    EXPECT_EQ(dynamic_cast<Texture*>(find(L"gui-game-button"))->flags, 18);
    EXPECT_EQ(dynamic_cast<Texture*>(find(L"gui-game-editbox"))->flags, 18);
    EXPECT_EQ(dynamic_cast<Texture*>(find(L"languageFlags"))->skins.size(), 15u);

    // Two textures of one image; only the starfield's skin hangs from its bottom-left corner.
    Texture* starfield = static_cast<Texture*>(find(L"starfield"));
    Texture* sky = static_cast<Texture*>(find(L"bmp_sky"));
    EXPECT_NE(starfield, sky);
    EXPECT_EQ(starfield->fileName, sky->fileName);
    EXPECT_NE(starfield->skins[0]->origin.x, sky->skins[0]->origin.x);
    EXPECT_NE(starfield->skins[0]->origin.y, sky->skins[0]->origin.y);

    // 40 sounds: "mouseClick", "pop" and 38 "wav_" names.
    int sounds = 0;
    int wavSounds = 0;
    for (const auto& entry : engine->resourceManager->resourcesByName)
        if (Sound* sound = dynamic_cast<Sound*>(entry.second))
        {
            ++sounds;
            wavSounds += entry.first.compare(0, 4, L"wav_") == 0;
            EXPECT_EQ(sound->parent, global->resourceNode);
        }
    EXPECT_EQ(sounds, 40);
    EXPECT_EQ(wavSounds, 38);
    Sound* pop = dynamic_cast<Sound*>(find(L"pop"));
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->maxPlaybacks, 3);
    EXPECT_DOUBLE_EQ(pop->repeatInterval, 0.025);
    EXPECT_EQ(dynamic_cast<Sound*>(find(L"wav_jetsonsEngine"))->flags, 1);
    EXPECT_EQ(dynamic_cast<Sound*>(find(L"mouseClick"))->maxPlaybacks, 2);
    EXPECT_EQ(dynamic_cast<Sound*>(find(L"wav_explosion"))->flags, 0);

    // The fonts, in the application object's fields and by name.
    EXPECT_EQ(find(L"fontTiny"), global->fontTiny);
    EXPECT_EQ(find(L"fontSmall"), global->fontSmall);
    EXPECT_EQ(find(L"fontMedium"), global->fontMedium);
    EXPECT_EQ(find(L"fontLarge"), global->fontLarge);
    ASSERT_NE(global->fontLarge, nullptr);
    EXPECT_FALSE(global->fontLarge->bCacheAllowed);
    EXPECT_NE(global->fontLarge->pFontCache, nullptr); // created though never drawn through
    EXPECT_TRUE(global->fontSmall->bWhiteCacheBackground);
    EXPECT_EQ(global->fontMedium->missingSymbolWidth, 6);
    EXPECT_EQ(global->fontLarge->fontLowercaseLineRaw, 21);
    EXPECT_NE(find(L"fontTinyTex1"), nullptr);
    EXPECT_NE(find(L"fontLargeTex1"), nullptr);
}

struct LanguageCase
{
    const char* lang; // the LANG variable, null to unset it
    int stored;       // defaultLanguage before the start-up
    const wchar_t* mask;
    int expected; // the current language after step 124
};

TEST_F(LoaderTest, ChoosesTheLanguageByStoredIndexOrDetection)
{
    // clang-format off
    const LanguageCase cases[] = {
        {"de_DE.UTF-8", -2, L"11111111", 2},   // detected
        {"pl_PL.UTF-8", -2, L"11111111", 7},
        {"xx_YY.UTF-8", -2, L"11111111", 0},   // an unknown language: the first
        {nullptr, -2, L"11111111", 0},         // LANG unset
        {"de_DE.UTF-8", -2, L"11011111", 0},   // German disabled
        {"de_DE.UTF-8", 3, L"11111111", 3},    // a stored index wins over LANG
        {"C", 5, L"11111011", 0},              // a stored but disabled language falls back
    };
    // clang-format on
    for (const LanguageCase& c : cases)
    {
        EnvironmentScope lang("LANG", c.lang);
        languageMask = c.mask;
        engine->defaultLanguage = c.stored;
        startApplication();
        for (int i = 0; i < 1000 && loader->nextStep <= 124; ++i)
            frame();
        EXPECT_EQ(language->currentLanguage, c.expected) << (c.lang ? c.lang : "(unset)") << " " << c.stored;
        EXPECT_FALSE(selectionShown());
        if (c.stored == -2)
        {
            EXPECT_EQ(engine->defaultLanguage, c.expected) << "detection stores its answer";
        }
        closeApplication();
    }
}

TEST_F(LoaderTest, SingleLanguageBuildOverridesTheStoredChoice)
{
    engine->singleLanguage = 4;
    engine->defaultLanguage = -1; // would ask the user in a multi-language build
    startApplication();
    for (int i = 0; i < 1000 && loader->nextStep <= 124; ++i)
        frame();
    EXPECT_FALSE(selectionShown());
    EXPECT_EQ(engine->defaultLanguage, 4);
    EXPECT_EQ(language->currentLanguage, 4);
}

TEST_F(LoaderTest, LoaderWaitsUnderTheLanguageSelection)
{
    engine->defaultLanguage = -1;
    startApplication();
    for (int i = 0; i < 1000 && loader->nextStep <= 123; ++i)
        frame();
    ASSERT_EQ(loader->nextStep, 124);
    ContextLanguageSelect* selection = dynamic_cast<ContextLanguageSelect*>(global->contextManager->top());
    ASSERT_NE(selection, nullptr);
    EXPECT_TRUE(loader->bYieldAfterStep);

    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(loader->nextStep, 124) << "no step runs while covered";

    // What a press on the Korean flag does.
    engine->defaultLanguage = 6;
    selection->bFinished = true;
    for (int i = 0; i < 10 && global->contextManager->top() != loader; ++i)
        frame();
    ASSERT_EQ(global->contextManager->top(), loader);
    const int before = loader->nextStep;
    if (before == 124)
        frame();
    EXPECT_EQ(loader->nextStep, 125) << "exactly one step in the first frame after the selection";
    EXPECT_EQ(language->currentLanguage, 6);
    loadAll();
    EXPECT_TRUE(loader->bFinished);
}

// With everything loaded at start the pictures and sounds are decoded ahead of their steps; with
// the audio off no sound is ever taken from there (a sound without a mixer decodes nothing), so
// none may be queued to fill the budget of decoded bytes that the pictures need.
TEST_F(LoaderTest, SoundsAreDecodedAheadOnlyWhenThereIsAMixer)
{
    // The sounds the steps make, counted with delayed loading, which decodes nothing.
    startApplication();
    loadAll();
    int sounds = 0;
    for (BasicLink* node = global->resourceNode->firstChild; node; node = node->next)
        if (dynamic_cast<Sound*>(node))
            ++sounds;
    EXPECT_GT(sounds, 20);
    closeApplication();

    engine->bEnableDelayedLoad = false;
    size_t queued[2] = {0, 0}; // files given to the prefetch: without a mixer, with one
    for (int bMixer = 0; bMixer < 2; ++bMixer)
    {
        EnvironmentScope driver("SDL_AUDIODRIVER", "dummy");
        if (bMixer)
            menuapp::openDummyAudio(engine);
        ASSERT_EQ(IxoAudio::activeMixer() != nullptr, bMixer == 1);
        startApplication();
        ASSERT_NE(engine->fileManager->decodePrefetch(), nullptr);
        queued[bMixer] = engine->fileManager->decodePrefetch()->progress().files;
        closeApplication();
        menuapp::deleteApplicationThenAudio(engine, global);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    EXPECT_EQ(queued[1], queued[0] + static_cast<size_t>(sounds)) << "every sound is queued with a mixer";
    EXPECT_GT(queued[0], 0u) << "the pictures still are without one";
}

TEST_F(LoaderTest, SoundGroupTakesNumberedSoundsUpToTheFirstGap)
{
    startApplication();
    for (int i : {1, 2, 4})
        registerResource(formatString(L"testSound%d", i), new Sound(L"sfx/pop.ogg", 0, 2));
    loader->soundGroupRes(L"testGroup", L"testSound", 0.5);
    SoundGroup* group = dynamic_cast<SoundGroup*>(find(L"testGroup"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->sounds.countChildren(), 2);
    EXPECT_DOUBLE_EQ(group->interval, 0.5);
    EXPECT_EQ(group->parent, global->resourceNode);
}

// In each of the eight languages the fonts built for it carry a glyph for every character of
// every text of that language (the tiny font: digits and capitals), and draw its name.
TEST_F(LoaderTest, FontsCoverEveryTextOfEachLanguage)
{
    for (int lang = 0; lang < LANGUAGE_COUNT; ++lang)
    {
        engine->defaultLanguage = lang;
        startApplication();
        loadAll();
        ASSERT_EQ(language->currentLanguage, lang);
        FontQuad* fonts[3] = {global->fontSmall, global->fontMedium, global->fontLarge};
        const char* names[3] = {"small", "medium", "large"};
        for (int f = 0; f < 3; ++f)
        {
            std::set<wchar_t> missing;
            for (int id = 1; id < TEXT_COUNT; ++id)
                for (const wchar_t* p = language->texts[lang][id]; *p; ++p)
                {
                    const wchar_t c = *p;
                    if (c == FontQuad::MARKUP_CHAR)
                    {
                        // Colour markup: the marker and its eight colour characters.
                        for (int k = 1; k < FontQuad::MARKUP_LENGTH && p[1]; ++k)
                            ++p;
                        continue;
                    }
                    // Spaces advance by the missing-glyph width; "|" breaks lines.
                    if (c <= 32 || c == L'|' || c == 0xA0 || c == 0x3000)
                        continue;
                    if (!fonts[f]->getSymbol(c)->pBaseQuad)
                        missing.insert(c);
                }
            std::string list;
            for (wchar_t c : missing)
                list += wideToUtf8(formatString(L" U+%04X", unsigned(c)));
            EXPECT_TRUE(missing.empty()) << "language " << lang << ", font " << names[f] << " lacks" << list;

            const std::wstring name = language->texts[lang][TXT_LANGUAGENAME];
            const Picture picture = capture(
                [&]
                {
                    const uint8_t white[4] = {255, 255, 255, 255};
                    fonts[f]->drawTextAt(0.0f, 0.0f, 0.0f, white,
                                         FontQuad::ALIGN_HCENTER | FontQuad::ALIGN_VCENTER, name);
                });
            EXPECT_FALSE(picture.litBox().empty()) << "language " << lang << ", font " << names[f];
        }
        for (wchar_t c : std::wstring(L"0123456789ABCXYZ"))
            EXPECT_NE(global->fontTiny->getSymbol(c)->pBaseQuad, nullptr) << "language " << lang;

        // The four fonts on one screen: each line as wide as the font measures it.
        const std::wstring sample = std::wstring(language->texts[lang][TXT_LANGUAGENAME]) + L" " +
                                    language->texts[lang][TXT_CHANGELANGUAGE];
        FontQuad* all[4] = {global->fontTiny, global->fontSmall, global->fontMedium, global->fontLarge};
        const std::wstring lines[4] = {L"0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ", sample, sample, sample};
        for (int f = 0; f < 4; ++f)
        {
            const Picture line = capture(
                [&]
                {
                    const uint8_t white[4] = {255, 255, 255, 255};
                    all[f]->drawTextAt(-390.0f, 0.0f, 0.0f, white,
                                       FontQuad::ALIGN_VCENTER | FontQuad::NO_CACHE, lines[f]);
                });
            const float measured = all[f]->getTextExtents(lines[f], false, nullptr).x;
            const Picture::Box box = line.litBox();
            ASSERT_FALSE(box.empty()) << "language " << lang << ", font " << f;
            EXPECT_NEAR(box.right - 10 + 1, std::min(measured, 790.0f), 4.0f)
                << "language " << lang << ", font " << f;
        }
        const Picture screen = capture(
            [&]
            {
                const uint8_t white[4] = {255, 255, 255, 255};
                float y = 200.0f;
                for (int f = 0; f < 4; ++f)
                {
                    all[f]->drawTextAt(-390.0f, y, 0.0f, white, 0, lines[f]);
                    y -= 40.0f + all[f]->fontHeight;
                }
            });
        savePicture(screen,
                    formatString(L"loader-fonts-%d-%s", lang, language->texts[lang][TXT_LANGUAGEISOCODE]));

        closeApplication();
    }
}

} // namespace
