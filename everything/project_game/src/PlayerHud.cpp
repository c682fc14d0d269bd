/*
 * Draws one player's HUD each frame through its own camera, in design coordinates centred on the
 * screen with y pointing up. The constructor writes the pause, missile and fire button spots into
 * GameGlobal (on a 640 by 480 grid, y down), and PlayerShip::steerByTouch reads those same spots
 * to sort touches. Each draw moves those spots when two players have joined, runs the popup stack,
 * eases the shown score toward the real one, and draws lives, missiles, touch buttons and the
 * crosshair. It then advances the slide, so a change of bHidden shows only from the next frame.
 */
#include "PlayerHud.h"

#include <algorithm>
#include <cstdlib>

#include "BonusPopup.h"
#include "ChildIterator.h"
#include "ContextManager.h"
#include "FontQuad.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "PlayerData.h"
#include "PlayerShip.h"
#include "Renderable.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "WideString.h"

namespace
{

// While hidden, slide doubles each frame up to this value; while shown, it halves each frame. For
// example, 250 goes to 125, 62, 31, 15, 7, 3, 1 and then 0 in eight frames.
const int32_t SLIDE_OUT = 250;    // design units beyond the screen edge when hidden
// After the oldest popup has waited a second, this rises by one each frame. Reaching 0 deletes
// that popup, so the creep lasts 25 frames.
const int32_t SCROLL_START = -25; // the popup stack creeps up one unit a frame from here
const int SHOWN_POPUPS = 5;
const float POPUP_PITCH = 25.0f;
const int MAX_ICONS = 3; // more lives or missiles are shown as one icon and a number
// From the score's end near the screen edge to a gap before the first life icon: up to
// 9,999,999 fits at full size, a larger score is shrunk into it.
const float SCORE_ROOM = 120.0f;

// Casts whatever find returns to Skin without checking it.
Skin* skinNamed(const wchar_t* name)
{
    return static_cast<Skin*>(getResourceManager()->find(name, true));
}

} // namespace

// side is 2 * playerIndex - 1, which gives -1 (left) for player 0 and +1 (right) for player 1.
// slide starts at SLIDE_OUT with bHidden set, so the HUD starts fully out of view.
PlayerHud::PlayerHud(int32_t playerIndex)
    : playerIndex(playerIndex), popupTimer(0.0), popupScroll(SCROLL_START), displayedScore(0),
      slide(SLIDE_OUT), bHidden(true), crosshair(new Renderable()), side(2 * playerIndex - 1),
      backSkin(skinNamed(L"hud:0")), lifeSkin(skinNamed(L"hud:2")), missileSkin(skinNamed(L"hud:3")),
      pauseButtonSkin(skinNamed(L"hud-touchscreen:1")), missileButtonSkin(skinNamed(L"hud-touchscreen:3")),
      fireButtonSkin(skinNamed(L"hud-touchscreen:4"))
{
    crosshair->pSkin = skinNamed(L"crosshair:0");
    crosshair->bSkipVisibility = true;
    GameGlobal* global = getGameGlobal();
    // Both HUDs write the same values, so the order in which they are built does not matter.
    global->pauseSpot = Vector3(480.0f, 25.0f, 0.0f);
    global->missileSpot = Vector3(615.0f, 25.0f, 0.0f);
    global->fireSpot = Vector3(615.0f, 455.0f, 0.0f);
    // Firing method 1 mirrors every spot's x on the 640-wide grid and flips side, so each HUD
    // moves to the other edge.
    if (global->configuration.firingMethod == 1)
    {
        // "Fire button (left)": the buttons and both HUDs change sides.
        side = -side;
        global->pauseSpot.x = 160.0f;
        global->missileSpot.x = 25.0f;
        global->fireSpot.x = 25.0f;
    }
}

PlayerHud::~PlayerHud()
{
    delete crosshair;
}

void PlayerHud::drawText(FontQuad* font, float x, float y, int flags, const std::wstring& text,
                         float maxWidth)
{
    Renderable at;
    at.bSkipVisibility = true;
    at.position = Vector3(x, y, 0.0f);
    at.setColor(0xFFFFFFFFu);
    // Example: a text 150 units wide with maxWidth 120 is scaled by 0.8 in both x and y. A text no
    // wider than maxWidth keeps its size.
    if (maxWidth > 0.0f)
    {
        const float width = font->getTextExtents(text, false, nullptr).x;
        if (width > maxWidth)
            at.postScale = Vector3(maxWidth / width, maxWidth / width, 1.0f);
    }
    at.updateVisuals();
    font->drawText(at, flags, text);
}

void PlayerHud::addPopup(BonusPopup* popup)
{
    popupLayer.appendChild(popup);
}

void PlayerHud::drawSkin(Skin* skin, float px, float py)
{
    Renderable at;
    at.bSkipVisibility = true;
    at.pSkin = skin;
    at.position = Vector3(px, py, 0.0f);
    at.updateVisuals();
    at.render();
}

void PlayerHud::draw()
{
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    Ixo* ixo = getIXO();
    // The same values are written again on every frame while two players have joined.
    if (game->countPlayersJoined() == 2)
    {
        global->fireSpot.y = 430.0f;
        global->pauseSpot = Vector3(350.0f, 455.0f, 0.0f);
        global->missileSpot = Vector3(290.0f, 455.0f, 0.0f);
    }
    PlayerData* player = game->players[playerIndex];
    // For a player who has not joined, nothing runs at all: the popups do not advance, the score
    // does not ease and the slide stays where it is.
    if (!player->hasJoined())
        return;

    camera.tick(0.0, 0.0);
    camera.render();
    const float w = ixo->graphics ? static_cast<float>(ixo->graphics->designWidth) : 800.0f;
    const float h = ixo->graphics ? static_cast<float>(ixo->graphics->designHeight) : 480.0f;
    const float s = static_cast<float>(side);
    // Example: with a design width of 800 and slide 0, edge is 400. Every x below is multiplied by
    // s, so the left HUD mirrors the right one.
    const float edge = w / 2.0f + static_cast<float>(slide); // the HUD's screen edge, pushed out by slide
    const int alignment = FontQuad::ALIGN_CAPITAL_MIDDLE | (side > 0 ? FontQuad::ALIGN_RIGHT : 0);

    // A popup waits a second at the top, then the stack creeps up until it is gone.
    if (popupLayer.firstChild)
    {
        popupTimer += ixo->frameTimer.period;
        // Short-circuiting means popupScroll only rises once the timer has passed a second.
        // Resetting both the scroll and the timer makes the next popup wait its own second.
        if (popupTimer > 1.0 && ++popupScroll == 0)
        {
            IxoBase* first = static_cast<IxoBase*>(popupLayer.firstChild);
            popupLayer.removeChild(first);
            delete first;
            popupScroll = SCROLL_START;
            popupTimer = 0.0;
        }
    }
    // Only the five oldest popups are placed and drawn. Any later ones wait unseen until the older
    // ones leave.
    ChildIterator it(&popupLayer, ChildIterator::RELEASE_DEAD);
    int shown = 0;
    for (it.next(); !it.bDone && shown < SHOWN_POPUPS; it.next(), ++shown)
    {
        BonusPopup* popup = static_cast<BonusPopup*>(it.current);
        popup->x = s * edge;
        // The oldest popup sits highest and each newer one sits 25 lower. Example with h = 480:
        // the oldest starts at 195 and climbs to 219 before it is removed.
        popup->y = h / 2.0f - 20.0f + static_cast<float>(popupScroll) - POPUP_PITCH * shown;
        popup->draw();
    }

    // The score counts up: half the way each frame, the last unit at once.
    drawSkin(backSkin, s * (edge - 90.0f), h / 2.0f);
    const int32_t score = player->score.get();
    // Halving alone can stall: from 99 toward 100 the truncated mean stays at 99, so a gap of 1
    // snaps instead. Example from 0 toward 100: 50, 75, 87, 93, 96, 98, 99, then 100. The sum is
    // taken in 64 bits so that scores near the 32-bit limits cannot overflow.
    if (std::abs(static_cast<long long>(displayedScore) - score) == 1)
        displayedScore = score;
    else
        displayedScore = static_cast<int32_t>((static_cast<long long>(displayedScore) + score) / 2);
    drawText(global->fontMedium, s * (edge - 4.0f), h / 2.0f - 14.0f, alignment,
             Global::formatThousands(displayedScore), SCORE_ROOM);

    const int32_t lives = player->lives.get();
    // Up to three lives are drawn as icons, 20 units apart, moving inward from the edge; zero or
    // fewer lives draw nothing. Above three, one icon is drawn with the count beside it.
    if (lives <= MAX_ICONS)
    {
        for (int i = 0; i < lives; ++i)
            drawSkin(lifeSkin, s * (edge - 140.0f - 20.0f * i), h / 2.0f - 14.0f);
    }
    else
    {
        drawSkin(lifeSkin, s * (edge - 140.0f), h / 2.0f - 14.0f);
        drawText(global->fontMedium, s * (edge - 160.0f), h / 2.0f - 14.0f, alignment,
                 formatString(L"%d", lives));
    }

    // This is the second background, at the bottom edge, behind the missile row.
    drawSkin(backSkin, s * (edge + 30.0f), -h / 2.0f);
    const int32_t missiles = player->missiles.get();
    if (missiles > MAX_ICONS)
    {
        drawSkin(missileSkin, s * (edge - 20.0f), 14.0f - h / 2.0f);
        drawText(global->fontMedium, s * (edge - 40.0f), 14.0f - h / 2.0f, alignment,
                 formatString(L"%d", missiles));
    }
    else
    {
        for (int i = 0; i < missiles; ++i)
            drawSkin(missileSkin, s * (edge - 20.0f - 20.0f * i), 14.0f - h / 2.0f);
    }

    const IxoInput* input = ixo->input;
    const bool touchMode = input && input->inputMode == IxoInput::INPUT_MODE_TOUCH;
    if (touchMode)
    {
        // Maps a 640 by 480 spot (y down) to centred design coordinates (y up). Example at 800 by
        // 480: the pause spot (480, 25) becomes (200, 215).
        const auto onScreen = [w, h](const Vector3& spot, float& px, float& py)
        {
            px = (spot.x - 320.0f) * w / 640.0f;
            py = (240.0f - spot.y) * h / 480.0f;
        };
        float px, py;
        onScreen(global->pauseSpot, px, py);
        drawSkin(pauseButtonSkin, px, py);
        // The missile button appears only while the player has missiles to fire.
        if (missiles > 0)
        {
            onScreen(global->missileSpot, px, py);
            drawSkin(missileButtonSkin, px, py);
        }
        const int firing = global->configuration.firingMethod;
        // These are the same firing methods for which PlayerShip::steerByTouch gives touches on
        // the fire spot to firing.
        if (firing == 1 || firing == 2)
        {
            onScreen(global->fireSpot, px, py);
            drawSkin(fireButtonSkin, px, py);
        }
    }

    const Vector3& pointer = global->contextManager->pointerWorld;
    crosshair->position = Vector3(pointer.x, pointer.y, 0.0f);
    crosshair->updateVisuals();
    // The crosshair follows the pointer every frame, but it is rendered only for a ship in pointer
    // mode, with control method 0, in touch input.
    if (player->ship->bPointerMode && global->configuration.controlMethod == 0 && touchMode)
        crosshair->render();

    // From 0, hiding needs a step to 1 before doubling can start: 1, 2, 4 and so on up to 128,
    // then the cap at 250.
    if (bHidden)
        slide = slide == 0 ? 1 : std::min(slide * 2, SLIDE_OUT);
    else
        slide /= 2;
}
