/*
 * Runs each context's tick and render passes. Each pass makes the context the engine's current one
 * around its camera and contents, then gives the previous holder back, so a context ticked or
 * rendered inside another's contents hands control back to the outer one. The background runs
 * before that bracket and the foreground after it. Render also saves the view transform before the
 * camera sets its own and restores it afterwards. tickFrame and renderFrame only forward to tick
 * and render.
 */
#include "Context.h"

#include <algorithm>

#include "Camera.h"
#include "ClassInfo.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "Matrix.h"

// Registers the class under IxoBase, with a factory that makes a plain Context.
static ClassInfo contextClass(L"Context", IxoBase::staticClass(), []() -> void* { return new Context(); });

ClassInfo* Context::staticClass()
{
    return &contextClass;
}

ClassInfo* Context::getClass() const
{
    return &contextClass;
}

Context::Context()
    : bFinished(false), bDeleteWhenClosed(false), bEscapeCloses(true), bAnyKeyCloses(false),
      bConfirmEscape(false), bShowPointer(true), bHideFps(false), endTime(0.0), clearColor{0, 0, 0, 0},
      pBackground(nullptr), pForeground(nullptr), pPointerObject(nullptr), contextTime(0.0), contextStep(0.0),
      timeScale(1.0), pCamera(new Camera()), bFirstEnter(true)
{
}

Context::~Context()
{
    delete pCamera;
    pCamera = nullptr;
}

void Context::tick(double, double)
{
    if (pBackground)
        pBackground->tick(contextTime, contextStep);

    Ixo* ixo = getIXO();
    // The previous holder is kept so that a nested tick hands the current context back to the
    // outer one on return.
    Context* previous = ixo ? ixo->currentContext : nullptr;
    if (ixo)
        ixo->currentContext = this;

    // Example: a frame delta of 0.25 s, a maxFrameDuration of 0.1 and a timeScale of 0.5 give a
    // step of 0.05 s. Without an engine the step is 0 and the clock stands still.
    double frameStep = ixo ? std::min(ixo->getFrameDelta(), ixo->maxFrameDuration) : 0.0;
    contextStep = frameStep * timeScale;
    contextTime += contextStep;
    // The test is strict: at contextTime equal to endTime the context is not yet finished.
    if (endTime != 0.0 && contextTime > endTime)
        bFinished = true;

    if (pCamera)
    {
        // The camera moves first, so the pointer is mapped through its new position; animate runs
        // after the contents have reacted.
        pCamera->tick(contextTime, contextStep);
        updatePointer();
    }

    tickContents(contextTime, contextStep);

    if (pCamera)
        pCamera->animate(contextTime, contextStep);

    if (ixo)
        ixo->currentContext = previous;

    if (pForeground)
        pForeground->tick(contextTime, contextStep);
}

void Context::updatePointer()
{
    if (!pCamera)
        return;
    Ixo* ixo = getIXO();
    IxoInput* input = ixo ? ixo->input : nullptr;
    Vector3 pointer = input ? input->pointerPosition : Vector3();
    // The delta spans the two latest calls, including any a screen makes outside tick.
    previousPointerWorld = pointerWorld;
    pointerWorld = pCamera->screenToWorld(pointer.x, pointer.y, 0.0f);
    pointerWorldDelta = pointerWorld - previousPointerWorld;
}

Vector3 Context::convertFromContext(Context* other, const Vector3& point) const
{
    if (!other || !other->pCamera || !pCamera)
        return point;
    // The point goes through screen coordinates, but its own z is kept as the depth in this world.
    Vector3 screen = other->pCamera->worldToScreen(point.x, point.y, point.z);
    return pCamera->screenToWorld(screen.x, screen.y, point.z);
}

void Context::render()
{
    if (pBackground)
        pBackground->render();

    Ixo* ixo = getIXO();
    Context* previous = ixo ? ixo->currentContext : nullptr;
    if (ixo)
        ixo->currentContext = this;
    IxoGraphics* graphics = ixo ? ixo->graphics : nullptr;

    // An all-zero colour means no clear; any non-zero channel clears the whole device.
    if (graphics && (clearColor[0] || clearColor[1] || clearColor[2] || clearColor[3]))
        graphics->clearDevice(clearColor);

    // Without a video device (tests of the engine alone) there is no OpenGL to set up.
    Matrix savedProjection;
    // The view transform is saved before the camera sets its own, so the foreground and later
    // contexts draw with the caller's view.
    if (graphics)
        graphics->getViewTransform(&savedProjection);
    if (pCamera && graphics)
        pCamera->render();

    renderContents();

    if (graphics)
        graphics->setViewTransform(&savedProjection);

    if (ixo)
        ixo->currentContext = previous;

    if (pForeground)
        pForeground->render();
}

void Context::tickFrame(double time, double dt)
{
    tick(time, dt);
}

void Context::renderFrame()
{
    render();
}

void Context::onEnter(bool) {}

void Context::onLeave(bool) {}

void Context::tickContents(double time, double dt)
{
    // Without an override, the children are ticked with the context's clock.
    IxoBase::tick(time, dt);
}

void Context::renderContents()
{
    IxoBase::render();
}
