/*
 * Builds a chicken sinking under an umbrella whose only drop is one coin and moves it straight
 * down on each draw, with no path. When it dies on screen, a plain chicken of variant 4 appears
 * just below it. Hit points, kill score and the fall speed grow with the star system.
 */
#include "ChickenParachute.h"

#include "Chicken.h"
#include "ChickenEggs.h"
#include "EntityLayer.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "SharedRandom.h"
#include "SurfaceChain.h"

namespace
{

const int32_t HIT_POINTS_BASE = 100;
const int32_t HIT_POINTS_PER_SYSTEM = 10;
const int32_t KILL_SCORE_BASE = 1000;
const int32_t KILL_SCORE_PER_SYSTEM = 50;
const int32_t FALL_SPEED_MIN = 2;
const double GONE_BELOW = 520.0;
const double RELEASE_DROP = 12.0; // the freed chicken appears this far below the umbrella
const int32_t RELEASED_VARIANT = 4;

} // namespace

ChickenParachute::ChickenParachute(double x, double y)
{
    SurfaceChain* frames = getGameGlobal()->bmpUmbrella;
    animation.init(0, frames->frameCount - 1, -1, 0);
    frame = frames->getSurf(animation.value);
    const int32_t s = getGameGlobal()->gameController->system;
    // Integer division sets the range: in system 5, s/2 + 1 is 3, so the speed is 2, 3 or 4 pixels
    // per frame.
    speed = FALL_SPEED_MIN + sharedRandom() % (s / 2 + 1);
    hitPoints = HIT_POINTS_PER_SYSTEM * s + HIT_POINTS_BASE;
    killScore = KILL_SCORE_PER_SYSTEM * s + KILL_SCORE_BASE;
    // Its only drop is one coin.
    dropChance[DROP_COIN] = 1;
    dropCount[DROP_COIN] = 1;
    setPosition(x, y);
    setState(1);
}

ChickenParachute::~ChickenParachute() {}

void ChickenParachute::draw()
{
    frame = getGameGlobal()->bmpUmbrella->getSurf(animation.step());
    ChickenEggs::roll(this, eggOdds);
    // No path: it sinks straight down and the sprite eases after it.
    PathMover::y += speed;
    // The check reads Sprite::y, which lags behind PathMover::y, so the umbrella is removed only
    // once the drawn sprite is past GONE_BELOW.
    if (Sprite::y > GONE_BELOW)
        bDead = true;
    Enemy::draw();
}

void ChickenParachute::die(int32_t player)
{
    GameGlobal* global = getGameGlobal();
    Chicken::puff(this, global->wavChickenPluck);
    if (isOnScreenX() && isOnScreenY())
    {
        Chicken* freed = new Chicken(Sprite::x, Sprite::y + RELEASE_DROP, RELEASED_VARIANT, 0.0);
        // The freed chicken lays twice as often; ChickenEggs::roll treats any odds below 1 as 1.
        freed->eggOdds = eggOdds / 2;
        global->gameController->enemyLayer->appendChild(freed);
    }
    Enemy::die(player);
}

void ChickenParachute::damage(int32_t amount, int32_t player)
{
    Chicken::knockBack(this, amount, player);
}
