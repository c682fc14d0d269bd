#ifndef CONTEXTENTERNAME_H
#define CONTEXTENTERNAME_H

#include <cstdint>
#include <string>

#include "MenuContext.h"

class MenuButton;
class TextLabel;

// The name entry, a panel over the screen below: the name is typed on the keyboard or, in touch
// input mode, on an on-screen keyboard (26 letters, space, delete); OK or Return adds a profile
// with the name, blanks at both ends cut off, makes it current and closes the page. OK stays
// disabled while the name is blank. A name holds at most MAX_NAME characters; control characters
// are never taken. The arrow keys do not move the pointer here. Deleted when it closes.
class ContextEnterName : public MenuContext
{
public:
    // mode 1: Escape closes the page without adding anything; mode 0: only a name closes it.
    explicit ContextEnterName(int mode);
    ~ContextEnterName() override;

    // The widgets, the key of the frame (on-screen or typed), the shown name and caret, OK.
    void tickContents(double time, double dt) override;
    // The screen below, then the page.
    void renderContents() override;
    // The page is rebuilt for the new input mode; the name stays.
    void onInputModeChange() override;

    // Releases every child and lays the page out for the current input mode.
    void build();

    static const int MAX_NAME = 16; // characters
    static const int32_t BACKSPACE = 8;
    static const int32_t RETURN = 13;
    static const int32_t DELETE = 127; // typed by the Delete key; a control character

    MenuButton* okButton; // child
    TextLabel* nameLabel; // child: the name with its caret
    std::wstring name;    // typed so far
    int32_t typedKey;     // written by an on-screen key in this frame; 0 none
    bool appendAtEnd;     // characters go to the end (Backspace takes the last); else the start

private:
    ContextEnterName(const ContextEnterName&) = delete;
    ContextEnterName& operator=(const ContextEnterName&) = delete;
};

#endif
