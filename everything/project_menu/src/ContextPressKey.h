#ifndef CONTEXTPRESSKEY_H
#define CONTEXTPRESSKEY_H

#include <cstdint>
#include <string>

#include "ContextMessageBox.h"

// The capture box of a binding row: a message box without buttons and without the pointer that
// records the first input code pressed while it is open into the row's cell.
//
// How it closes: Escape is recorded (code 1, which the row ignores) and closes it at once; a fire
// key or joystick fire button of either player is recorded and closes it in the same frame
// (any-key close of a box without buttons); any other code is recorded and closes it in the
// next frame; a click closes it with nothing recorded. The screen stack ticks the box before it
// tests those flags, so a code is always recorded first.
class ContextPressKey : public ContextMessageBox
{
public:
    // Sets *result to 0; result must outlive the box.
    ContextPressKey(const std::wstring& title, const std::wstring& text, int32_t* result);
    ~ContextPressKey() override;

    // The box's own tick; then a new code goes into *result, or an earlier one finishes the box.
    void tickContents(double time, double dt) override;

    int32_t* result; // the row's cell; not owned
};

#endif
