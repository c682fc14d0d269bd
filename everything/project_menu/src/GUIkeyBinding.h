#ifndef GUIKEYBINDING_H
#define GUIKEYBINDING_H

#include <cstdint>
#include <string>

#include "MenuItem.h"

// One binding row of the keyboard and joystick pages: the caption of the action and, in the
// frame, the name of the bound input code. A press on the row opens the capture box
// (ContextPressKey); the code it reports is first taken away from every keyboard and joystick
// binding of both players (GameConfiguration::unbindKey) and then bound here, so one code never
// drives two actions. Escape (code 1) and a click leave the binding as it was. Not registered.
class GUIkeyBinding : public MenuItem
{
public:
    // binding: the settings field it edits; must outlive the widget.
    GUIkeyBinding(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                  int32_t* binding);
    ~GUIkeyBinding() override;

    // The item's tick, the capture box on a press, then the reported code.
    void tick(double time, double dt) override;
    // The key-name table's name of the bound code (empty for 0), centred and fitted to the frame.
    void drawValue(float x, float y, float z) override;

    int32_t* binding;    // the input code it edits; not owned
    int32_t pendingCode; // written by the capture box; 0 none

private:
    GUIkeyBinding(const GUIkeyBinding&) = delete;
    GUIkeyBinding& operator=(const GUIkeyBinding&) = delete;
};

#endif
