/*
 * Builds the game's application object and its resources from two tables. At load, each bitmap row
 * wraps a texture, found by name, in a single-frame Surface or a SurfaceChain of skins, and each
 * sound row wraps a Sound in a GameSound. The wrapper is stored through the row's member pointer,
 * hung under resourceRoot, and given the row's set-up. After that, the main game and the intro
 * screens are pushed. makeFightResourcesResident touches only the IN_EVERY_FIGHT rows, and the
 * remaining helpers map angles to chain frames and reach the running GameController, falling back
 * when none is set.
 */
#include "GameGlobal.h"

#include <cmath>

#include "ContextIntro.h"
#include "ContextMainGame.h"
#include "ContextManager.h"
#include "EntityLayer.h"
#include "GameController.h"
#include "GameFont.h"
#include "GameSound.h"
#include "IxoBase.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "Surface.h"
#include "SurfaceBatch.h"
#include "SurfaceChain.h"
#include "Texture.h"

namespace
{

// What a bitmap gets at load besides the defaults (hit scale 1, centred anchor, every frame
// shown for one draw and holding on itself).
enum BitmapSetUp
{
    // Nothing beyond the defaults; applySetUp leaves the bitmap exactly as loaded.
    DEFAULTS,
    // Hit scales shrink the collision box relative to the drawn frame: 0.25, 0.5 and 0.75 here.
    HIT_025,
    HIT_05,
    HIT_075,
    // The 0.75 hit scale together with the same frame link as LOOP.
    HIT_075_LOOP,
    // Anchor code 0, so the bitmap is positioned by its top-left corner (the sky uses this).
    ANCHOR_TOP_LEFT,
    // Anchor code 8, the top centre (the laser hangs down from its muzzle).
    ANCHOR_TOP_CENTRE,
    LOOP,          // every frame, the last back to the first
    LOOP_25_DRAWS, // the same, every frame shown for 25 draws
    RUN_ONCE,      // every frame in order, the last ending the animation
    EGG            // frame 0 holds (hit scale 0.8); frames 1.. run once, the last for 50 draws
};

// When a resource is first used. IN_EVERY_FIGHT: whatever the wave, at the first shots, hits and
// kills (the ships and their shots, the bursts, the pick-ups, the sounds of the waves), where a
// first use that reads and decodes it makes the busiest frames late; it is made resident when a
// run starts. WHERE_SHOWN: with the enemies and props of particular waves, the intro or the
// cutscenes between star systems, where it first shows as its wave or scene begins (or never, in
// a run that does not get there), so it keeps being loaded then.
enum Use
{
    // Resources listed here are made resident by makeFightResourcesResident.
    IN_EVERY_FIGHT,
    // Never touched by makeFightResourcesResident; they load on first use.
    WHERE_SHOWN
};

// One bitmap to load. Exactly one of the two member pointers is set; loadResources tests surface
// first, so a row with both set would be built as a single frame.
struct BitmapRow
{
    const wchar_t* name;
    // A pointer to a GameGlobal member, which loadResources fills through this->*.
    Surface* GameGlobal::*surface;    // a single frame (skin 0), or
    SurfaceChain* GameGlobal::*chain; // every skin
    BitmapSetUp setUp;
    Use use;
};

// In load order.
const BitmapRow kBitmaps[] = {
    {L"bmp_cutscene_gaspump", &GameGlobal::bmpCutsceneGaspump, nullptr, DEFAULTS, WHERE_SHOWN},
    {L"bmp_cutscene_signattention", &GameGlobal::bmpCutsceneSignattention, nullptr, DEFAULTS, WHERE_SHOWN},
    {L"bmp_egg96", &GameGlobal::bmpEgg96, nullptr, HIT_075, WHERE_SHOWN},
    {L"bmp_roastchicken", &GameGlobal::bmpRoastchicken, nullptr, DEFAULTS, IN_EVERY_FIGHT},
    {L"bmp_sky", &GameGlobal::bmpSky, nullptr, ANCHOR_TOP_LEFT, IN_EVERY_FIGHT},
    {L"bmp_zigzag", &GameGlobal::bmpZigzag, nullptr, HIT_025, IN_EVERY_FIGHT},
    {L"bmp_zigzagBig", &GameGlobal::bmpZigzagBig, nullptr, HIT_025, IN_EVERY_FIGHT},
    {L"bmp_zigzagSmall", &GameGlobal::bmpZigzagSmall, nullptr, HIT_025, IN_EVERY_FIGHT},
    {L"bmp_asteroidBig", nullptr, &GameGlobal::bmpAsteroidBig, LOOP, WHERE_SHOWN},
    {L"bmp_asteroidSmall", nullptr, &GameGlobal::bmpAsteroidSmall, LOOP, WHERE_SHOWN},
    {L"bmp_atom", nullptr, &GameGlobal::bmpAtom, LOOP, IN_EVERY_FIGHT},
    {L"bmp_burgerJoint", nullptr, &GameGlobal::bmpBurgerJoint, LOOP_25_DRAWS, WHERE_SHOWN},
    {L"bmp_chicken_0", nullptr, &GameGlobal::bmpChicken0, HIT_075, WHERE_SHOWN},
    {L"bmp_chicken_1", nullptr, &GameGlobal::bmpChicken1, HIT_075, WHERE_SHOWN},
    {L"bmp_chicken_2", nullptr, &GameGlobal::bmpChicken2, HIT_075, WHERE_SHOWN},
    {L"bmp_chicken_3", nullptr, &GameGlobal::bmpChicken3, HIT_075, WHERE_SHOWN},
    {L"bmp_chicken_4", nullptr, &GameGlobal::bmpChicken4, HIT_075, WHERE_SHOWN},
    {L"bmp_chicken360", nullptr, &GameGlobal::bmpChicken360, HIT_075, WHERE_SHOWN},
    {L"bmp_chickenBoss", nullptr, &GameGlobal::bmpChickenBoss, HIT_075, WHERE_SHOWN},
    {L"bmp_chickenIntro160", nullptr, &GameGlobal::bmpChickenIntro160, DEFAULTS, WHERE_SHOWN},
    {L"bmp_chickenIntro40", nullptr, &GameGlobal::bmpChickenIntro40, DEFAULTS, WHERE_SHOWN},
    {L"bmp_chickenIntro40Left", nullptr, &GameGlobal::bmpChickenIntro40Left, DEFAULTS, WHERE_SHOWN},
    {L"bmp_chickenIntro80", nullptr, &GameGlobal::bmpChickenIntro80, DEFAULTS, WHERE_SHOWN},
    {L"bmp_chickenLeg", nullptr, &GameGlobal::bmpChickenLeg, DEFAULTS, IN_EVERY_FIGHT},
    {L"bmp_chickenSarge", nullptr, &GameGlobal::bmpChickenSarge, HIT_075, WHERE_SHOWN},
    {L"bmp_coin", nullptr, &GameGlobal::bmpCoin, LOOP, IN_EVERY_FIGHT},
    {L"bmp_crystal", nullptr, &GameGlobal::bmpCrystal, HIT_025, IN_EVERY_FIGHT},
    {L"bmp_crystalDouble", nullptr, &GameGlobal::bmpCrystalDouble, HIT_05, IN_EVERY_FIGHT},
    {L"bmp_cutscene_pig", nullptr, &GameGlobal::bmpCutscenePig, LOOP, WHERE_SHOWN},
    {L"bmp_cutscene_trafficlight", nullptr, &GameGlobal::bmpCutsceneTrafficlight, DEFAULTS, WHERE_SHOWN},
    {L"bmp_egg", nullptr, &GameGlobal::bmpEgg, EGG, WHERE_SHOWN},
    {L"bmp_engine", nullptr, &GameGlobal::bmpEngine, DEFAULTS, IN_EVERY_FIGHT},
    {L"bmp_feather", nullptr, &GameGlobal::bmpFeather, DEFAULTS, IN_EVERY_FIGHT},
    {L"bmp_fighter_0", nullptr, &GameGlobal::bmpFighter0, HIT_05, IN_EVERY_FIGHT},
    {L"bmp_fighter_1", nullptr, &GameGlobal::bmpFighter1, HIT_05, IN_EVERY_FIGHT},
    {L"bmp_fighter360", nullptr, &GameGlobal::bmpFighter360, DEFAULTS, WHERE_SHOWN},
    {L"bmp_fighterSideView", nullptr, &GameGlobal::bmpFighterSideView, DEFAULTS, WHERE_SHOWN},
    {L"bmp_flyingsaucer", nullptr, &GameGlobal::bmpFlyingsaucer, HIT_075_LOOP, WHERE_SHOWN},
    {L"bmp_giftbox_0", nullptr, &GameGlobal::bmpGiftbox0, LOOP, IN_EVERY_FIGHT},
    {L"bmp_giftbox_1", nullptr, &GameGlobal::bmpGiftbox1, LOOP, IN_EVERY_FIGHT},
    {L"bmp_giftbox_2", nullptr, &GameGlobal::bmpGiftbox2, LOOP, IN_EVERY_FIGHT},
    {L"bmp_laser", nullptr, &GameGlobal::bmpLaser, ANCHOR_TOP_CENTRE, IN_EVERY_FIGHT},
    {L"bmp_missile", nullptr, &GameGlobal::bmpMissile, DEFAULTS, IN_EVERY_FIGHT},
    {L"bmp_motherEgg", nullptr, &GameGlobal::bmpMotherEgg, HIT_075, WHERE_SHOWN},
    {L"bmp_planets", nullptr, &GameGlobal::bmpPlanets, DEFAULTS, WHERE_SHOWN},
    {L"bmp_shield", nullptr, &GameGlobal::bmpShield, DEFAULTS, IN_EVERY_FIGHT},
    {L"bmp_smoke", nullptr, &GameGlobal::bmpSmoke, RUN_ONCE, IN_EVERY_FIGHT},
    {L"bmp_smokeBubble", nullptr, &GameGlobal::bmpSmokeBubble, RUN_ONCE, IN_EVERY_FIGHT},
    {L"bmp_snowflake", nullptr, &GameGlobal::bmpSnowflake, DEFAULTS, WHERE_SHOWN},
    {L"bmp_sparc", nullptr, &GameGlobal::bmpSparc, DEFAULTS, IN_EVERY_FIGHT},
    {L"bmp_umbrella", nullptr, &GameGlobal::bmpUmbrella, DEFAULTS, WHERE_SHOWN},
    {L"bmp_zigzagPurple", nullptr, &GameGlobal::bmpZigzagPurple, HIT_05, WHERE_SHOWN},
    // Beyond the fixed set: what the later star systems show.
    {L"bmp_cutscene_signcurve", &GameGlobal::bmpCutsceneSigncurve, nullptr, DEFAULTS, WHERE_SHOWN},
    {L"bmp_cutscene_signrocks", &GameGlobal::bmpCutsceneSignrocks, nullptr, DEFAULTS, WHERE_SHOWN},
    {L"bmp_cutscene_signnolimit", &GameGlobal::bmpCutsceneSignnolimit, nullptr, DEFAULTS, WHERE_SHOWN},
    {L"bmp_cutscene_signyield", &GameGlobal::bmpCutsceneSignyield, nullptr, DEFAULTS, WHERE_SHOWN},
    {L"bmp_cutscene_billboard", &GameGlobal::bmpCutsceneBillboard, nullptr, DEFAULTS, WHERE_SHOWN},
    {L"bmp_chicken_5", nullptr, &GameGlobal::bmpChicken5, HIT_075, WHERE_SHOWN},
    {L"bmp_chicken_6", nullptr, &GameGlobal::bmpChicken6, HIT_075, WHERE_SHOWN},
    {L"bmp_chicken_7", nullptr, &GameGlobal::bmpChicken7, HIT_075, WHERE_SHOWN},
    {L"bmp_asteroidSmallLava", nullptr, &GameGlobal::bmpAsteroidSmallLava, LOOP, WHERE_SHOWN},
    {L"bmp_asteroidBigLava", nullptr, &GameGlobal::bmpAsteroidBigLava, LOOP, WHERE_SHOWN},
    {L"bmp_cutscene_policecar", nullptr, &GameGlobal::bmpCutscenePolicecar, LOOP, WHERE_SHOWN},
};

// One sound to load, wrapped in a GameSound and stored through the member pointer.
struct SoundRow
{
    const wchar_t* name;
    GameSound* GameGlobal::*sound;
    Use use;
};

// In load order.
const SoundRow kSounds[] = {
    {L"wav_bonewah", &GameGlobal::wavBonewah, IN_EVERY_FIGHT},
    {L"wav_carhorn", &GameGlobal::wavCarhorn, WHERE_SHOWN},
    {L"wav_chickenDie", &GameGlobal::wavChickenDie, IN_EVERY_FIGHT},
    {L"wav_chickenHit", &GameGlobal::wavChickenHit, IN_EVERY_FIGHT},
    {L"wav_chickenHit16k", &GameGlobal::wavChickenHit16k, WHERE_SHOWN},
    {L"wav_chickenPluck", &GameGlobal::wavChickenPluck, IN_EVERY_FIGHT},
    {L"wav_chickenPluck16k", &GameGlobal::wavChickenPluck16k, IN_EVERY_FIGHT},
    {L"wav_chomp", &GameGlobal::wavChomp, IN_EVERY_FIGHT},
    {L"wav_chompBig", &GameGlobal::wavChompBig, IN_EVERY_FIGHT},
    {L"wav_click", &GameGlobal::wavClick, WHERE_SHOWN},
    {L"wav_coinBounce", &GameGlobal::wavCoinBounce, IN_EVERY_FIGHT},
    {L"wav_crack", &GameGlobal::wavCrack, IN_EVERY_FIGHT},
    {L"wav_eggDrop", &GameGlobal::wavEggDrop, IN_EVERY_FIGHT},
    {L"wav_eggSplat", &GameGlobal::wavEggSplat, IN_EVERY_FIGHT},
    {L"wav_engineStart", &GameGlobal::wavEngineStart, IN_EVERY_FIGHT},
    {L"wav_engineStop", &GameGlobal::wavEngineStop, IN_EVERY_FIGHT},
    {L"wav_explosion", &GameGlobal::wavExplosion, IN_EVERY_FIGHT},
    {L"wav_explosionMedium", &GameGlobal::wavExplosionMedium, IN_EVERY_FIGHT},
    {L"wav_extraLife", &GameGlobal::wavExtraLife, IN_EVERY_FIGHT},
    {L"wav_fanfare", &GameGlobal::wavFanfare, IN_EVERY_FIGHT},
    {L"wav_fanfareBig", &GameGlobal::wavFanfareBig, IN_EVERY_FIGHT},
    {L"wav_jetsonsEngine", &GameGlobal::wavJetsonsEngine, IN_EVERY_FIGHT},
    {L"wav_laserLow", &GameGlobal::wavLaserLow, IN_EVERY_FIGHT},
    {L"wav_missile", &GameGlobal::wavMissile, IN_EVERY_FIGHT},
    {L"wav_recordscratch", &GameGlobal::wavRecordscratch, WHERE_SHOWN},
    {L"wav_shortBleep", &GameGlobal::wavShortBleep, IN_EVERY_FIGHT},
    {L"wav_skid", &GameGlobal::wavSkid, WHERE_SHOWN},
    {L"wav_smallBoom", &GameGlobal::wavSmallBoom, IN_EVERY_FIGHT},
    {L"wav_suspense", &GameGlobal::wavSuspense, IN_EVERY_FIGHT},
    {L"wav_switchweapon", &GameGlobal::wavSwitchweapon, IN_EVERY_FIGHT},
    {L"wav_weaponDefault", &GameGlobal::wavWeaponDefault, IN_EVERY_FIGHT},
    {L"wav_weaponLaser", &GameGlobal::wavWeaponLaser, IN_EVERY_FIGHT},
    {L"wav_weaponNeutron", &GameGlobal::wavWeaponNeutron, IN_EVERY_FIGHT},
    {L"wav_snowmanDie", &GameGlobal::wavSnowmanDie, IN_EVERY_FIGHT},
    {L"wav_snowmanHit", &GameGlobal::wavSnowmanHit, IN_EVERY_FIGHT},
    // Beyond the fixed set: the system cutscenes' police and the last boss's fanfare.
    {L"wav_policeSiren", &GameGlobal::wavPoliceSiren, WHERE_SHOWN},
    {L"wav_policeWhoop", &GameGlobal::wavPoliceWhoop, WHERE_SHOWN},
    {L"wav_fanfareFinal", &GameGlobal::wavFanfareFinal, IN_EVERY_FIGHT},
};

// Single-frame version. It handles the four set-ups that the single-frame rows of kBitmaps use;
// any other value leaves the surface as it was built.
void applySetUp(Surface* surface, BitmapSetUp setUp)
{
    if (setUp == ANCHOR_TOP_LEFT)
        surface->setAnchor(0);
    else if (setUp == HIT_075)
        surface->hitScale = 0.75;
    else if (setUp == HIT_025)
        surface->hitScale = 0.25;
    else if (setUp == HIT_05)
        surface->hitScale = 0.5;
}

// Chain version. The link calls set how the frames follow each other; the enum comments give each
// case's meaning: LOOP wraps the last frame to the first, RUN_ONCE ends on the last, EGG runs from
// frame 1.
void applySetUp(SurfaceChain* chain, BitmapSetUp setUp)
{
    switch (setUp)
    {
    case DEFAULTS:
        break;
    case HIT_025:
        chain->setHitScale(0.25);
        break;
    case HIT_05:
        chain->setHitScale(0.5);
        break;
    case HIT_075:
        chain->setHitScale(0.75);
        break;
    case HIT_075_LOOP:
        chain->setHitScale(0.75);
        // Same link as LOOP, added after the hit scale.
        chain->link(2, 0, -1);
        break;
    case ANCHOR_TOP_LEFT:
        chain->setAnchor(0);
        break;
    case ANCHOR_TOP_CENTRE:
        chain->setAnchor(8);
        break;
    case LOOP:
        chain->link(2, 0, -1);
        break;
    case LOOP_25_DRAWS:
        chain->link(2, 0, -1);
        // Frame durations are per surface, so each frame is set on its own.
        for (int i = 0; i < chain->frameCount; ++i)
            chain->getSurf(i)->frameDuration = 25;
        break;
    case RUN_ONCE:
        chain->link(0, 0, -1);
        break;
    case EGG:
        chain->link(0, 1, -1);
        // Only the last frame of the egg's run lingers, for 50 draws.
        chain->getSurf(chain->frameCount - 1)->frameDuration = 50;
        // Set after setHitScale would have been, and only on frame 0, so the held egg frame alone
        // gets 0.8.
        chain->getSurf(0)->hitScale = 0.8;
        break;
    }
}

} // namespace

// The factory that hands the framework this game's Global subclass.
Global* createApplicationObject()
{
    return new GameGlobal();
}

// The downcast relies on the global object being the one createApplicationObject made.
GameGlobal* getGameGlobal()
{
    return static_cast<GameGlobal*>(getGlobal());
}

// Every resource pointer stays null until loadResources fills it. The three spots are fixed points
// in 640x480 game space: two near the top edge and one near the bottom-right corner.
GameGlobal::GameGlobal()
    : gameController(nullptr), resourceRoot(nullptr), particleBatch(nullptr), scrollX(0.0), scrollY(0.0),
      gameFontLarge(nullptr), gameFontMedium(nullptr), gameFontSmall(nullptr), bmpCutsceneGaspump(nullptr),
      bmpCutsceneSignattention(nullptr), bmpEgg96(nullptr), bmpRoastchicken(nullptr), bmpSky(nullptr),
      bmpZigzag(nullptr), bmpZigzagBig(nullptr), bmpZigzagSmall(nullptr), bmpAsteroidBig(nullptr),
      bmpAsteroidSmall(nullptr), bmpAtom(nullptr), bmpBurgerJoint(nullptr), bmpChicken0(nullptr),
      bmpChicken1(nullptr), bmpChicken2(nullptr), bmpChicken3(nullptr), bmpChicken4(nullptr),
      bmpChicken360(nullptr), bmpChickenBoss(nullptr), bmpChickenIntro160(nullptr),
      bmpChickenIntro40(nullptr), bmpChickenIntro40Left(nullptr), bmpChickenIntro80(nullptr),
      bmpChickenLeg(nullptr), bmpChickenSarge(nullptr), bmpCoin(nullptr), bmpCrystal(nullptr),
      bmpCrystalDouble(nullptr), bmpCutscenePig(nullptr), bmpCutsceneTrafficlight(nullptr), bmpEgg(nullptr),
      bmpEngine(nullptr), bmpFeather(nullptr), bmpFighter0(nullptr), bmpFighter1(nullptr),
      bmpFighter360(nullptr), bmpFighterSideView(nullptr), bmpFlyingsaucer(nullptr), bmpGiftbox0(nullptr),
      bmpGiftbox1(nullptr), bmpGiftbox2(nullptr), bmpLaser(nullptr), bmpMissile(nullptr),
      bmpMotherEgg(nullptr), bmpPlanets(nullptr), bmpShield(nullptr), bmpSmoke(nullptr),
      bmpSmokeBubble(nullptr), bmpSnowflake(nullptr), bmpSparc(nullptr), bmpUmbrella(nullptr),
      bmpZigzagPurple(nullptr), wavBonewah(nullptr), wavCarhorn(nullptr), wavChickenDie(nullptr),
      wavChickenHit(nullptr), wavChickenHit16k(nullptr), wavChickenPluck(nullptr),
      wavChickenPluck16k(nullptr), wavChomp(nullptr), wavChompBig(nullptr), wavClick(nullptr),
      wavCoinBounce(nullptr), wavCrack(nullptr), wavEggDrop(nullptr), wavEggSplat(nullptr),
      wavEngineStart(nullptr), wavEngineStop(nullptr), wavExplosion(nullptr), wavExplosionMedium(nullptr),
      wavExtraLife(nullptr), wavFanfare(nullptr), wavFanfareBig(nullptr), wavJetsonsEngine(nullptr),
      wavLaserLow(nullptr), wavMissile(nullptr), wavRecordscratch(nullptr), wavShortBleep(nullptr),
      wavSkid(nullptr), wavSmallBoom(nullptr), wavSuspense(nullptr), wavSwitchweapon(nullptr),
      wavWeaponDefault(nullptr), wavWeaponLaser(nullptr), wavWeaponNeutron(nullptr), wavSnowmanDie(nullptr),
      wavSnowmanHit(nullptr), bmpCutsceneSigncurve(nullptr), bmpCutsceneSignrocks(nullptr),
      bmpCutsceneSignnolimit(nullptr), bmpCutsceneSignyield(nullptr), bmpCutsceneBillboard(nullptr),
      bmpChicken5(nullptr), bmpChicken6(nullptr), bmpChicken7(nullptr), bmpAsteroidSmallLava(nullptr),
      bmpAsteroidBigLava(nullptr), bmpCutscenePolicecar(nullptr), wavPoliceSiren(nullptr),
      wavPoliceWhoop(nullptr), wavFanfareFinal(nullptr), pauseSpot(480.0f, 25.0f, 0.0f),
      missileSpot(615.0f, 25.0f, 0.0f), fireSpot(615.0f, 455.0f, 0.0f)
{
}

GameGlobal::~GameGlobal()
{
    // The game's screens use the wrappers and reach this object while they close (a run still
    // going at exit restores the menu music), so they go while both exist.
    if (contextManager)
        contextManager->releaseScreens();
    // Both are nulled after deletion so the members never point at freed objects.
    delete resourceRoot;
    resourceRoot = nullptr;
    delete particleBatch;
    particleBatch = nullptr;
}

// The fonts come first, then the tables in their listed order, and the screens last, because the
// screens draw on these wrappers. The intro is pushed after the main game, so it sits above it on
// the stack.
void GameGlobal::loadResources()
{
    resourceRoot = new IxoBase();
    particleBatch = new SurfaceBatch();

    // fontLarge, fontMedium and fontSmall are wrapped, not copied; GameFont does not own them.
    gameFontLarge = new GameFont(fontLarge);
    resourceRoot->appendChild(gameFontLarge);
    gameFontMedium = new GameFont(fontMedium);
    resourceRoot->appendChild(gameFontMedium);
    gameFontSmall = new GameFont(fontSmall);
    resourceRoot->appendChild(gameFontSmall);

    ResourceManager* resources = getResourceManager();
    for (const BitmapRow& row : kBitmaps)
    {
        // The cast assumes that every bitmap name resolves to a Texture.
        Texture* texture = static_cast<Texture*>(resources->find(row.name, true));
        if (row.surface)
        {
            // Skin 0 of the texture as the one frame.
            Surface* surface = new Surface(texture, 0);
            // Writes the wrapper into the GameGlobal field that the row names.
            this->*row.surface = surface;
            resourceRoot->appendChild(surface);
            // Set-up is applied only once the surface is built and registered, so it changes the
            // stored object.
            applySetUp(surface, row.setUp);
        }
        else
        {
            // The chain takes every skin of the texture as its frames.
            SurfaceChain* chain = new SurfaceChain(texture);
            this->*row.chain = chain;
            resourceRoot->appendChild(chain);
            applySetUp(chain, row.setUp);
        }
    }
    for (const SoundRow& row : kSounds)
    {
        // Every sound row is wrapped the same way; use only matters in makeFightResourcesResident.
        GameSound* sound = new GameSound(static_cast<Sound*>(resources->find(row.name, true)));
        this->*row.sound = sound;
        resourceRoot->appendChild(sound);
    }

    // ContextMainGame goes in underneath, so it is already on the stack when the intro above it
    // finishes.
    contextManager->push(new ContextMainGame());
    contextManager->push(new ContextIntro());
}

// Called when a run starts. It pulls the IN_EVERY_FIGHT textures and sounds in ahead of the first
// shots, hits and kills, so those busy frames do not stall on reading and decoding.
void GameGlobal::makeFightResourcesResident()
{
    for (const BitmapRow& row : kBitmaps)
    {
        if (row.use != IN_EVERY_FIGHT)
            continue;
        // Every frame of a chain is a skin of one texture, and restoring one tile restores them all.
        const Surface* surface = row.surface ? this->*row.surface : (this->*row.chain)->getSurf(0);
        // A surface with no cells has no texture to upload and is skipped.
        if (Texture* texture = surface->cellCount() > 0 ? surface->cellTexture(0) : nullptr)
            texture->ensureUploaded();
    }
    for (const SoundRow& row : kSounds)
        if (row.use == IN_EVERY_FIGHT)
            (this->*row.sound)->sound->getSample();
    // The bursts' frames, whose first batched draws would otherwise read their textures back.
    particleBatch->prepare(bmpSparc);
    particleBatch->prepare(bmpSmoke);
}

// Picks the frame of a count-frame rotation for a direction in radians. A quarter turn is added so
// that angle -π/2 lands on frame 0, then the result is rounded to the nearest frame. With count
// 32: angle 0 gives c = π/2, so 32 × 0.25 + 0.5 = 8.5, giving frame 8. An angle just short of 3π/2
// gives c near 2π, 32.5 truncates to 32, and the modulo wraps it to frame 0. count must be
// positive.
int GameGlobal::angleToFrame(double angle, int count)
{
    // The constants are single precision, so the frame edges fall where the artwork expects.
    const double quarter = static_cast<float>(M_PI / 2.0);
    const double full = static_cast<float>(2.0 * M_PI);
    // fmod keeps the sign of its argument, so negative angles come out negative and are shifted
    // back into [0, full).
    double c = std::fmod(angle + quarter, full);
    if (c < 0.0)
        c += full;
    int i = static_cast<int>(count * c / full + 0.5);
    // The +0.5 rounding can reach count itself at the top of the range, and this wraps it to frame
    // 0.
    i %= count;
    if (i < 0)
        i += count;
    return i;
}

// Treats the chain's frames as evenly spaced directions around the circle.
Surface* GameGlobal::getSurfByAngle(double angle, const SurfaceChain* chain)
{
    return chain->getSurf(angleToFrame(angle, chain->frameCount));
}

// 0 when no run is going, so formation enemies sit unswayed.
int GameGlobal::getFormationSway() const
{
    return gameController ? gameController->formationSway.value : 0;
}

// Null outside a run; callers must check before adding effects.
IxoBase* GameGlobal::getFrontEffectLayer() const
{
    return gameController ? gameController->frontEffectLayer : nullptr;
}
