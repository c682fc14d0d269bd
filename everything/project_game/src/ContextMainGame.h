#ifndef CONTEXTMAINGAME_H
#define CONTEXTMAINGAME_H

#include "ContextMain.h"

// The game's main menu: the shell's main menu with the game's start. Until the game's screens
// exist, the start button only logs that there is no mission page to open.
class ContextMainGame : public ContextMain
{
public:
    ContextMainGame();
    ~ContextMainGame() override;

    void startGame() override;
};

#endif
