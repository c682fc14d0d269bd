#include "MotherEgg.h"

#include <algorithm>
#include <cmath>

#include "Atom.h"
#include "BossBullet.h"
#include "Chicken.h"
#include "EntityLayer.h"
#include "Explosion.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "Ixo.h"
#include "PlayerData.h"
#include "PlayerShip.h"
#include "SharedRandom.h"
#include "SkyBackground.h"
#include "Smoke.h"
#include "SurfaceChain.h"

namespace
{

const int32_t HIT_POINTS = 10000;
const int32_t KILL_SCORE = 250000;
const double PATH_SPEED = 2.0;
const double CENTRE_X = 320.0;
const double START_Y = -100.0; // where it comes from and where it escapes to
const double HOVER_Y = 200.0;
// The roaming area after the last crack.
const int32_t ROAM_MIN = 50;
const int32_t ROAM_RANGE_X = 540;
const int32_t ROAM_RANGE_Y = 400;

const int32_t POINTS_PER_HIT = 100; // also while escaping
const int32_t CRACK_HIT_POINTS_BASE = 10000;
const int32_t CRACK_HIT_POINTS_STEP = 5000; // times the crack before it
const int32_t LAST_SOUNDED_CRACK = 5;       // the last crack plays its explosion instead
// The systems where it escapes, and the crack from which it does.
const int32_t ESCAPE_SYSTEM_EARLY = 3;
const int32_t ESCAPE_CRACK_EARLY = 2;
const int32_t ESCAPE_SYSTEM_LATE = 6;
const int32_t ESCAPE_CRACK_LATE = 4;

// Firing by the engine's frame counter n.
const int32_t RING_PERIOD = 50; // frames between rings
const double RING_SPEED = 5.0;
const int32_t BURST_LENGTH = 25; // frames of a burst, then as many of rest
const int32_t BURST_PERIOD = 4;  // frames between aimed shots in a burst
const double AIMED_SPEED = 10.0;

// The summoned chickens come from this far off the middle and stay at their place.
const double SUMMON_START_RADIUS = 400.0;
const double SUMMON_STAY = 10000.0;  // seconds
const int32_t SUMMON_EGG_ODDS = 500; // divided by s/2 + 1
const int32_t CHICKEN_VARIANTS = 8;

const int32_t DEATH_SHAKE = 32;
const int DEATH_SMOKE_BURSTS = 5;
const int32_t DEATH_SCATTER = 150; // the smoke lands within half of this around it
const int DEATH_SMOKE_PARTICLES = 100;
const double SMOKE_SPEED = 4.0;
const int DEATH_SPARKS = 250;
const int CRACK_SPARKS = 200;
const double SPARK_SPEED = 5.0;
const int32_t LIFE_BONUS = 25000;    // per life left
const int32_t MISSILE_BONUS = 10000; // per missile left

const double TWO_PI = 2.0 * M_PI;

} // namespace

MotherEgg::MotherEgg() : crack(0)
{
    GameGlobal* global = getGameGlobal();
    frame = global->bmpMotherEgg->getSurf(crack);
    hitPoints = HIT_POINTS;
    killScore = KILL_SCORE;
    speed = PATH_SPEED;
    setPosition(CENTRE_X, START_Y);
    setState(STATE_DESCEND);
    global->wavSuspense->play();
}

MotherEgg::~MotherEgg() {}

void MotherEgg::onStateChange()
{
    switch (state)
    {
    case STATE_DESCEND:
        addSegment(CENTRE_X, HOVER_Y, AUTOMATIC, AUTOMATIC, 0.0, 0.0, 0);
        break;
    case STATE_ESCAPE:
        bInvulnerable = true;
        addSegment(CENTRE_X, START_Y, AUTOMATIC, AUTOMATIC, 0.0, 0.0, 0);
        break;
    default:
        // Fighting, it hovers where it came to rest until its last crack sets it roaming.
        break;
    }
}

void MotherEgg::onPathFinished()
{
    switch (state)
    {
    case STATE_DESCEND:
        setState(STATE_FIGHT);
        break;
    case STATE_FIGHT:
        roam();
        break;
    case STATE_ESCAPE:
        // Gone: no score, no drop, no bonus.
        bDead = true;
        break;
    default:
        break;
    }
}

void MotherEgg::roam()
{
    // y is drawn before x.
    const double toY = ROAM_MIN + sharedRandom() % ROAM_RANGE_Y;
    const double toX = ROAM_MIN + sharedRandom() % ROAM_RANGE_X;
    addSegment(toX, toY, AUTOMATIC, AUTOMATIC, 0.0, 0.0, 0);
}

void MotherEgg::draw()
{
    PathMover::step();
    fire();
    Enemy::draw();
}

void MotherEgg::fireRing(int count)
{
    GameGlobal* global = getGameGlobal();
    EntityLayer* layer = global->gameController->enemyProjectileLayer;
    const double first = sharedRandom() / 65536.0 * TWO_PI;
    for (int i = 0; i < count; ++i)
        layer->appendChild(new BossBullet(Sprite::x, Sprite::y, first + i * TWO_PI / count, RING_SPEED));
    global->wavLaserLow->play();
}

void MotherEgg::fire()
{
    const int32_t n = getIXO()->frameNumber;
    if (crack <= 4)
    {
        if (n % RING_PERIOD == 0)
            fireRing(crack <= 1 ? 4 : crack <= 3 ? 8 : 16);
        return;
    }
    if ((n / BURST_LENGTH) % 2 != 0 || n % BURST_PERIOD != 0)
        return;
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    const int player = game->randomPlayerInPlay();
    if (player >= 0)
    {
        const PlayerShip* ship = game->players[player]->ship;
        const double heading = std::atan2(ship->y - Sprite::y, ship->x - Sprite::x);
        game->enemyProjectileLayer->appendChild(new BossBullet(Sprite::x, Sprite::y, heading, AIMED_SPEED));
    }
    global->wavLaserLow->play();
}

bool MotherEgg::escapes() const
{
    const int32_t s = getGameGlobal()->gameController->system;
    return (s == ESCAPE_SYSTEM_EARLY && crack >= ESCAPE_CRACK_EARLY) ||
           (s == ESCAPE_SYSTEM_LATE && crack >= ESCAPE_CRACK_LATE);
}

void MotherEgg::damage(int32_t amount, int32_t player)
{
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    if (!bInvulnerable)
        Sprite::y -= 2 * crack;
    game->players[player]->addScore(POINTS_PER_HIT);
    if (hitPoints - amount >= 1 || crack == LAST_CRACK)
    {
        Enemy::damage(amount, player);
        return;
    }
    // The hit would destroy it: it cracks instead.
    hitPoints += CRACK_HIT_POINTS_STEP * crack + CRACK_HIT_POINTS_BASE;
    ++crack;
    game->pickupLayer->appendChild(new Atom(Sprite::x, Sprite::y, false));
    if (crack <= LAST_SOUNDED_CRACK)
        global->wavCrack->play();
    frame = global->bmpMotherEgg->getSurf(crack);
    onCrack();
    if (escapes())
        setState(STATE_ESCAPE);
    Enemy::damage(amount, player);
}

void MotherEgg::onCrack()
{
    switch (crack)
    {
    case 5:
        // An arc from high above, then the rings of cracks 3 and 1.
        summon(1, 7, M_PI / 8.0, -240.0, 300.0, 0.0, 100.0);
        // fall through
    case 3:
        summon(0, 8, M_PI / 8.0, -60.0, 150.0, HOVER_Y, 150.0);
        // fall through
    case 1:
        summon(0, 4, M_PI / 4.0, -60.0, 100.0, HOVER_Y, 100.0);
        break;
    case LAST_CRACK:
    {
        GameGlobal* global = getGameGlobal();
        global->gameController->explosionLayer->appendChild(
            new Explosion(Sprite::x, Sprite::y, CRACK_SPARKS, SPARK_SPEED, 0.0, TWO_PI));
        global->wavExplosionMedium->play();
        roam();
        break;
    }
    default:
        break;
    }
}

void MotherEgg::summon(int first, int last, double step, double startY, double radiusX, double centreY,
                       double radiusY)
{
    GameController* game = getGameGlobal()->gameController;
    const int32_t s = game->system;
    for (int k = first; k <= last; ++k)
    {
        const double t = k * step;
        const int32_t variant = sharedRandom() % std::min(s + 1, CHICKEN_VARIANTS);
        Chicken* chicken = new Chicken(CENTRE_X + SUMMON_START_RADIUS * std::cos(t), startY, variant, 0.0);
        chicken->eggOdds = SUMMON_EGG_ODDS / (s / 2 + 1);
        chicken->addSegment(CENTRE_X + radiusX * std::cos(t), centreY + radiusY * std::sin(t), AUTOMATIC,
                            AUTOMATIC, 0.0, 0.0, 0);
        chicken->addWait(SUMMON_STAY);
        game->enemyLayer->appendChild(chicken);
    }
}

void MotherEgg::die(int32_t player)
{
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    global->wavExplosion->play();
    game->sky->shakeY = DEATH_SHAKE;
    if (game->unverifiedRun.get() == 0)
    {
        for (int index = 0; index < 2; ++index)
        {
            PlayerData* data = game->players[index];
            if (!data->isInPlay())
                continue;
            // Lives below 0 (flown on a partner's with shared lives) take points off.
            data->addScore(PlayerData::pointsFor(data->lives.get(), LIFE_BONUS));
            data->addScore(PlayerData::pointsFor(data->missiles.get(), MISSILE_BONUS));
        }
    }
    for (int i = 0; i < DEATH_SMOKE_BURSTS; ++i)
    {
        // x is drawn before y.
        const double smokeX = Sprite::x + sharedRandom() % DEATH_SCATTER - DEATH_SCATTER / 2;
        const double smokeY = Sprite::y + sharedRandom() % DEATH_SCATTER - DEATH_SCATTER / 2;
        game->explosionLayer->appendChild(
            new Smoke(smokeX, smokeY, DEATH_SMOKE_PARTICLES, SMOKE_SPEED, 0.0, TWO_PI));
    }
    game->explosionLayer->appendChild(
        new Explosion(Sprite::x, Sprite::y, DEATH_SPARKS, SPARK_SPEED, 0.0, TWO_PI));
    Enemy::die(player);
}
