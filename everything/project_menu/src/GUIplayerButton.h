#ifndef GUIPLAYERBUTTON_H
#define GUIPLAYERBUTTON_H

#include "MenuNavigable.h"
#include "Vector3.h"

class TextLabel;

// The main menu's player widget at the menu's origin: it greets the current profile ("Hello,
// %s!", redone every frame) above a hint line, lights the greeting while the pointer is over it
// and opens the players list on a press there. While the current profile has no name (the very
// first start) it opens the name entry, which cannot be left without a name; it records in the
// settings whether it had to (bProfileNamePending). Draws its two labels only. Not registered.
class GUIplayerButton : public MenuNavigable
{
public:
    GUIplayerButton();
    ~GUIplayerButton() override;

    // Greeting, labels, hover and the two screens it may open; the context's pointer must be current.
    void tick(double time, double dt) override;
    // The labels.
    void render() override;
    // The hint follows the input mode.
    void onInputModeChange() override;
    // Index 0: the middle of the greeting line as the context's camera shows it; none otherwise.
    Vector3 focusPoint(int index) override;

    // CLICKTOCHANGEPLAYERS, or its touch wording in touch input mode.
    void updateHint();

    // The hover area, world units: -HOVER_HALF_WIDTH <= x < HOVER_HALF_WIDTH and
    // greeting y - HOVER_HEIGHT < y <= greeting y.
    static constexpr float HOVER_HALF_WIDTH = 100.0f;
    static constexpr float HOVER_HEIGHT = 36.0f;

    TextLabel* greetingLabel; // child, medium font, at (0, 35, 0)
    TextLabel* hintLabel;     // child, small font, at (0, 5, 0)

private:
    GUIplayerButton(const GUIplayerButton&) = delete;
    GUIplayerButton& operator=(const GUIplayerButton&) = delete;
};

#endif
