#ifndef CONTEXTHIGHSCORES_H
#define CONTEXTHIGHSCORES_H

#include <cstdint>

#include "MenuContext.h"

class MenuButton;

// The Hall of Fame: the ten entries of the highscore table with name, wave and score, the row
// the application object names as highlighted pulsing in green, a button to the highscore
// options and OK. The rows are built anew in every frame, so a change to the table or to the
// highlighted row shows in the next frame (for example after the options screen reset it). A
// name comes from a file the user can edit: it is drawn plain (OutsideText) and, when it would
// come nearer than NAME_GAP to its row's wave, shortened with "...".
//
// Pushed by the main menu and by the game after a run; deleted by the screen stack when OK or
// Escape closes it. Not a registered class: its class query answers MenuContext's.
class ContextHighscores : public MenuContext
{
public:
    ContextHighscores();
    ~ContextHighscores() override;

    // The widgets and the navigation, then the highlight colour of time; a click on the options
    // button pushes the highscore options.
    void tickContents(double time, double dt) override;
    // The title and the buttons, then the ten rows.
    void renderContents() override;

    // The highlight at a time of the screen's clock (seconds): the colours (128, 255, 0) and
    // (192, 255, 128) blended by sin(16 t) / 2 + 1/2, each byte truncated; alpha 255. Packed
    // R, G, B, A from the least significant byte.
    static uint32_t highlightAt(double time);

    // Row layout in world units: the first row's top at ROW_TOP, each further row ROW_STEP lower;
    // the columns' x for a left-to-right language (mirrored by menuDirectionSign).
    static constexpr int ROWS = 10;
    static constexpr float ROW_TOP = 150.0f;
    static constexpr float ROW_STEP = 30.0f;
    static constexpr float NAME_X = -250.0f; // where the name starts reading
    static constexpr float WAVE_X = 100.0f;  // right end of the wave
    static constexpr float SCORE_X = 250.0f; // right end of the score
    static constexpr float NAME_GAP = 10.0f; // at least this between a name and its row's wave; a
                                             // longer name is shortened with "..."
    // A score wider than its column less SCORE_GAP (the largest a record can hold is) moves the
    // wave and the name's end left by the excess, keeping SCORE_GAP to the wave; mirrored, the
    // score moves towards the wave instead, so that it stays on the screen.
    static constexpr float SCORE_GAP = 10.0f;

    uint8_t highlightColour[4]; // R, G, B, A of the highlighted row; recomputed every tick
    MenuButton* optionsButton;  // child of the screen; kept to poll its clicks
};

#endif
