#ifndef CONTEXTOPTIONS_H
#define CONTEXTOPTIONS_H

#include "ContextStandIn.h"

// The main menu's way into the options hub. For now the screen holds only its title and a Back button
// over the menu background; the stack deletes it when it closes (Back or Escape).
class ContextOptions : public ContextStandIn
{
public:
    ContextOptions();
    ~ContextOptions() override;
};

#endif
