#ifndef ENGINEFLAME_H
#define ENGINEFLAME_H

#include "Sprite.h"

// A ship's engine flame: "bmp_engine" at a level that follows its target one step a draw and
// flickers every other frame; a boost burns at full level and, with high detail, puffs smoke
// into the running game's front effects.
class EngineFlame : public Sprite
{
public:
    EngineFlame();
    ~EngineFlame() override;

    void draw() override;

    int targetLevel;
    int level;
    int flickerStep;
    bool bFlameOn;
    bool bBoost;
};

#endif
