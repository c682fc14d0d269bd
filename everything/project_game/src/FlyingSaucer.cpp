/*
 * A bonus saucer built on Enemy. Its drop chances try an atom at 1 in 2, then a gift box at 1 in
 * 1, unless the controller blocks them. Each draw moves it right at a speed set by the star
 * system, steps its animation, pans its engine by x, and fires a BossBullet straight down on the
 * frame numbers of its period. Past x 680 it is marked dead without die, so it scores nothing. die
 * adds a sound and an explosion before the base scoring, and the destructor stops the engine
 * channel.
 */
#include "FlyingSaucer.h"

#include <cmath>

#include "BossBullet.h"
#include "EntityLayer.h"
#include "Explosion.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "Ixo.h"
#include "SharedRandom.h"
#include "SurfaceChain.h"

namespace
{

const double GONE_RIGHT_OF = 680.0;
const double SCREEN_W = 640.0;
const int32_t SHOT_SPEED_BASE = 5; // plus the star system
const int EXPLOSION_SPARKS = 50;
const double EXPLOSION_SPEED = 2.5;

} // namespace

FlyingSaucer::FlyingSaucer(double x, double y) : engineSound(getGameGlobal()->wavJetsonsEngine->sound)
{
    SurfaceChain* frames = getGameGlobal()->bmpFlyingsaucer;
    animation.init(0, frames->frameCount - 1, -1, 0);
    frame = frames->getSurf(sharedRandom() % frames->frameCount);
    // The Enemy defaults stand: 100 hit points, 1000 points. The prize is sure: an atom one
    // time in two, otherwise a gift box.
    dropChance[DROP_ATOM] = 2;
    dropChance[DROP_GIFTBOX] = 1;
    Sprite::x = x;
    Sprite::y = y;
    engineSound.setPan(-1.0f, 0.0);
    engineSound.play();
}

FlyingSaucer::~FlyingSaucer()
{
    engineSound.stop();
}

int32_t FlyingSaucer::speedIn(int32_t system)
{
    // System 1 gives (25 + 125) / 30 = 5 pixels per draw; system 5 gives 250 / 30, truncated to 8.
    return (25 * system + 125) / 30;
}

int32_t FlyingSaucer::firingPeriodIn(int32_t system)
{
    // System 1 fires on every 14th frame number, system 10 on every 5th.
    return 15 - system;
}

void FlyingSaucer::draw()
{
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    const int32_t s = game->system;
    Sprite::x += speedIn(s);
    if (Sprite::x > GONE_RIGHT_OF)
        bDead = true;
    frame = global->bmpFlyingsaucer->getSurf(animation.step());
    // -1 at the left edge, +1 at the right.
    engineSound.setPan(static_cast<float>(Sprite::x) / static_cast<float>(SCREEN_W) * 2.0f - 1.0f, 0.0);
    // The test uses the global frame number, so saucers in the same system fire on the same
    // frames.
    if (getIXO()->frameNumber % firingPeriodIn(s) == 0)
    {
        global->wavLaserLow->playAt(Sprite::x);
        game->enemyProjectileLayer->appendChild(
            new BossBullet(Sprite::x, Sprite::y, M_PI / 2, s + SHOT_SPEED_BASE));
    }
    Sprite::draw();
}

void FlyingSaucer::die(int32_t player)
{
    GameGlobal* global = getGameGlobal();
    global->wavExplosionMedium->playAt(Sprite::x);
    global->gameController->explosionLayer->appendChild(
        new Explosion(Sprite::x, Sprite::y, EXPLOSION_SPARKS, EXPLOSION_SPEED, 0.0, 2.0 * M_PI));
    Enemy::die(player);
}
