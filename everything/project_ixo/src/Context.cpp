#include "Context.h"

#include <algorithm>

#include "ClassInfo.h"
#include "Ixo.h"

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
      pBackground(nullptr), pForeground(nullptr), pPointerObject(nullptr), contextTime(0.0),
      contextStep(0.0), timeScale(1.0), bFirstEnter(true)
{
}

Context::~Context()
{
}

void Context::tick(double, double)
{
    if (pBackground)
        pBackground->tick(contextTime, contextStep);

    Ixo* ixo = getIXO();
    Context* previous = ixo ? ixo->currentContext : nullptr;
    if (ixo)
        ixo->currentContext = this;

    double frameStep = ixo ? std::min(ixo->getFrameDelta(), ixo->maxFrameDuration) : 0.0;
    contextStep = frameStep * timeScale;
    contextTime += contextStep;
    if (endTime != 0.0 && contextTime > endTime)
        bFinished = true;

    tickContents(contextTime, contextStep);

    if (ixo)
        ixo->currentContext = previous;

    if (pForeground)
        pForeground->tick(contextTime, contextStep);
}

void Context::render()
{
    if (pBackground)
        pBackground->render();

    Ixo* ixo = getIXO();
    Context* previous = ixo ? ixo->currentContext : nullptr;
    if (ixo)
        ixo->currentContext = this;

    renderContents();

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

void Context::onEnter(bool)
{
}

void Context::onLeave(bool)
{
}

void Context::tickContents(double time, double dt)
{
    IxoBase::tick(time, dt);
}

void Context::renderContents()
{
    IxoBase::render();
}
