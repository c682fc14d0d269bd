/*
 * A falling egg whose hit points and score grow with the system index. When it dies on screen it
 * hatches a chicken whose colour variant depends on the system. A chicken from the egg lays with
 * half the egg's odds.
 */
#include "BigEgg.h"

#include <algorithm>

#include "Chicken.h"
#include "EntityLayer.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "SharedRandom.h"

namespace
{

const int32_t HIT_POINTS_BASE = 100;
const int32_t HIT_POINTS_PER_SYSTEM = 10;
const int32_t KILL_SCORE_BASE = 1000;
const int32_t KILL_SCORE_PER_SYSTEM = 100;
const double GONE_BELOW = 520.0;
const int32_t COLOUR_VARIANTS = 8;

} // namespace

BigEgg::BigEgg(double x, double y, int32_t fallSpeed)
{
    GameGlobal* global = getGameGlobal();
    const int32_t s = global->gameController->system;
    frame = global->bmpEgg96;
    speed = fallSpeed;
    // System 3 gives 130 hit points and a kill score of 1300.
    hitPoints = HIT_POINTS_PER_SYSTEM * s + HIT_POINTS_BASE;
    killScore = KILL_SCORE_PER_SYSTEM * s + KILL_SCORE_BASE;
    // No drops: the hatchling is the prize.
    Sprite::x = x;
    Sprite::y = y;
}

BigEgg::~BigEgg() {}

void BigEgg::draw()
{
    Sprite::y += speed;
    Sprite::draw();
    // Past 520 the egg is removed without scoring, after being drawn this frame.
    if (Sprite::y > GONE_BELOW)
        bDead = true;
}

void BigEgg::die(int32_t player)
{
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    // An egg shot off screen hatches nothing.
    if (isOnScreenX() && isOnScreenY())
    {
        Chicken::puff(this, global->wavChickenPluck);
        // System 0 always gives variant 0; from system 7 on, all 8 variants can appear.
        const int32_t variant = sharedRandom() % std::min(game->system + 1, COLOUR_VARIANTS);
        Chicken* hatchling = new Chicken(Sprite::x, Sprite::y, variant, 0.0);
        hatchling->eggOdds = eggOdds / 2;
        game->enemyLayer->appendChild(hatchling);
    }
    Enemy::die(player);
}
