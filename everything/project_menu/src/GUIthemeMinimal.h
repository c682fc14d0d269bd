#ifndef GUITHEMEMINIMAL_H
#define GUITHEMEMINIMAL_H

#include "GUItheme.h"

// The minimal look: every framed style is one generic frame. Captions 1 unit from the frame,
// frames exactly the content size, margins of 3 on every side, captions and hints in the
// application object's tiny font.
//
// Styles: 0 keeps the item's frames; 1 "gui-invisible"; 2 to 11 "gui-minimal-generic".
// Anything else is fatal.
class GUIthemeMinimal : public GUItheme
{
public:
    // Needs the application object's fonts: made once they are loaded.
    GUIthemeMinimal();
    ~GUIthemeMinimal() override;

    void setStyle(GUIitem& item, int style) override;
};

#endif
