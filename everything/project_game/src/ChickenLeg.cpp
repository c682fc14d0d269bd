/*
 * Moves a drumstick pickup through PickupFlight with gravity, turns its frame by its rotation
 * angle on each draw, and on collection pays the collecting ship's player points and food before
 * Pickup::onCollect runs.
 */
#include "ChickenLeg.h"

#include <cmath>

#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "PickupFlight.h"
#include "PlayerData.h"
#include "ShipBase.h"

namespace
{

const double GRAVITY = 0.5 / 1.2; // pixels per frame per frame
const int32_t POINTS = 250;
const int32_t FOOD = 1;

} // namespace

ChickenLeg::ChickenLeg(double x, double y)
    : Pickup(x, y, nullptr), lifeCountdown(0), velocityX(0.0), velocityY(0.0), rotation(0.0), spin(0.0)
{
    PickupFlight::throwFood(velocityX, velocityY);
    rotation = 2.0 * M_PI * PickupFlight::randomUnit();
    spin = M_PI / 2.0 * PickupFlight::randomUnit() - M_PI / 4.0;
    frame = GameGlobal::getSurfByAngle(rotation, getGameGlobal()->bmpChickenLeg);
}

ChickenLeg::~ChickenLeg() {}

void ChickenLeg::draw()
{
    // A true result from stepFood stops the spin, so the leg keeps its last angle.
    if (PickupFlight::stepFood(this, lifeCountdown, velocityX, velocityY, GRAVITY))
        spin = 0.0;
    // fmod keeps the sign of its argument, so a negative spin can leave rotation below zero;
    // adding a full turn brings it back, e.g. -0.3 becomes about 5.98.
    rotation = std::fmod(rotation + spin, 2.0 * M_PI);
    if (rotation < 0.0)
        rotation += 2.0 * M_PI;
    frame = GameGlobal::getSurfByAngle(rotation, getGameGlobal()->bmpChickenLeg);
    Pickup::draw();
}

void ChickenLeg::onCollect(ShipBase* ship)
{
    GameGlobal* global = getGameGlobal();
    global->wavChomp->playAt(x);
    PlayerData* player = global->gameController->players[ship->playerIndex];
    player->addScore(POINTS);
    player->addFood(FOOD);
    Pickup::onCollect(ship);
}
