#ifndef CUTSCENESKID_H
#define CUTSCENESKID_H

#include "ContextCutscene.h"

// Jupiter (system 4): the fighter races up past a sharp-bend sign, overshoots out of the top,
// skids, comes back down at half speed and takes the bend off to the right.
class CutsceneSkid : public ContextCutscene
{
public:
    CutsceneSkid();
    ~CutsceneSkid() override;

    void renderOverlay() override;
};

#endif
