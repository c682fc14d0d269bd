#ifndef GUIBACKGROUNDTILE_H
#define GUIBACKGROUNDTILE_H

#include "Renderable.h"

// Covers everything the current context's camera shows of the plane z = 0 with copies of the
// starfield skin ("starfield:0", not owned; its origin is its lower-left corner). The copies lie
// on a grid of multiples of the skin size fixed in the world, so the pattern stays put while
// the view moves. One object is drawn once per grid cell; afterwards its position is the last
// cell's. A missing "starfield:0" is fatal.
class GUIbackgroundTile : public Renderable
{
public:
    GUIbackgroundTile();
    ~GUIbackgroundTile() override;

    // The tiles; in the frame in which F9 (the screenshot key) goes down while Right Shift is
    // held, plain opaque black instead, so that screenshot shows the scene without the stars.
    void render() override;

    static const int SCREENSHOT_KEY = 67; // F9
    static const int RIGHT_SHIFT_KEY = 54;
};

#endif
