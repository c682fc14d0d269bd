#ifndef BANNER_H
#define BANNER_H

#include <string>

#include "Entity.h"

class GameFont;

// A centred line of announcement text at a fixed height of the game screen, shown for a time
// and optionally blinking.
class Banner : public Entity
{
public:
    Banner(GameFont* font, int y);
    ~Banner() override;

    // Shows the text for `seconds`, blinking every `blinkPeriod` frames (0: steady).
    void setText(const std::wstring& newText, double seconds, int newBlinkPeriod);
    // Hides it at once.
    void clear();
    void draw() override;
    // Whether the text shows in this frame.
    bool isShowing() const;

    GameFont* font; // not owned
    int y;          // game-screen pixels
    std::wstring text;
    double timeLeft; // seconds
    int blinkPeriod; // frames; 0 steady
};

#endif
