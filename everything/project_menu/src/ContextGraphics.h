#ifndef CONTEXTGRAPHICS_H
#define CONTEXTGRAPHICS_H

#include "ContextOptionFrame.h"

class MenuButton;

// The graphics page: the detail level and the way to the advanced video page.
class ContextGraphics : public ContextOptionFrame
{
public:
    ContextGraphics();
    ~ContextGraphics() override;

    void tickContents(double time, double dt) override;

    MenuButton* advancedButton; // child of the page
};

#endif
