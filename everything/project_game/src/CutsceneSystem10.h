#ifndef CUTSCENESYSTEM10_H
#define CUTSCENESYSTEM10_H

#include "ContextCutscene.h"

// The Sun (system 10): the fighter sits still beside a police car that has pulled it over; the
// car whoops, the ship groans, and the scene ends without the fighter moving at all.
class CutsceneSystem10 : public ContextCutscene
{
public:
    CutsceneSystem10();
    ~CutsceneSystem10() override;

    void renderOverlay() override;
};

#endif
