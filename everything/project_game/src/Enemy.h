#ifndef ENEMY_H
#define ENEMY_H

#include "PathMover.h"
#include "Sprite.h"

class Pickup;
class PlayerBullet;
class ShipBase;

// The base of every hostile object and of the scripted ships of the cutscenes: a sprite that
// follows its path with easing, takes damage, scores its kill and rolls its item drops.
class Enemy : public Sprite, public PathMover
{
public:
    enum
    {
        DROP_ATOM = 0,
        DROP_GIFTBOX = 1,
        DROP_ROAST = 2,
        DROP_COIN = 3,
        DROP_LEG = 4,
        DROP_KINDS = 5
    };

    Enemy();
    ~Enemy() override;

    // Places the enemy at once (no easing) and empties its path.
    void setPosition(double newX, double newY);

    // Eases half-way towards the path position, then draws; does not advance the path.
    void draw() override;
    virtual void hitByBullet(PlayerBullet* bullet);
    virtual void hitByShip(ShipBase* ship);
    // Marks the enemy dead, rolls the drop when on screen and credits the kill to the player.
    virtual void die(int32_t player);
    // Nothing when invulnerable or already dead.
    virtual void damage(int32_t amount, int32_t player);

    // The drop of a kill at the enemy's position: tries the kinds in order (one random output
    // per kind tried), makes the chosen kind's items and sets its block. The kind, or -1.
    int32_t rollDrop();
    // One item of a drop kind at (x, y); argument: the atom's extra argument, the gift box's gun.
    // Null for a kind outside 0..4.
    static Pickup* createDrop(int32_t kind, double x, double y, int32_t argument);

    int32_t hitPoints;
    bool bInvulnerable;
    int32_t killScore;              // tripled on Veteran
    int32_t dropChance[DROP_KINDS]; // 1 in N; below 1 never
    int32_t dropCount[DROP_KINDS];
    bool bHarmless;  // touching it costs a ship no life
    int32_t eggOdds; // 1 in eggOdds per draw lays an egg
};

#endif
