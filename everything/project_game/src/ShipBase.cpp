/*
 * Reads a player's fighter controls once per frame. draw shows the image, then readControls
 * rebuilds the direction, fire and missile flags from the player's key bindings and joystick hat
 * and buttons. A pointer-enabled ship also reads the mouse and touches. Direction keys and taps
 * switch steering away from the pointer, and a large pointer move or a new touch switches it back.
 * The static helpers map input points to the game screen and test them against touch spots. The
 * hit handlers cost the player a life.
 */
#include "ShipBase.h"

#include <cmath>

#include "Enemy.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "PlayerData.h"
#include "Touch.h"

namespace
{

// Codes of 0 or below, and codes from CODE_COUNT up, are rejected. An unbound binding therefore
// reads as up, and the key arrays are never indexed out of range.
bool isCode(int code)
{
    return code > 0 && code < IxoInput::CODE_COUNT;
}

bool codeDown(const IxoInput* input, int code)
{
    return isCode(code) && input->keyDown[code];
}

// Pressed means down now but not in the previous frame, so a held key counts once.
bool codePressed(const IxoInput* input, int code)
{
    return isCode(code) && input->keyDown[code] && !input->keyDownPrevious[code];
}

float length(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A pointer that moves this far in one frame (design units) takes over the steering.
const float POINTER_TAKEOVER = 10.0f;

} // namespace

// Ships start in pointer mode and keep it until a key, hat or button is used.
ShipBase::ShipBase(int32_t playerIndex)
    : Sprite(0.0, 0.0, nullptr), playerIndex(playerIndex), bPointerEnabled(playerIndex == 0), bUp(false),
      bDown(false), bLeft(false), bRight(false), bFireTapped(false), bFireHeld(false), bMissileTapped(false),
      minX(0), minY(0), maxY(0), maxX(0), shieldFrames(0), bPointerMode(true)
{
    shieldAnimation.init(0, 10, 0, 0);
}

ShipBase::~ShipBase() {}

Vector3 ShipBase::toGameScreen(const Vector3& design)
{
    const Ixo* ixo = getIXO();
    const IxoGraphics* graphics = ixo ? ixo->graphics : nullptr;
    const float width = graphics ? static_cast<float>(graphics->designWidth) : 800.0f;
    const float height = graphics ? static_cast<float>(graphics->designHeight) : 480.0f;
    // Scales design units to 640 x 480 and flips y. With an 800 x 480 design, the point (400, 120)
    // becomes (320, 360). Without graphics, the design size defaults to 800 x 480.
    return Vector3(design.x * 640.0f / width, 480.0f - design.y * 480.0f / height, design.z);
}

bool ShipBase::isOnSpot(const Vector3& point, const Vector3& spot)
{
    // The distance includes z, so a difference in z alone can move a point off a spot.
    return length(point - spot) < SPOT_RADIUS;
}

bool ShipBase::isFirePressed(int playerIndex)
{
    const GameConfiguration& config = getGameGlobal()->configuration;
    const IxoInput* input = getIXO()->input;
    return codePressed(input, config.keys[GameConfiguration::KEY_FIRE][playerIndex]) ||
           codePressed(input, config.joystickFire[playerIndex]);
}

void ShipBase::draw()
{
    Sprite::draw();
    readControls();
}

void ShipBase::readControls()
{
    GameGlobal* global = getGameGlobal();
    const GameConfiguration& config = global->configuration;
    IxoInput* input = getIXO()->input;
    const int p = playerIndex;
    const int joystick = config.joystickIndex[p];
    const Vector3 hat = input->getHat(joystick);

    // Analogue sticks steer the ship directly; only the hat counts as a direction here.
    bUp = codeDown(input, config.keys[GameConfiguration::KEY_UP][p]) || hat.y > 0.0f;
    bDown = codeDown(input, config.keys[GameConfiguration::KEY_DOWN][p]) || hat.y < 0.0f;
    bLeft = codeDown(input, config.keys[GameConfiguration::KEY_LEFT][p]) || hat.x < 0.0f;
    bRight = codeDown(input, config.keys[GameConfiguration::KEY_RIGHT][p]) || hat.x > 0.0f;
    const int fire = config.keys[GameConfiguration::KEY_FIRE][p];
    // At this point fire and missile taps come only from keyboard and joystick; the mouse and
    // touch checks below can still set them.
    bFireTapped = isFirePressed(p);
    bFireHeld = codeDown(input, fire) || codeDown(input, config.joystickFire[p]);
    bMissileTapped = codePressed(input, config.keys[GameConfiguration::KEY_MISSILE][p]) ||
                     codePressed(input, config.joystickMissile[p]);

    // Holding fire alone keeps the pointer in charge.
    if (bUp || bDown || bLeft || bRight || bFireTapped || bMissileTapped)
        bPointerMode = false;
    // Only pointer-enabled ships (player 0) go on; other ships keep the mode the keys left them
    // in.
    if (!bPointerEnabled)
        return;
    // A move of at least 10 design units in one frame hands steering back to the pointer, e.g. a
    // delta of (6, 8, 0), whose length is 10. Any newly pressed touch does the same.
    if (length(input->pointerDelta) >= POINTER_TAKEOVER || input->isAnyTouchPressed())
        bPointerMode = true;
    // In touch mode, a touch on the pause spot returns before the mouse checks. A touch on the
    // missile spot, while the player has missiles, can only fire a missile and also returns.
    if (input->inputMode == IxoInput::INPUT_MODE_TOUCH)
    {
        const Vector3 pointer = toGameScreen(input->pointerPosition);
        if (isOnSpot(pointer, global->pauseSpot))
            return;
        if (global->gameController->players[p]->missiles.get() > 0 && isOnSpot(pointer, global->missileSpot))
        {
            // A press of either of the first two touches this frame triggers the missile.
            if (input->isTouchPressed(0) || input->isTouchPressed(1))
                bMissileTapped = true;
            return;
        }
    }
    // Mouse buttons only add to the flags from keyboard and joystick; they never clear them.
    if (input->isMouseButtonPressed(config.mouseFire))
        bFireTapped = true;
    if (input->isMouseButtonDown(config.mouseFire))
        bFireHeld = true;
    if (input->isMouseButtonPressed(config.mouseMissile))
        bMissileTapped = true;
}

// Does nothing here; PlayerShip overrides it.
void ShipBase::reset() {}

void ShipBase::onPickup(Pickup*) {}

void ShipBase::hitByEnemy(Enemy* enemy)
{
    // Contact with a harmless enemy costs nothing.
    if (!enemy->bHarmless)
        getGameGlobal()->gameController->players[playerIndex]->loseLife();
}

void ShipBase::hitByProjectile(EnemyProjectile*)
{
    // At this level every projectile hit costs a life.
    getGameGlobal()->gameController->players[playerIndex]->loseLife();
}

// Does nothing here; PlayerShip overrides it.
void ShipBase::setThrust(bool) {}
