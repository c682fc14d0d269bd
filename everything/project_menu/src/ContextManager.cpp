#include "ContextManager.h"

#include "ClassInfo.h"

static ClassInfo contextManagerClass(L"ContextManager", Context::staticClass(), nullptr);

ClassInfo* ContextManager::staticClass()
{
    return &contextManagerClass;
}

ClassInfo* ContextManager::getClass() const
{
    return &contextManagerClass;
}

ContextManager::ContextManager()
    : bQuit(false)
{
}

ContextManager::~ContextManager()
{
}

void ContextManager::push(Context* screen)
{
    screen->bFinished = false;
    appendChild(screen);
}

Context* ContextManager::top() const
{
    return static_cast<Context*>(lastChild);
}

void ContextManager::tickContents(double time, double dt)
{
    if (Context* active = top())
        active->tick(time, dt);
}

void ContextManager::renderContents()
{
    if (Context* active = top())
        active->render();
}
