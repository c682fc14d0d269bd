#ifndef GUIMOUSEBUTTON_H
#define GUIMOUSEBUTTON_H

#include <cstdint>
#include <string>

#include "GUIoptionList.h"

// The mouse button of fire or missile, one of the two settings fields mouseFire and
// mouseMissile: when a press gives this row the button that the other action holds, the other
// action takes the button this row had, so the two never share a button. Silent: no click sound.
// Not registered.
class GUImouseButton : public GUIoptionList
{
public:
    GUImouseButton(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                   int32_t* value, int32_t minValue, int32_t maxValue, int32_t firstTextId);
    ~GUImouseButton() override;

    // Remembers the value, then the spin's tick (which steps it and calls onClick on a press).
    void tick(double time, double dt) override;
    // The swap.
    void onClick() override;

    int32_t previousValue; // the bound value at the start of this tick
};

#endif
