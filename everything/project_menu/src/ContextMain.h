#ifndef CONTEXTMAIN_H
#define CONTEXTMAIN_H

#include <string>

#include "MenuContext.h"

class MenuButton;

// The main menu: the title logo, the player button, the buttons that start a game and open the
// Hall of Fame, the options and the credits, the web-site button and Quit, over the shared menu
// background and under the snow layer. The game derives its own main menu from it and fills
// startGame; that subclass is pushed at start-up and stays at the bottom of the stack (above the
// finished loader) for the whole run, so every other screen returns to it.
//
// It saves the user's data every time it becomes the active screen. Closing it (Quit, or Escape
// after a YES) ends the program. Ctrl+Alt+X raises a deliberate fatal error, debug features
// locked or not, so that the crash report path can be tried in a released build.
class ContextMain : public MenuContext
{
public:
    static constexpr float LOGO_SCALE = 0.75f;
    static constexpr int LINK_BUTTON_WIDTH = 160; // the two bottom-row buttons, design units
    static const int CRASH_KEY_CODE = 45;         // X
    static const int CRASH_MODIFIERS = 4;         // a Control and an Alt key (Shift or not)

    ContextMain();
    ~ContextMain() override;

    // The game's hook behind the start button; nothing here.
    virtual void startGame();

    // The base's entry, then the profiles, the settings file and the user configuration are
    // written.
    void onEnter(bool firstTime) override;
    void onLeave(bool closing) override;
    // The base (widgets and navigation), the crash key, then the buttons in a fixed order.
    void tickContents(double time, double dt) override;

    // The web-site button's address: the maker's home page with the query naming the build.
    static std::wstring websiteAddress();

    MenuButton* startButton; // children of the screen, deleted with it
    MenuButton* highscoresButton;
    MenuButton* optionsButton;
    MenuButton* creditsButton;

private:
    ContextMain(const ContextMain&) = delete;
    ContextMain& operator=(const ContextMain&) = delete;
};

#endif
