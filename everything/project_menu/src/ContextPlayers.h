#ifndef CONTEXTPLAYERS_H
#define CONTEXTPLAYERS_H

#include "MenuContext.h"

class MenuButton;

// The players list, a panel over the screen below: every profile by name (the current one white
// with a marker), a press on a name makes it current; Add opens the name entry while fewer than
// eight profiles exist, Delete removes the current profile after a YES/NO question while at
// least two exist, Done (or Escape) closes the list. Deleted when it closes.
class ContextPlayers : public MenuContext
{
public:
    ContextPlayers();
    ~ContextPlayers() override;

    // Button states, the widgets and navigation, the buttons' clicks, then a press on a row.
    void tickContents(double time, double dt) override;
    // The screen below, the widgets, then the names and the marker.
    void renderContents() override;

    static const int MAX_PROFILES = 8; // Add is refused from this many on
    static const int MIN_PROFILES = 2; // Delete needs at least this many

    // Row i: -ROW_HALF_WIDTH <= x < ROW_HALF_WIDTH and
    // ROW_BOTTOM - ROW_HEIGHT * i < y <= ROW_BOTTOM + ROW_HEIGHT - ROW_HEIGHT * i (world units).
    static constexpr float ROW_HALF_WIDTH = 150.0f;
    static constexpr float ROW_BOTTOM = 120.0f;
    static constexpr float ROW_HEIGHT = 30.0f;

    MenuButton* addButton;    // child
    MenuButton* deleteButton; // child; asks for confirmation

private:
    ContextPlayers(const ContextPlayers&) = delete;
    ContextPlayers& operator=(const ContextPlayers&) = delete;
};

#endif
