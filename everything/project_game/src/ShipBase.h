#ifndef SHIPBASE_H
#define SHIPBASE_H

#include "PingPongCounter.h"
#include "Sprite.h"
#include "Vector3.h"

class Enemy;
class EnemyProjectile;
class Pickup;

// The base of a player's fighter: turns the raw input state of the player's bindings, joystick,
// mouse and touches into the per-frame control flags.
class ShipBase : public Sprite
{
public:
    // Usages the ship assigns to the input's touches.
    enum
    {
        TOUCH_UNASSIGNED = 0,
        TOUCH_PAUSE = 1,
        TOUCH_MISSILE = 2,
        TOUCH_STEER = 3,
        TOUCH_FIRE = 4
    };
    // A touch is on a spot when its distance to it, with z, is below this.
    static constexpr double SPOT_RADIUS = 55.0;

    explicit ShipBase(int32_t playerIndex);
    ~ShipBase() override;

    // Draws the current image, then reads the control flags.
    void draw() override;
    virtual void reset();
    // Called with each pickup the ship touches; empty.
    virtual void onPickup(Pickup* pickup);
    virtual void hitByEnemy(Enemy* enemy);
    virtual void hitByProjectile(EnemyProjectile* projectile);
    virtual void setThrust(bool on);

    // A point of the input (design units, y up) on the game screen (z passed through).
    static Vector3 toGameScreen(const Vector3& design);
    // The game-screen point is on a touch spot (closer than SPOT_RADIUS, z included).
    static bool isOnSpot(const Vector3& point, const Vector3& spot);
    // The player's keyboard or joystick fire binding is down now and was not in the frame before.
    static bool isFirePressed(int playerIndex);

    int32_t playerIndex;
    bool bPointerEnabled; // mouse and touch steer this ship (player 0 only)
    bool bUp;
    bool bDown;
    bool bLeft;
    bool bRight;
    bool bFireTapped;
    bool bFireHeld;
    bool bMissileTapped;
    PingPongCounter shieldAnimation;
    int32_t minX; // bounds of the target position
    int32_t minY;
    int32_t maxY;
    int32_t maxX;
    int32_t shieldFrames; // drawn frames of protection left
    bool bPointerMode;    // follows the pointer instead of keys

protected:
    // The control flags of this frame (run after the image is drawn).
    void readControls();
};

#endif
