/*
 * Builds the shared cutscene screen. The sky member serves as the background layer. A newly
 * allocated layer of snowflakes serves as the foreground, and the destructor deletes it. The
 * protected helpers let a system cutscene set the hero's pace, queue legs of its path and finish
 * the scene once those legs are flown.
 */
#include "ContextCutscene.h"

#include "EntityLayer.h"
#include "GameGlobal.h"
#include "Ixo.h"
#include "IxoAudio.h"
#include "SharedRandom.h"
#include "Snowflake.h"

namespace
{

const int SNOWFLAKES = 125;
const double MUSIC_FADE_SECONDS = 1.0;

} // namespace

ContextCutscene::ContextCutscene() : sky(true)
{
    backgroundLayer = &sky;
    EntityLayer* snow = new EntityLayer();
    // Each flake is given sharedRandom() % 3, a value from 0 to 2.
    for (int i = 0; i < SNOWFLAKES; ++i)
        snow->appendChild(new Snowflake(sharedRandom() % 3));
    foregroundLayer = snow;
    bDeleteWhenClosed = true;
    bAnyKeyCloses = true;
    bFadeIn = true;
    GameGlobal* global = getGameGlobal();
    if (global->configuration.bInGameMusic)
        global->playMusic(L"musicCutscene");
}

ContextCutscene::~ContextCutscene()
{
    // Only the snow is deleted here: backgroundLayer points at the sky member, which is destroyed
    // with the object and must never be deleted through the pointer.
    delete foregroundLayer;
    foregroundLayer = nullptr;
}

void ContextCutscene::onClosedHook(bool closing)
{
    ContextGameBase::onClosedHook(closing);
    if (IxoAudio* audio = getIXO()->audio)
        audio->fadeMusic(0.0f, MUSIC_FADE_SECONDS);
}

void ContextCutscene::setHeroPace(double speed, int flame)
{
    hero.speed = speed;
    hero.flameLeft.targetLevel = flame;
    hero.flameRight.targetLevel = flame;
}

void ContextCutscene::heroTo(double x, double y)
{
    // Both handles are AUTOMATIC and the trailing arguments are zero, so every leg differs only in
    // its end point.
    hero.addSegment(x, y, PathMover::AUTOMATIC, PathMover::AUTOMATIC, 0.0, 0.0, 0);
}

void ContextCutscene::closeWhenHeroIsDone()
{
    if (hero.bPathFinished)
        bFinished = true;
}
