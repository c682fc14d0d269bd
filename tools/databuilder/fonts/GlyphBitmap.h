#pragma once
// One rendered glyph: coverage bytes placed relative to the pen position on the baseline.
#include <cstdint>
#include <vector>

namespace databuilder
{

struct GlyphBitmap
{
    int left = 0;  // pixels from the pen to the first column (negative: overhang to the left)
    int top = 0;   // pixels from the baseline up to the first row
    int width = 0; // columns
    int rows = 0;
    int advance = 0;              // pixels the pen moves after the glyph
    std::vector<uint8_t> fill;    // coverage of the letter itself, width * rows, top row first
    std::vector<uint8_t> outline; // coverage of letter and outline together; empty without outline

    bool empty() const { return width == 0 || rows == 0; }
    int bottom() const { return rows - top; } // pixels below the baseline (negative: above it)

    // Grows the bitmap by radius pixels on every side and fills outline with the letter's
    // coverage dilated by a round brush of that radius (soft edged). The advance grows by
    // the radius so that neighbouring outlines meet instead of overlapping.
    void addOutline(int radius);
};

} // namespace databuilder
