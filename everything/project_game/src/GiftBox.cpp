/*
 * Makes the gift-box pick-up: it takes the box picture matching its gun and a random fall speed,
 * falls each draw, and when collected switches the collector's weapon and awards a bonus before
 * the base pick-up finishes.
 */
#include "GiftBox.h"

#include "BonusPopup.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "Language.h"
#include "PickupFlight.h"
#include "PlayerData.h"
#include "Puff.h"
#include "SharedRandom.h"
#include "ShipBase.h"
#include "SurfaceChain.h"

namespace
{

const int32_t WEAPON_BONUS_BASE = 2000;
const int32_t WEAPON_BONUS_PER_SYSTEM = 2000;

SurfaceChain* boxOf(int32_t gunIndex)
{
    GameGlobal* global = getGameGlobal();
    switch (gunIndex)
    {
    case 1:
        return global->bmpGiftbox1;
    case 2:
        return global->bmpGiftbox2;
    default:
        return global->bmpGiftbox0;
    }
}

} // namespace

GiftBox::GiftBox(double x, double y, int32_t gun)
    : Pickup(x, y, boxOf(gun)->getSurf(0)), fallSpeed(0.0), gunIndex(gun)
{
    bTeamplay = true;
    // One draw of the shared generator gives a fall speed of 2 to 6.
    fallSpeed = 2 + sharedRandom() % 5;
}

GiftBox::~GiftBox() {}

void GiftBox::draw()
{
    Pickup::draw();
    PickupFlight::fall(this, fallSpeed);
}

void GiftBox::onCollect(ShipBase* ship)
{
    GameController* game = getGameGlobal()->gameController;
    game->players[ship->playerIndex]->switchWeapon(gunIndex);
    // The bonus grows with the star system: system 3 awards 2000 + 2000 × 3 = 8000.
    BonusPopup::award(ship->playerIndex, languageText(TXT_BONUSWEAPON),
                      WEAPON_BONUS_BASE + WEAPON_BONUS_PER_SYSTEM * game->system, 2);
    Puff::release(x, y);
    Pickup::onCollect(ship);
}
