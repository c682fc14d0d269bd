#ifndef CONTEXTMESSAGEBOX_H
#define CONTEXTMESSAGEBOX_H

#include <cstdint>
#include <string>

#include "Context.h"
#include "Vector3.h"

// The modal message box: a text with an optional title and up to two answers, shown over the
// screen that opened it. It answers through a cell that belongs to the opener: -1 from build
// on, 0 for the first answer, 1 for the second; any other way of closing leaves -1.
//
// Use: create, set the fields, build(), push it on the screen stack. The stack deletes it when it
// closes. For now it draws its texts over the screen below and has no buttons of its own yet:
// answer() is what a click on one of them does.
class ContextMessageBox : public Context
{
public:
    ContextMessageBox();
    ~ContextMessageBox() override;

    // Resets the answer cell to -1; with fewer than two labels any fire key or click closes it.
    void build();
    // The answer of button index (0 first, 1 second): stored in the cell, and the box finishes.
    void answer(int index);

    // Draws the screen right below first (unless the box has its own clear colour), then its texts.
    void renderContents() override;

    Vector3 boxCentre;          // world centre of the box: the centre of the design screen
    std::wstring title;         // empty: no title
    std::wstring text;
    std::wstring firstLabel;    // empty: no first answer; "OK" of the language at construction
    std::wstring secondLabel;   // empty: no second answer
    int32_t* pAnswer;           // the opener's answer cell, not owned; null: not reported

private:
    int labelCount() const;

    ContextMessageBox(const ContextMessageBox&) = delete;
    ContextMessageBox& operator=(const ContextMessageBox&) = delete;
};

#endif
