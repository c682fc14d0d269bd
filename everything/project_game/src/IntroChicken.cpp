/*
 * Builds the intro's side-view chickens: the speed picks the frame set, and each draw advances the
 * flap, shows that frame and moves the chicken.
 */
#include "IntroChicken.h"

#include "GameGlobal.h"
#include "SurfaceChain.h"

IntroChicken::IntroChicken(double x, double y, double speed)
    : Sprite(x, y, nullptr), speed(speed), chain(chainFor(speed)), bFastFlap(false)
{
    flap.init(0, 7, -1, 0);
}

IntroChicken::~IntroChicken() {}

SurfaceChain* IntroChicken::chainFor(double speed)
{
    const GameGlobal* global = getGameGlobal();
    // A leftward speed takes the small left-facing set; a rightward one is small under 2, medium
    // under 4, else large.
    if (speed < 0.0)
        return global->bmpChickenIntro40Left;
    if (speed < 2.0)
        return global->bmpChickenIntro40;
    if (speed < 4.0)
        return global->bmpChickenIntro80;
    return global->bmpChickenIntro160;
}

void IntroChicken::draw()
{
    if (bFastFlap)
        flap.step();
    frame = chain->getSurf(flap.step());
    x += speed;
    Sprite::draw();
}
