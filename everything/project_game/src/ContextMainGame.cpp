#include "ContextMainGame.h"

#include "Logger.h"

ContextMainGame::ContextMainGame()
{
}

ContextMainGame::~ContextMainGame()
{
}

void ContextMainGame::startGame()
{
    LOG_FUNCTION(L"startGame", L"Start game requested: no mission page yet.");
}
