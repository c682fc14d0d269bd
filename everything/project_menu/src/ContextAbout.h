#ifndef CONTEXTABOUT_H
#define CONTEXTABOUT_H

#include "ContextStandIn.h"

// The main menu's way into the credits screen. For now the screen holds only its title and a Back button
// over the menu background; the stack deletes it when it closes (Back or Escape).
class ContextAbout : public ContextStandIn
{
public:
    ContextAbout();
    ~ContextAbout() override;
};

#endif
