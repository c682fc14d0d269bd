#ifndef MENUBUTTON_H
#define MENUBUTTON_H

#include <cstdint>
#include <string>

#include "MenuItem.h"

// A push button: it claims touch record 0 when pressed over it and clicks when that record is
// released over it, or anywhere without having been dragged. With a confirmTitle or confirmText
// it first asks YES/NO in a message box and clicks in its first tick after YES. The frame comes
// from the required texture "gui-game-button"; the caption is centred inside. Not registered.
class MenuButton : public MenuItem
{
public:
    MenuButton(float x, float y, float z, const std::wstring& caption, const std::wstring& hint);
    ~MenuButton() override;

    // The item's tick, the press and release rules, then the confirmation's answer.
    void tick(double time, double dt) override;

    std::wstring confirmTitle; // title of the confirmation box
    std::wstring confirmText;  // text of the box; with an empty title too the button asks nothing
    int32_t confirmAnswer;     // the box's answer cell: -1 none, 0 YES, 1 NO
};

#endif
