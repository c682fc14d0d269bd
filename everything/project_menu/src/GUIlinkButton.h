#ifndef GUILINKBUTTON_H
#define GUILINKBUTTON_H

#include <string>

#include "MenuButton.h"

// A button that leaves the program for a web page. A page is never opened while the game runs:
// the click stores the address in the application object and raises the screen stack's quit
// flag; once the main loop has ended and the application object (which saves the settings and
// profiles) and the engine are deleted, the entry module starts a browser with that address.
// No confirmation is asked; the buttons' hints say that the game will close. Not registered.
class GUIlinkButton : public MenuButton
{
public:
    // A MenuButton (256 wide, caption centred) with an empty address; the creating screen
    // assigns the address right after construction.
    GUIlinkButton(float x, float y, float z, const std::wstring& caption, const std::wstring& hint);
    ~GUIlinkButton() override;

    // The click (flag and sound), then the address as the application's exit address and the
    // quit flag: the program ends after the current frame.
    void onClick() override;

    std::wstring address; // handed to the browser unchanged: a web address or a local file name
};

#endif
