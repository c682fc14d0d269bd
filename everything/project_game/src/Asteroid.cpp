/*
 * Rocks that fly in a straight line and can split when destroyed. The constructor picks a random
 * speed along the given angle, forces a minimum downward drift, and sets hit points and score from
 * size and speed. It also chooses a random picture of its kind and size and sets the drop odds.
 * draw reflects or retires the rock at the edges, then moves it and leaves smoke. die plays the
 * blast, spawns fragments that copy the parent's spread, bounce, fragment count and size step,
 * then scores through Enemy::die.
 */
#include "Asteroid.h"

#include <algorithm>
#include <cmath>

#include "EntityLayer.h"
#include "Explosion.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "SharedRandom.h"
#include "Smoke.h"
#include "SurfaceChain.h"

namespace
{

const int32_t BIG_SIZE = 8;            // this size and above draws the big pictures
const double SPEED_FACTOR = 5.0 / 6.0; // the paths' shared slowdown (1/1.2)
const double MIN_FALL = 0.5;           // a slower vertical speed becomes 1 px down
const int32_t HIT_POINTS_PER_SIZE = 100;
const double SCORE_PER_SPEED = 100.0;
const int32_t ATOM_ODDS = 25;
const int32_t GIFT_ODDS = 15;
const int32_t COIN_ODDS = 30;
const int32_t COIN_COUNT = 12;

// Past these margins a rock moving away is gone; a bouncing rock reflects at the screen's edges.
const double SCREEN_W = 640.0;
const double SCREEN_H = 480.0;
const double MARGIN = 40.0;

const int EXPLOSION_SPARKS = 50;
const int32_t EXPLOSION_SPEED_SIZE = 4;          // the sparks' speed grows with the size plus this,
const int32_t EXPLOSION_SPEED_CAP = 16;          // up to this,
const double EXPLOSION_SPEED_SCALE = 5.0 / 16.0; // times this
const double FRAGMENT_SPEED_MIN = 7.0 / 8.0;     // of the parent's flight speed
const double FRAGMENT_SPEED_RANGE = 1.0 / 4.0;

// Maps a shared random value to a fraction of 65536, e.g. 32768 gives 0.5.
double fraction(int32_t r)
{
    return r / 65536.0;
}

} // namespace

const double Asteroid::FULL_TURN = static_cast<float>(2.0 * M_PI);

Asteroid::Asteroid(double x, double y, int32_t kind, int32_t size, double angle, double speedMin,
                   double speedRange)
    : kind(kind), vx(0.0), vy(0.0), flightSpeed(0.0), bBounce(false), size(size), sizeStep(4), fragments(0),
      spread(FULL_TURN)
{
    // E.g. speedMin 2, speedRange 4 and fraction 0.5 give (2 + 2) * 5/6 = 3.33 pixels per draw, so
    // killScore is 333.
    flightSpeed = (fraction(sharedRandom()) * speedRange + speedMin) * SPEED_FACTOR;
    vx = flightSpeed * std::cos(angle);
    vy = flightSpeed * std::sin(angle);
    // Every rock drifts downward at least a little.
    if (std::fabs(vy) < MIN_FALL)
        vy = 1.0;
    // A size 8 rock has 800 hit points.
    hitPoints = HIT_POINTS_PER_SIZE * size;
    killScore = static_cast<int32_t>(SCORE_PER_SPEED * flightSpeed);
    SurfaceChain* frames = framesOf(kind, size);
    frame = frames->getSurf(sharedRandom() % frames->frameCount);
    dropChance[DROP_ATOM] = ATOM_ODDS;
    dropChance[DROP_GIFTBOX] = GIFT_ODDS;
    dropChance[DROP_COIN] = COIN_ODDS;
    dropCount[DROP_COIN] = COIN_COUNT;
    setPosition(x, y);
}

Asteroid::~Asteroid() {}

SurfaceChain* Asteroid::framesOf(int32_t kind, int32_t size)
{
    GameGlobal* global = getGameGlobal();
    const bool big = size >= BIG_SIZE;
    if (kind == 1)
        return big ? global->bmpAsteroidBigLava : global->bmpAsteroidSmallLava;
    return big ? global->bmpAsteroidBig : global->bmpAsteroidSmall;
}

void Asteroid::draw()
{
    double& x = Sprite::x;
    double& y = Sprite::y;
    // Reflecting only sets the sign, so a rock already heading back inward is left alone.
    if (bBounce)
    {
        if (x < 0.0)
            vx = std::fabs(vx);
        if (x > SCREEN_W)
            vx = -std::fabs(vx);
        if (y < 0.0)
            vy = std::fabs(vy);
        if (y > SCREEN_H)
            vy = -std::fabs(vy);
    }
    else if ((y > SCREEN_H + MARGIN && vy > 0.0) || (y < -MARGIN && vy < 0.0) || (x < -MARGIN && vx < 0.0) ||
             (x > SCREEN_W + MARGIN && vx > 0.0))
        bDead = true;
    x += vx;
    y += vy;
    GameGlobal* global = getGameGlobal();
    if (global->configuration.detail == 1 && isOnScreenX() && isOnScreenY())
        global->gameController->backEffectLayer->appendChild(
            new Smoke(x, y, 1, size < BIG_SIZE ? 1.0 : 2.0, 0.0, 2.0 * M_PI));
    Sprite::draw();
}

void Asteroid::die(int32_t player)
{
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    const double x = Sprite::x;
    const double y = Sprite::y;
    const double travel = std::atan2(vy, vx);
    global->wavSmallBoom->playAt(x);
    // Size 8 gives min(12, 16) * 5/16 = 3.75; size 12 and above reach the cap, 16 * 5/16 = 5.0.
    const double sparkSpeed =
        std::min(size + EXPLOSION_SPEED_SIZE, EXPLOSION_SPEED_CAP) * EXPLOSION_SPEED_SCALE;
    game->explosionLayer->appendChild(new Explosion(x, y, EXPLOSION_SPARKS, sparkSpeed, 0.0, 2.0 * M_PI));
    // Size 8 with step 4 gives size 4 fragments; those have nothing left (4 - 4 = 0) and do not
    // split.
    if (size - sizeStep > 0)
    {
        for (int32_t i = 0; i < fragments; ++i)
        {
            // The heading is spread wide and centred on the travel direction; the wrap below keeps
            // it in 0 .. FULL_TURN.
            double heading = travel + spread * fraction(sharedRandom()) - spread / 2.0;
            heading = std::fmod(heading, FULL_TURN);
            if (heading < 0.0)
                heading += FULL_TURN;
            // The constructor applies the 5/6 slowdown again. With a parent flightSpeed of 3, the
            // fragments get 2.1875 up to nearly 2.8125.
            Asteroid* fragment =
                new Asteroid(x, y, kind, size - sizeStep, heading, flightSpeed * FRAGMENT_SPEED_MIN,
                             flightSpeed * FRAGMENT_SPEED_RANGE);
            // The split rules are copied after construction, because the constructor resets them
            // to their defaults.
            fragment->spread = spread;
            fragment->bBounce = bBounce;
            fragment->fragments = fragments;
            fragment->sizeStep = sizeStep;
            game->enemyLayer->appendChild(fragment);
        }
    }
    Enemy::die(player);
}
