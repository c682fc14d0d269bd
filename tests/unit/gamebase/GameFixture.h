#ifndef GAMEFIXTURE_H
#define GAMEFIXTURE_H

// The game's objects without a display: an engine without parts, a per-user folder of its own,
// the game's application object (no resources loaded) as the current one, and textures of
// plain skins of a chosen size for frames that are never drawn.
#include <gtest/gtest.h>

#include "GameGlobal.h"
#include "Ixo.h"
#include "IxoBase.h"
#include "Skin.h"
#include "TempFolder.h"
#include "Texture.h"

namespace gametest
{

class GameFixture : public ::testing::Test
{
protected:
    GameFixture() : homeScope("HOME", home.path().c_str()), engine(new Ixo(Ixo::WithoutParts()))
    {
        engine->frameTimer.period = 1.0 / 30.0;
        global = new GameGlobal();
        setGlobal(global);
    }
    ~GameFixture() override
    {
        delete textures;
        setGlobal(nullptr);
        delete global;
        delete engine;
    }

    // A texture of `count` skins of skinWidth x skinHeight design units (frames half that size).
    Texture* makeTexture(int count, float skinWidth, float skinHeight)
    {
        Texture* texture = new Texture(64, 64, 0);
        for (Skin* skin : texture->skins)
            delete skin;
        texture->skins.clear();
        for (int i = 0; i < count; ++i)
        {
            Skin* skin = new Skin();
            skin->width = skinWidth;
            skin->height = skinHeight;
            texture->skins.push_back(skin);
        }
        textures->appendChild(texture);
        return texture;
    }

    TempFolder home;
    EnvironmentScope homeScope;
    Ixo* engine;
    GameGlobal* global;
    IxoBase* textures = new IxoBase();
};

} // namespace gametest

#endif
