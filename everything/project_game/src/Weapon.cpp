#include "Weapon.h"

#include "BonusPopup.h"
#include "EntityLayer.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "GunPatterns.h"
#include "Language.h"
#include "PlayerBullet.h"
#include "PlayerData.h"
#include "PlayerHud.h"
#include "PlayerShip.h"

namespace
{

const double UP = -1.5707963267948966; // straight up the game screen, radians
const int32_t MAX_POWER_LEVEL = 20;    // the level of the strongest pattern row
const int32_t FIREPOWER_PER_LEVEL = 1000; // Firepower pays this times the new level

} // namespace

Weapon::Weapon(int32_t playerIndex, int32_t level)
    : playerIndex(playerIndex), level(level), interval(0.0), nextTapTime(0.0), nextHoldTime(0.0)
{
}

Weapon::~Weapon() {}

void Weapon::fire() {}

void Weapon::fireRow(int gun, GameSound* sound, BulletMaker make)
{
    GameController* game = getGameGlobal()->gameController;
    // The ship has already taken this shot's recoil.
    const PlayerShip* ship = game->players[playerIndex]->ship;
    const double x = ship->x;
    const double y = ship->y;
    const double now = game->contextTime;
    nextTapTime = now + interval;
    nextHoldTime = now + 2.0 * interval;
    sound->playAt(x);
    const GunPatternRow row = GunPatterns::row(gun, level);
    for (int32_t i = 0; i < row.count; ++i)
    {
        const GunBullet& b = row.bullets[i];
        game->playerBulletLayer->appendChild(make(playerIndex, x + b.dx, y + b.dy, UP + b.turn, b.damage));
    }
}

void Weapon::addPower(int32_t amount)
{
    // A level restored from a saved run has no upper bound: it stops at the largest value.
    const int32_t before = level;
    level = level <= INT32_MAX - amount ? level + amount : INT32_MAX;
    GameGlobal* global = getGameGlobal();
    global->wavFanfare->play();
    BonusPopup* popup;
    if (before < MAX_POWER_LEVEL && level >= MAX_POWER_LEVEL)
        popup = new BonusPopup(playerIndex, languageText(TXT_BONUSMAXPOWER), L"", 100000, 4);
    else
        popup = new BonusPopup(playerIndex, languageText(TXT_BONUSFIREPOWER), L"",
                               PlayerData::pointsFor(level, FIREPOWER_PER_LEVEL), 2);
    global->gameController->huds[playerIndex]->addPopup(popup);
}

bool Weapon::isReady()
{
    return getGameGlobal()->gameController->contextTime >= nextTapTime;
}

bool Weapon::isReadyDouble()
{
    return getGameGlobal()->gameController->contextTime >= nextHoldTime;
}
