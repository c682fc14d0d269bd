#include "CutsceneShip.h"

#include <cmath>

#include "GameGlobal.h"
#include "IxoBase.h"
#include "Smoke.h"
#include "SurfaceChain.h"

namespace
{

const int HEADINGS = 32;           // frames of "bmp_fighter360"
const double FLAME_BEHIND = 18.0;  // pixels from the ship's centre back to its engines
const double FLAME_SIDE = 10.0;    // pixels from the centre line out to either engine
const double TURN_THRESHOLD = 0.1; // |vx| + |vy| below this keeps the heading (standing still)
const int START_FLAME = 2;
const double START_SPEED = 4.0;

// The two engine points of a ship at (x, y) facing `heading`: 18 pixels behind the centre and
// 10 to either side, one pixel up.
void enginePoints(double x, double y, double heading, double& leftX, double& leftY, double& rightX,
                  double& rightY)
{
    const double c = std::cos(heading);
    const double s = std::sin(heading);
    leftX = x - FLAME_BEHIND * c - FLAME_SIDE * s;
    leftY = y - 1.0 - FLAME_BEHIND * s + FLAME_SIDE * c;
    rightX = x - FLAME_BEHIND * c + FLAME_SIDE * s;
    rightY = y - 1.0 - FLAME_BEHIND * s - FLAME_SIDE * c;
}

} // namespace

CutsceneShip::CutsceneShip() : heading(static_cast<float>(-M_PI / 2.0))
{
    flameLeft.targetLevel = START_FLAME;
    flameRight.targetLevel = START_FLAME;
    speed = START_SPEED;
    bSlowdown = false;
}

CutsceneShip::~CutsceneShip() {}

void CutsceneShip::draw()
{
    PathMover::step();
    if (std::fabs(moveX) + std::fabs(moveY) >= TURN_THRESHOLD)
        heading = std::atan2(moveY, moveX);
    const int f = GameGlobal::angleToFrame(heading, HEADINGS);
    frame = getGameGlobal()->bmpFighter360->getSurf(f);
    Enemy::draw();

    // The flames sit behind the frame that is shown, not behind the exact heading, so that they
    // stay on the engines of the picture.
    const double shown =
        static_cast<float>(f * static_cast<float>(2.0 * M_PI) / HEADINGS) - static_cast<float>(M_PI / 2.0);
    enginePoints(Sprite::x, Sprite::y, shown, flameLeft.x, flameLeft.y, flameRight.x, flameRight.y);
    flameLeft.draw();
    flameRight.draw();
    // Once more, so that the ship covers its flames.
    Sprite::draw();
}

void CutsceneShip::emitEngineSmoke(IxoBase* scene) const
{
    double leftX, leftY, rightX, rightY;
    enginePoints(Sprite::x, Sprite::y, heading, leftX, leftY, rightX, rightY);
    scene->prependChild(new Smoke(rightX, rightY, 5, 3.0, M_PI / 2.0, M_PI));
    scene->prependChild(new Smoke(leftX, leftY, 5, 3.0, M_PI / 2.0, M_PI));
}
