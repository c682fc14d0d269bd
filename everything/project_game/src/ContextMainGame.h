#ifndef CONTEXTMAINGAME_H
#define CONTEXTMAINGAME_H

#include "Context.h"

// The game's main menu. For now it stands in for the menu: an empty screen without pointer that saves the
// user's data each time it becomes active and asks before Escape closes it (which ends the
// program once the finished loader below it closes too).
class ContextMainGame : public Context
{
public:
    ContextMainGame();
    ~ContextMainGame() override;

    void onEnter(bool firstTime) override;
};

#endif
