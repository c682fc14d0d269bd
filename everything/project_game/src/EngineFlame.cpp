/*
 * Each draw moves the flame's level one step towards its target, or towards 5 while boosting. It
 * then picks a bmpEngine frame from the level plus a flicker offset.
 */
#include "EngineFlame.h"

#include <cmath>

#include "GameGlobal.h"
#include "Ixo.h"
#include "Smoke.h"
#include "SurfaceChain.h"

EngineFlame::EngineFlame()
    : Sprite(0.0, 0.0, nullptr), targetLevel(0), level(0), flickerStep(1), bFlameOn(true), bBoost(false)
{
}

EngineFlame::~EngineFlame() {}

void EngineFlame::draw()
{
    if (!bFlameOn)
        return;
    GameGlobal* global = getGameGlobal();
    int goal = targetLevel;
    if (bBoost)
    {
        goal = 5;
        IxoBase* effects = global->getFrontEffectLayer();
        if (global->configuration.detail == 1 && effects)
            effects->appendChild(new Smoke(x, y, 5, 3.0, M_PI / 2.0, M_PI));
    }
    // One step per draw: a fall from level 5 to 0 takes five draws.
    if (level < goal)
        ++level;
    else if (level > goal)
        --level;
    // At level 3 with flickerStep 1, even frame numbers show surface 3 and odd ones show surface
    // 4.
    frame = global->bmpEngine->getSurf(level + (getIXO()->frameNumber % 2) * flickerStep);
    Sprite::draw();
}
