#ifndef CONTEXTABOUT_H
#define CONTEXTABOUT_H

#include "MenuContext.h"

class MenuButtonBack;

// The main menu's way into the credits screen. For now the screen holds only its title and a Back button
// over the menu background; the stack deletes it when it closes (Back or Escape).
class ContextAbout : public MenuContext
{
public:
    ContextAbout();
    ~ContextAbout() override;

    MenuButtonBack* backButton;     // child of the screen
};

#endif
