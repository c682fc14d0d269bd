// placeholder until the real class lands
#include "PlayerBullet.h"

PlayerBullet::PlayerBullet(int32_t playerIndex, double x, double y, Surface* frame)
    : Sprite(x, y, frame), playerIndex(playerIndex), damage(0)
{
}

PlayerBullet::~PlayerBullet()
{
}

void PlayerBullet::hitEnemy(Enemy*)
{
}

void PlayerBullet::drawAndHit()
{
}
