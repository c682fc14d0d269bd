#ifndef GUICHECKBOX_H
#define GUICHECKBOX_H

#include <string>

#include "MenuItem.h"

// A small box bound to a flag of its owner: a press over it (pointer, touch or the menu
// navigation's tap) inverts the flag once per press and then clicks, so the owning screen sees
// the new value through wasClicked. The mark U+0001 of the medium font shows while the flag is
// set. The flag is read anew for every draw; the widget keeps no copy. Not registered.
class GUIcheckbox : public MenuItem
{
public:
    // A MenuItem 50 units wide; value must outlive the widget.
    GUIcheckbox(float x, float y, float z, const std::wstring& caption, const std::wstring& hint,
                bool* value);
    ~GUIcheckbox() override;

    // The item's tick, then the toggle: hovered, a press began this frame, not inactive.
    void tick(double time, double dt) override;
    // The item, then the mark while the flag is set.
    void render() override;

    bool* pValue; // the owner's flag; not owned

private:
    GUIcheckbox(const GUIcheckbox&) = delete;
    GUIcheckbox& operator=(const GUIcheckbox&) = delete;
};

#endif
