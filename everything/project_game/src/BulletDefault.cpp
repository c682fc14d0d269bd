#include "BulletDefault.h"

#include <cmath>

#include "GameGlobal.h"

BulletDefault::BulletDefault(int32_t playerIndex, double x, double y, double heading, int32_t nominalDamage)
    : PlayerBullet(playerIndex, x, y, nullptr), flightSpeed(0.0), heading(heading)
{
    const GameGlobal* global = getGameGlobal();
    frame = GameGlobal::getSurfByAngle(heading,
                                       nominalDamage >= 200 ? global->bmpCrystalDouble : global->bmpCrystal);
    damage = forDifficulty(nominalDamage);
}

BulletDefault::~BulletDefault() {}

void BulletDefault::draw()
{
    // The crystal accelerates: 1 unit in its first frame, 2 in its second, and so on.
    flightSpeed += 1.0;
    x += flightSpeed * std::cos(heading);
    y += flightSpeed * std::sin(heading);
    drawAndHit();
}
