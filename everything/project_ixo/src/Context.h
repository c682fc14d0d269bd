#ifndef CONTEXT_H
#define CONTEXT_H

#include <cstdint>

#include "IxoBase.h"

// A scene or screen with its own clock. The frame loop drives the root context through tickFrame
// and renderFrame; screens override tickContents and renderContents.
class Context : public IxoBase
{
public:
    Context();
    ClassInfo* getClass() const override;
    ~Context() override;

    static ClassInfo* staticClass();

    // Runs the context's own clock; the arguments are not used.
    void tick(double time, double dt) override;
    void render() override;

    virtual void tickFrame(double time, double dt);
    virtual void renderFrame();
    virtual void onEnter(bool firstTime);
    virtual void onLeave(bool closing);
    virtual void tickContents(double time, double dt);
    virtual void renderContents();

    bool bFinished;             // done; the screen stack closes it
    bool bDeleteWhenClosed;
    bool bEscapeCloses;
    bool bAnyKeyCloses;
    bool bConfirmEscape;
    bool bShowPointer;
    bool bHideFps;
    double endTime;             // seconds of the context clock after which bFinished is set; 0 = none
    uint8_t clearColor[4];      // R, G, B, A; all zero = no clear
    IxoBase* pBackground;       // ticked and rendered before the context, not owned
    IxoBase* pForeground;       // ticked and rendered after the context, not owned
    IxoBase* pPointerObject;    // the context's own pointer object, not owned
    double contextTime;         // the context's clock, seconds
    double contextStep;         // the step of the latest tick, seconds
    double timeScale;           // factor applied to every step
    bool bFirstEnter;
};

#endif
