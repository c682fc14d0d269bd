#ifndef CONTEXTGAMEBASE_H
#define CONTEXTGAMEBASE_H

#include "Context.h"

class Entity;

// The base of every screen the game itself runs on. It keeps the game clock (1.2 times the
// screen's own), gives each game screen its own world scroll (kept while another screen covers
// it), fades in from black when asked, and draws in a fixed order: background layer, children,
// the screen's own overlay logic, foreground layer. Its camera shows exactly the 640 x 480 game
// screen; no mouse pointer is drawn over it.
class ContextGameBase : public Context
{
public:
    ContextGameBase();
    ~ContextGameBase() override;

    void onEnter(bool firstTime) override;
    void onLeave(bool closing) override;
    // The children tick first, so during the tick pass they see the previous frame's clock.
    void tickContents(double time, double dt) override;
    void renderContents() override;

    // The screen's per-frame logic and drawing; empty here.
    virtual void renderOverlay();
    // Restores this screen's world scroll and starts or skips the fade.
    virtual void onEnterHook(bool firstTime);
    // Keeps the world scroll while another screen is on top.
    virtual void onLeaveHook();
    // When the screen is removed from the stack; empty here.
    virtual void onClosedHook(bool closing);

    // True in the one frame in which the game clock passes t.
    bool timePassed(double t) const;

    double gameTime;         // seconds, 1.2 x contextTime
    double previousGameTime; // gameTime of the frame before
    double contextTime;      // the screen's own time
    double gameFrameTime;    // 1.2 x this frame's step
    bool bFadeIn;            // fade in from black on every entry
    bool bSkipFade;          // the next entry neither fades nor keeps bFadeIn
    Entity* backgroundLayer; // drawn before the children; owned by the subclass
    Entity* foregroundLayer; // drawn after the overlay; owned by the subclass
    double savedScrollX;     // this screen's world scroll while covered
    double savedScrollY;
};

#endif
