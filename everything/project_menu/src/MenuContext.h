#ifndef MENUCONTEXT_H
#define MENUCONTEXT_H

#include <cstdint>

#include "Context.h"
#include "IxoBase.h"
#include "Vector3.h"

class MenuNavigable;
class NavigationLink;

// Program-wide menu state; one copy, main thread only.
extern int32_t menuNavigationMode;      // 1 pointer (mouse or touch), 2 keys (keyboard or joystick)
extern int32_t menuNavigationModeFrame; // engine frameNumber of the last mode change; -1 never
extern float menuDirectionSign;         // 1 left to right, -1 right to left; factor on horizontal offsets
extern int32_t menuStartAlignFlags;     // alignment of text that starts where reading starts: 2 or 8
extern int32_t menuCaptionLocation;     // caption location of new MenuItems: 4 or 6

// Changes the program-wide navigation mode (logged, frame stamped); the same mode does nothing.
void setMenuNavigationMode(int mode);

// The base of every menu screen: layout metrics, the keyboard and joystick navigation over the
// screen's navigable widgets and the memory of the pointer while the screen is covered.
//
// Navigation gives widgets no focus of their own: it moves the input pointer (and the mouse
// cursor) onto the chosen focus point and turns a confirm key into a tap at the pointer, so the
// widgets see nothing but pointer input. Direction keys act on the frame they go down (no
// repeat); keys are ignored in the frame after the navigation mode changed.
class MenuContext : public Context
{
public:
    enum
    {
        NAV_UP = 0,     // +y
        NAV_DOWN = 1,   // -y
        NAV_LEFT = 2,   // -x
        NAV_RIGHT = 3,  // +x
        NAV_NEAREST = 4 // no direction
    };
    enum
    {
        NAVIGATION_POINTER = 1,
        NAVIGATION_KEYS = 2
    };

    MenuContext();
    ClassInfo* getClass() const override;
    // The navigation list (and with it every NavigationLink) goes first; the widgets are
    // children of the screen and go with it.
    ~MenuContext() override;

    static ClassInfo* staticClass();

    // Touch input hands the navigation back to the pointer.
    void onInputModeChange() override;
    // Clears the pending click; parks the pointer (touch) or snaps it to the nearest focus point
    // from where it was when the screen was covered (keys).
    void onEnter(bool firstTime) override;
    // Remembers the pointer, covered or closed.
    void onLeave(bool closing) override;
    // The widgets, then the navigation step.
    void tickContents(double time, double dt) override;
    // The widgets, then (debug features unlocked) a square around every focus point.
    void renderContents() override;

    // Makes the widget the screen's last child and files a NavigationLink to it in the
    // navigation group's list (the screen's own when no group is set). Returns the widget.
    MenuNavigable* addNavigable(MenuNavigable* widget);
    // A NavigationLink to a widget that lives elsewhere in the tree, in the screen's own list.
    NavigationLink* addNavigableLink(MenuNavigable* widget);
    // Null: back to the screen's own list.
    void setNavigationGroup(MenuContext* group);
    // The best focus point from a design point in a direction; from itself when none qualifies.
    // Entries whose widget died are marked dead and released by the walk.
    Vector3 findNavigable(const Vector3& from, int direction);
    // A candidate's score: cosine between direction and offset over distance (x 256); -1 for a
    // move shorter than 4 units; 256 / distance (256 below 1 unit) for NAV_NEAREST.
    static float navigationScore(const Vector3& from, const Vector3& to, int direction);
    // Mouse input mode and the pointer (and cursor) at a design point.
    void movePointerTo(float x, float y, float z);
    // A tap at the pointer, seen by the widgets in the following frame.
    void clickAtPointer();

    int32_t rowSpacing;           // design units between rows of a widget column
    int32_t marginBottom;         // design units below the bottom row
    int32_t marginRight;          // design units right of the right column
    int32_t rightEdge;            // x of the right-hand reference column, world units
    int32_t bottomEdge;           // the bottom row stands at y = -bottomEdge, world units
    bool bNavigationEnabled;      // keyboard and joystick navigation on
    MenuContext* navigationGroup; // where addNavigable files links; not owned; null = own list
    IxoBase navigationList;       // NavigationLink entries; owned; not a child of the screen
    Vector3 savedPointer;         // pointer in design coordinates while the screen is covered
    bool bClickPending;           // a confirm went down while this screen was active

private:
    MenuContext(const MenuContext&) = delete;
    MenuContext& operator=(const MenuContext&) = delete;
};

#endif
