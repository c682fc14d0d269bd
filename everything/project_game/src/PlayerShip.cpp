/*
 * Runs a player's fighter each frame from draw. ShipBase::draw sets this frame's control flags,
 * then the ship steers a target point (targetX, targetY) by pointer, touch, keys and stick. The
 * drawn position moves half the remaining way to the target each frame. Tilt and flame level
 * follow how the target moved. Firing and missiles credit the PlayerData counters and the
 * controller's missile flags. Collisions come last: pickups are always collected, while enemies
 * and enemy projectiles are tested only once the shield has run out. steerByTouch must run after
 * ShipBase::draw, because it ORs touch input into the flags that call has just set, and it reads
 * the button spots that PlayerHud writes into GameGlobal.
 */
#include "PlayerShip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ChildIterator.h"
#include "Enemy.h"
#include "EnemyProjectile.h"
#include "EntityLayer.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "GameSound.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Missile.h"
#include "Pickup.h"
#include "PlayerData.h"
#include "Surface.h"
#include "SurfaceChain.h"
#include "Touch.h"
#include "Weapon.h"

namespace
{

// Example with right held from rest: after the add and the one-unit decay, velocity runs 2, 4, 6,
// 8, then 10, where the clamp holds it. Once released, it falls back to 0 in ten frames.
const int32_t KEY_ACCELERATION = 3; // units per frame added by a held direction
const int32_t MAX_SPEED = 10;       // units per frame
const int32_t LEVEL_TILT = 4;       // the image frame of a level ship
const int32_t MAX_TILT = 8;
const int32_t FLAME_CLIMB = 5; // flame levels: climbing, turning, idle
const int32_t FLAME_TURN = 3;
const int32_t SHIELD_DRAWS = 50;   // protection after every (re)appearance
const double RECOIL = 10.0;        // pushed down by every shot and missile
const double STICK_SPEED = 10.0;   // units per frame at full deflection
const double FINGER_OFFSET = 50.0; // "Touch" control: the ship sits this far above the finger
// Indexed by touchSensitivity, clamped to 0..4 before use.
const double DRAG_SCALE[] = {0.75, 1.0, 2.0, 3.0, 4.0}; // "Drag" control by sensitivity

// Calls touched(member) for every live member of the layer that the ship overlaps, in list order.
template <class Member, class Touched>
void forEachOverlapping(const Sprite* ship, IxoBase* layer, Touched touched)
{
    ChildIterator it(layer, 0);
    for (it.next(); !it.bDone; it.next())
    {
        Member* member = static_cast<Member*>(it.current);
        if (ship->collides(member))
            touched(member);
    }
}

int32_t stepToward(int32_t value, int32_t goal)
{
    return value > goal ? value - 1 : (value < goal ? value + 1 : value);
}

} // namespace

// The starting target x of 214 or 427 matches where the PlayerLaunch ship stood. targetY starts at
// maxY.
PlayerShip::PlayerShip(int32_t playerIndex)
    : ShipBase(playerIndex), velocityX(0), velocityY(0), tilt(LEVEL_TILT), targetX(214 + 213 * playerIndex),
      targetY(400), pointerX(0.0f), pointerY(0.0f), pointerZ(0.0f)
{
    minX = 20;
    minY = 80;
    maxY = 400;
    maxX = 620;
    setThrust(true);
}

PlayerShip::~PlayerShip() {}

// y is set to 500, below maxY, so the halving step brings the ship up: 450, 425, 412.5 and so on
// toward 400.
void PlayerShip::reset()
{
    // From below the bottom edge, where it was last heading.
    x = targetX;
    y = 500.0;
    targetY = maxY;
    velocityX = 0;
    velocityY = 0;
    // For these 50 draws the ship ignores enemies and their projectiles, but it still collects
    // pickups.
    shieldFrames = SHIELD_DRAWS;
}

void PlayerShip::setThrust(bool on)
{
    leftFlame.bBoost = on;
    rightFlame.bBoost = on;
}

void PlayerShip::draw()
{
    GameGlobal* global = getGameGlobal();
    GameController* game = global->gameController;
    PlayerData* player = game->players[playerIndex];
    IxoInput* input = getIXO()->input;

    // 1. The flames spread as the ship tilts.
    rightFlame.targetLevel = leftFlame.targetLevel;
    // Example: a level ship (tilt 4) puts the flames 10 units either side of centre; at full tilt,
    // 0 or 8, they sit 14 units out.
    const double spread = 10 + std::abs(LEVEL_TILT - tilt);
    leftFlame.x = x - spread;
    leftFlame.y = y + 15.0;
    leftFlame.draw();
    rightFlame.x = x + spread;
    rightFlame.y = y + 15.0;
    rightFlame.draw();

    // 2. The image and this frame's control flags.
    ShipBase::draw();

    // 3. Shield.
    if (shieldFrames > 0)
    {
        --shieldFrames;
        global->bmpShield->getSurf(shieldAnimation.step())->draw(x - global->scrollX, y - global->scrollY);
    }

    // 4. Pointer.
    const Vector3 pointer = toGameScreen(input->pointerPosition);
    pointerX = pointer.x;
    pointerY = pointer.y;
    pointerZ = pointer.z;

    // 5. Pointer steering.
    const int32_t oldTargetX = targetX;
    const int32_t oldTargetY = targetY;
    // Both flags must be set. In any input mode other than touch or mouse, the pointer does not
    // steer.
    if (bPointerEnabled && bPointerMode)
    {
        if (input->inputMode == IxoInput::INPUT_MODE_TOUCH)
            steerByTouch();
        else if (input->inputMode == IxoInput::INPUT_MODE_MOUSE)
        {
            targetX = static_cast<int32_t>(pointerX);
            targetY = static_cast<int32_t>(pointerY);
        }
    }

    // 6. Keys accelerate; the speed decays by one a frame. The stick steers directly.
    velocityX += (bLeft ? -KEY_ACCELERATION : 0) + (bRight ? KEY_ACCELERATION : 0);
    velocityY += (bUp ? -KEY_ACCELERATION : 0) + (bDown ? KEY_ACCELERATION : 0);
    velocityX = std::clamp(stepToward(velocityX, 0), -MAX_SPEED, MAX_SPEED);
    velocityY = std::clamp(stepToward(velocityY, 0), -MAX_SPEED, MAX_SPEED);
    const Vector3 stick = input->getStick(global->configuration.joystickIndex[playerIndex]);
    // stick.y is subtracted, so a positive stick.y lowers targetY and moves the ship toward minY.
    targetX = static_cast<int32_t>(targetX + velocityX + STICK_SPEED * stick.x);
    targetY = static_cast<int32_t>(targetY + velocityY - STICK_SPEED * stick.y);

    // 7. Tilt and flame.
    int32_t flame = 0;
    if (bPointerMode)
    {
        // The change in targetX here already includes the keys and stick from step 6, so any
        // steering tilts the ship, not just the pointer.
        if (targetX < oldTargetX)
            --tilt;
        else if (targetX > oldTargetX)
            ++tilt;
        else
            tilt = stepToward(tilt, LEVEL_TILT);
        flame = targetY < oldTargetY ? FLAME_CLIMB : (targetX != oldTargetX ? FLAME_TURN : 0);
    }
    else
    {
        if (bLeft)
            --tilt;
        else if (bRight)
            ++tilt;
        else
            tilt = stepToward(tilt, LEVEL_TILT);
        flame = bUp ? FLAME_CLIMB : (bLeft || bRight ? FLAME_TURN : 0);
    }
    // Each frame moves tilt by at most one step, and the clamp holds it to the fighter image
    // frames 0..8.
    tilt = std::clamp(tilt, 0, MAX_TILT);
    leftFlame.targetLevel = flame;

    // 8. Bounds.
    targetX = std::clamp(targetX, minX, maxX);
    targetY = std::clamp(targetY, minY, maxY);

    // 9. Image.
    frame = (playerIndex == 0 ? global->bmpFighter0 : global->bmpFighter1)->getSurf(tilt);

    // 10. Half the remaining distance each frame.
    x = (targetX + x) / 2.0;
    y = (targetY + y) / 2.0;

    // 11. Gun: tapped at the gun's interval, held at twice it.
    Weapon* gun = player->currentWeapon;
    if ((bFireTapped && gun->isReady()) || (bFireHeld && gun->isReadyDouble()))
    {
        // Recoil moves y, not targetY, so the halving pulls the ship back over the next few
        // frames.
        y += RECOIL;
        gun->fire();
        ++player->volleysThisWave;
    }

    // 12. Missile.
    if (bMissileTapped && player->missiles.get() > 0)
    {
        y += RECOIL;
        // The missile starts at the position after recoil, and its sound plays at targetX.
        game->playerBulletLayer->appendChild(new Missile(playerIndex, x, y));
        global->wavMissile->playAt(targetX);
        player->missiles.add(-1);
        game->bMissileThisWave = true;
        game->bMissileThisSystem = true;
        game->bMissileEver = true;
    }

    // 13. Collisions. Several hits in one frame cost one life: losing it leaves the playing state.
    forEachOverlapping<Pickup>(this, game->pickupLayer,
                               [this](Pickup* pickup)
                               {
                                   onPickup(pickup);
                                   pickup->onCollect(this);
                               });
    // While shielded, the method returns before the enemy and projectile tests run.
    if (shieldFrames != 0)
        return;
    forEachOverlapping<Enemy>(this, game->enemyLayer,
                              [this](Enemy* enemy)
                              {
                                  hitByEnemy(enemy);
                                  enemy->hitByShip(this);
                              });
    forEachOverlapping<EnemyProjectile>(this, game->enemyProjectileLayer,
                                        [this](EnemyProjectile* projectile)
                                        {
                                            hitByProjectile(projectile);
                                            projectile->hitShip(this);
                                        });
}

void PlayerShip::steerByTouch()
{
    GameGlobal* global = getGameGlobal();
    const GameConfiguration& config = global->configuration;
    IxoInput* input = getIXO()->input;
    const int firing = config.firingMethod;
    const bool fireButton = firing == 1 || firing == 2;

    // 1. A new touch gets its usage by where it lands; it keeps it while it lives.
    {
        // A touch is checked against the missile spot, then the pause spot, then the fire spot,
        // the last only if a fire button is in use. Any other new touch steers if no touch is
        // steering yet, or fires as the second touch under firing method 3. A touch that gets none
        // of these stays unassigned and is tried again on the next frame.
        ChildIterator it(&input->touches, 0);
        for (it.next(); !it.bDone; it.next())
        {
            Touch* touch = static_cast<Touch*>(it.current);
            if (touch->usage != TOUCH_UNASSIGNED)
                continue;
            const Vector3 p = toGameScreen(touch->position);
            if (isOnSpot(p, global->missileSpot))
                touch->usage = TOUCH_MISSILE;
            else if (isOnSpot(p, global->pauseSpot))
                touch->usage = TOUCH_PAUSE;
            else if (fireButton && isOnSpot(p, global->fireSpot))
                touch->usage = TOUCH_FIRE;
            else
            {
                // The count is taken inside the loop, so when two touches land in one frame, the
                // second sees the first already steering.
                const int steering = input->countTouchesByUsage(TOUCH_STEER);
                if (steering == 0)
                    touch->usage = TOUCH_STEER;
                else if (steering == 1 && firing == 3)
                    touch->usage = TOUCH_FIRE;
            }
        }
    }

    // 2. What each touch does.
    ChildIterator it(&input->touches, 0);
    for (it.next(); !it.bDone; it.next())
    {
        const Touch* touch = static_cast<Touch*>(it.current);
        switch (touch->usage)
        {
        case TOUCH_MISSILE:
            // The flags are ORed in, so touches add to the inputs ShipBase::draw has set and never
            // clear them.
            bMissileTapped = bMissileTapped || touch->bPressed;
            break;
        case TOUCH_FIRE:
            bFireTapped = bFireTapped || touch->bPressed;
            bFireHeld = bFireHeld || touch->bDown;
            break;
        case TOUCH_STEER:
            // Control method 0 puts the target at the finger, FINGER_OFFSET toward minY from it.
            // Any other method moves the target by the touch's delta times the sensitivity scale,
            // with delta.y subtracted.
            if (config.controlMethod == 0)
            {
                const Vector3 p = toGameScreen(touch->position);
                targetX = static_cast<int32_t>(p.x);
                targetY = static_cast<int32_t>(p.y - FINGER_OFFSET);
            }
            else
            {
                const double scale = DRAG_SCALE[std::clamp(config.touchSensitivity, 0, 4)];
                targetX = static_cast<int32_t>(targetX + touch->delta.x * scale);
                targetY = static_cast<int32_t>(targetY - touch->delta.y * scale);
            }
            // With firing method 0 there is no fire button, so the steering touch also fires:
            // pressing it taps the gun and holding it keeps firing.
            if (firing == 0)
            {
                bFireTapped = bFireTapped || touch->bPressed;
                bFireHeld = bFireHeld || touch->bDown;
            }
            break;
        default:
            break;
        }
    }
}
