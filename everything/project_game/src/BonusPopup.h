#ifndef BONUSPOPUP_H
#define BONUSPOPUP_H

#include <string>

#include "Sprite.h"

class Skin;

// A bonus announcement on a player's HUD. Creating one credits its points to the player, so
// every bonus reaches the score this way.
class BonusPopup : public Sprite
{
public:
    // kind 0..5 selects the bar's colour; an empty value text shows the points.
    BonusPopup(int32_t playerIndex, const std::wstring& title, const std::wstring& value, int32_t points,
               int32_t kind);
    ~BonusPopup() override;

    // Credits a player bonus (no value text of its own) and hands its popup to the player's HUD.
    static BonusPopup* award(int32_t playerIndex, const std::wstring& title, int32_t points, int32_t kind);
    // The bar colour of a kind as Renderable::setColor takes it; kinds outside 0..5 read as 5.
    static uint32_t colourOf(int32_t kind);

    void draw() override;

    int32_t playerIndex;
    int32_t colourKind;
    int32_t glide; // horizontal slide-in distance, halved each frame
    std::wstring titleText;
    std::wstring valueText;
    int32_t points;
    int32_t side; // -1 or +1, as the HUD's

private:
    Skin* barSkin; // "hud:1", looked up once
};

#endif
