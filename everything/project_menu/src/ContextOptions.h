#ifndef CONTEXTOPTIONS_H
#define CONTEXTOPTIONS_H

#include "MenuContext.h"

class MenuButtonBack;

// The main menu's way into the options hub. For now the screen holds only its title and a Back button
// over the menu background; the stack deletes it when it closes (Back or Escape).
class ContextOptions : public MenuContext
{
public:
    ContextOptions();
    ~ContextOptions() override;

    MenuButtonBack* backButton;     // child of the screen
};

#endif
