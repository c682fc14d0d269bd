#ifndef CONTEXTOPTIONS_H
#define CONTEXTOPTIONS_H

#include "ContextOptionFrame.h"

class MenuButton;

// The options hub behind the main menu's Options button: one button per settings page, the
// network setup, the change of language (only in a build that lets the user choose) and help.
class ContextOptions : public ContextOptionFrame
{
public:
    ContextOptions();
    ~ContextOptions() override;

    // The buttons, in their order; each click opens its page. The language button sets the
    // engine's defaultLanguage to -1 and asks the main loop for a restart, which brings back the
    // language selection.
    void tickContents(double time, double dt) override;

    MenuButton* gameplayButton; // children of the page
    MenuButton* controlsButton;
    MenuButton* graphicsButton;
    MenuButton* soundButton;
    MenuButton* networkButton;
    MenuButton* languageButton; // null in a single-language build
    MenuButton* helpButton;
};

#endif
