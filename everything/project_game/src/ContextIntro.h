#ifndef CONTEXTINTRO_H
#define CONTEXTINTRO_H

#include "Context.h"

// The game's opening scene, pushed over the main menu at start-up. Until the scene itself is
// built it only holds its place in the start-up order: it closes in its first frame, so the
// main menu follows the maker's logo directly.
class ContextIntro : public Context
{
public:
    ContextIntro();
    ~ContextIntro() override;

    void tickContents(double time, double dt) override;
};

#endif
