#ifndef ARMSFIXTURE_H
#define ARMSFIXTURE_H

// The players' arms on the program's own data: the loaded game resources (GameDataTest), a
// GameController that is the running game (not pushed on the screen stack: the tests draw its
// objects themselves), and recording stand-ins for enemies, pickups and enemy projectiles, so that
// what a bullet or a ship does to them can be read back.
#include "../gamebase/GameDataFixture.h"

#include <cmath>
#include <vector>

#include "ChildIterator.h"
#include "Enemy.h"
#include "EnemyProjectile.h"
#include "EntityLayer.h"
#include "GameController.h"
#include "IxoInput.h"
#include "MemoryImageFile.h"
#include "MenuTestApp.h"
#include "Pickup.h"
#include "PlayerBullet.h"
#include "PlayerData.h"
#include "PlayerShip.h"
#include "SharedRandom.h"
#include "Surface.h"
#include "SurfaceChain.h"
#include "TempFolder.h"

namespace armstest
{

const double UP = -M_PI / 2.0;

// An enemy that keeps what hit it instead of taking damage.
struct RecordingEnemy : Enemy
{
    RecordingEnemy(double atX, double atY, Surface* image)
    {
        Sprite::x = atX;
        Sprite::y = atY;
        frame = image;
    }
    void hitByBullet(PlayerBullet* bullet) override { bulletHits.push_back(bullet->damage); }
    void hitByShip(ShipBase*) override { ++shipHits; }
    void damage(int32_t amount, int32_t player) override { damages.push_back({amount, player}); }

    std::vector<int32_t> bulletHits; // damage of each bullet that hit
    int shipHits = 0;
    std::vector<std::pair<int32_t, int32_t>> damages; // (amount, player)
};

struct RecordingPickup : Pickup
{
    RecordingPickup(double atX, double atY, Surface* image) : Pickup(atX, atY, image) {}
    void onCollect(ShipBase*) override { ++collected; }
    int collected = 0;
};

struct RecordingProjectile : EnemyProjectile
{
    RecordingProjectile(double atX, double atY, Surface* image) : EnemyProjectile(atX, atY, image) {}
    void hitShip(ShipBase* ship) override
    {
        ++hits;
        EnemyProjectile::hitShip(ship);
    }
    int hits = 0;
};

// Brightness of the window pixel under a game-screen point (top row first).
inline int brightnessAt(const MemoryImageFile* image, double gameX, double gameY)
{
    const int wx = static_cast<int>(gameX * image->width / 640.0);
    const int wy = static_cast<int>(gameY * image->height / 480.0);
    const uint8_t* p = image->pImageData + (static_cast<size_t>(wy) * image->width + wx) * 4;
    return p[0] + p[1] + p[2];
}

// Children of a layer, first to last, as T (live or not).
template <class T> std::vector<T*> childrenOf(IxoBase* layer)
{
    std::vector<T*> out;
    for (BasicLink* child = layer->firstChild; child; child = child->next)
        out.push_back(dynamic_cast<T*>(child));
    return out;
}

// The live children of a layer that are a T.
template <class T> std::vector<T*> liveChildrenOf(IxoBase* layer)
{
    std::vector<T*> out;
    for (T* item : childrenOf<T>(layer))
        if (item && !item->bDead)
            out.push_back(item);
    return out;
}

class ArmsTest : public gametest::GameDataTest
{
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        global->configuration.detail = 1;
        global->configuration.difficulty = 0;
        game = new GameController();
        global->gameController = game;
        input = engine->input;
        config = &global->configuration;
    }

    void closeEngine() override
    {
        delete game;
        game = nullptr;
        if (global)
            global->gameController = nullptr;
        GameDataTest::closeEngine();
    }

    // The input publishes what was written since the last frame.
    void frame()
    {
        ++engine->frameNumber;
        input->update();
    }

    PlayerShip* ship(int player = 0) { return game->players[player]->ship; }

    // A frame of the input, then the ship's draw.
    void shipFrame(int player = 0)
    {
        frame();
        ship(player)->draw();
    }

    // A chicken image: a frame with a bounding circle of some size.
    Surface* chickenFrame() { return global->bmpChicken0->getSurf(0); }

    RecordingEnemy* addEnemy(double x, double y)
    {
        RecordingEnemy* enemy = new RecordingEnemy(x, y, chickenFrame());
        game->enemyLayer->appendChild(enemy);
        return enemy;
    }

    GameController* game = nullptr;
    IxoInput* input = nullptr;
    GameConfiguration* config = nullptr;
};

// Enemies drawn and hit one by one: the wave began long ago (no Early bird in the kills'
// scores), the shared generator is seeded, and add appends an enemy to the enemy layer.
class EnemyTest : public ArmsTest
{
protected:
    explicit EnemyTest(uint32_t seed) : seed(seed) {}

    void SetUp() override
    {
        ArmsTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        game->waveStartTime = -100.0;
        seedSharedRandom(seed);
    }

    template <class T> T* add(T* enemy)
    {
        game->enemyLayer->appendChild(enemy);
        return enemy;
    }

    uint32_t seed;
};

// A fixture whose run plays its sounds on SDL's dummy audio driver, paused, so a started channel
// stays in the mixer. The run goes before the mixer its objects' sounds play on.
template <class Base> class WithDummyAudio : public Base
{
protected:
    template <class... Args>
    explicit WithDummyAudio(Args... args) : Base(args...), audioDriverScope("SDL_AUDIODRIVER", "dummy")
    {
    }

    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure() || this->IsSkipped())
            return;
        menuapp::openDummyAudio(this->engine);
        this->global->applySettings(-1, -1);
    }

    void closeEngine() override
    {
        delete this->game;
        this->game = nullptr;
        if (this->global)
            this->global->gameController = nullptr;
        menuapp::deleteApplicationThenAudio(this->engine, this->global);
        Base::closeEngine();
    }

    EnvironmentScope audioDriverScope;
};

} // namespace armstest

#endif
