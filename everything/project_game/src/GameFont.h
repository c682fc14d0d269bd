#ifndef GAMEFONT_H
#define GAMEFONT_H

#include <cstdint>
#include <string>

#include "IxoBase.h"

class FontQuad;

// A font of the game, drawing text at game-screen points with the proportions of the design
// space (the game view is stretched horizontally; the text is not).
class GameFont : public IxoBase
{
public:
    // The font stays the resource manager's.
    explicit GameFont(FontQuad* font);
    ~GameFont() override;

    // One line at the game point (x, y) with the font's alignment flags; colour RGBA as one
    // 32-bit value, 0xFFFFFFFF opaque white. The text starts on a whole screen unit.
    void drawText(double x, double y, const std::wstring& text, int flags, uint32_t colour);

    FontQuad* font; // not owned

private:
    GameFont(const GameFont&) = delete;
    GameFont& operator=(const GameFont&) = delete;
};

#endif
