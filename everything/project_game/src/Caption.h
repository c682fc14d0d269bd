#ifndef CAPTION_H
#define CAPTION_H

#include <string>

#include "Sprite.h"

class GameFont;

// One line of story text, centred at a point of the game screen: it waits, shows for a while
// and then draws nothing more (it stays in the scene). Both times are given in game seconds and
// counted down in real seconds, by the frame pacer's period once per draw, so a caption keeps
// its place in a timeline run on the game clock.
class Caption : public Sprite
{
public:
    // delay and duration in game seconds.
    Caption(double x, double y, int textId, GameFont* font, double delay, double duration);
    ~Caption() override;

    void draw() override;
    // What it shows: text, or the current language's text of the id when text is empty.
    std::wstring shownText() const;

    int textId;        // language text id
    GameFont* font;    // not owned
    double delay;      // real seconds still to wait
    double duration;   // real seconds still to show
    std::wstring text; // shown instead of the id's text when not empty
};

#endif
