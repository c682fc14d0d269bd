// placeholder until the real class lands
#include "BonusPopup.h"

BonusPopup::BonusPopup(int32_t playerIndex, const std::wstring& title, const std::wstring& value, int32_t points,
                       int32_t kind)
    : Sprite(0.0, 0.0, nullptr), playerIndex(playerIndex), colourKind(kind), glide(100), titleText(title),
      valueText(value), points(points), side(2 * playerIndex - 1)
{
    screenFixed = true;
}

BonusPopup::~BonusPopup()
{
}

void BonusPopup::draw()
{
}
