#ifndef MENUPANEL_H
#define MENUPANEL_H

#include <string>

#include "Renderable.h"

// A framed box of any size behind a group of widgets (message boxes, the pause menu, the name
// entry, the player list), with an optional caption near its top edge. Its frame is a nine-slice
// skin of "gui-game-button" that the panel owns. Static after construction; takes no input. Its
// class record is Renderable's.
class MenuPanel : public Renderable
{
public:
    // (x, y, z): the panel's centre; width and height in design units. highlighted picks the
    // highlighted frame ("gui-game-button:2") over the plain one ("gui-game-button:0"); both
    // are required resources.
    MenuPanel(float x, float y, float z, const std::wstring& caption, float width, float height,
              bool highlighted);
    ~MenuPanel() override;

    // The frame, then the caption in the application's medium font, centred 30 units below the
    // frame's top edge (unscaled, whatever the panel's scale).
    void render() override;

    std::wstring caption; // empty for none
};

#endif
