/*
 * Plays the saucer scene: the hero races up after 3.5 s and the saucer enters from x -30 at game
 * second 3. It moves at 5 pixels a draw until second 5, skids, honks at 5.5 and stands still. From
 * 7.5 it leaves rightwards, faster every draw. Its looping engine sound pans with it, from left to
 * centre on the way in and to the right on the way out.
 */
#include "CutsceneSaucerPass.h"

#include "GameGlobal.h"
#include "GameSound.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "SurfaceChain.h"

namespace
{

const double RACING_SPEED = 8.0; // pixels per draw
const int RACING_FLAME = 5;
const double SAUCER_START_SPEED = 5.0;
const double SAUCER_ACCELERATION = 0.2; // pixels per draw, each draw
// Game seconds.
const double SAUCER_IN_AT = 3.0;
const double SKID_AT = 5.0;
const double HORN_AT = 5.5;
const double SAUCER_OFF_AT = 7.5;
// Real seconds of the mixer's pan sweeps.
const double PAN_IN_SECONDS = 2.0;
const double PAN_OFF_SECONDS = 2.0;

} // namespace

CutsceneSaucerPass::CutsceneSaucerPass()
    : saucer(nullptr), saucerSpeed(SAUCER_START_SPEED),
      engineSound(static_cast<Sound*>(getResourceManager()->find(L"wav_jetsonsEngine", true)))
{
    setHeroPace(RACING_SPEED, RACING_FLAME);
    hero.setPosition(270.0, 550.0);
    hero.addWait(3.5);
    heroTo(270.0, -50.0);
    // The 5 s wait after the hero is gone lets the saucer clear the screen before the scene
    // closes.
    hero.addWait(5.0);

    GameGlobal* global = getGameGlobal();
    appendChild(new Sprite(320.0, 300.0, global->bmpCutsceneSignyield));
    SurfaceChain* saucerFrames = global->bmpFlyingsaucer;
    // The saucer starts just left of the screen and enters at the first step.
    saucer = new Sprite(-30.0, 200.0, saucerFrames->getSurf(0));
    appendChild(saucer);
    saucerAnimation.init(0, saucerFrames->frameCount - 1, -1, 0);
}

CutsceneSaucerPass::~CutsceneSaucerPass() {}

void CutsceneSaucerPass::renderOverlay()
{
    hero.draw();
    GameGlobal* global = getGameGlobal();
    // The saucer's frame advances once per draw, whether it moves or not.
    saucer->frame = global->bmpFlyingsaucer->getSurf(saucerAnimation.step());
    hero.emitEngineSmoke(this);
    // From its entrance on, one step of the saucer's script a frame: in, braking, the horn
    // (standing still from the brake on), off to the right ever faster.
    if (gameTime >= SAUCER_IN_AT)
    {
        // On the entry frame the sound is placed hard left at once, started, then swept to the
        // centre over 2 s.
        if (timePassed(SAUCER_IN_AT))
        {
            saucer->x += saucerSpeed;
            engineSound.setPan(-1.0f, 0.0);
            engineSound.play();
            engineSound.setPan(0.0f, PAN_IN_SECONDS);
        }
        else if (gameTime < SKID_AT)
            saucer->x += saucerSpeed;
        else if (timePassed(SKID_AT))
            global->wavSkid->play();
        else if (timePassed(HORN_AT))
        {
            global->wavCarhorn->play();
            // Zero speed keeps the saucer still until second 7.5; the exit then speeds up from
            // rest.
            saucerSpeed = 0.0;
        }
        else if (timePassed(SAUCER_OFF_AT))
            engineSound.setPan(1.0f, PAN_OFF_SECONDS);
        else if (gameTime > SAUCER_OFF_AT)
        {
            // After n draws the speed is 0.2·n and the distance is 0.1·n·(n+1); after 10 draws
            // that is 2.0 pixels a draw and 11 pixels in all.
            saucerSpeed += SAUCER_ACCELERATION;
            saucer->x += saucerSpeed;
        }
    }
    closeWhenHeroIsDone();
}

void CutsceneSaucerPass::onClosedHook(bool closing)
{
    // The engine loop is stopped first, then the base hook runs.
    engineSound.stop();
    ContextCutscene::onClosedHook(closing);
}
