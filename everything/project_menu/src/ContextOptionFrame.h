#ifndef CONTEXTOPTIONFRAME_H
#define CONTEXTOPTIONFRAME_H

#include <string>

#include "MenuContext.h"

class MenuButtonBack;
class TextLabel;

// The frame shared by the options pages (options hub, gameplay, help, sound, graphics, controls,
// joystick and touchscreen): the menu background as backdrop, the title at the top centre in
// the large font and Back at the bottom left, 160 wide. The stack deletes the page when it
// closes; Escape closes it like Back.
//
// A page builds its widgets in its constructor and calls addBackButton last, so that Back is the
// last stop of the keyboard and joystick navigation. Widgets point straight at the settings
// record: nothing is copied back when a page closes.
class ContextOptionFrame : public MenuContext
{
public:
    explicit ContextOptionFrame(const std::wstring& title);
    ~ContextOptionFrame() override;

    // Creates Back at (80 - right edge, -bottom edge) and files it as the last navigable widget.
    void addBackButton();

    // Row spacing as a float, for the pages' tables of positions (50 units).
    float row() const { return static_cast<float>(rowSpacing); }

    TextLabel* titleLabel;      // child of the page
    MenuButtonBack* backButton; // child of the page; null until addBackButton

private:
    ContextOptionFrame(const ContextOptionFrame&) = delete;
    ContextOptionFrame& operator=(const ContextOptionFrame&) = delete;
};

#endif
