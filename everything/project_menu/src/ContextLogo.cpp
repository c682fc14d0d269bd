#include "ContextLogo.h"

#include "ResourceManager.h"
#include "Skin.h"
#include "TimedSprite.h"

ContextLogo::ContextLogo()
{
    bDeleteWhenClosed = true;
    bAnyKeyCloses = true;
    bShowPointer = false;
    endTime = DURATION;
    clearColor[0] = clearColor[1] = clearColor[2] = 0;
    clearColor[3] = 255;

    // In, 0.25 s; standing until 2 s; out until 2.5 s; then black until the end time.
    TimedSprite* sprite = new TimedSprite();
    sprite->delay = 0.0;
    sprite->pSkin = static_cast<Skin*>(getResourceManager()->find(L"tessaly:0", true));
    sprite->scaleMode = 1;
    sprite->duration = 2.5;
    sprite->fadeIn = 0.25;
    sprite->fadeOut = 0.5;
    sprite->updateVisuals();
    appendChild(sprite);
}

ContextLogo::~ContextLogo() {}
