#ifndef CUTSCENEPIGCROSSING_H
#define CUTSCENEPIGCROSSING_H

#include "ContextCutscene.h"

class Sprite;

// Uranus (system 2): past a warning sign the fighter flies straight up, a pig drifts across its
// way from the top, and the fighter swerves to the left with screeching brakes and a honk.
class CutscenePigCrossing : public ContextCutscene
{
public:
    CutscenePigCrossing();
    ~CutscenePigCrossing() override;

    void renderOverlay() override;

    Sprite* pig; // a child of the scene
};

#endif
