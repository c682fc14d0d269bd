#ifndef MENUBUTTONBACK_H
#define MENUBUTTONBACK_H

#include <string>

#include "MenuButton.h"

// The button that closes the screen on top of the screen stack. Not registered.
class MenuButtonBack : public MenuButton
{
public:
    MenuButtonBack(float x, float y, float z, const std::wstring& caption, const std::wstring& hint);
    ~MenuButtonBack() override;

    // The click (flag and sound), then the top screen finishes.
    void onClick() override;
};

#endif
