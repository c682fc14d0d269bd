// placeholder until the real class lands
#include "PlayerHud.h"

#include "BonusPopup.h"

PlayerHud::PlayerHud(int32_t playerIndex)
    : playerIndex(playerIndex), popupTimer(0.0), popupScroll(-25), displayedScore(0), slide(250), bHidden(true),
      crosshair(nullptr), side(2 * playerIndex - 1)
{
}

PlayerHud::~PlayerHud()
{
}

void PlayerHud::addPopup(BonusPopup* popup)
{
    popupLayer.appendChild(popup);
}

void PlayerHud::draw()
{
}
