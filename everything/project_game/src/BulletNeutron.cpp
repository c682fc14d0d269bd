/*
 * Zigzag shots flying at 14 units per frame along their heading. Picture size follows the nominal
 * damage, and the damage itself is raised by a quarter.
 */
#include "BulletNeutron.h"

#include <cmath>

#include "GameGlobal.h"

BulletNeutron::BulletNeutron(int32_t playerIndex, double x, double y, double heading, int32_t nominalDamage)
    : PlayerBullet(playerIndex, x, y, nullptr), flightSpeed(14.0), heading(heading)
{
    const GameGlobal* global = getGameGlobal();
    if (nominalDamage >= 400)
        frame = global->bmpZigzagBig;
    else if (nominalDamage >= 200)
        frame = global->bmpZigzag;
    else
        frame = global->bmpZigzagSmall;
    // Nominal 200 becomes 250 before the difficulty adjustment.
    damage = forDifficulty(static_cast<int32_t>(nominalDamage * 1.25));
}

BulletNeutron::~BulletNeutron() {}

void BulletNeutron::draw()
{
    x += flightSpeed * std::cos(heading);
    y += flightSpeed * std::sin(heading);
    drawAndHit();
}
