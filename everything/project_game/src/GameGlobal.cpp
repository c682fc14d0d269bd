#include "GameGlobal.h"

#include "ContextIntro.h"
#include "ContextMainGame.h"
#include "ContextManager.h"

Global* createApplicationObject()
{
    return new GameGlobal();
}

GameGlobal* getGameGlobal()
{
    return static_cast<GameGlobal*>(getGlobal());
}

GameGlobal::GameGlobal()
{
}

GameGlobal::~GameGlobal()
{
}

void GameGlobal::loadResources()
{
    contextManager->push(new ContextMainGame());
    contextManager->push(new ContextIntro());
}
