/*
 * Runs the sergeant chicken as a cycle of states. It enters down to y 100, moves to a random point
 * of the upper half, trembles for two seconds, fires three boss bullets and moves again.
 * onStateChange queues the segment or timer of each new state, and onPathFinished advances from
 * entry and from moving. FIRE acts as soon as it is entered and hands straight back to MOVE. Each
 * hit plays a sound and lifts the sprite, and death leaves a ring of smoke.
 */
#include "ChickenSarge.h"

#include <cmath>

#include "BossBullet.h"
#include "EntityLayer.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "SharedRandom.h"
#include "Smoke.h"
#include "SurfaceChain.h"

namespace
{

// Settings by star system s.
const int32_t HIT_POINTS_BASE = 5000;
const int32_t HIT_POINTS_PER_SYSTEM = 1000;
const int32_t KILL_SCORE_BASE = 25000;
const int32_t KILL_SCORE_PER_SYSTEM = 2000;
const int32_t ATOM_ODDS = 9; // minus s/2
const int32_t GIFT_ODDS = 4;
const int32_t LEG_ODDS = 1; // whatever rolled nothing rarer leaves a handful of drumsticks
const int32_t LEG_COUNT = 10;

const double ENTRY_Y = 100.0;
// The moving area: a random point of the upper half.
const int32_t MOVE_MIN = 40;
const int32_t MOVE_RANGE_X = 560;
const int32_t MOVE_RANGE_Y = 240;

const double TREMBLE_SECONDS = 2.0;
const double TREMBLE_REACH = 10.0; // pixels per second spent trembling, at most
const double KNOCK_BACK = 10.0;
const int DEATH_PARTICLES = 40;
const double DEATH_SPEED = 3.0;

} // namespace

ChickenSarge::ChickenSarge(double x, double y)
{
    GameGlobal* global = getGameGlobal();
    const int32_t s = global->gameController->system;
    animation.init(0, global->bmpChickenSarge->frameCount - 1, -1, 0);
    frame = global->bmpChickenSarge->getSurf(animation.value);
    hitPoints = HIT_POINTS_PER_SYSTEM * s + HIT_POINTS_BASE;
    killScore = KILL_SCORE_PER_SYSTEM * s + KILL_SCORE_BASE;
    // In system 6 the atom odds are 9 - 3 = 6, so one in six. From system 18 on they fall below 1,
    // which means no atom.
    dropChance[DROP_ATOM] = ATOM_ODDS - s / 2;
    dropChance[DROP_GIFTBOX] = GIFT_ODDS;
    dropChance[DROP_LEG] = LEG_ODDS;
    dropCount[DROP_LEG] = LEG_COUNT;
    speed = s / 2 + 5;
    setPosition(x, y);
    setState(STATE_ENTRY);
}

ChickenSarge::~ChickenSarge() {}

void ChickenSarge::onStateChange()
{
    switch (state)
    {
    case STATE_ENTRY:
        // Entry keeps the current x and goes down to ENTRY_Y, ending with zero velocity.
        addSegment(PathMover::x, ENTRY_Y, AUTOMATIC, AUTOMATIC, 0.0, 0.0, 0);
        break;
    case STATE_MOVE:
    {
        // y is drawn before x.
        const double toY = MOVE_MIN + sharedRandom() % MOVE_RANGE_Y;
        // Each move draws twice from the shared generator, y first: y lands in 40..279 and x in
        // 40..599.
        const double toX = MOVE_MIN + sharedRandom() % MOVE_RANGE_X;
        addSegment(toX, toY, AUTOMATIC, AUTOMATIC, 0.0, 0.0, 0);
        break;
    }
    case STATE_TREMBLE:
        // TREMBLE only schedules FIRE for TREMBLE_SECONDS later; draw does the shaking while
        // stateLeft runs down.
        setState(STATE_FIRE, TREMBLE_SECONDS);
        break;
    case STATE_FIRE:
    {
        GameGlobal* global = getGameGlobal();
        GameController* game = global->gameController;
        // Integer division: in system 5 this gives 5/2 + 5 = 7, not 7.5.
        const double bulletSpeed = game->system / 2 + 5;
        // Straight down, down-left, down-right.
        const double headings[] = {M_PI / 2.0, 3.0 * M_PI / 4.0, M_PI / 4.0};
        for (double heading : headings)
            game->enemyProjectileLayer->appendChild(
                new BossBullet(Sprite::x, Sprite::y, heading, bulletSpeed));
        global->wavLaserLow->playAt(Sprite::x);
        // Setting MOVE at once queues the next segment, so firing takes no pause of its own.
        setState(STATE_MOVE);
        break;
    }
    default:
        break;
    }
}

void ChickenSarge::onPathFinished()
{
    if (state == STATE_ENTRY)
        setState(STATE_MOVE);
    else if (state == STATE_MOVE)
        setState(STATE_TREMBLE);
}

void ChickenSarge::draw()
{
    frame = getGameGlobal()->bmpChickenSarge->getSurf(animation.step());
    if (state == STATE_TREMBLE)
    {
        // Pushed towards the lower right, harder as the shot nears; the easing of Enemy::draw
        // pulls it back to the path, so it shakes.
        const double trembled = TREMBLE_SECONDS - stateLeft;
        // The push scales with trembled, which grows from 0 toward 2 as stateLeft runs down, so
        // the shaking widens until the shot.
        Sprite::x += trembled * sharedRandom() / 65536.0 * TREMBLE_REACH;
        Sprite::y += trembled * sharedRandom() / 65536.0 * TREMBLE_REACH;
    }
    if (state != 0)
        PathMover::step();
    Enemy::draw();
}

void ChickenSarge::damage(int32_t amount, int32_t player)
{
    getGameGlobal()->wavSnowmanHit->playAt(Sprite::x);
    // The hit lifts the sprite 10 pixels before damage is applied; the easing in Enemy::draw pulls
    // it back to the path.
    Sprite::y -= KNOCK_BACK;
    Enemy::damage(amount, player);
}

void ChickenSarge::die(int32_t player)
{
    GameGlobal* global = getGameGlobal();
    // Death adds one ring of 40 smoke particles at speed 3 and a sound, and then hands over to
    // Enemy::die.
    global->gameController->explosionLayer->appendChild(
        new Smoke(Sprite::x, Sprite::y, DEATH_PARTICLES, DEATH_SPEED, 0.0, 2.0 * M_PI));
    global->wavSnowmanDie->playAt(Sprite::x);
    Enemy::die(player);
}
