/*
 * Base enemy behaviour. setPosition places both the sprite and the path start, and draw eases the
 * drawn position towards the path's. Bullet and ship hits go through damage, which calls die once
 * hit points fall below 1. die rolls a drop only when on screen, then credits the score, tripled
 * on Veteran, to the player who made the kill. rollDrop tries the drop kinds in index order and
 * stops at the first one that wins its roll.
 */
#include "Enemy.h"

#include "Atom.h"
#include "ChickenLeg.h"
#include "Coin.h"
#include "EntityLayer.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GiftBox.h"
#include "PlayerBullet.h"
#include "PlayerData.h"
#include "RoastChicken.h"
#include "SharedRandom.h"
#include "ShipBase.h"

namespace
{

const int32_t SHIP_RAM_DAMAGE = 500;
const int32_t VETERAN = 1;

} // namespace

Enemy::Enemy()
    : Sprite(0.0, 0.0, nullptr), hitPoints(100), bInvulnerable(false),
      killScore(1000), dropChance{0, 0, 0, 0, 0}, dropCount{1, 1, 1, 1, 1}, bHarmless(false), eggOdds(500)
{
}

Enemy::~Enemy() {}

void Enemy::setPosition(double newX, double newY)
{
    PathMover::setStart(newX, newY);
    Sprite::x = newX;
    Sprite::y = newY;
}

void Enemy::draw()
{
    // Each draw halves the gap: 100 pixels behind becomes 50, then 25, so the sprite trails a path
    // that jumps.
    Sprite::x = (Sprite::x + PathMover::x) * 0.5;
    Sprite::y = (Sprite::y + PathMover::y) * 0.5;
    Sprite::draw();
}

void Enemy::hitByBullet(PlayerBullet* bullet)
{
    damage(bullet->damage, bullet->playerIndex);
}

void Enemy::hitByShip(ShipBase* ship)
{
    damage(SHIP_RAM_DAMAGE, ship->playerIndex);
}

void Enemy::damage(int32_t amount, int32_t player)
{
    if (bInvulnerable || bDead)
        return;
    // A 500 ram on a 100 hit-point enemy leaves -400, which is below 1, so die runs. bDead then
    // stops any further damage.
    hitPoints -= amount;
    if (hitPoints < 1)
        die(player);
}

Pickup* Enemy::createDrop(int32_t kind, double x, double y, int32_t argument)
{
    switch (kind)
    {
    case DROP_ATOM:
        return new Atom(x, y, argument != 0);
    case DROP_GIFTBOX:
        return new GiftBox(x, y, argument);
    case DROP_ROAST:
        return new RoastChicken(x, y);
    case DROP_COIN:
        return new Coin(x, y);
    case DROP_LEG:
        return new ChickenLeg(x, y);
    default:
        return nullptr;
    }
}

int32_t Enemy::rollDrop()
{
    GameController* game = getGameGlobal()->gameController;
    for (int kind = 0; kind < DROP_KINDS; ++kind)
    {
        // A chance below 1 skips the kind without drawing a random number, and so does a kind that
        // is blocked in the controller.
        if (dropChance[kind] < 1 || game->bDropBlocked[kind])
            continue;
        // A chance of 2 wins when the draw is even, one time in two; a chance of 1 always wins.
        if (sharedRandom() % dropChance[kind] != 0)
            continue;
        for (int i = 0; i < dropCount[kind]; ++i)
        {
            // Each gift box gets 0, 1 or 2 as its gun; other kinds get 0.
            const int32_t argument = kind == DROP_GIFTBOX ? sharedRandom() % 3 : 0;
            if (Pickup* item = createDrop(kind, Sprite::x, Sprite::y, argument))
                game->pickupLayer->appendChild(item);
        }
        // Only atoms, gift boxes and roast chickens block their kind after dropping; coins and
        // legs can drop from every kill.
        if (kind <= DROP_ROAST)
            game->bDropBlocked[kind] = true;
        return kind;
    }
    return -1;
}

void Enemy::die(int32_t player)
{
    bDead = true;
    GameController* game = getGameGlobal()->gameController;
    // Off screen nothing drops, but the kill still scores.
    if (isOnScreenX() && isOnScreenY())
        rollDrop();
    const int32_t points = game->difficulty.get() == VETERAN ? killScore * 3 : killScore;
    PlayerData* credited = game->players[player];
    credited->addScore(points);
    credited->onKill();
}
