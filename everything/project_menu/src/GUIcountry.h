#ifndef GUICOUNTRY_H
#define GUICOUNTRY_H

#include <cstdint>
#include <string>
#include <vector>

#include "GUIspin.h"

// The country selector: a spin over the settings' country position (0 to 240, a position in the
// country order of CountryTable, never a table row), 512 units wide, showing "CODE (name)". A
// letter typed while the pointer is over it jumps to the next country whose code begins with
// that letter. Whenever it clicks, the settings' country code and globe vector follow the row
// at the position. Not registered.
class GUIcountry : public GUIspin
{
public:
    // position: the settings' country position; must outlive the widget.
    GUIcountry(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
               int32_t* position);
    ~GUIcountry() override;

    // The spin's tick, the letter jump, then the settings follow a click.
    void tick(double time, double dt) override;
    // "%s (%s)": code and name of the current row, shrunk to fit the frame.
    void drawValue(float x, float y, float z) override;
    // The table row at the current position.
    int32_t currentRow() const;
    // The first position after the current one (wrapping, the current one excluded) whose
    // row's code begins with the letter, any case; the current position when there is none.
    int32_t findByLetter(wchar_t letter) const;

    std::vector<int32_t> order; // the country order: position -> row
};

#endif
