#include "ContextMainGame.h"

#include "Global.h"

ContextMainGame::ContextMainGame()
{
    bDeleteWhenClosed = true;
    bConfirmEscape = true;
    bShowPointer = false;   // nothing to point at yet
}

ContextMainGame::~ContextMainGame()
{
}

void ContextMainGame::onEnter(bool firstTime)
{
    Context::onEnter(firstTime);
    if (Global* application = getGlobal())
        application->saveUserData();
}
