#include "FallingEgg.h"

#include <cmath>

#include "GameGlobal.h"
#include "GameSound.h"
#include "SurfaceChain.h"

namespace
{

// Two thirds of the given speed: the shared slowdown of the paths (1/1.2), then 0.8.
const double SPEED_FACTOR = (1.0 / 1.2) * 0.8;
const double FLOOR_Y = 450.0; // an egg below it splats
const double MARGIN = 40.0;   // beyond the screen edges, an egg moving away is gone
const double SCREEN_W = 640.0;

} // namespace

FallingEgg::FallingEgg(double x, double y, double heading, double speed)
    : EnemyProjectile(x, y, getGameGlobal()->bmpEgg->getSurf(0)),
      velocityX(std::cos(heading) * speed * SPEED_FACTOR), velocityY(std::sin(heading) * speed * SPEED_FACTOR)
{
}

FallingEgg::~FallingEgg() {}

void FallingEgg::draw()
{
    Sprite::draw();
    GameGlobal* global = getGameGlobal();
    // Frame 0 is the whole egg; once it shows the splat frames the egg stays put, still hurting
    // a ship that touches it, until the splat's chain ends.
    if (frame == global->bmpEgg->getSurf(0))
    {
        x += velocityX;
        y += velocityY;
        if (y > FLOOR_Y)
        {
            global->wavEggSplat->playAt(x);
            frame = global->bmpEgg->getSurf(1);
            frameCounter = 0;
        }
        else if ((y < -MARGIN && velocityY < 0.0) || (x < -MARGIN && velocityX < 0.0) ||
                 (x > SCREEN_W + MARGIN && velocityX > 0.0))
            bDead = true;
    }
    if (!isOnScreenX() || !isOnScreenY())
        bDead = true;
}
