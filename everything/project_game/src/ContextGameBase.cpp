#include "ContextGameBase.h"

#include "Camera.h"
#include "ContextManager.h"
#include "Entity.h"
#include "GUItransitionOverlay.h"
#include "GameGlobal.h"

namespace
{

// The game runs its clock 20 % faster than the screen's.
const double GAME_CLOCK_SCALE = 1.2;

} // namespace

ContextGameBase::ContextGameBase()
    : gameTime(0.0), previousGameTime(0.0), contextTime(0.0), gameFrameTime(0.0), bFadeIn(false),
      bSkipFade(false), backgroundLayer(nullptr), foregroundLayer(nullptr), savedScrollX(0.0),
      savedScrollY(0.0)
{
    // From 320 in front with the 3:4 aspect the camera shows exactly the 640 x 480 game screen.
    pCamera->position = Vector3(0.0f, 0.0f, -320.0f);
    pCamera->target = Vector3(0.0f, 0.0f, 0.0f);
    pCamera->aspectRatio = 0.75f;
    bShowPointer = false;
}

ContextGameBase::~ContextGameBase() {}

void ContextGameBase::onEnter(bool firstTime)
{
    Context::onEnter(firstTime);
    onEnterHook(firstTime);
}

void ContextGameBase::onLeave(bool closing)
{
    Context::onLeave(closing);
    onLeaveHook();
    if (closing)
        onClosedHook(closing);
}

void ContextGameBase::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    previousGameTime = gameTime;
    gameTime = time * GAME_CLOCK_SCALE;
    gameFrameTime = dt * GAME_CLOCK_SCALE;
    contextTime = time;
}

void ContextGameBase::renderContents()
{
    if (backgroundLayer)
        backgroundLayer->draw();
    Context::renderContents();
    renderOverlay();
    if (foregroundLayer)
        foregroundLayer->draw();
}

void ContextGameBase::renderOverlay() {}

void ContextGameBase::onEnterHook(bool)
{
    GameGlobal* global = getGameGlobal();
    global->scrollX = savedScrollX;
    global->scrollY = savedScrollY;
    GUItransitionOverlay* overlay = global->contextManager->transitionOverlay;
    if (bSkipFade)
    {
        bSkipFade = false;
        bFadeIn = false;
        overlay->targetValue = 0.0f;
    }
    else if (bFadeIn)
    {
        // Two seconds from black.
        overlay->currentValue = 1.0f;
        overlay->targetValue = 0.0f;
    }
    else
        overlay->targetValue = 0.0f;
}

void ContextGameBase::onLeaveHook()
{
    const GameGlobal* global = getGameGlobal();
    savedScrollX = global->scrollX;
    savedScrollY = global->scrollY;
}

void ContextGameBase::onClosedHook(bool) {}

bool ContextGameBase::timePassed(double t) const
{
    // Against the clock of the previous frame itself, not gameTime - gameFrameTime: the two can
    // differ in the last bit, and then a moment falls between two frames or into both.
    return gameTime >= t && previousGameTime < t;
}
