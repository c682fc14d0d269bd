#ifndef GUISPIN_H
#define GUISPIN_H

#include <cstdint>
#include <string>

#include "MenuItem.h"

// A number of its owner edited in place, in [minValue, maxValue] by step: a press near either
// end of the frame (within 50 units of a point 24 units in from the end) steps the value down at
// the left end and up at the right end (the other way round in a right-to-left language). Every
// press on the item, on an arrow or not, then clamps the value into the range and clicks. The
// arrows U+0007 and U+0008 show while a press on them can change the value.
//
// The value lives in the owner's variable, read anew for every draw and written only in tick;
// a value written by other code is shown as it is until the next press clamps it. The option
// list and the slider derive from it. Not registered.
class GUIspin : public MenuItem
{
public:
    // A MenuItem 256 units wide; value must outlive the widget.
    GUIspin(float x, float y, float z, const std::wstring& caption, const std::wstring& hint, int32_t* value,
            int32_t minValue, int32_t maxValue, int32_t step);
    ~GUIspin() override;

    // The item's tick, then the arrows, the clamping and the click of a press on the item.
    void tick(double time, double dt) override;
    // The item (value included), then the arrows; none while inactive.
    void render() override;
    // Index 0 the left arrow point, index 1 the right one, as the item's context's camera shows
    // them; (-1, -1, -1) after.
    Vector3 focusPoint(int index) override;
    // The value as "%d", centred on the point, with the item's shadow rule.
    void drawValue(float x, float y, float z) override;

    int32_t* pValue; // the owner's value; not owned
    int32_t minValue;
    int32_t maxValue;
    int32_t step; // change of one arrow press

protected:
    // The current language reads right to left.
    static bool isRightToLeft();
    // Width of the frame skin, design units (0 without one).
    float frameWidth() const;

private:
    GUIspin(const GUIspin&) = delete;
    GUIspin& operator=(const GUIspin&) = delete;
};

#endif
