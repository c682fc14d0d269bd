#ifndef PLAYERBULLET_H
#define PLAYERBULLET_H

#include "Sprite.h"

class Enemy;

// A shot of a player's gun: flies in its draw and strikes the first enemy it overlaps.
class PlayerBullet : public Sprite
{
public:
    PlayerBullet(int32_t playerIndex, double x, double y, Surface* frame);
    ~PlayerBullet() override;

    // Hit sparks (high detail) and the bullet dies.
    virtual void hitEnemy(Enemy* enemy);

    int32_t playerIndex; // credited with kills
    int32_t damage;

protected:
    // Draws, dies off screen, else strikes the first overlapping enemy.
    void drawAndHit();
    // A damage as the running game's difficulty deals it: whole, or halved on Veteran.
    static int32_t forDifficulty(int32_t damage);
};

#endif
