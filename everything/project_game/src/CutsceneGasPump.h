#ifndef CUTSCENEGASPUMP_H
#define CUTSCENEGASPUMP_H

#include "ContextCutscene.h"

// Saturn (system 3): the fighter pulls up at a petrol pump floating in space, cuts its engine,
// fills up and pays with a coin, and flies on.
class CutsceneGasPump : public ContextCutscene
{
public:
    CutsceneGasPump();
    ~CutsceneGasPump() override;

    void renderOverlay() override;
};

#endif
