#ifndef CONTEXTSTANDIN_H
#define CONTEXTSTANDIN_H

#include "MenuContext.h"

class MenuButtonBack;

// A screen that the main menu opens before its real contents exist: only its title (a text id
// of the current language) and a Back button over the menu background. The stack deletes it
// when it closes (Back or Escape).
class ContextStandIn : public MenuContext
{
public:
    explicit ContextStandIn(int titleTextId);
    ~ContextStandIn() override;

    MenuButtonBack* backButton;     // child of the screen
};

#endif
