#ifndef CONTEXTPAUSE_H
#define CONTEXTPAUSE_H

#include <cstdint>

#include "MenuContext.h"
#include "Vector3.h"

class GUIcheckboxApply;
class MenuButton;

// The pause menu that the running game pushes over itself: resume, quit the run (after YES), and
// mute all audio at once. While it is the top screen the game below is neither ticked nor drawn,
// so the game stands still. Escape closes it like Resume. Quitting only finishes the game screen;
// it writes nothing, so the profile keeps what the last cleared wave and system saved.
//
// The game moves the pointer (mouse steering), and the menu moves it too (navigation, parking on
// touch); so the pointer as the game left it is kept from the first entry and put back when the
// menu closes, unless the input is a touchscreen, where there is no pointer to put back.
class ContextPause : public MenuContext
{
public:
    // game: the screen that quitting finishes along with the menu; null means the running game
    // controller (GameGlobal::gameController) at construction.
    explicit ContextPause(Context* game = nullptr);
    ~ContextPause() override;

    // First entry: remembers the pointer and the input mode before the menu moves the pointer.
    void onEnter(bool firstTime) override;
    // Closing outside touch mode: the pointer goes back where the game had it.
    void onLeave(bool closing) override;
    // Navigation, then Resume and Quit.
    void tickContents(double time, double dt) override;

    MenuButton* resumeButton; // children of the screen, deleted with it
    MenuButton* quitButton;
    GUIcheckboxApply* muteBox;
    Context* game;          // not owned; below this screen for as long as it is open; may be null
    Vector3 pausedPointer;  // design units, as the input keeps it, at the first entry
    int32_t savedInputMode; // IxoInput::INPUT_MODE_* at the first entry

private:
    ContextPause(const ContextPause&) = delete;
    ContextPause& operator=(const ContextPause&) = delete;
};

#endif
