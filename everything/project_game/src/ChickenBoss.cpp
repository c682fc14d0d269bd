#include "ChickenBoss.h"

#include <cmath>

#include "ChickenLeg.h"
#include "EntityLayer.h"
#include "Explosion.h"
#include "FallingEgg.h"
#include "Feather.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "PlayerData.h"
#include "SharedRandom.h"
#include "SkyBackground.h"
#include "Smoke.h"
#include "SurfaceChain.h"

namespace
{

// Settings by star system s.
const int32_t HIT_POINTS_BASE = 7500;
const int32_t HIT_POINTS_PER_SYSTEM = 1000;
const int32_t KILL_SCORE_BASE = 50000;
const int32_t KILL_SCORE_PER_SYSTEM = 5000;
const int32_t ATOM_ODDS = 6; // minus s/2
const int32_t GIFT_ODDS = 1; // whatever did not drop an atom drops a gift box

const double START_Y = -100.0;
// The roaming area: a random point of the upper half.
const int32_t ROAM_MIN = 40;
const int32_t ROAM_RANGE_X = 560;
const int32_t ROAM_RANGE_Y = 240;

const int32_t EGG_ODDS = 12; // one egg in this many draws, on screen or not
const double KNOCK_BACK = 10.0;
const int32_t POINTS_PER_HIT = 50;

const int32_t SHAKE = 22; // the sky's vertical shake at the kill
const int LEGS = 20;
const int SMOKE_BURSTS = 6;
const int SMOKE_PARTICLES = 20;
const double SMOKE_SPEED = 4.0;
const int32_t SCATTER = 100; // the legs and the smoke land within half of this around it
const int SPARKS = 200;
const double SPARK_SPEED = 5.0;

// A random offset of -SCATTER/2 .. SCATTER/2 - 1 around c: one draw.
double scattered(double c)
{
    return c + sharedRandom() % SCATTER - SCATTER / 2;
}

} // namespace

ChickenBoss::ChickenBoss(double x)
{
    GameGlobal* global = getGameGlobal();
    const int32_t s = global->gameController->system;
    animation.init(0, global->bmpChickenBoss->frameCount - 1, -1, 0);
    frame = global->bmpChickenBoss->getSurf(animation.value);
    hitPoints = HIT_POINTS_PER_SYSTEM * s + HIT_POINTS_BASE;
    killScore = KILL_SCORE_PER_SYSTEM * s + KILL_SCORE_BASE;
    dropChance[DROP_ATOM] = ATOM_ODDS - s / 2;
    dropChance[DROP_GIFTBOX] = GIFT_ODDS;
    speed = s / 2 + 5;
    setPosition(x, START_Y);
    onPathFinished();
}

ChickenBoss::~ChickenBoss() {}

void ChickenBoss::onPathFinished()
{
    // y is drawn before x.
    const double toY = ROAM_MIN + sharedRandom() % ROAM_RANGE_Y;
    const double toX = ROAM_MIN + sharedRandom() % ROAM_RANGE_X;
    addSegment(toX, toY, AUTOMATIC, AUTOMATIC, AUTOMATIC, AUTOMATIC, 0);
}

void ChickenBoss::draw()
{
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    frame = global->bmpChickenBoss->getSurf(animation.step());
    PathMover::step();
    if (sharedRandom() % EGG_ODDS == 0)
    {
        const double eggSpeed = 2 + sharedRandom() % (game->system + 3);
        game->enemyProjectileLayer->appendChild(new FallingEgg(Sprite::x, Sprite::y, M_PI / 2.0, eggSpeed));
        global->wavEggDrop->playAt(Sprite::x);
    }
    Enemy::draw();
}

void ChickenBoss::damage(int32_t amount, int32_t player)
{
    Sprite::y -= KNOCK_BACK;
    Enemy::damage(amount, player);
    // Every hit pays, the killing one too (after the kill score).
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    global->wavChickenPluck16k->playAt(Sprite::x);
    game->players[player]->addScore(POINTS_PER_HIT);
    if (global->configuration.detail == 1)
        game->explosionLayer->appendChild(new Feather(Sprite::x, Sprite::y));
}

void ChickenBoss::die(int32_t player)
{
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    global->wavChickenDie->playAt(Sprite::x);
    global->wavExplosion->play();
    game->sky->shakeY = SHAKE;
    for (int i = 0; i < LEGS; ++i)
    {
        const double legX = scattered(Sprite::x);
        const double legY = scattered(Sprite::y);
        game->pickupLayer->appendChild(new ChickenLeg(legX, legY));
    }
    for (int i = 0; i < SMOKE_BURSTS; ++i)
    {
        const double smokeX = scattered(Sprite::x);
        const double smokeY = scattered(Sprite::y);
        game->explosionLayer->appendChild(
            new Smoke(smokeX, smokeY, SMOKE_PARTICLES, SMOKE_SPEED, 0.0, 2.0 * M_PI));
    }
    game->explosionLayer->appendChild(
        new Explosion(Sprite::x, Sprite::y, SPARKS, SPARK_SPEED, 0.0, 2.0 * M_PI));
    Enemy::die(player);
}
