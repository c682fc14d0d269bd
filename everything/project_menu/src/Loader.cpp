#include "Loader.h"

#include <vector>

#include "ContextLanguageSelect.h"
#include "ContextManager.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "FontQuad.h"
#include "GUIprogressBar.h"
#include "GameConfiguration.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoAudio.h"
#include "IxoBase.h"
#include "IxoGraphics.h"
#include "Language.h"
#include "Logger.h"
#include "MemoryFile.h"
#include "MusicStream.h"
#include "Platform.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Sound.h"
#include "SoundGroup.h"
#include "Texture.h"
#include "TimeKeeper.h"
#include "WideString.h"

namespace
{

// What one loading step does. The order of the table is the order of loading, and other parts
// rely on it: the menu music exists before the settings apply the volumes and start it; the
// language archive and its flags come before the language set-up; the language is set before
// any font, whose sheets and glyph mapping follow its code page; everything is named before
// the last step hands over to the application object.
enum StepKind
{
    STEP_NOTHING,
    STEP_MUSIC,    // MusicStream(file, 1: loop), registered
    STEP_SETTINGS, // the stored settings take effect; the frame ends after it
    STEP_PLAY_MENU_MUSIC,
    STEP_TEXTURE,          // Texture(file, flags), registered with its skins
    STEP_LANGUAGE_FLAGS,   // the same, read from the language archive
    STEP_TEXTURE_ANCHORED, // the same, skin 0's origin moved to its bottom-left corner
    STEP_SOUND,            // Sound(file, flags, playbacks), registered
    STEP_LANGUAGE_SETUP,
    STEP_SET_LANGUAGE,
    STEP_FONT_SHEETS, // fontRes of font number `flags` (0 tiny .. 3 large)
    STEP_FONT,        // builds font number `flags`
    STEP_POST_LOADER
};

struct LoadingStep
{
    StepKind kind;
    const wchar_t* name; // resource name; null for steps that name nothing
    const wchar_t* file; // data file
    int flags;           // texture or sound flags; the font's number for font steps
    int playbacks;       // sounds: most channels at once
};

const LoadingStep kSteps[] = {
    /*   0 */ {STEP_NOTHING, nullptr, nullptr, 0, 0},
    /*   1 */ {STEP_MUSIC, L"musicMenuOriginal", L"welko-edition/sfx/music/welkomix-frosty.ogg", 1, 0},
    /*   2 */ {STEP_MUSIC, L"musicMenuRemastered", L"welko-edition/sfx/music/Wishyou.ogg", 1, 0},
    /*   3 */ {STEP_SETTINGS, nullptr, nullptr, 0, 0},
    /*   4 */ {STEP_PLAY_MENU_MUSIC, nullptr, nullptr, 0, 0},
    /*   5 */ {STEP_MUSIC, L"musicWinOriginal", L"welko-edition/sfx/music/welkomix-jinglebells.ogg", 1, 0},
    /*   6 */ {STEP_MUSIC, L"musicCutsceneOriginal", L"welko-edition/sfx/music/welkomix-santa.ogg", 1, 0},
    /*   7 */ {STEP_MUSIC, L"musicWinRemastered", L"welko-edition/sfx/music/deckthehalls.ogg", 1, 0},
    /*   8 */
    {STEP_MUSIC, L"musicCutsceneRemastered", L"welko-edition/sfx/music/faithful_without_intro.ogg", 1, 0},
    /*   9 */ {STEP_TEXTURE, L"tessaly", L"gfx/system/tessaly.tga", 0, 0},
    /*  10 */ {STEP_LANGUAGE_FLAGS, L"languageFlags", L"gfx/system/languageflags.tga", 0, 0},
    /*  11 */ {STEP_TEXTURE, L"crosshair", L"gfx/system/crosshair.tga", 0, 0},
    /*  12 */ {STEP_TEXTURE, L"logo", L"welko-edition/gfx/logo.tga", 0, 0},
    /*  13 */ {STEP_TEXTURE_ANCHORED, L"starfield", L"gfx/brenq/salmonsky-tile.jpg", 0, 0},
    /*  14 */ {STEP_TEXTURE, L"gui-game-editbox", L"welko-edition/gfx/gui/game/editbox.tga", 18, 0},
    /*  15 */ {STEP_TEXTURE, L"gui-game-button", L"welko-edition/gfx/gui/game/button.tga", 18, 0},
    /*  16 */ {STEP_TEXTURE, L"hud", L"welko-edition/gfx/gui/game/hud.tga", 0, 0},
    /*  17 */ {STEP_TEXTURE, L"intro", L"welko-edition/gfx/intro.jpg", 0, 0},
    /*  18 */ {STEP_TEXTURE, L"ending", L"gfx/ending.jpg", 0, 0},
    /*  19 */ {STEP_TEXTURE, L"bmp_sky", L"gfx/brenq/salmonsky-tile.jpg", 0, 0},
    /*  20 */ {STEP_TEXTURE, L"bmp_fighter_0", L"gfx/brenq/fighter-2.tga", 0, 0},
    /*  21 */ {STEP_TEXTURE, L"bmp_fighter_1", L"gfx/brenq/fighter.tga", 0, 0},
    /*  22 */ {STEP_TEXTURE, L"bmp_engine", L"gfx/brenq/engine.tga", 0, 0},
    /*  23 */ {STEP_TEXTURE, L"bmp_chicken_0", L"welko-edition/gfx/brenq/chicken-red.tga", 0, 0},
    /*  24 */ {STEP_TEXTURE, L"bmp_chicken_1", L"welko-edition/gfx/brenq/chicken-orange.tga", 0, 0},
    /*  25 */ {STEP_TEXTURE, L"bmp_chicken_2", L"welko-edition/gfx/brenq/chicken-yellow.tga", 0, 0},
    /*  26 */ {STEP_TEXTURE, L"bmp_chicken_3", L"welko-edition/gfx/brenq/chicken-green.tga", 0, 0},
    /*  27 */ {STEP_TEXTURE, L"bmp_chicken_4", L"welko-edition/gfx/brenq/chicken-cyan.tga", 0, 0},
    /*  28 */ {STEP_TEXTURE, L"bmp_chicken360", L"welko-edition/gfx/brenq/chicken-attack.tga", 0, 0},
    /*  29 */ {STEP_TEXTURE, L"bmp_chickenSarge", L"welko-edition/gfx/brenq/chicken-sarge.tga", 0, 0},
    /*  30 */ {STEP_TEXTURE, L"bmp_flyingsaucer", L"welko-edition/gfx/brenq/flyingsaucer.tga", 0, 0},
    /*  31 */ {STEP_TEXTURE, L"bmp_smoke", L"gfx/brenq/smoke.tga", 0, 0},
    /*  32 */ {STEP_TEXTURE, L"bmp_egg", L"welko-edition/gfx/brenq/egg.tga", 0, 0},
    /*  33 */ {STEP_TEXTURE, L"bmp_sparc", L"gfx/brenq/sparc.tga", 0, 0},
    /*  34 */ {STEP_TEXTURE, L"bmp_crystal", L"gfx/brenq/crystal2.tga", 0, 0},
    /*  35 */ {STEP_TEXTURE, L"bmp_crystalDouble", L"gfx/brenq/crystal-double.tga", 0, 0},
    /*  36 */ {STEP_TEXTURE, L"bmp_laser", L"gfx/brenq/laser.tga", 2, 0},
    /*  37 */ {STEP_TEXTURE, L"bmp_zigzag", L"gfx/brenq/zigzag.tga", 0, 0},
    /*  38 */ {STEP_TEXTURE, L"bmp_zigzagSmall", L"gfx/brenq/zigzag-small.tga", 0, 0},
    /*  39 */ {STEP_TEXTURE, L"bmp_zigzagBig", L"gfx/brenq/zigzag-big.tga", 0, 0},
    /*  40 */ {STEP_TEXTURE, L"bmp_zigzagPurple", L"gfx/brenq/zigzag-purple.tga", 0, 0},
    /*  41 */ {STEP_TEXTURE, L"bmp_chickenLeg", L"welko-edition/gfx/brenq/chickenLegB.tga", 0, 0},
    /*  42 */ {STEP_TEXTURE, L"bmp_roastchicken", L"welko-edition/gfx/brenq/roastchicken.tga", 0, 0},
    /*  43 */ {STEP_TEXTURE, L"bmp_asteroidSmall", L"welko-edition/gfx/brenq/asteroid-small-rock.tga", 0, 0},
    /*  44 */ {STEP_TEXTURE, L"bmp_asteroidBig", L"welko-edition/gfx/brenq/asteroid-big-rock.tga", 0, 0},
    /*  45 */ {STEP_TEXTURE, L"bmp_chickenBoss", L"welko-edition/gfx/brenq/chicken-boss.tga", 0, 0},
    /*  46 */ {STEP_TEXTURE, L"bmp_umbrella", L"welko-edition/gfx/brenq/umbrella.tga", 0, 0},
    /*  47 */ {STEP_TEXTURE, L"bmp_egg96", L"gfx/brenq/egg96.tga", 0, 0},
    /*  48 */ {STEP_TEXTURE, L"bmp_motherEgg", L"welko-edition/gfx/brenq/motherEgg.tga", 0, 0},
    /*  49 */ {STEP_TEXTURE, L"bmp_smokeBubble", L"gfx/brenq/smokeBubble.tga", 0, 0},
    /*  50 */ {STEP_TEXTURE, L"bmp_shield", L"gfx/brenq/shield2.tga", 0, 0},
    /*  51 */ {STEP_TEXTURE, L"bmp_coin", L"welko-edition/gfx/brenq/coin.tga", 0, 0},
    /*  52 */ {STEP_TEXTURE, L"bmp_giftbox_0", L"gfx/brenq/giftbox-red.tga", 0, 0},
    /*  53 */ {STEP_TEXTURE, L"bmp_giftbox_1", L"gfx/brenq/giftbox-green.tga", 0, 0},
    /*  54 */ {STEP_TEXTURE, L"bmp_giftbox_2", L"gfx/brenq/giftbox-yellow.tga", 0, 0},
    /*  55 */ {STEP_TEXTURE, L"bmp_atom", L"gfx/brenq/atom.tga", 0, 0},
    /*  56 */ {STEP_TEXTURE, L"bmp_missile", L"gfx/brenq/missile.tga", 0, 0},
    /*  57 */ {STEP_TEXTURE, L"bmp_burgerJoint", L"gfx/brenq/burgerjoint.tga", 0, 0},
    /*  58 */ {STEP_TEXTURE, L"bmp_fighter360", L"gfx/brenq/fighter360.tga", 0, 0},
    /*  59 */ {STEP_TEXTURE, L"bmp_feather", L"gfx/brenq/feather.tga", 0, 0},
    /*  60 */ {STEP_TEXTURE, L"bmp_planets", L"gfx/brenq/planet.tga", 0, 0},
    /*  61 */ {STEP_TEXTURE, L"bmp_fighterSideView", L"gfx/brenq/fighter-sideview.tga", 0, 0},
    /*  62 */ {STEP_TEXTURE, L"bmp_chickenIntro40", L"gfx/brenq/chicken-intro40.tga", 0, 0},
    /*  63 */ {STEP_TEXTURE, L"bmp_chickenIntro40Left", L"gfx/brenq/chicken-intro40Left.tga", 0, 0},
    /*  64 */ {STEP_TEXTURE, L"bmp_chickenIntro80", L"gfx/brenq/chicken-intro80.tga", 0, 0},
    /*  65 */ {STEP_TEXTURE, L"bmp_chickenIntro160", L"gfx/brenq/chicken-intro160.tga", 0, 0},
    /*  66 */ {STEP_TEXTURE, L"bmp_cutscene_signattention", L"gfx/brenq/cutscene_signattention.tga", 0, 0},
    /*  67 */ {STEP_TEXTURE, L"bmp_cutscene_trafficlight", L"gfx/brenq/cutscene_trafficlight.tga", 0, 0},
    /*  68 */ {STEP_TEXTURE, L"bmp_cutscene_pig", L"gfx/brenq/pig-falling.tga", 0, 0},
    /*  69 */ {STEP_TEXTURE, L"bmp_cutscene_gaspump", L"gfx/brenq/cutscene_gaspump.tga", 0, 0},
    /*  70 */ {STEP_TEXTURE, L"bmp_snowflake", L"welko-edition/gfx/brenq/snowflake.tga", 0, 0},
    /*  71 */ {STEP_TEXTURE, L"hud-touchscreen", L"welko-edition/gfx/gui/game/hud-touchscreen.tga", 0, 0},
    /*  72 */ {STEP_SOUND, L"mouseClick", L"sfx/clickXP.ogg", 0, 2},
    /*  73 */ {STEP_SOUND, L"pop", L"sfx/pop.ogg", 0, 3},
    /*  74 */ {STEP_SOUND, L"wav_weaponDefault", L"sfx/brenq/tr3_239.ogg", 0, 2},
    /*  75 */ {STEP_SOUND, L"wav_weaponLaser", L"sfx/brenq/laser.ogg", 0, 2},
    /*  76 */ {STEP_SOUND, L"wav_weaponNeutron", L"sfx/brenq/halflife_0040.ogg", 0, 2},
    /*  77 */ {STEP_SOUND, L"wav_switchweapon", L"sfx/brenq/gpbleep.ogg", 0, 2},
    /*  78 */ {STEP_SOUND, L"wav_laserLow", L"sfx/brenq/laserLow.ogg", 0, 2},
    /*  79 */ {STEP_SOUND, L"wav_chickenHit", L"sfx/brenq/rdfx31.ogg", 0, 2},
    /*  80 */ {STEP_SOUND, L"wav_chickenHit16k", L"sfx/brenq/rdfx31-16k.ogg", 0, 2},
    /*  81 */ {STEP_SOUND, L"wav_chickenPluck", L"sfx/brenq/fx39trimmed.ogg", 0, 2},
    /*  82 */ {STEP_SOUND, L"wav_chickenPluck16k", L"sfx/brenq/fx39trimmed-16k.ogg", 0, 2},
    /*  83 */ {STEP_SOUND, L"wav_chickenDie", L"sfx/brenq/fx39start-11k.ogg", 0, 2},
    /*  84 */ {STEP_SOUND, L"wav_chomp", L"sfx/brenq/chomp.ogg", 0, 2},
    /*  85 */ {STEP_SOUND, L"wav_chompBig", L"sfx/brenq/toon40.ogg", 0, 2},
    /*  86 */ {STEP_SOUND, L"wav_eggDrop", L"sfx/brenq/fx110.ogg", 0, 2},
    /*  87 */ {STEP_SOUND, L"wav_eggSplat", L"welko-edition/sfx/brenq/fx11.ogg", 0, 2},
    /*  88 */ {STEP_SOUND, L"wav_missile", L"sfx/brenq/gpolice_12.ogg", 0, 2},
    /*  89 */ {STEP_SOUND, L"wav_explosion", L"sfx/brenq/fx113.ogg", 0, 2},
    /*  90 */ {STEP_SOUND, L"wav_explosionMedium", L"sfx/brenq/gp82.ogg", 0, 2},
    /*  91 */ {STEP_SOUND, L"wav_smallBoom", L"sfx/brenq/cannonfire.ogg", 0, 2},
    /*  92 */ {STEP_SOUND, L"wav_shortBleep", L"sfx/brenq/mouselb.ogg", 0, 2},
    /*  93 */ {STEP_SOUND, L"wav_engineStart", L"sfx/brenq/gasengstart.ogg", 0, 2},
    /*  94 */ {STEP_SOUND, L"wav_engineStop", L"sfx/brenq/gasengstop.ogg", 0, 2},
    /*  95 */ {STEP_SOUND, L"wav_bonewah", L"sfx/brenq/bonewah.ogg", 0, 2},
    /*  96 */ {STEP_SOUND, L"wav_fanfare", L"sfx/brenq/fanfare.ogg", 0, 2},
    /*  97 */ {STEP_SOUND, L"wav_fanfareBig", L"sfx/brenq/fanfar1.ogg", 0, 2},
    /*  98 */ {STEP_SOUND, L"wav_extraLife", L"sfx/brenq/palvaroB.ogg", 0, 2},
    /*  99 */ {STEP_SOUND, L"wav_jetsonsEngine", L"welko-edition/sfx/brenq/hb12.ogg", 1, 2},
    /* 100 */ {STEP_SOUND, L"wav_suspense", L"sfx/brenq/dragnet.ogg", 0, 2},
    /* 101 */ {STEP_SOUND, L"wav_coinBounce", L"sfx/brenq/coinbnce.ogg", 0, 2},
    /* 102 */ {STEP_SOUND, L"wav_click", L"welko-edition/sfx/brenq/clickXP.ogg", 0, 2},
    /* 103 */ {STEP_SOUND, L"wav_skid", L"sfx/brenq/skid.ogg", 0, 2},
    /* 104 */ {STEP_SOUND, L"wav_recordscratch", L"sfx/brenq/recordscratch.ogg", 0, 2},
    /* 105 */ {STEP_SOUND, L"wav_crack", L"sfx/brenq/crack.ogg", 0, 2},
    /* 106 */ {STEP_SOUND, L"wav_carhorn", L"sfx/brenq/carhorn.ogg", 0, 2},
    /* 107 */ {STEP_SOUND, L"wav_snowmanHit", L"welko-edition/sfx/brenq/tr3_286.ogg", 0, 2},
    /* 108 */ {STEP_SOUND, L"wav_snowmanDie", L"welko-edition/sfx/brenq/tr3_383.ogg", 0, 2},
    // The names the game looks up beyond the table above: chicken colours 5 to 7, the lava
    // asteroids, the props of the later system cutscenes and their sounds.
    /* 109 */ {STEP_TEXTURE, L"bmp_chicken_5", L"welko-edition/gfx/brenq/chicken-blue.tga", 0, 0},
    /* 110 */ {STEP_TEXTURE, L"bmp_chicken_6", L"welko-edition/gfx/brenq/chicken-purple.tga", 0, 0},
    /* 111 */ {STEP_TEXTURE, L"bmp_chicken_7", L"welko-edition/gfx/brenq/chicken-pink.tga", 0, 0},
    /* 112 */
    {STEP_TEXTURE, L"bmp_asteroidSmallLava", L"welko-edition/gfx/brenq/asteroid-small-lava.tga", 0, 0},
    /* 113 */ {STEP_TEXTURE, L"bmp_asteroidBigLava", L"welko-edition/gfx/brenq/asteroid-big-lava.tga", 0, 0},
    /* 114 */ {STEP_TEXTURE, L"bmp_cutscene_signcurve", L"gfx/brenq/cutscene_signcurve.tga", 0, 0},
    /* 115 */ {STEP_TEXTURE, L"bmp_cutscene_signrocks", L"gfx/brenq/cutscene_signrocks.tga", 0, 0},
    /* 116 */ {STEP_TEXTURE, L"bmp_cutscene_signnolimit", L"gfx/brenq/cutscene_signnolimit.tga", 0, 0},
    /* 117 */ {STEP_TEXTURE, L"bmp_cutscene_signyield", L"gfx/brenq/cutscene_signyield.tga", 0, 0},
    /* 118 */ {STEP_TEXTURE, L"bmp_cutscene_billboard", L"gfx/brenq/cutscene_billboard.tga", 0, 0},
    /* 119 */ {STEP_TEXTURE, L"bmp_cutscene_policecar", L"gfx/brenq/cutscene_policecar.tga", 0, 0},
    /* 120 */ {STEP_SOUND, L"wav_policeSiren", L"welko-edition/sfx/brenq/policesiren.ogg", 1, 2},
    /* 121 */ {STEP_SOUND, L"wav_policeWhoop", L"welko-edition/sfx/brenq/policewhoop.ogg", 0, 2},
    /* 122 */ {STEP_SOUND, L"wav_fanfareFinal", L"welko-edition/sfx/brenq/fanfarefinal.ogg", 0, 2},
    /* 123 */ {STEP_LANGUAGE_SETUP, nullptr, nullptr, 0, 0},
    /* 124 */ {STEP_SET_LANGUAGE, nullptr, nullptr, 0, 0},
    /* 125 */ {STEP_FONT_SHEETS, nullptr, nullptr, 0, 0},
    /* 126 */ {STEP_FONT_SHEETS, nullptr, nullptr, 1, 0},
    /* 127 */ {STEP_FONT_SHEETS, nullptr, nullptr, 2, 0},
    /* 128 */ {STEP_FONT_SHEETS, nullptr, nullptr, 3, 0},
    /* 129 */ {STEP_FONT, nullptr, nullptr, 0, 0},
    /* 130 */ {STEP_FONT, nullptr, nullptr, 1, 0},
    /* 131 */ {STEP_FONT, nullptr, nullptr, 2, 0},
    /* 132 */ {STEP_FONT, nullptr, nullptr, 3, 0},
    /* 133 */ {STEP_POST_LOADER, nullptr, nullptr, 0, 0},
};
static_assert(sizeof(kSteps) / sizeof(kSteps[0]) == Loader::STEP_COUNT, "one row per loading step");

// The four fonts, by number. Metrics are raw units (design units).
struct FontSetup
{
    const wchar_t* textureBaseName; // sheets register as "<base>1".., "<base>Extra1"..
    const wchar_t* pathPrefix;      // folder of the font's files inside the font archive
    const wchar_t* fileName;        // "<prefix>gfx/font/<cp>/<file>-<n>.tga"
    const wchar_t* fontName;        // the font's resource name
    int missingSymbolWidth;
    int letterSpacing;
    int uppercaseLine;
    int lowercaseLine;
    bool bCache;                // draws through the font cache
    bool bWhiteCacheBackground; // cache strips cleared to transparent white
    bool bDisplayScaling;
};

const FontSetup kFonts[4] = {
    {L"fontTinyTex", L"", L"font-tiny", L"fontTiny", 3, 1, 0, 0, true, true, true},
    {L"fontSmallTex", L"", L"font-small", L"fontSmall", 3, 1, 2, 4, true, true, true},
    {L"fontMediumTex", L"", L"font-medium", L"fontMedium", 6, 1, 2, 8, true, true, false},
    {L"fontLargeTex", L"welko-edition/", L"font-large", L"fontLarge", 16, 1, 10, 21, false, false, false},
};

// The tiny font's single sheet starts at this code-page index (its sheet has no control glyphs).
const int TINY_FIRST_SYMBOL = 33;
// The budget of loading per frame, seconds of the game clock.
const double FRAME_BUDGET = 0.25;

} // namespace

std::wstring getMainArchivePath()
{
    return getApplicationFolder() + L"BrenqWelkodemo" + L".dat";
}

void registerResource(const std::wstring& name, IxoBase* object)
{
    getGlobal()->resourceNode->appendChild(object);
    getResourceManager()->addResource(name, object);
}

void registerTexture(const std::wstring& name, Texture* texture)
{
    registerResource(name, texture);
    for (size_t i = 0; i < texture->skins.size(); ++i)
        getResourceManager()->addResource(formatString(L"%s:%d", name.c_str(), static_cast<int>(i)),
                                          texture->skins[i]);
}

Loader::Loader() : pProgressBar(nullptr), numSteps(0), bYieldAfterStep(true), nextStep(0)
{
    LOG_FUNCTION(L"Loader", L"Loading resources...");
    bEscapeCloses = false;
    bShowPointer = false;
    bDeleteWhenClosed = true;
    bHideFps = true;
    clearColor[0] = 0;
    clearColor[1] = 0;
    clearColor[2] = 0;
    clearColor[3] = 255;

    Texture* barTexture = static_cast<Texture*>(getResourceManager()->find(L"gui-game-progressBar", true));
    pProgressBar = new GUIprogressBar(barTexture, 0, 1);
    // With delayed loading the steps only check files, so the bar would flash by: never drawn.
    if (getIXO()->bEnableDelayedLoad)
        pProgressBar->bHidden = true;
    appendChild(pProgressBar);

    numSteps = loadStuff(true);

    // Everything loaded now: the pictures and sounds of the coming steps are read and decoded on
    // other cores while this thread makes the resources of the ones before. Without a mixer a
    // sound decodes nothing and takes nothing from there: decoded ahead, it would only hold the
    // pictures' budget until the end.
    if (!getIXO()->bEnableDelayedLoad)
    {
        const bool bSounds = IxoAudio::activeMixer() != nullptr;
        std::vector<PrefetchRequest> files;
        for (int i = 1; i < STEP_COUNT; ++i)
        {
            const LoadingStep& step = kSteps[i];
            if (step.kind == STEP_TEXTURE || step.kind == STEP_TEXTURE_ANCHORED)
                files.push_back({step.file});
            else if (step.kind == STEP_SOUND && bSounds)
                files.push_back({step.file, true, (step.flags & 1) != 0, step.playbacks});
        }
        getIXO()->fileManager->prefetch(files);
    }
}

Loader::~Loader()
{
    Ixo* ixo = getIXO();
    if (ixo && ixo->fileManager)
        ixo->fileManager->endPrefetch();
}

void Loader::tickContents(double, double)
{
    Context::tickContents(contextTime, contextStep);

    // Tested only between steps: a step is never cut short, and the first test comes straight
    // after the deadline is set, so every ticked frame runs at least one step.
    const double deadline = getGameTime() + FRAME_BUDGET;
    for (;;)
    {
        if (getGameTime() >= deadline)
            return;
        const int reached = loadStuff(false);
        pProgressBar->setProgress(static_cast<float>(static_cast<double>(reached) / numSteps));
        if (bYieldAfterStep)
        {
            bYieldAfterStep = false;
            return;
        }
        // Step 123 may have pushed the language selection over us: wait until it closes, then
        // run exactly one step (the one that sets the chosen language) in the first frame.
        ContextManager* stack = getGlobal()->contextManager;
        if (stack->top() != this)
        {
            bYieldAfterStep = true;
            return;
        }
    }
}

int Loader::loadStuff(bool countOnly)
{
    if (countOnly)
        return STEP_COUNT;
    if (nextStep < 1)
    {
        nextStep = 1;
        return 1;
    }
    if (nextStep >= STEP_COUNT)
        return STEP_COUNT;

    const LoadingStep& step = kSteps[nextStep];
    ++nextStep;

    Ixo* ixo = getIXO();
    Global* global = getGlobal();
    switch (step.kind)
    {
    case STEP_NOTHING:
        break;
    case STEP_MUSIC:
        registerResource(step.name, new MusicStream(step.file, step.flags));
        break;
    case STEP_SETTINGS:
        // The stored full-screen option follows the graphics device's setting.
        global->configuration.bFullScreen = ixo->graphics->bFullScreen;
        global->applySettings(-1, -1);
        bYieldAfterStep = true;
        break;
    case STEP_PLAY_MENU_MUSIC:
        global->playMusic(L"musicMenu");
        break;
    case STEP_TEXTURE:
        registerTexture(step.name, new Texture(step.file, step.flags));
        break;
    case STEP_LANGUAGE_FLAGS:
    {
        const std::wstring mainArchive = getMainArchivePath();
        ixo->fileManager->useWad(mainArchive + L".language.v2");
        registerTexture(step.name, new Texture(step.file, step.flags));
        ixo->fileManager->useWad(mainArchive);
        break;
    }
    case STEP_TEXTURE_ANCHORED:
    {
        Texture* texture = new Texture(step.file, step.flags);
        registerTexture(step.name, texture);
        if (Skin* skin = texture->getSkin(0))
            skin->setOriginByAnchor(1);
        break;
    }
    case STEP_SOUND:
    {
        Sound* sound = new Sound(step.file, step.flags, step.playbacks);
        registerResource(step.name, sound);
        // The menus' pop is started by many widgets at once: no more often than every 25 ms.
        if (std::wstring(step.name) == L"pop")
            sound->repeatInterval = 0.025;
        break;
    }
    case STEP_LANGUAGE_SETUP:
        setUpLanguage();
        break;
    case STEP_SET_LANGUAGE:
        ixo->language->setLanguage(ixo->defaultLanguage);
        break;
    case STEP_FONT_SHEETS:
    {
        const FontSetup& font = kFonts[step.flags];
        fontRes(font.textureBaseName, font.pathPrefix, font.fileName, L"");
        break;
    }
    case STEP_FONT:
        buildFont(step.flags);
        break;
    case STEP_POST_LOADER:
        ixo->fileManager->endPrefetch();
        global->initPostLoader();
        bFinished = true;
        break;
    }
    return nextStep;
}

void Loader::setUpLanguage()
{
    Ixo* ixo = getIXO();
    if (ixo->singleLanguage >= 0)
    {
        ixo->defaultLanguage = ixo->singleLanguage;
        LOG_FUNCTION(L"loadStuff", L"Single language mode (%d).", ixo->singleLanguage);
        return;
    }
    LOG_FUNCTION(L"loadStuff", L"Multilanguage mode (%d).", ixo->defaultLanguage);

    // Every language that may be chosen must have its font archive and a flag on the selection
    // screen; better to stop now than when the player picks it.
    Language* language = ixo->language;
    int enabled = 0;
    for (int i = 0; i < LANGUAGE_COUNT; ++i)
    {
        if (!language->isLanguageEnabled(i))
            continue;
        ++enabled;
        const std::wstring codePage = language->texts[i][TXT_LANGUAGECODEPAGE];
        const std::wstring isoCode = language->texts[i][TXT_LANGUAGEISOCODE];
        std::wstring fontArchive = getMainArchivePath() + L"." + codePage;
        if (ixo->hq2x == 2)
            fontArchive += L".hq2x";
        ixo->fileManager->verifyFileDisk(fontArchive);
        Texture* flags = static_cast<Texture*>(getResourceManager()->find(L"languageFlags", true));
        if (!(flags->skins.size() >
              static_cast<size_t>(static_cast<unsigned>(ContextLanguageSelect::isoCode2skinIndex(isoCode)))))
            ErrorManager::assertionFailed(L"Assertion failed.",
                                          L"FIND_RESOURCE(Texture,TT(\"languageFlags\"))->skins.size()>"
                                          L"ContextLanguageSelect::isoCode2skinIndex(isoCode)",
                                          "loadStuff", __FILE__, __LINE__);
    }

    // A mask that admits no language would leave the selection screen without a flag, and so
    // without a way out.
    if (enabled == 0)
        FATAL_ERROR(L"Configuration error: no language is enabled (languageMask '%s').",
                    ixo->languageMask.c_str());

    if (ixo->defaultLanguage == -2)
        ixo->defaultLanguage = ContextLanguageSelect::autodetectLanguage();
    else if (ixo->defaultLanguage < 0)
        getGlobal()->contextManager->push(new ContextLanguageSelect());
}

void Loader::fontRes(const std::wstring& textureBaseName, const std::wstring& pathPrefix,
                     const std::wstring& fontFileName, const std::wstring& codePageIn)
{
    Ixo* ixo = getIXO();
    FileManager* files = ixo->fileManager;
    const std::wstring codePage =
        codePageIn.empty() ? std::wstring(ixo->language->getText(TXT_LANGUAGECODEPAGE)) : codePageIn;

    files->useWad(getMainArchivePath() + L"." + codePage);

    // The font's sheets as the archive numbers them from 1: its own, then its extra ones.
    std::vector<std::wstring> sheets[2];
    for (int extra = 0; extra < 2; ++extra)
        for (int n = 1;; ++n)
        {
            const std::wstring file =
                formatString(L"%sgfx/font/%s/%s%s-%d.tga", pathPrefix.c_str(), codePage.c_str(),
                             extra ? L"extra-" : L"", fontFileName.c_str(), n);
            if (!files->fileExists(file))
                break;
            sheets[extra].push_back(file);
        }

    // Everything loaded now: each sheet is decoded twice, the copy it keeps and the one it uploads.
    if (!ixo->bEnableDelayedLoad)
    {
        std::vector<PrefetchRequest> decodes;
        for (const std::vector<std::wstring>& kind : sheets)
            for (const std::wstring& file : kind)
                decodes.insert(decodes.end(), 2, {file});
        files->prefetch(decodes);
    }

    for (size_t i = 0; i < sheets[0].size(); ++i)
        registerResource(formatString(L"%s%d", textureBaseName.c_str(), static_cast<int>(i + 1)),
                         new Texture(sheets[0][i], Texture::FLAG_HALVE | Texture::FLAG_LARGE_CAP |
                                                       Texture::FLAG_KEEP_SOURCE));
    for (size_t i = 0; i < sheets[1].size(); ++i)
        registerResource(formatString(L"%sExtra%d", textureBaseName.c_str(), static_cast<int>(i + 1)),
                         new Texture(sheets[1][i], Texture::FLAG_HALVE | Texture::FLAG_KEEP_SOURCE));

    const std::wstring lutName = codePage + L".codepointLUT";
    const std::wstring lutFile = formatString(L"%sgfx/font/%s/%s.codepointLUT.bin", pathPrefix.c_str(),
                                              codePage.c_str(), codePage.c_str());
    if (!getResourceManager()->find(lutName, false) && files->fileExists(lutFile))
        registerResource(lutName, new MemoryFile(lutFile, 0));

    files->useWad(getMainArchivePath());

    if (!getResourceManager()->find(textureBaseName + L"1", false))
    {
        if (codePage == L"1252")
            FATAL_ERROR(L"Could not find any 8-bit glyphs for font '%s'", fontFileName.c_str());
        fontRes(textureBaseName, pathPrefix, fontFileName, L"1252");
    }
}

void Loader::buildFont(int index)
{
    const FontSetup& setup = kFonts[index];
    Global* global = getGlobal();

    FontQuad* font = new FontQuad();
    // The field first: the font is reachable through the application object from here on.
    FontQuad** field[4] = {&global->fontTiny, &global->fontSmall, &global->fontMedium, &global->fontLarge};
    *field[index] = font;

    font->missingSymbolWidth = setup.missingSymbolWidth;
    font->letterSpacing = setup.letterSpacing;
    font->fontUppercaseLineRaw = setup.uppercaseLine;
    font->fontLowercaseLineRaw = setup.lowercaseLine;
    font->bCacheAllowed = setup.bCache;
    font->bWhiteCacheBackground = setup.bWhiteCacheBackground;

    if (index == 0)
    {
        // The tiny font draws digits and Latin capitals only: its first sheet, no composites.
        Texture* sheet = static_cast<Texture*>(
            getResourceManager()->find(std::wstring(setup.textureBaseName) + L"1", true));
        font->addSourceTexture(sheet, TINY_FIRST_SYMBOL, false);
    }
    else
    {
        font->loadSourceTextures(setup.textureBaseName);
        font->addLanguageCompositeChars();
        font->postLoad();
    }
    if (setup.bDisplayScaling)
        font->enableDisplayScaling();
    font->createFontCache();
    registerResource(setup.fontName, font);
}

void Loader::soundGroupRes(const std::wstring& groupName, const std::wstring& soundBaseName,
                           double minInterval)
{
    SoundGroup* group = new SoundGroup();
    group->interval = minInterval;
    registerResource(groupName, group);
    int i = 0;
    for (;;)
    {
        IxoBase* found =
            getResourceManager()->find(formatString(L"%s%d", soundBaseName.c_str(), i + 1), false);
        if (!found)
            break;
        group->addSound(static_cast<Sound*>(found));
        ++i;
    }
    if (!(i > 0))
        ASSERTION_FAILED(L"Assertion failed.", L"i>0");
    LOG_FUNCTION(L"soundGroupRes", L"Creating sound group '%s' (%d sounds).", groupName.c_str(), i);
}
