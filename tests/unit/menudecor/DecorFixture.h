#ifndef DECORFIXTURE_H
#define DECORFIXTURE_H

// The screen-stack fixture of the app tests (an engine without window or devices, a real input
// and an application object) with the named skins that the menu decorations look up, made in
// memory: "tessaly:0", "starfield:0" (640 x 480 with its origin at the lower-left corner, as
// the loader anchors it) and "bmp_snowflake" with its 30 flake skins.

#include "../app/AppFixture.h"

#include <cstdint>

#include "Quad.h"
#include "Skin.h"
#include "WideString.h"

namespace decortest
{

// The program's shared generator, written out independently of the engine's.
struct ReferenceGenerator
{
    uint32_t state;
    uint32_t next()
    {
        state = state * 214013u + 2531011u;
        return state >> 16;
    }
    float fraction() { return static_cast<float>(next()) / 65536.0f; }
};

class DecorAppTest : public AppFixture
{
protected:
    DecorAppTest()
    {
        Texture* logo = addTexture(L"tessaly", 256, 128, 1);
        (void)logo;
        Texture* starfield = addTexture(L"starfield", 640, 480, 1);
        starfield->skins[0]->setOriginByAnchor(1);
        snowflakes = addTexture(L"bmp_snowflake", 64, 64, 30);
    }

    // A texture whose skins are all w x h units, registered like the loader registers
    // textures. Nothing is drawn here, so the image behind them is a small stand-in.
    Texture* addTexture(const std::wstring& name, int w, int h, int skinCount)
    {
        Texture* texture = new Texture(16, 16, 0);
        global->resourceNode->appendChild(texture);
        while (static_cast<int>(texture->skins.size()) < skinCount)
        {
            Quad* quad = new Quad();
            quad->pTexture = texture;
            texture->skins.push_back(quad);
        }
        for (Skin* skin : texture->skins)
        {
            skin->width = static_cast<float>(w);
            skin->height = static_cast<float>(h);
        }
        engine->resourceManager->addResource(name, texture);
        for (size_t i = 0; i < texture->skins.size(); ++i)
            engine->resourceManager->addResource(formatString(L"%s:%d", name.c_str(), int(i)),
                                                 texture->skins[i]);
        return texture;
    }

    // The frame pacer's period, which every context's step follows.
    void setFrameRate(double framesPerSecond)
    {
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = 1.0 / framesPerSecond;
    }

    Texture* snowflakes;
};

} // namespace decortest

#endif
