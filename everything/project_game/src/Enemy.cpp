// placeholder until the real class lands
#include "Enemy.h"

Enemy::Enemy()
    : Sprite(0.0, 0.0, nullptr), hitPoints(100), bInvulnerable(false), killScore(1000), dropChance{},
      dropCount{1, 1, 1, 1, 1}, bHarmless(false), eggOdds(500)
{
}

Enemy::~Enemy()
{
}

void Enemy::setPosition(double newX, double newY)
{
    Sprite::x = newX;
    Sprite::y = newY;
}

void Enemy::draw()
{
    Sprite::draw();
}

void Enemy::hitByBullet(PlayerBullet*)
{
}

void Enemy::hitByShip(ShipBase*)
{
}

void Enemy::die(int32_t)
{
    bDead = true;
}

void Enemy::damage(int32_t, int32_t)
{
}
