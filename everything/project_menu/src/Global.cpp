#include "Global.h"

#include "ContextManager.h"
#include "IxoAssert.h"
#include "IxoBase.h"
#include "RuntimeClassManager.h"

namespace
{
Global* theApplication = nullptr;
}

bool bRestartRequested = false;

Global* getGlobal()
{
    return theApplication;
}

void setGlobal(Global* global)
{
    theApplication = global;
}

Global::Global()
    : contextManager(nullptr), resourceNode(nullptr), highlightedHighscoreRow(-1)
{
}

Global::~Global()
{
    delete contextManager;
    contextManager = nullptr;
    delete resourceNode;
    resourceNode = nullptr;
}

void Global::initPreLoader()
{
    RuntimeClassManager* m = RuntimeClassManager::getInstance();
    m->buildClassArray();
    ASSERT(!m->bBadClasses);
    resourceNode = new IxoBase();
    contextManager = new ContextManager();
}
