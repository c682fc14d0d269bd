#ifndef CONTEXTKEYBOARD_H
#define CONTEXTKEYBOARD_H

#include "ContextOptionFrame.h"

class MenuButton;

// The keyboard page: the fixed in-game menu key (Escape, shown greyed out) and one button per
// player's key page.
class ContextKeyboard : public ContextOptionFrame
{
public:
    ContextKeyboard();
    ~ContextKeyboard() override;

    void tickContents(double time, double dt) override;

    MenuButton* player1Button; // children of the page
    MenuButton* player2Button;
};

#endif
