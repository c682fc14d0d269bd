/*
 * The star sky. Each draw either locks to the negated world scroll, or moves by an eased speed
 * plus the current shake. In the second case it writes the shake into the world scroll and decays
 * it. It then wraps the position into one 640 x 480 tile and draws four copies so the screen is
 * always covered.
 */
#include "SkyBackground.h"

#include "GameGlobal.h"
#include "Surface.h"

namespace
{

// One pixel per draw towards the target.
void ease(double& v, double target)
{
    if (target > v)
        v += 1.0;
    if (v > target)
        v -= 1.0;
}

// 5, -4, 3, -2, 1, 0.
int decay(int s)
{
    if (s > 0)
        return 1 - s;
    if (s < 0)
        return -s - 1;
    return 0;
}

// Moves v by whole tiles into 0..size-1: in 640, -10 becomes 630 and 700 becomes 60.
void wrap(double& v, double size)
{
    while (v < 0.0)
        v += size;
    while (v > size - 1.0)
        v -= size;
}

} // namespace

SkyBackground::SkyBackground(bool followScroll)
    : Sprite(0.0, 0.0, nullptr), vx(0.0), vy(0.0), targetVx(0.0), targetVy(0.0), shakeX(0), shakeY(0),
      bFollowScroll(followScroll)
{
}

SkyBackground::~SkyBackground() {}

void SkyBackground::draw()
{
    GameGlobal* global = getGameGlobal();
    if (bFollowScroll)
    {
        x = -global->scrollX;
        y = -global->scrollY;
    }
    else
    {
        ease(vx, targetVx);
        ease(vy, targetVy);
        x -= vx;
        y -= vy;
        // The swing written by the owner shows in full on this draw, then shrinks.
        x += shakeX;
        y += shakeY;
        // The world scroll holds only the swing, so every scrolled sprite shakes along with the
        // sky.
        global->scrollX = shakeX;
        global->scrollY = shakeY;
        shakeX = decay(shakeX);
        shakeY = decay(shakeY);
    }
    wrap(x, 640.0);
    wrap(y, 480.0);
    Surface* sky = global->bmpSky;
    sky->draw(x, y);
    sky->draw(x - 640.0, y);
    sky->draw(x, y - 480.0);
    sky->draw(x - 640.0, y - 480.0);
}
