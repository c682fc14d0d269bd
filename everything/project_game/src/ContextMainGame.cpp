/*
 * Changes only the start action: it pushes a new mission page onto the screen stack.
 */
#include "ContextMainGame.h"

#include "ContextManager.h"
#include "ContextMission.h"
#include "Global.h"

ContextMainGame::ContextMainGame() {}

ContextMainGame::~ContextMainGame() {}

void ContextMainGame::startGame()
{
    getGlobal()->contextManager->push(new ContextMission());
}
