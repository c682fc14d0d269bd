// placeholder until the real class lands
#include "PlayerData.h"

#include "PlayerShip.h"
#include "WeaponDefault.h"
#include "WeaponLaser.h"
#include "WeaponNeutron.h"

PlayerData::PlayerData(int32_t playerIndex)
    : lives(5), score(0), playerIndex(playerIndex), ship(new PlayerShip(playerIndex)), food(0), missiles(0),
      killsThisWave(0), volleysThisWave(0), nextExtraLife(1000000), extraLifeStep(1000000), lastKillTime(0.0),
      multiKillCount(0), lastPickupTime(0.0), treasure(0), currentWeapon(nullptr),
      weapons{new WeaponDefault(playerIndex), new WeaponNeutron(playerIndex), new WeaponLaser(playerIndex)}
{
    currentWeapon = weapons[0];
}

PlayerData::~PlayerData()
{
    delete ship;
    for (Weapon* weapon : weapons)
        delete weapon;
}

bool PlayerData::isInPlay() const
{
    return state != STATE_NOT_JOINED && state != STATE_OUT;
}

bool PlayerData::hasJoined() const
{
    return state != STATE_NOT_JOINED;
}

void PlayerData::switchWeapon(int32_t index)
{
    currentWeapon = weapons[index];
}

void PlayerData::addScore(int32_t)
{
}

void PlayerData::addFood(int32_t)
{
}

void PlayerData::addTreasure(int32_t)
{
}

void PlayerData::onKill()
{
}

void PlayerData::loseLife()
{
}

void PlayerData::draw()
{
}

void PlayerData::onStateChange()
{
}
