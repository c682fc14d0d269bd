#ifndef CUTSCENESYSTEM6_H
#define CUTSCENESYSTEM6_H

#include "ContextCutscene.h"

// Mars (system 6): past the end-of-all-limits sign the fighter revs up and races off the top,
// smoking all the way.
class CutsceneSystem6 : public ContextCutscene
{
public:
    CutsceneSystem6();
    ~CutsceneSystem6() override;

    void renderOverlay() override;
};

#endif
