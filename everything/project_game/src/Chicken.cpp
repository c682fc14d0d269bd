#include "Chicken.h"

#include <cmath>

#include "ChickenEggs.h"
#include "EntityLayer.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "SharedRandom.h"
#include "Smoke.h"
#include "SurfaceChain.h"

namespace
{

const int32_t VARIANTS = 8;
const double KNOCK_BACK = 10.0; // pixels up per hit
const int PUFF_PARTICLES = 35;
const double PUFF_SPEED = 2.0;

// The chickens' settings by star system s; the variant adds VARIANT_SCORE a step. Drop chances
// are "one in N" by drop kind (Enemy::DROP_*); below 1 never.
const int32_t HIT_POINTS_BASE = 100;
const int32_t HIT_POINTS_PER_SYSTEM = 100;
const int32_t KILL_SCORE_BASE = 1000;
const int32_t KILL_SCORE_STEP = 100; // per system and per variant
const int32_t ATOM_ODDS = 60;        // minus 2 per system
const int32_t GIFT_ODDS = 30;        // minus 1 per system
const int32_t ROAST_ODDS = 30;       // minus 1 per system
const int32_t COIN_ODDS = 30;
const int32_t COIN_COUNT = 12;
const int32_t LEG_ODDS = 1; // whatever rolled nothing rarer leaves a drumstick

// The wandering area: a random point of the upper screen.
const int32_t WANDER_MIN = 10;
const int32_t WANDER_RANGE_X = 620;
const int32_t WANDER_RANGE_Y = 300;

} // namespace

Chicken::Chicken(double x, double y, int32_t variant, double waitSeconds) : variant(variant)
{
    SurfaceChain* frames = variantFrames(variant);
    animation.init(0, frames->frameCount - 1, -1, 0);
    frame = frames->getSurf(animation.value);
    applySettings(this, variant);
    speed = getGameGlobal()->gameController->system / 2 + 5;
    bArcLength = true;
    setPosition(x, y);
    addWait(waitSeconds);
}

Chicken::~Chicken() {}

SurfaceChain* Chicken::variantFrames(int32_t variant)
{
    GameGlobal* global = getGameGlobal();
    SurfaceChain* const sets[VARIANTS] = {global->bmpChicken0, global->bmpChicken1, global->bmpChicken2,
                                          global->bmpChicken3, global->bmpChicken4, global->bmpChicken5,
                                          global->bmpChicken6, global->bmpChicken7};
    // Callers number chickens modulo 8; anything else wraps rather than reading past the sets.
    return sets[((variant % VARIANTS) + VARIANTS) % VARIANTS];
}

void Chicken::applySettings(Enemy* chicken, int32_t variant)
{
    const int32_t s = getGameGlobal()->gameController->system;
    chicken->hitPoints = HIT_POINTS_PER_SYSTEM * s + HIT_POINTS_BASE;
    chicken->killScore = KILL_SCORE_STEP * (variant + s) + KILL_SCORE_BASE;
    chicken->dropChance[DROP_ATOM] = ATOM_ODDS - 2 * s;
    chicken->dropChance[DROP_GIFTBOX] = GIFT_ODDS - s;
    chicken->dropChance[DROP_ROAST] = ROAST_ODDS - s;
    chicken->dropChance[DROP_COIN] = COIN_ODDS;
    chicken->dropCount[DROP_COIN] = COIN_COUNT;
    chicken->dropChance[DROP_LEG] = LEG_ODDS;
}

void Chicken::knockBack(Enemy* chicken, int32_t amount, int32_t player)
{
    chicken->Sprite::y -= KNOCK_BACK;
    chicken->Enemy::damage(amount, player);
}

void Chicken::puff(Enemy* chicken, GameSound* sound)
{
    getGameGlobal()->gameController->explosionLayer->appendChild(
        new Smoke(chicken->Sprite::x, chicken->Sprite::y, PUFF_PARTICLES, PUFF_SPEED, 0.0, 2.0 * M_PI));
    sound->playAt(chicken->Sprite::x);
}

void Chicken::draw()
{
    frame = variantFrames(variant)->getSurf(animation.step());
    PathMover::step();
    ChickenEggs::roll(this, eggOdds);
    Enemy::draw();
}

void Chicken::die(int32_t player)
{
    puff(this, getGameGlobal()->wavChickenHit);
    Enemy::die(player);
}

void Chicken::damage(int32_t amount, int32_t player)
{
    knockBack(this, amount, player);
}

void Chicken::onPathFinished()
{
    // y is drawn before x.
    const double toY = WANDER_MIN + sharedRandom() % WANDER_RANGE_Y;
    const double toX = WANDER_MIN + sharedRandom() % WANDER_RANGE_X;
    addSegment(toX, toY, AUTOMATIC, AUTOMATIC, AUTOMATIC, AUTOMATIC, 0);
}
