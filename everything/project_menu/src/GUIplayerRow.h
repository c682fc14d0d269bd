#ifndef GUIPLAYERROW_H
#define GUIPLAYERROW_H

#include "MenuNavigable.h"
#include "Vector3.h"

// The players list's stops for the keyboard and joystick navigation: one focus point inside
// each profile row, so a confirm key there clicks the row. Draws nothing. Not registered.
class GUIplayerRow : public MenuNavigable
{
public:
    GUIplayerRow();
    ~GUIplayerRow() override;

    // Nothing: the list draws its names itself.
    void render() override;
    // Index i below the number of profiles: world (ROW_X, ROW_TOP - ROW_HEIGHT * i) as the
    // context's camera shows it; none otherwise.
    Vector3 focusPoint(int index) override;

    static constexpr float ROW_X = -150.0f;    // world x of every focus point
    static constexpr float ROW_TOP = 135.0f;   // world y of row 0's focus point and name
    static constexpr float ROW_HEIGHT = 30.0f; // world units between rows

private:
    GUIplayerRow(const GUIplayerRow&) = delete;
    GUIplayerRow& operator=(const GUIplayerRow&) = delete;
};

#endif
