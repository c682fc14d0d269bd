#ifndef CONTEXTMANAGER_H
#define CONTEXTMANAGER_H

#include <cstdint>

#include "Context.h"

class GUItransitionOverlay;
class MousePointer;

// The screen stack: the root context of the application. Screens are its children in push
// order and only the last one, the top, is active: ticked, drawn and searched for the object
// under the pointer. Over it the stack draws its own layers: the mouse pointer, the transition
// overlay and the frames-per-second text.
//
// Screens steer the stack only through their Context flags: bFinished closes a screen when it is
// on top (several finished screens close top first in one tick), bDeleteWhenClosed has the stack
// delete it, bEscapeCloses / bConfirmEscape / bAnyKeyCloses choose what closes it, bShowPointer
// and bHideFps the layers. The active screen changes only at the start of a tick, so a screen
// pushed during a tick becomes active in the next one. When no screen is left the quit flag is
// raised and stays raised; the main loop then ends.
class ContextManager : public Context
{
public:
    ContextManager();
    ClassInfo* getClass() const override;
    // Deletes the two layers. Screens still on the stack must have been released before
    // (releaseScreens); any left are only unlinked.
    ~ContextManager() override;

    static ClassInfo* staticClass();

    // Clears the screen's bFinished and appends it on top; the stack owns it from then on.
    void push(Context* screen);
    // The last pushed screen still on the stack, or null.
    Context* top() const;
    // Program end or restart: unlinks every screen, top first, and deletes those with
    // bDeleteWhenClosed, without onLeave. The stack is empty afterwards.
    void releaseScreens();

    IxoBase* pick(int& n) override;
    void tickContents(double time, double dt) override;
    void renderContents() override;

    static const int ESCAPE_CODE = 1;            // input code of the Escape key
    static constexpr double FPS_REFRESH = 0.125; // seconds of game clock between fps readings

    bool bQuit;                              // no screen left (or the web-link button): end the main loop
    Context* pointerLayer;                   // owned; its only child is mousePointer
    MousePointer* mousePointer;              // owned through pointerLayer
    Context* overlayLayer;                   // owned; its only child is transitionOverlay
    GUItransitionOverlay* transitionOverlay; // owned through overlayLayer; screens set its values
    Context* previousActive;                 // the screen active in the last tick; null after a close
    Context* active;                         // the screen ticked and drawn in this frame
    float shownFrameRate;                    // frames per second on display
    double nextFrameRateRefresh;             // game-clock seconds of the next reading
    int32_t escapeAnswer;                    // written by the Escape box: -1 none, 0 YES, 1 NO

private:
    bool isPressed(int code) const;

    ContextManager(const ContextManager&) = delete;
    ContextManager& operator=(const ContextManager&) = delete;
};

#endif
