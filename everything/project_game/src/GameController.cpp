// placeholder until the real class lands
#include "GameController.h"

#include "EntityLayer.h"
#include "GameGlobal.h"
#include "PlayerData.h"
#include "PlayerHud.h"
#include "SkyBackground.h"

GameController::GameController()
    : players{new PlayerData(0), new PlayerData(1)}, huds{new PlayerHud(0), new PlayerHud(1)},
      sky(new SkyBackground(false)), topBanner(nullptr), middleBanner(nullptr), bottomBanner(nullptr),
      enemyLayer(new EntityLayer()), enemyProjectileLayer(new EntityLayer()), playerBulletLayer(new EntityLayer()),
      wave(0), stage(0), system(0), backEffectLayer(new EntityLayer()), frontEffectLayer(new EntityLayer()),
      explosionLayer(new EntityLayer()), pickupLayer(new EntityLayer()), formationMinX(640), formationMaxX(0),
      bFirstKillOpen(true), bMissileThisWave(false), bMissileThisSystem(false), bDropBlocked{}, waveStartTime(0.0),
      bMissileEver(false), maxShipDistance(0.0), difficulty(getGameGlobal()->configuration.difficulty),
      unverifiedRun(0)
{
    formationSway.init(0, 80, -1, 0);
}

GameController::~GameController()
{
    for (int i = 0; i < 2; ++i)
    {
        delete players[i];
        delete huds[i];
    }
    delete sky;
    delete enemyLayer;
    delete enemyProjectileLayer;
    delete playerBulletLayer;
    delete backEffectLayer;
    delete frontEffectLayer;
    delete explosionLayer;
    delete pickupLayer;
    GameGlobal* global = getGameGlobal();
    if (global && global->gameController == this)
        global->gameController = nullptr;
}

void GameController::start(int, SaveGameData*)
{
}

void GameController::tickContents(double time, double dt)
{
    ContextGameBase::tickContents(time, dt);
}

void GameController::renderOverlay()
{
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
    return -1;
}

void GameController::buildWaveTable()
{
}

void GameController::openPause()
{
}
