#include "GameController.h"

#include <algorithm>
#include <cmath>

#include "Atom.h"
#include "Banner.h"
#include "BonusPopup.h"
#include "ContextEnding.h"
#include "ContextHighscores.h"
#include "ContextManager.h"
#include "ContextPause.h"
#include "ContextResults.h"
#include "ContextStart.h"
#include "CutsceneGasPump.h"
#include "CutscenePigCrossing.h"
#include "CutscenePolice.h"
#include "CutsceneSaucerPass.h"
#include "CutsceneSiren.h"
#include "CutsceneSkid.h"
#include "CutsceneSystem10.h"
#include "CutsceneSystem5.h"
#include "CutsceneSystem6.h"
#include "CutsceneTrafficLight.h"
#include "EntityLayer.h"
#include "GameConfiguration.h"
#include "GameFont.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "IxoAssert.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"
#include "Logger.h"
#include "PlayerData.h"
#include "PlayerHud.h"
#include "PlanetFlyby.h"
#include "PlayerShip.h"
#include "ProfileData.h"
#include "SaveGameData.h"
#include "SharedRandom.h"
#include "SkyBackground.h"
#include "Touch.h"
#include "Weapon.h"
#include "WaveSpawner.h"
#include "WideString.h"

namespace
{

const int PAUSE_KEY_CODE = 197;
const int ESCAPE_KEY_CODE = 1;
const double SPOT_RADIUS = 55.0;       // game-screen units around a touch button
const double CLEARED_WAVE_DELAY = 1.0; // seconds after the last enemy has gone
const double START_SKY_SPEED = -32.0;  // the warp the run opens with
const int32_t ROOKIE = 0;
const int32_t MYSTERY_WAVE = 60; // the last wave of the asteroid belt
const int32_t MYSTERY_BONUS = 200000;
const int32_t EFFICIENCY_BONUS = 15000;
const int32_t DESTROYER_BONUS = 10000;
const double NEXT_STEP_DELAY = 1.0; // new wave -> banners -> spawn
const double APPROACH_DELAY = 3.0;  // system screens -> approach -> banners; system end -> next
const double GAME_OVER_DELAY = 5.0;
const double LAST_SYSTEM_END_DELAY = 5.0; // the last system's banners and fanfare, then the ending
const double BANNER_SECONDS = 2.0;
const double SYSTEM_END_SECONDS = 2.5;

// The scene that opens star system `system` (1 to 10).
ContextCutscene* createSystemCutscene(int32_t system)
{
    switch (system)
    {
    case 1:
        return new CutsceneTrafficLight();
    case 2:
        return new CutscenePigCrossing();
    case 3:
        return new CutsceneGasPump();
    case 4:
        return new CutsceneSkid();
    case 5:
        return new CutsceneSystem5();
    case 6:
        return new CutsceneSystem6();
    case 7:
        return new CutsceneSaucerPass();
    case 8:
        return new CutscenePolice();
    case 9:
        return new CutsceneSiren();
    default:
        return new CutsceneSystem10();
    }
}

// The sway counter is the first thing a controller builds, before its masked counters draw.
PingPongCounter makeSway()
{
    PingPongCounter sway;
    sway.init(0, 80, -1, 0);
    return sway;
}

// The seven counters a save record keeps of a player, between a PlayerData and a record's block
// (their fields have the same names); masked counters are copied in their masked form.
template <class From, class To> void copyCounters(const From& from, To& to)
{
    to.lives = from.lives;
    to.score = from.score;
    to.food = from.food;
    to.missiles = from.missiles;
    to.nextExtraLife = from.nextExtraLife;
    to.extraLifeStep = from.extraLifeStep;
    to.treasure = from.treasure;
}

ProfileData& currentProfile()
{
    return getGameGlobal()->profiles.currentProfile();
}

// A changed save record reaches the disk at once (on the save writer's thread), not only when the
// main menu appears or the program ends: a run killed in the next wave can still be continued.
void saveProfilesSoon()
{
    getGameGlobal()->profiles.saveSoon();
}

bool newlyPressed(const IxoInput* input, int code)
{
    return code > 0 && code < IxoInput::CODE_COUNT && input->keyDown[code] && !input->keyDownPrevious[code];
}

// One row of the title table: the texts of a stage that depend on the system's place in the
// cycle of five (system 10 counts as the first of a cycle).
struct CycleTexts
{
    int title;
    int subtitle; // -1: none
    int titleBlink;
    int subtitleBlink;
};

// Stages 4, 5 and 6 by system mod 5; the entry for 2 is the early systems' (before system 6).
const CycleTexts kStage4[5] = {
    {TXT_WAVE04, -1, 0, 0},          {TXT_WAVE14, -1, 0, 0},          {TXT_WAVE24, TXT_WAVE24B, 0, 0},
    {TXT_WAVE34, TXT_WAVE34B, 0, 2}, {TXT_WAVE44, TXT_WAVE44B, 2, 0},
};
const CycleTexts kStage4Late2 = {TXT_WAVE74, TXT_WAVE74B, 0, 0};
const CycleTexts kStage5[5] = {
    {TXT_WAVE05, -1, 0, 0}, {TXT_WAVE15, TXT_WAVE15B, 0, 2}, {TXT_WAVE25, -1, 0, 0},
    {TXT_WAVE35, -1, 0, 0}, {TXT_WAVE45, -1, 0, 0},
};
const CycleTexts kStage5Late2 = {TXT_WAVE75, -1, 0, 0};
const CycleTexts kStage6[5] = {
    {TXT_WAVE06, -1, 0, 0}, {TXT_WAVE16, TXT_WAVE16B, 2, 0}, {TXT_WAVE26, -1, 0, 0},
    {TXT_WAVE36, -1, 0, 0}, {TXT_WAVE46, -1, 0, 0},
};
const CycleTexts kStage6Late2 = {TXT_WAVE76, -1, 0, 0};

// The texts of a wave outside the asteroid belt.
CycleTexts stageTexts(int stage, int system)
{
    const int cycle = system % 5;
    const bool late = system >= 6;
    switch (stage)
    {
    case 0:
        return {system == 0 ? TXT_WAVE00 : TXT_WAVEX0, -1, 0, 0};
    case 1:
        return {TXT_WAVEX1, -1, 0, 0};
    case 2:
        return {TXT_WAVEX2, -1, 0, 0};
    case 3:
        return {TXT_WAVEX3, TXT_WAVEX3B, 0, 2};
    case 4:
        return cycle == 2 && late ? kStage4Late2 : kStage4[cycle];
    case 5:
        return cycle == 2 && late ? kStage5Late2 : kStage5[cycle];
    case 6:
        return cycle == 2 && late ? kStage6Late2 : kStage6[cycle];
    case 7:
        return {TXT_WAVEX7, TXT_WAVEX7B, 0, 0};
    case 8:
        return {TXT_WAVEX8, -1, 0, 0};
    default:
        break;
    }
    // The boss waves; the mother-hen ship's systems have their own lines.
    switch (system)
    {
    case 3:
        return {TXT_WAVE39, TXT_WAVE39B, 0, 1};
    case 6:
        return {TXT_WAVE69, TXT_WAVE39B, 0, 0};
    case 10:
        return {TXT_WAVE109, TXT_WAVE109B, 0, 1};
    default:
        return {system % 2 == 0 ? TXT_WAVEX9EVEN : TXT_WAVEX9ODD, -1, 0, 0};
    }
}

// The asteroid belt: every stage has its own title.
CycleTexts beltTexts(int stage)
{
    if (stage == 0)
        return {TXT_WAVE50, TXT_WAVE50B, 0, 2};
    if (stage == 9)
        return {TXT_WAVE59, TXT_WAVE59B, 0, 0};
    return {TXT_WAVE51 + stage - 1, -1, 0, 0};
}

} // namespace

GameController::GameController()
    : players{nullptr, nullptr}, huds{nullptr, nullptr}, sky(nullptr), topBanner(nullptr),
      middleBanner(nullptr), bottomBanner(nullptr), enemyLayer(nullptr), enemyProjectileLayer(nullptr),
      playerBulletLayer(nullptr), wave(0), stage(0), system(0), backEffectLayer(nullptr),
      frontEffectLayer(nullptr), explosionLayer(nullptr), pickupLayer(nullptr), formationMinX(640),
      formationMaxX(0), formationSway(makeSway()), bFirstKillOpen(true), bMissileThisWave(false),
      bMissileThisSystem(false), bDropBlocked{false, false, false, false, false}, waveStartTime(0.0),
      bMissileEver(false), maxShipDistance(0.0), difficulty(getGameGlobal()->configuration.difficulty),
      unverifiedRun(0), bRunComplete(false)
{
    bDeleteWhenClosed = true;
    bEscapeCloses = false; // Escape pauses instead
    bFadeIn = true;

    GameGlobal* global = getGameGlobal();
    players[0] = new PlayerData(0);
    huds[0] = new PlayerHud(0);
    players[1] = new PlayerData(1);
    huds[1] = new PlayerHud(1);
    sky = new SkyBackground(false);
    topBanner = new Banner(global->gameFontMedium, 125);
    middleBanner = new Banner(global->gameFontLarge, 150);
    bottomBanner = new Banner(global->gameFontMedium, 200);
    enemyLayer = new EntityLayer();
    enemyProjectileLayer = new EntityLayer();
    playerBulletLayer = new EntityLayer();
    backEffectLayer = new EntityLayer();
    frontEffectLayer = new EntityLayer();
    explosionLayer = new EntityLayer();
    pickupLayer = new EntityLayer();
    sky->targetVy = START_SKY_SPEED;
    buildWaveTable();
}

GameController::~GameController()
{
    delete players[0];
    delete huds[0];
    delete players[1];
    delete huds[1];
    delete sky;
    delete topBanner;
    delete middleBanner;
    delete bottomBanner;
    delete enemyLayer;
    delete enemyProjectileLayer;
    delete playerBulletLayer;
    delete backEffectLayer;
    delete frontEffectLayer;
    delete explosionLayer;
    delete pickupLayer;
    GameGlobal* global = getGameGlobal();
    if (global->gameController == this)
        global->gameController = nullptr;
    global->playMusic(L"musicMenu");
}

void GameController::buildWaveTable()
{
    for (int n = 1; n <= WAVE_COUNT; ++n)
    {
        WaveInfo& info = waveInfo[n];
        const int s = (n - 1) % 10;
        const int y = (n - 1) / 10;
        info.numberText = formatString(L"%s %d", languageText(TXT_WAVEDEFAULT), n);
        info.skySpeed = s == 9 ? -1 : -(s + 1);
        const CycleTexts texts = y == 5 ? beltTexts(s) : stageTexts(s, y);
        info.title = languageText(texts.title);
        info.subtitle = texts.subtitle < 0 ? std::wstring() : std::wstring(languageText(texts.subtitle));
        info.titleBlink = texts.titleBlink;
        info.subtitleBlink = texts.subtitleBlink;
    }
}

void GameController::start(int type, SaveGameData* record)
{
    GameGlobal* global = getGameGlobal();
    global->makeFightResourcesResident();
    global->gameController = this;
    global->contextManager->push(this);
    if (record)
    {
        loadgame(type, record);
        huds[0]->bHidden = false;
        huds[1]->bHidden = false;
    }
    else
    {
        // Finished until a player launches in the start scene.
        bFinished = true;
    }
    setState(STATE_NEW_WAVE);
}

void GameController::onStateChange()
{
    switch (state)
    {
    case STATE_NEW_WAVE:
        enterNewWave();
        break;
    case STATE_WAVE_INTRO:
        enterWaveIntro();
        break;
    case STATE_WAVE_RUNNING:
        WaveSpawner(this).spawn();
        break;
    case STATE_WAVE_CLEARED:
        enterWaveCleared();
        break;
    case STATE_NEW_SYSTEM:
        enterNewSystem();
        break;
    case STATE_APPROACH:
        enterApproach();
        break;
    case STATE_SYSTEM_CLEARED:
        enterSystemCleared();
        break;
    case STATE_GAME_OVER:
        enterGameOver();
        break;
    case STATE_RUN_OVER:
        enterRunOver();
        break;
    default:
        break;
    }
}

void GameController::enterNewWave()
{
    const int32_t started = wave;
    if (started >= WAVE_COUNT)
    {
        // The table ends with the last boss; nothing follows it.
        setState(STATE_RUN_OVER);
        return;
    }
    wave = started + 1;
    stage = started % 10;
    system = started / 10;
    LOG_FUNCTION(L"onStateChange", L"Wave %d (system %d, stage %d).", wave, system, stage);
    if (stage != 0)
        setState(STATE_WAVE_INTRO, NEXT_STEP_DELAY);
    else
        setState(STATE_NEW_SYSTEM);
}

void GameController::enterWaveIntro()
{
    const WaveInfo& info = waveInfo[wave];
    sky->targetVy = info.skySpeed;
    setThrustInPlay(false);
    topBanner->setText(info.numberText, BANNER_SECONDS, info.numberBlink);
    middleBanner->setText(info.title, BANNER_SECONDS, info.titleBlink);
    bottomBanner->setText(info.subtitle, BANNER_SECONDS, info.subtitleBlink);
    startWave();
    setState(STATE_WAVE_RUNNING, NEXT_STEP_DELAY);
}

void GameController::enterWaveCleared()
{
    awardWaveBonuses();
    ProfileData& profile = currentProfile();
    savegame(START_CONTINUE, &profile.savedGames[START_CONTINUE]);
    if (stage == 9)
        savegame(START_CHECKPOINT, &profile.savedGames[START_CHECKPOINT]);
    saveProfilesSoon();
    setState(stage == 9 ? STATE_SYSTEM_CLEARED : STATE_NEW_WAVE);
}

void GameController::enterNewSystem()
{
    ContextManager* stack = getGameGlobal()->contextManager;
    if (system == 0)
    {
        ContextStart* start = new ContextStart();
        stack->push(start);
        // A touch device has no fire keys to choose players with: player 1 goes in alone.
        IxoInput* input = getIXO()->input;
        if (input && input->inputMode == IxoInput::INPUT_MODE_TOUCH)
        {
            start->bFinished = true;
            players[0]->setState(PlayerData::STATE_ENTERING);
            bFinished = false;
        }
    }
    else
    {
        stack->push(createSystemCutscene(system));
    }
    // Above the scene, so that the fly-by plays first.
    stack->push(new PlanetFlyby());
    resetForNewSystem();
    setState(STATE_APPROACH, APPROACH_DELAY);
}

void GameController::enterApproach()
{
    topBanner->setText(languageText(TXT_NEWSYSTEM), BANNER_SECONDS, 0);
    middleBanner->setText(languageText(TXT_PLANETNAME1 + system), BANNER_SECONDS, 0);
    huds[0]->bHidden = false;
    huds[1]->bHidden = false;
    getGameGlobal()->wavEngineStop->play();
    setState(STATE_WAVE_INTRO, APPROACH_DELAY);
}

void GameController::enterSystemCleared()
{
    getGameGlobal()->wavEngineStart->play();
    const bool last = system >= WAVE_COUNT / 10 - 1;
    if (last)
    {
        middleBanner->setText(languageText(TXT_SYSTEMEND10), 4.0, 1);
        bottomBanner->setText(languageText(TXT_SYSTEMEND10B), 3.0, 1);
        getGameGlobal()->wavFanfareFinal->play();
    }
    else
    {
        middleBanner->setText(languageText(TXT_SYSTEMENDDEFAULT), SYSTEM_END_SECONDS, 0);
        bottomBanner->setText(languageText(TXT_SYSTEMENDDEFAULTB), SYSTEM_END_SECONDS, 2);
    }
    sky->targetVy = START_SKY_SPEED;
    huds[0]->bHidden = true;
    huds[1]->bHidden = true;
    setThrustInPlay(true);
    // After the last system the run ends the way a game over does. It is complete: neither save
    // record has a wave left to continue with.
    if (last)
    {
        currentProfile().clearSavedGames();
        saveProfilesSoon();
        bRunComplete = true;
    }
    setState(last ? STATE_RUN_OVER : STATE_NEW_WAVE, last ? LAST_SYSTEM_END_DELAY : APPROACH_DELAY);
}

void GameController::enterGameOver()
{
    // Continuing goes back to the start of the last star system reached (the checkpoint).
    currentProfile().clearContinuePoint();
    saveProfilesSoon();
    middleBanner->setText(languageText(TXT_GAMEOVER), 4.0, 1);
    getGameGlobal()->wavBonewah->play();
    setState(STATE_RUN_OVER, GAME_OVER_DELAY);
}

void GameController::enterRunOver()
{
    // The controller stays under the screens pushed here and leaves the stack when it is on top
    // again: the player sees the results, then the Hall of Fame, then the menu.
    bFinished = true;
    ContextManager* stack = getGameGlobal()->contextManager;
    stack->push(new ContextHighscores());
    getGameGlobal()->highlightedHighscoreRow = -1;
    stack->push(new ContextResults());
    if (bRunComplete)
        stack->push(new ContextEnding());
}

void GameController::setThrustInPlay(bool on)
{
    for (PlayerData* player : players)
        if (player->isInPlay())
            player->ship->setThrust(on);
}

void GameController::savegame(int type, SaveGameData* sgd)
{
    LOG_FUNCTION(L"savegame", L"Saving game type %d (wave=%d).", type, wave);
    sgd->bValidData = true;
    sgd->wave = wave;
    sgd->stage = stage;
    sgd->system = system;
    sgd->bMissileThisSystem = bMissileThisSystem;
    sgd->bMissileEver = bMissileEver;
    // Masked counters travel in their masked form, byte for byte.
    sgd->unverifiedRun = unverifiedRun;
    sgd->difficulty = difficulty;
    for (int index = 0; index < 2; ++index)
    {
        const PlayerData* player = players[index];
        SaveGameData::Player& block = sgd->players[index];
        block.bJoined = player->hasJoined();
        if (!block.bJoined)
            continue; // the rest of an absent player's block stays as it was
        copyCounters(*player, block);
        block.weaponIndex = 0;
        for (int gun = 1; gun < PlayerData::MAXWEAPONS; ++gun)
            if (player->currentWeapon == player->weapons[gun])
                block.weaponIndex = gun;
        block.weaponLevel = player->weapons[block.weaponIndex]->level;
    }
}

void GameController::loadgame(int type, SaveGameData* sgd)
{
    LOG_FUNCTION(L"loadgame", L"Loading game type %d.", type);
    ASSERT(sgd->bValidData);
    wave = sgd->wave;
    stage = sgd->stage;
    system = sgd->system;
    if (type == START_CONTINUE)
        bMissileThisSystem = sgd->bMissileThisSystem;
    bMissileEver = sgd->bMissileEver;
    unverifiedRun = sgd->unverifiedRun;
    difficulty = sgd->difficulty;
    for (int index = 0; index < 2; ++index)
    {
        const SaveGameData::Player& block = sgd->players[index];
        if (!block.bJoined)
            continue; // stays out of the run
        PlayerData* player = players[index];
        player->setState(PlayerData::STATE_ENTERING);
        if (type == START_CONTINUE)
            copyCounters(block, *player);
        // Straight onto the saved gun: no switch sound, no level carried over.
        player->currentWeapon = player->weapons[block.weaponIndex];
        player->currentWeapon->level = block.weaponLevel;
    }
}

void GameController::recordLifeLoss()
{
    // Only the lives and the current gun's level: the rest stays as the last cleared wave left it.
    SaveGameData& sgd = currentProfile().savedGames[START_CONTINUE];
    for (int index = 0; index < 2; ++index)
    {
        const PlayerData* player = players[index];
        sgd.players[index].lives = player->lives;
        sgd.players[index].weaponLevel = player->currentWeapon->level;
    }
    saveProfilesSoon();
}

void GameController::tickContents(double time, double dt)
{
    ContextGameBase::tickContents(time, dt);
    sky->tick(time, dt);
    backEffectLayer->tick(time, dt);
    enemyProjectileLayer->tick(time, dt);
    playerBulletLayer->tick(time, dt);
    pickupLayer->tick(time, dt);
    enemyLayer->tick(time, dt);
    frontEffectLayer->tick(time, dt);
    players[0]->tick(time, dt);
    players[1]->tick(time, dt);
    explosionLayer->tick(time, dt);
    topBanner->tick(time, dt);
    middleBanner->tick(time, dt);
    bottomBanner->tick(time, dt);
    huds[0]->tick(time, dt);
    huds[1]->tick(time, dt);
}

void GameController::renderOverlay()
{
    // The sway keeps the whole formation between x 40 and x 600.
    formationSway.min = 40 - formationMinX;
    formationSway.max = 600 - formationMaxX;
    formationSway.step();
    formationMinX = 640;
    formationMaxX = 0;

    if (countPlayersInPlay() == 2)
    {
        const double dx = players[0]->ship->x - players[1]->ship->x;
        const double dy = players[0]->ship->y - players[1]->ship->y;
        maxShipDistance = std::max(maxShipDistance, std::sqrt(dx * dx + dy * dy));
    }

    // This order is also the order in which the objects act in a frame.
    sky->draw();
    backEffectLayer->draw();
    enemyProjectileLayer->draw();
    playerBulletLayer->draw();
    pickupLayer->draw();
    enemyLayer->draw();
    frontEffectLayer->draw();
    players[0]->draw();
    players[1]->draw();
    explosionLayer->draw();
    topBanner->draw();
    middleBanner->draw();
    bottomBanner->draw();
    huds[0]->draw();
    huds[1]->draw();

    if (state == STATE_WAVE_RUNNING && !enemyLayer->firstChild)
        setState(STATE_WAVE_CLEARED, CLEARED_WAVE_DELAY);

    if (const wchar_t* trigger = pauseTrigger())
        openPause(trigger);

    Ixo* ixo = getIXO();
    if (ixo->debugLevel > 0)
        getGameGlobal()->gameFontSmall->drawText(
            240.0, 20.0, formatString(L"wave=%d stage=%d system=%d", wave, stage, system), 0, 0xFFFFFFFFu);
}

const wchar_t* GameController::pauseTrigger() const
{
    Ixo* ixo = getIXO();
    const IxoInput* input = ixo->input;
    if (input)
    {
        if (input->inputMode == IxoInput::INPUT_MODE_TOUCH)
        {
            const Vector3& spot = getGameGlobal()->pauseSpot;
            for (int i = 0;; ++i)
            {
                Touch* touch = input->getTouch(i);
                if (!touch)
                    break;
                if (!input->isTouchPressed(i))
                    continue;
                const double dx = touch->position.x * 640.0 / 800.0 - spot.x;
                const double dy = 480.0 - touch->position.y - spot.y;
                const double dz = touch->position.z - spot.z;
                if (std::sqrt(dx * dx + dy * dy + dz * dz) < SPOT_RADIUS)
                    return L"pause button";
            }
        }
        if (newlyPressed(input, PAUSE_KEY_CODE))
            return L"Pause key";
        if (newlyPressed(input, ESCAPE_KEY_CODE))
            return L"Escape";
        const GameConfiguration& settings = getGameGlobal()->configuration;
        for (int player = 0; player < GameConfiguration::PLAYERS; ++player)
            if (newlyPressed(input, settings.joystickMenu[player]))
                return L"joystick menu button";
    }
    if (!ixo->bHasFocus)
        return L"focus lost";
    return nullptr;
}

void GameController::openPause(const wchar_t* trigger)
{
    LOG_FUNCTION(L"openPause", L"Pause requested (%s).", trigger);
    // Coming back from the pause menu goes on where the run stopped, without a fade.
    bSkipFade = true;
    getGameGlobal()->contextManager->push(new ContextPause());
}

int GameController::countPlayersInPlay() const
{
    return (players[0]->isInPlay() ? 1 : 0) + (players[1]->isInPlay() ? 1 : 0);
}

int GameController::countPlayersJoined() const
{
    return (players[0]->hasJoined() ? 1 : 0) + (players[1]->hasJoined() ? 1 : 0);
}

int GameController::randomPlayerInPlay()
{
    const bool first = players[0]->isInPlay();
    const bool second = players[1]->isInPlay();
    if (first && second)
        return sharedRandom() & 1;
    if (first)
        return 0;
    if (second)
        return 1;
    return -1;
}

void GameController::startWave()
{
    // Paid as wave 60 begins, whatever happens in it: the reward for a run without a missile.
    if (wave == MYSTERY_WAVE && !bMissileEver)
        for (int index = 0; index < 2; ++index)
            if (players[index]->isInPlay())
                BonusPopup::award(index, languageText(TXT_BONUSMYSTERY), MYSTERY_BONUS, 4);

    maxShipDistance = 0.0;
    bFirstKillOpen = true;
    waveStartTime = contextTime;
    bMissileThisWave = false;
    for (bool& blocked : bDropBlocked)
        blocked = false;
    for (PlayerData* player : players)
    {
        player->killsThisWave = 0;
        player->volleysThisWave = 0;
        player->lastPickupTime = 0.0;
    }

    if (difficulty.get() != ROOKIE)
        return;
    // Charity lifts a lagging gun towards the level the system expects (-1 in the first two).
    const int32_t expected = system / 2 - 1;
    for (int index = 0; index < 2; ++index)
    {
        PlayerData* player = players[index];
        if (!player->isInPlay() || player->currentWeapon->level >= expected)
            continue;
        BonusPopup::award(index, languageText(TXT_BONUSCHARITY), 0, 4);
        for (int32_t n = player->currentWeapon->level; n < expected; ++n)
        {
            // Separate statements: the two draws are the atom's x, then its y.
            const int32_t r1 = sharedRandom();
            const int32_t r2 = sharedRandom();
            pickupLayer->appendChild(new Atom(r1 % 600 + 20, -(r2 % 100) - 10, true));
        }
    }
}

void GameController::awardWaveBonuses()
{
    if (bMissileThisWave)
        return;
    for (int index = 0; index < 2; ++index)
    {
        const PlayerData* player = players[index];
        if (player->isInPlay() && player->killsThisWave > 0 &&
            player->killsThisWave >= player->volleysThisWave)
            BonusPopup::award(index, languageText(TXT_BONUSEFFICIENCY), EFFICIENCY_BONUS, 1);
    }
    if (countPlayersInPlay() != 2)
        return;
    const int32_t first = players[0]->killsThisWave;
    const int32_t second = players[1]->killsThisWave;
    if (first > second && second > 0)
        BonusPopup::award(0, languageText(TXT_BONUSDESTROYER), DESTROYER_BONUS, 5);
    else if (second > first && first > 0)
        BonusPopup::award(1, languageText(TXT_BONUSDESTROYER), DESTROYER_BONUS, 5);
}

void GameController::resetForNewSystem()
{
    for (PlayerData* player : players)
        if (player->isInPlay())
            player->setState(PlayerData::STATE_ENTERING);
    // The enemy layer stays: a cleared system has left it empty.
    enemyProjectileLayer->releaseAllChildren();
    playerBulletLayer->releaseAllChildren();
    pickupLayer->releaseAllChildren();
    backEffectLayer->releaseAllChildren();
    frontEffectLayer->releaseAllChildren();
    explosionLayer->releaseAllChildren();
    topBanner->clear();
    middleBanner->clear();
    bottomBanner->clear();
    bMissileThisSystem = false;
}
