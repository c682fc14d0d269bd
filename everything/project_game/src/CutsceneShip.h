#ifndef CUTSCENESHIP_H
#define CUTSCENESHIP_H

#include "Enemy.h"
#include "EngineFlame.h"

class IxoBase;

// The scripted fighter of the cutscenes: it flies its path, turns its nose into the direction
// of flight ("bmp_fighter360", 32 headings) and burns two engine flames behind it. It borrows
// the enemy's path mover, easing and sprite, but never enters an enemy layer and is never hit.
class CutsceneShip : public Enemy
{
public:
    CutsceneShip();
    ~CutsceneShip() override;

    // Advances the path, turns, draws the ship, its flames, then the ship again over them.
    void draw() override;
    // One frame of engine smoke: a small puff behind either engine, put first among the scene's
    // children so that it lies behind everything else in it. Scenes that want a smoking ship
    // call it every frame; no ship smokes on its own.
    void emitEngineSmoke(IxoBase* scene) const;

    EngineFlame flameLeft;
    EngineFlame flameRight;
    double heading; // radians, the direction of flight; -pi/2 faces up the screen
};

#endif
