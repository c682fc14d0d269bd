#ifndef GUITHEMESTANDARD_H
#define GUITHEMESTANDARD_H

#include "GUItheme.h"

// The standard look: an invisible style and ten framed ones, each with its own frame texture;
// captions 3 units from the frame, frames 1 unit past the content, margins of 5 on every side,
// captions and hints in the application object's small font.
//
// Styles: 0 keeps the item's frames; 1 "gui-invisible"; 2 "gui-standard-generic";
// 3 "gui-standard-thickframe" (inset 2); 4 "gui-standard-thinframe"; 5 "gui-standard-groove";
// 6 "gui-standard-panel-bevelinner"; 7 "gui-standard-editbox"; 8 "gui-standard-button";
// 9 "gui-standard-button-nogroove"; 10 "gui-standard-tab" and 11 "gui-standard-tab-selected"
// (margins 10, 5, 5, 10). Anything else is fatal.
class GUIthemeStandard : public GUItheme
{
public:
    // Needs the application object's fonts: made once they are loaded.
    GUIthemeStandard();
    ~GUIthemeStandard() override;

    // The per-style values of styles 3, 10 and 11 are written into the item, never into the
    // theme: the thick frame's inset of 2 belongs to the item styled with it (written after
    // its skins, so the caller's resize uses it), and every other item keeps the theme's 1.
    void setStyle(GUIitem& item, int style) override;
};

#endif
