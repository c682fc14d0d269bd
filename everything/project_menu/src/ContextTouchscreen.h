#ifndef CONTEXTTOUCHSCREEN_H
#define CONTEXTTOUCHSCREEN_H

#include "ContextOptionFrame.h"

class GUIoptionList;
class IxoBase;

// The touchscreen page: the touch control method, the firing method and the dragging
// sensitivity of the game's touch control, with a description of the chosen control and firing
// methods under their lists. No screen of this build opens it.
class ContextTouchscreen : public ContextOptionFrame
{
public:
    ContextTouchscreen();
    ~ContextTouchscreen() override;

    // A click on either method list rebuilds both descriptions.
    void tickContents(double time, double dt) override;
    // The two descriptions of the current values, anew.
    void updateDescriptions();

    GUIoptionList* controlMethodList; // children of the page
    GUIoptionList* firingMethodList;
    IxoBase* descriptionNode; // child of the page; holds the two description blocks
};

#endif
