#ifndef PLAYERHUD_H
#define PLAYERHUD_H

#include <string>

#include "Camera.h"
#include "Entity.h"
#include "EntityLayer.h"

class BonusPopup;
class FontQuad;
class Renderable;
class Skin;

// One player's score (counting up), lives and missiles at that player's side of the screen,
// the touch buttons in touch input mode, and the stack of bonus popups. Draws in design
// coordinates through its own camera, over everything else.
class PlayerHud : public Entity
{
public:
    explicit PlayerHud(int32_t playerIndex);
    ~PlayerHud() override;

    // The layer owns the popup from now on.
    void addPopup(BonusPopup* popup);

    void draw() override;

    // White text at a design point with the font's alignment flags (the HUD and its popups);
    // with maxWidth above 0 a wider text is shrunk (both ways, about the point) to that width.
    static void drawText(FontQuad* font, float x, float y, int flags, const std::wstring& text,
                         float maxWidth = 0.0f);

    int32_t playerIndex;
    EntityLayer popupLayer; // oldest first
    double popupTimer;      // seconds the oldest popup has been shown
    int32_t popupScroll;    // -25..-1
    int32_t displayedScore;
    int32_t slide; // pushed out beyond the screen edge by this much
    bool bHidden;  // slides out (true) or in (false)
    Camera camera;
    Renderable* crosshair; // owned
    int32_t side;          // -1 left, +1 right

private:
    // One skin at a design point, default colour.
    void drawSkin(Skin* skin, float px, float py);

    // Looked up once: the score and missile backgrounds, the life and missile icons, the pause,
    // missile and fire buttons.
    Skin* backSkin;
    Skin* lifeSkin;
    Skin* missileSkin;
    Skin* pauseButtonSkin;
    Skin* missileButtonSkin;
    Skin* fireButtonSkin;

    PlayerHud(const PlayerHud&) = delete;
    PlayerHud& operator=(const PlayerHud&) = delete;
};

#endif
