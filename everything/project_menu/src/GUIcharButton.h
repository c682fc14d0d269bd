#ifndef GUICHARBUTTON_H
#define GUICHARBUTTON_H

#include <cstdint>
#include <string>

#include "MenuButton.h"

// One key of an on-screen keyboard: a MenuButton that, when clicked, writes its value (a
// character code, or 8 for a delete key) into an int of its owner. The owner reads the int and
// resets it itself; two clicks of one key write the same value twice, so an owner that wants to
// see a repeat clears the int after each read. Not a registered class.
class GUIcharButton : public MenuButton
{
public:
    // target: the owner's int; not owned, it must outlive the key.
    GUIcharButton(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                  int32_t* target, int value);
    ~GUIcharButton() override;

    // The click sound and the clicked flag (MenuItem), then the value into the target.
    void onClick() override;

    int32_t value;    // what the key writes
    int32_t* pTarget; // the owner's int, not owned
};

#endif
