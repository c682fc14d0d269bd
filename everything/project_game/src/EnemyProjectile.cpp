/*
 * A projectile marks itself dead when it hits a ship; the ship argument is unused.
 */
#include "EnemyProjectile.h"

EnemyProjectile::EnemyProjectile(double x, double y, Surface* frame) : Sprite(x, y, frame) {}

EnemyProjectile::~EnemyProjectile() {}

void EnemyProjectile::hitShip(ShipBase*)
{
    bDead = true;
}
