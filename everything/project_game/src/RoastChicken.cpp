/*
 * A roast chicken pickup. It is thrown off with a velocity from PickupFlight and stepped under a
 * gravity of 0.25/1.2 pixels per frame per frame before each draw. When collected, it plays a
 * chomp at its x, awards the Appetite bonus and adds 10 food to the collecting player.
 */
#include "RoastChicken.h"

#include "BonusPopup.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "Language.h"
#include "PickupFlight.h"
#include "PlayerData.h"
#include "ShipBase.h"

namespace
{

const double GRAVITY = 0.25 / 1.2; // pixels per frame per frame
const int32_t APPETITE_BONUS = 10000;
const int32_t FOOD = 10;

} // namespace

RoastChicken::RoastChicken(double x, double y)
    : Pickup(x, y, getGameGlobal()->bmpRoastchicken), lifeCountdown(0), velocityX(0.0), velocityY(0.0)
{
    PickupFlight::throwFood(velocityX, velocityY);
}

RoastChicken::~RoastChicken() {}

void RoastChicken::draw()
{
    PickupFlight::stepFood(this, lifeCountdown, velocityX, velocityY, GRAVITY);
    Pickup::draw();
}

void RoastChicken::onCollect(ShipBase* ship)
{
    GameGlobal* global = getGameGlobal();
    global->wavChompBig->playAt(x);
    BonusPopup::award(ship->playerIndex, languageText(TXT_BONUSAPPETITE), APPETITE_BONUS, 4);
    global->gameController->players[ship->playerIndex]->addFood(FOOD);
    // Pickup's own collection handling runs last, after the rewards have been given.
    Pickup::onCollect(ship);
}
