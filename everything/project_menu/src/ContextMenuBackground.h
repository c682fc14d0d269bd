#ifndef CONTEXTMENUBACKGROUND_H
#define CONTEXTMENUBACKGROUND_H

#include "ContextBlender.h"

// The moving starfield behind the menus: one scene shared by every menu screen, owned by the
// application object, ticked and drawn by whichever menu screen is active as its pre-render
// object (so at most once per frame, and not at all while no menu screen is active). Its only
// child is a GUIbackgroundTile.
//
// The camera pans toward the pointer at 100 x (pointer offset from the screen centre) / design
// size per second: still with the pointer at the centre, 50 units per second with it at an
// edge. The drift accumulates over the whole run and is never reset.
class ContextMenuBackground : public ContextBlender
{
public:
    ContextMenuBackground();
    ~ContextMenuBackground() override;

    // The tile ticks, then the camera's blend point drifts toward the pointer by dt seconds.
    void tickContents(double time, double dt) override;

    static constexpr float DRIFT_RATE = 100.0f; // per second, times offset / design size
};

#endif
