#ifndef GUISLIDER_H
#define GUISLIDER_H

#include <cstdint>
#include <string>

#include "GUIspin.h"

// A spin with step 1 drawn as a row of value bars "|" 7 units apart, growing rightwards from
// 84 units left of the centre (leftwards, mirrored, in a right-to-left language), whose every
// click applies the settings at once (the volumes). Not registered.
class GUIslider : public GUIspin
{
public:
    GUIslider(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
              int32_t* value, int32_t minValue, int32_t maxValue);
    ~GUIslider() override;

    // One bar per unit of the value; the point is not used.
    void drawValue(float x, float y, float z) override;
    // The click sound and flag, then Global::applySettings keeping the video mode.
    void onClick() override;

private:
    GUIslider(const GUIslider&) = delete;
    GUIslider& operator=(const GUIslider&) = delete;
};

#endif
