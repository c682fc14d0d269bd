#ifndef CONTEXTMESSAGEBOX_H
#define CONTEXTMESSAGEBOX_H

#include <cstdint>
#include <string>

#include "MenuContext.h"
#include "Vector3.h"

class MenuButton;

// The modal message box of the menus: a framed panel with an optional title, a word-wrapped
// text and up to two buttons, drawn over the screen that opened it. It is a screen of its own on
// the screen stack, so the screens below are neither ticked nor clickable while it is open.
//
// It answers through a cell that belongs to the opener: -1 from build on, 0 when the first
// button was clicked, 1 when the second was; closing in any other way (Escape, or the fire key or
// click that closes a box with fewer than two buttons) leaves -1. The opener reads the cell when
// it is active again.
//
// Use: create, set title, text, the labels and pAnswer, build() once, push it on the screen stack.
// The stack deletes it when it closes it. Not a registered class: its class record is
// MenuContext's.
class ContextMessageBox : public MenuContext
{
public:
    ContextMessageBox();
    ~ContextMessageBox() override;

    // Lays the box out from the fields: the panel, the title, the text as one label per colour run
    // of each wrapped line, and the button row. Resets the answer cell to -1. With fewer than two
    // buttons any fire key or click closes the box.
    void build();

    // What a click on a button does: the button's index (0 first, 1 second) into the answer cell,
    // and the box finishes.
    void answer(int index);

    // The first entry plays the "pop" sound.
    void onEnter(bool firstTime) override;
    // Widgets and navigation, then the buttons' clicks into the answer cell.
    void tickContents(double time, double dt) override;
    // The screen right below first (unless the box has its own clear colour), then the box.
    void renderContents() override;

    Vector3 boxCentre;        // world position of the box's centre: the centre of the design screen
    std::wstring title;       // in the large font; empty: no title
    std::wstring text;        // in the medium font, wrapped; may carry colour markup
    std::wstring firstLabel;  // first button; "OK" of the language at construction; empty: none
    std::wstring secondLabel; // second button; empty: none
    int32_t* pAnswer;         // the opener's answer cell, not owned; null: not reported
    MenuButton* firstButton;  // child of the box once built; null without a first label
    MenuButton* secondButton; // child of the box once built; null without a second label

private:
    ContextMessageBox(const ContextMessageBox&) = delete;
    ContextMessageBox& operator=(const ContextMessageBox&) = delete;
};

#endif
