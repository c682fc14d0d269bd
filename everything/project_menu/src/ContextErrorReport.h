#ifndef CONTEXTERRORREPORT_H
#define CONTEXTERRORREPORT_H

#include "MenuContext.h"

class MenuButtonBack;
class TextLabel;

// The error-report screen, pushed at start-up when an earlier run left crash files. Until the
// upload wizard exists it stands in for it: over the menu background it shows its title, a line
// saying that the last run ended with an error, and an OK button. A click (anywhere), Return, a
// player's fire key or joystick fire button, or Escape closes it; the crash files stay on disk
// for the wizard to send.
class ContextErrorReport : public MenuContext
{
public:
    ContextErrorReport();
    ~ContextErrorReport() override;

    void tickContents(double time, double dt) override;

    // True when the crash log copy of an earlier run exists in the per-user folder, otherwise
    // whether a crash memory dump exists there.
    static bool reportExists();

    TextLabel* message;             // the line about the last run; child of the screen
    MenuButtonBack* okButton;       // child of the screen; closes it
};

#endif
