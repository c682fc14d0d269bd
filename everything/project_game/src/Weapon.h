#ifndef WEAPON_H
#define WEAPON_H

#include "Entity.h"

class GameSound;
class PlayerBullet;

// One of a player's three guns: its firepower level and when it may fire next. Firing plays the
// gun's sound and appends the bullets of the level's pattern row to the player bullet layer.
// Never drawn.
class Weapon : public Entity
{
public:
    Weapon(int32_t playerIndex, int32_t level);
    ~Weapon() override;

    // Empty here; the guns fire their pattern row.
    virtual void fire();
    // Raises the level and credits Firepower, or Max power when the level reaches 20.
    virtual void addPower(int32_t amount);
    // A newly pressed fire may shoot (context time at or after nextTapTime).
    virtual bool isReady();
    // Fire held down may shoot (context time at or after nextHoldTime).
    virtual bool isReadyDouble();

    int32_t playerIndex;
    int32_t level;      // no upper bound
    double interval;    // seconds between tapped shots
    double nextTapTime; // GameController contextTime
    double nextHoldTime;

protected:
    // Makes one bullet of the gun: (player index, x, y, heading, nominal damage).
    typedef PlayerBullet* (*BulletMaker)(int32_t playerIndex, double x, double y, double heading,
                                         int32_t nominalDamage);
    // The shot of every gun: stamps the next shot times, plays the sound panned by the ship's x
    // and appends the bullets of the level's row of the gun's pattern table (GunPatterns).
    void fireRow(int gun, GameSound* sound, BulletMaker make);
    // The BulletMaker of a bullet class.
    template <class Bullet>
    static PlayerBullet* makeBullet(int32_t playerIndex, double x, double y, double heading,
                                    int32_t nominalDamage)
    {
        return new Bullet(playerIndex, x, y, heading, nominalDamage);
    }
};

#endif
