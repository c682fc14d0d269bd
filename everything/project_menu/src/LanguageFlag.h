#ifndef LANGUAGEFLAG_H
#define LANGUAGEFLAG_H

#include <cstdint>

#include "MenuNavigable.h"

// One flag of the language selection: a skin of the texture "languageFlags" at the engine's
// hq2x scale. A press on it (click, touch, or the navigation's tap for Return or a joystick
// button) makes its language the engine's defaultLanguage and finishes the top screen.
class LanguageFlag : public MenuNavigable
{
public:
    // skinIndex must name a skin of "languageFlags"; anything else is a failed assertion.
    LanguageFlag(int languageIndex, int skinIndex);
    ~LanguageFlag() override;

    // The press test only: no state, no children.
    void tick(double time, double dt) override;
    // Stores the position and refreshes the transform.
    void setPosition(float x, float y, float z);

    int32_t languageIndex; // 0..7
};

#endif
