#ifndef CONTEXT_H
#define CONTEXT_H

#include <cstdint>

#include "IxoBase.h"
#include "Vector3.h"

class Camera;

// A scene or screen with its own clock and camera. The frame loop drives the root context
// through tickFrame and renderFrame; screens override tickContents and renderContents. While a
// context ticks or renders it is the engine's current context, through which renderables find
// the camera they are drawn with.
//
// The clock: each tick advances contextTime by the frame pacer's step, capped by the engine's
// maxFrameDuration and multiplied by timeScale; a covered screen is not ticked, so its clock
// stands still. Once the clock passes a non-zero endTime the context is finished.
class Context : public IxoBase
{
public:
    Context();
    ClassInfo* getClass() const override;
    // Deletes the camera; background, foreground and pointer object are not owned.
    ~Context() override;

    static ClassInfo* staticClass();

    // Runs the context's own clock; the arguments are not used. The background is ticked with
    // the previous time and step, the foreground with the new ones, both outside the bracket in
    // which this context is current.
    void tick(double time, double dt) override;
    void render() override;

    virtual void tickFrame(double time, double dt);
    virtual void renderFrame();
    // The screen stack calls it when the context becomes the active one.
    virtual void onEnter(bool firstTime);
    // The screen stack calls it when the context is covered (false) or closed (true).
    virtual void onLeave(bool closing);
    // The context's state timers and children, with the context's clock.
    virtual void tickContents(double time, double dt);
    // The children.
    virtual void renderContents();

    // The pointer seen through the camera at depth 0, alone (screens that need it outside the
    // tick call it). Without a camera nothing changes.
    void updatePointer();
    // A world point of other's world, as other's camera shows it on the design screen, in this
    // context's world at the point's own depth.
    Vector3 convertFromContext(Context* other, const Vector3& point) const;

    bool bFinished;               // done; set by the clock passing endTime or by the screen itself
    bool bDeleteWhenClosed;       // the screen stack deletes the context when it closes it
    bool bEscapeCloses;           // Escape closes the context
    bool bAnyKeyCloses;           // a fire key of either player or a click closes it
    bool bConfirmEscape;          // Escape asks for confirmation first
    bool bShowPointer;            // the screen stack draws its pointer over this context
    bool bHideFps;                // no frames-per-second text over this context
    double endTime;               // seconds of the context clock after which bFinished is set; 0 = none
    uint8_t clearColor[4];        // red, green, blue, alpha; all zero = no clear
    IxoBase* pBackground;         // ticked and rendered before the context, not owned
    IxoBase* pForeground;         // ticked and rendered after the context, not owned
    IxoBase* pPointerObject;      // the context's own pointer object, not owned
    double contextTime;           // the context's clock, seconds
    double contextStep;           // the step of the latest tick, seconds
    double timeScale;             // factor applied to every step
    Vector3 pointerWorld;         // the input pointer seen through the camera at depth 0
    Vector3 previousPointerWorld; // pointerWorld before the latest update
    Vector3 pointerWorldDelta;    // pointerWorld - previousPointerWorld
    Camera* pCamera;              // owned; subclasses may replace it
    bool bFirstEnter;             // passed to onEnter; the screen stack clears it after the first entry
};

#endif
