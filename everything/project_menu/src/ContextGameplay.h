#ifndef CONTEXTGAMEPLAY_H
#define CONTEXTGAMEPLAY_H

#include "ContextOptionFrame.h"

// The gameplay page: difficulty, shared lives and the cheats flag (stored, read by nothing).
class ContextGameplay : public ContextOptionFrame
{
public:
    ContextGameplay();
    ~ContextGameplay() override;
};

#endif
