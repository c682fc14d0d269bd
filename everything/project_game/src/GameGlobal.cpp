#include "GameGlobal.h"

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
}
