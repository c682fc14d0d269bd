#include "ChickenRotating.h"

#include <cmath>

#include "Chicken.h"
#include "ChickenEggs.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "PlayerData.h"
#include "PlayerShip.h"
#include "SharedRandom.h"
#include "SurfaceChain.h"

namespace
{

const int HEADINGS = 32; // headings of "bmp_chicken360", 8 wing frames each
const int WING_FRAMES = 8;
const double SPEED = 5.0;
const double MIN_MOVE = 0.1; // |vx| + |vy| below it keeps the last heading
// Past these, a chicken moving away is gone (with bLeaveOffscreen).
const double LEAVE_TOP = -40.0;
const double LEAVE_BOTTOM = 520.0;
const double LEAVE_LEFT = -40.0;
const double LEAVE_RIGHT = 680.0;
const int32_t AIM_SPREAD = 50; // the chase aims within +-25 pixels of the ship

} // namespace

ChickenRotating::ChickenRotating(double x, double y, double waitSeconds)
    : heading(M_PI / 2.0), bLeaveOffscreen(false)
{
    animation.init(0, WING_FRAMES - 1, -1, 0);
    frame = getGameGlobal()->bmpChicken360->getSurf(
        GameGlobal::angleToFrame(heading, HEADINGS) * WING_FRAMES + animation.value);
    Chicken::applySettings(this, 0);
    speed = SPEED;
    bArcLength = true;
    setPosition(x, y);
    addWait(waitSeconds);
}

ChickenRotating::~ChickenRotating() {}

void ChickenRotating::draw()
{
    const double vx = moveX;
    const double vy = moveY;
    if (std::fabs(vx) + std::fabs(vy) >= MIN_MOVE)
        heading = std::atan2(vy, vx);
    animation.step();
    if (bLeaveOffscreen && ((Sprite::y > LEAVE_BOTTOM && vy > 0.0) || (Sprite::y < LEAVE_TOP && vy < 0.0) ||
                            (Sprite::x < LEAVE_LEFT && vx < 0.0) || (Sprite::x > LEAVE_RIGHT && vx > 0.0)))
        bDead = true;
    frame = getGameGlobal()->bmpChicken360->getSurf(
        GameGlobal::angleToFrame(heading, HEADINGS) * WING_FRAMES + animation.value);
    PathMover::step();
    ChickenEggs::roll(this, eggOdds);
    Enemy::draw();
}

void ChickenRotating::die(int32_t player)
{
    Chicken::puff(this, getGameGlobal()->wavChickenHit);
    Enemy::die(player);
}

void ChickenRotating::damage(int32_t amount, int32_t player)
{
    Chicken::knockBack(this, amount, player);
}

void ChickenRotating::onPathFinished()
{
    // A chase that ended off screen lets the chicken go, unscored.
    if (!isOnScreenX() || !isOnScreenY())
    {
        bDead = true;
        return;
    }
    GameController* game = getGameGlobal()->gameController;
    const int player = game->randomPlayerInPlay();
    if (player < 0)
        return;
    const PlayerShip* ship = game->players[player]->ship;
    // y's offset is drawn before x's.
    const double toY = ship->y + (sharedRandom() % AIM_SPREAD - AIM_SPREAD / 2);
    const double toX = ship->x + (sharedRandom() % AIM_SPREAD - AIM_SPREAD / 2);
    addSegment(toX, toY, AUTOMATIC, AUTOMATIC, AUTOMATIC, AUTOMATIC, 0);
}
