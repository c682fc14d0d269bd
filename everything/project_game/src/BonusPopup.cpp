/*
 * A HUD popup that credits its points to the player the moment it is built and plays a bleep. Each
 * draw slides it along its side by a halving glide. It renders a coloured bar from the "hud:1"
 * skin with a title and a value on either side.
 */
#include "BonusPopup.h"

#include "FontQuad.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "PlayerData.h"
#include "PlayerHud.h"
#include "Renderable.h"
#include "ResourceManager.h"
#include "Skin.h"

namespace
{

const int32_t GLIDE_START = 100; // units further out than its place when it appears
const float BAR_OFFSET = 60.0f;  // from the popup's point towards the screen's middle
const float TITLE_OFFSET = 4.0f;
const float VALUE_OFFSET = 170.0f;

// A colour as Renderable::setColor takes it: the bytes red, green, blue, alpha in memory order.
constexpr uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    // Red sits in the lowest byte, so rgba(255, 0, 0, 255) is 0xFF0000FF.
    return r | g << 8 | b << 16 | a << 24;
}

const uint32_t kColours[6] = {
    rgba(0, 204, 0, 255),   rgba(204, 0, 0, 255),   rgba(204, 0, 204, 255),
    rgba(0, 204, 204, 255), rgba(0, 128, 255, 255), rgba(255, 255, 255, 255),
};

} // namespace

BonusPopup::BonusPopup(int32_t playerIndex, const std::wstring& title, const std::wstring& value,
                       int32_t points, int32_t kind)
    : Sprite(0.0, 0.0, nullptr), playerIndex(playerIndex), colourKind(kind), glide(GLIDE_START),
      titleText(title), valueText(value), points(points), side(2 * playerIndex - 1),
      barSkin(static_cast<Skin*>(getResourceManager()->find(L"hud:1", true)))
{
    screenFixed = true;
    GameGlobal* global = getGameGlobal();
    global->gameController->players[playerIndex]->addScore(points);
    if (valueText.empty() && points > 0)
        valueText = Global::formatThousands(points);
    global->wavShortBleep->play();
    // Firing method 1 mirrors both popup sides.
    if (global->configuration.firingMethod == 1)
        side = -side;
}

BonusPopup::~BonusPopup() {}

BonusPopup* BonusPopup::award(int32_t playerIndex, const std::wstring& title, int32_t points, int32_t kind)
{
    BonusPopup* popup = new BonusPopup(playerIndex, title, std::wstring(), points, kind);
    getGameGlobal()->gameController->huds[playerIndex]->addPopup(popup);
    return popup;
}

uint32_t BonusPopup::colourOf(int32_t kind)
{
    return kColours[kind >= 0 && kind < 6 ? kind : 5];
}

void BonusPopup::draw()
{
    Global* global = getGlobal();
    // The glide runs 100, 50, 25, 12, 6, 3, 1 and then 0 under integer halving, so x moves 197
    // units in total and then rests.
    x += side * glide;
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    Renderable bar;
    bar.bSkipVisibility = true;
    bar.pSkin = barSkin;
    bar.position = Vector3(px - side * BAR_OFFSET, py, 0.0f);
    bar.setColor(colourOf(colourKind));
    bar.updateVisuals();
    bar.render();
    const int right = FontQuad::ALIGN_VCENTER | FontQuad::ALIGN_RIGHT;
    const int left = FontQuad::ALIGN_VCENTER;
    // Title and value sit on opposite sides of the point, and each side's alignment flips with
    // side.
    PlayerHud::drawText(global->fontSmall, px - side * TITLE_OFFSET, py, side < 0 ? left : right, titleText);
    PlayerHud::drawText(global->fontSmall, px - side * VALUE_OFFSET, py, side < 0 ? right : left, valueText);
    glide /= 2;
}
