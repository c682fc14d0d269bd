#ifndef MENUNAVIGABLE_H
#define MENUNAVIGABLE_H

#include "Renderable.h"
#include "Vector3.h"

// A widget that the keyboard and joystick navigation of a MenuContext can reach: it offers
// focus points, design coordinates (origin bottom left, y up), numbered from 0; the point
// (-1, -1, -1) ends the list. A hidden widget (bHidden) is passed over by the navigation.
// Not a registered class: its class query answers Renderable's record.
class MenuNavigable : public Renderable
{
public:
    MenuNavigable();
    ~MenuNavigable() override;

    // Index 0 of a focusable widget: its position as its context's camera shows it; every other
    // case (-1, -1, -1). Fatal when the widget has no Context among its ancestors.
    virtual Vector3 focusPoint(int index);

    bool bFocusable; // offers its position as focus point 0
};

#endif
