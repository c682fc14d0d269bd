#ifndef CONTEXTABOUT_H
#define CONTEXTABOUT_H

#include <string>

#include "MenuContext.h"

class CreditsScroller;

// The credits screen of the main menu: the menu background, the build's version in the bottom
// right corner and the rising credits in front. It closes by itself after 33 seconds, or earlier
// on a click, a fire key of either player or Escape; the stack deletes it, and every visit
// builds the credits anew.
class ContextAbout : public MenuContext
{
public:
    ContextAbout();
    ~ContextAbout() override;

    // "<build description> <hq2x>x", the version text.
    static std::wstring versionText();

    CreditsScroller* scroller; // child of the screen
};

#endif
