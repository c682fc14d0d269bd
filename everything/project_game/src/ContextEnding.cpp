/*
 * Shows the ending picture each frame at 0.8 scale from the screen origin. Through endTime, the
 * screen closes by itself after SECONDS. On close it decides which music follows.
 */
#include "ContextEnding.h"

#include "GameGlobal.h"
#include "Ixo.h"
#include "IxoAudio.h"
#include "Renderable.h"
#include "ResourceManager.h"
#include "Skin.h"

namespace
{

const float PICTURE_SCALE = 0.8f; // the 800 x 600 picture over the 640 x 480 game screen
const double MUSIC_FADE_SECONDS = 1.0;

} // namespace

const double ContextEnding::SECONDS = 20.0;

ContextEnding::ContextEnding() : picture(nullptr)
{
    // The picture is looked up once here, and the empty destructor leaves the pointer alone.
    picture = static_cast<Skin*>(getResourceManager()->find(L"ending:0", true));
    bDeleteWhenClosed = true;
    bAnyKeyCloses = true;
    bFadeIn = true;
    // With endTime set, the screen ends on its own after 20 seconds even if no key is pressed.
    endTime = SECONDS;
    GameGlobal* global = getGameGlobal();
    if (global->configuration.bInGameMusic)
        global->playMusic(L"musicWin");
}

ContextEnding::~ContextEnding() {}

void ContextEnding::renderOverlay()
{
    Renderable quad;
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    const Vector3 scale(PICTURE_SCALE, PICTURE_SCALE, 1.0f);
    quad.set(picture, &origin, nullptr, &scale, 0, nullptr);
    quad.render();
}

void ContextEnding::onClosedHook(bool closing)
{
    ContextGameBase::onClosedHook(closing);
    GameGlobal* global = getGameGlobal();
    // Both branches replace the win music, so the scene uncovered below never keeps playing it.
    if (global->configuration.bInGameMusic)
        global->playMusic(L"musicCutscene");
    else if (IxoAudio* audio = getIXO()->audio)
        audio->fadeMusic(0.0f, MUSIC_FADE_SECONDS);
}
