/*
 * Collecting stamps the collector's pickup time and kills the item. Teamplay items then pay both
 * players when exactly two play, the ships were over 64 pixels apart this wave, and both stamps
 * lie within 0.25 s.
 */
#include "Pickup.h"

#include <cmath>

#include "BonusPopup.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "Language.h"
#include "PlayerData.h"
#include "ShipBase.h"

namespace
{

const double TEAMPLAY_DISTANCE = 64.0; // pixels the ships must have been apart in the wave
const double TEAMPLAY_WINDOW = 0.25;   // seconds between the two players' pickups
const int32_t TEAMPLAY_BONUS = 25000;

} // namespace

Pickup::Pickup(double x, double y, Surface* frame) : Sprite(x, y, frame), bTeamplay(false) {}

Pickup::~Pickup() {}

void Pickup::onCollect(ShipBase* ship)
{
    GameController* game = getGameGlobal()->gameController;
    game->players[ship->playerIndex]->lastPickupTime = game->contextTime;
    bDead = true;
    // The stamp is written before this test, so the collecting player's time is always current.
    if (!bTeamplay || game->countPlayersInPlay() != 2 || game->maxShipDistance <= TEAMPLAY_DISTANCE)
        return;
    PlayerData* first = game->players[0];
    PlayerData* second = game->players[1];
    if (std::fabs(first->lastPickupTime - second->lastPickupTime) >= TEAMPLAY_WINDOW)
        return;
    const std::wstring title = languageText(TXT_BONUSTEAMPLAY);
    BonusPopup::award(0, title, TEAMPLAY_BONUS, 5);
    BonusPopup::award(1, title, TEAMPLAY_BONUS, 5);
    // Zeroing player one's stamp stops the same pair of stamps from paying again at the next
    // collection.
    first->lastPickupTime = 0.0;
}
