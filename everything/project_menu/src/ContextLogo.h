#ifndef CONTEXTLOGO_H
#define CONTEXTLOGO_H

#include "Context.h"

// The maker's logo screen shown once at start-up over black: it closes by itself 3.5 seconds
// after it became active, or at once on a fire key, a click or Escape. No pointer is drawn over
// it; the stack deletes it when it closes. A missing "tessaly:0" skin is fatal.
class ContextLogo : public Context
{
public:
    ContextLogo();
    ~ContextLogo() override;

    static constexpr double DURATION = 3.5; // seconds of the screen's own clock
};

#endif
