#ifndef GAMECONTROLLER_H
#define GAMECONTROLLER_H

#include "ContextGameBase.h"
#include "MaskedInt.h"
#include "PingPongCounter.h"
#include "WaveInfo.h"

class Banner;
class EntityLayer;
class PlayerData;
class PlayerHud;
class SaveGameData;
class SkyBackground;

// The in-game screen of one run. It owns the two players, their HUDs, the sky, the three banner
// lines and the seven entity layers every game object lives in; keeps the run's position (wave,
// stage, star system) and the per-wave and per-run flags that enemies, pickups and bonuses
// consult; holds the wave table of texts; ticks and draws its parts in one fixed order (which is
// also the order in which the objects act in a frame); detects a cleared wave and opens the
// pause menu. While it runs, GameGlobal::gameController points at it.
class GameController : public ContextGameBase
{
public:
    enum
    {
        WAVE_COUNT = 110,
        DROP_KINDS = 5
    };
    enum
    {
        START_CONTINUE = 0,   // save record 0 (after a cleared wave)
        START_CHECKPOINT = 1, // save record 1 (after a cleared star system)
        START_NEW = 2         // no record
    };
    // The controller's own states that it acts on itself (the wave script has them all).
    enum
    {
        STATE_NEW_WAVE = 1,
        STATE_WAVE_INTRO = 2,
        STATE_WAVE_RUNNING = 3,
        STATE_WAVE_CLEARED = 4,
        STATE_NEW_SYSTEM = 5,
        STATE_APPROACH = 6,
        STATE_SYSTEM_CLEARED = 7,
        STATE_GAME_OVER = 8,
        STATE_RUN_OVER = 9
    };

    GameController();
    ~GameController() override;

    // Called once, right after construction, by the mission page: pushes the controller on the
    // screen stack and starts the run (a new one, or one restored from the record).
    void start(int type, SaveGameData* record);

    void tickContents(double time, double dt) override;
    void renderOverlay() override;
    // The wave script's hook: the entry action of the state just entered.
    void onStateChange() override;
    // Fills a save record from the running game (type 0 continue point, 1 checkpoint; the type
    // only names it in the log).
    void savegame(int type, SaveGameData* sgd);
    // Restores the run from a save record on a freshly built controller, before its first
    // state; type 1 (the checkpoint) keeps the players and their guns but starts them afresh.
    // The record must hold a run.
    void loadgame(int type, SaveGameData* sgd);
    // After a lost life: both players' lives and levels into the current profile's continue
    // record, so that leaving mid-wave does not give them back.
    void recordLifeLoss();
    // When a wave's banners appear, before its enemies come: the Mystery bonus of wave 60, the
    // per-wave resets, and on Rookie the Charity atoms for players whose gun lags the system.
    void startWave();
    // When a wave has been cleared: Efficiency and Destroyer, unless a missile flew in the wave.
    void awardWaveBonuses();
    // When a new star system begins: the ships leave and come back, the layers other than the
    // enemies' are emptied, the banners cleared and the system's missile flag lowered.
    void resetForNewSystem();

    int countPlayersInPlay() const;
    int countPlayersJoined() const;
    // The index of a player in play (one draw of the shared generator when both are), -1 when none.
    int randomPlayerInPlay();

    PlayerData* players[2];
    PlayerHud* huds[2];
    SkyBackground* sky;
    Banner* topBanner;
    Banner* middleBanner;
    Banner* bottomBanner;
    EntityLayer* enemyLayer;
    EntityLayer* enemyProjectileLayer;
    EntityLayer* playerBulletLayer;
    int32_t wave;   // 1..110 while a wave runs
    int32_t stage;  // (wave - 1) mod 10
    int32_t system; // (wave - 1) div 10
    EntityLayer* backEffectLayer;
    EntityLayer* frontEffectLayer;
    EntityLayer* explosionLayer;
    EntityLayer* pickupLayer;
    int32_t formationMinX; // reported by the formation chickens each frame
    int32_t formationMaxX;
    PingPongCounter formationSway;
    bool bFirstKillOpen;
    bool bMissileThisWave;
    bool bMissileThisSystem;
    bool bDropBlocked[DROP_KINDS];
    double waveStartTime; // contextTime of the wave's start
    WaveInfo waveInfo[WAVE_COUNT + 1];
    bool bMissileEver;
    double maxShipDistance;
    MaskedInt difficulty; // 0 Rookie, 1 Veteran
    MaskedInt unverifiedRun;
    bool bRunComplete; // the last system is cleared: the run ends with the ending picture

private:
    void buildWaveTable();
    // The wave script's entry actions, one per state.
    void enterNewWave();
    void enterWaveIntro();
    void enterWaveCleared();
    void enterNewSystem();
    void enterApproach();
    void enterSystemCleared();
    void enterGameOver();
    void enterRunOver();
    void setThrustInPlay(bool on);
    // What asks for the pause menu in this frame (its name for the log), or null.
    const wchar_t* pauseTrigger() const;
    void openPause(const wchar_t* trigger);

    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;
};

#endif
