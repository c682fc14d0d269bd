#ifndef CONTEXTMAINGAME_H
#define CONTEXTMAINGAME_H

#include "ContextMain.h"

// The game's main menu: the shell's main menu whose start button opens the mission page.
class ContextMainGame : public ContextMain
{
public:
    ContextMainGame();
    ~ContextMainGame() override;

    void startGame() override;
};

#endif
