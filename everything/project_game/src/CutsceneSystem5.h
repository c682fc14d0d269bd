#ifndef CUTSCENESYSTEM5_H
#define CUTSCENESYSTEM5_H

#include "ContextCutscene.h"

// The asteroid belt (system 5): the fighter stops at a falling-rocks sign, waits, and flies on.
class CutsceneSystem5 : public ContextCutscene
{
public:
    CutsceneSystem5();
    ~CutsceneSystem5() override;

    void renderOverlay() override;
};

#endif
