#include "Coin.h"

#include <cmath>

#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "PickupFlight.h"
#include "PlayerData.h"
#include "Puff.h"
#include "SharedRandom.h"
#include "ShipBase.h"
#include "SurfaceChain.h"

namespace
{

const double GRAVITY = 0.5 / 1.2; // pixels per frame per frame
const double RIGHT_WALL = 640.0;
const int32_t POINTS = 1750;

} // namespace

Coin::Coin(double x, double y) : Pickup(x, y, nullptr), velocityX(0.0), velocityY(0.0)
{
    // Thrown into the upper half, with half the sideways speed.
    const double angle = -M_PI * PickupFlight::randomUnit();
    const double speed = PickupFlight::randomUnit() * PickupFlight::THROW_SPEED;
    velocityX = 0.5 * speed * std::cos(angle);
    velocityY = speed * std::sin(angle);
    const SurfaceChain* coins = getGameGlobal()->bmpCoin;
    frame = coins->getSurf(sharedRandom() % coins->frameCount);
}

Coin::~Coin() {}

void Coin::draw()
{
    x += velocityX;
    y += velocityY;
    // A coin does not rest on the floor: once too slow to bounce it is gone.
    if (y <= PickupFlight::FLOOR_Y)
        velocityY += GRAVITY;
    else if (!PickupFlight::bounce(velocityY))
        bDead = true;
    if (x < 0.0)
        velocityX = std::fabs(velocityX);
    if (x > RIGHT_WALL)
        velocityX = -std::fabs(velocityX);
    Pickup::draw();
}

void Coin::onCollect(ShipBase* ship)
{
    GameGlobal* global = getGameGlobal();
    PlayerData* player = global->gameController->players[ship->playerIndex];
    player->addScore(POINTS);
    player->addTreasure(1);
    Puff::release(x, y);
    global->wavCoinBounce->playAt(x);
    Pickup::onCollect(ship);
}
