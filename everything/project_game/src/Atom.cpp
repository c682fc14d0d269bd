#include "Atom.h"

#include "GameController.h"
#include "GameGlobal.h"
#include "PickupFlight.h"
#include "PlayerData.h"
#include "Puff.h"
#include "SharedRandom.h"
#include "ShipBase.h"
#include "SurfaceChain.h"
#include "Weapon.h"

Atom::Atom(double x, double y, bool charity)
    : Pickup(x, y, getGameGlobal()->bmpAtom->getSurf(0)), fallSpeed(0.0), bCharity(charity)
{
    bTeamplay = true;
    fallSpeed = 2 + sharedRandom() % 4;
}

Atom::~Atom() {}

void Atom::draw()
{
    Pickup::draw();
    PickupFlight::fall(this, fallSpeed);
}

void Atom::onCollect(ShipBase* ship)
{
    GameController* game = getGameGlobal()->gameController;
    Weapon* gun = game->players[ship->playerIndex]->currentWeapon;
    // A charity atom is meant for the weak: a gun at half the system's index or more lets it by.
    if (bCharity && gun->level >= game->system / 2)
        return;
    gun->addPower(1);
    Puff::release(x, y);
    Pickup::onCollect(ship);
}
