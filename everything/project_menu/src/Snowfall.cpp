/*
 * Places FLAKE_COUNT flakes once, drawing depth, sway phase, y, x and skin from the shared
 * generator in that order for each flake. After that, each tick wraps the flakes around the
 * camera-centred area, advances their sway phase and lowers them. The drawn position is the base
 * position plus a cosine sway. Tick and render walk the owned flake array directly; the flakes are
 * never children.
 */
#include "Snowfall.h"

#include <cmath>

#include "Camera.h"
#include "ErrorManager.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "ResourceManager.h"
#include "SharedRandom.h"
#include "Skin.h"
#include "SnowfallFlake.h"
#include "Texture.h"

namespace
{
const float TWO_PI = 6.2831855f;

// One draw of the shared generator as a fraction in [0, 1).
float randomFraction()
{
    return static_cast<float>(sharedRandom()) / 65536.0f;
}

int32_t designWidth()
{
    Ixo* ixo = getIXO();
    // Without an engine or graphics object, the IxoGraphics default design size is used.
    return (ixo && ixo->graphics) ? ixo->graphics->designWidth : IxoGraphics::DESIGN_WIDTH;
}

int32_t designHeight()
{
    Ixo* ixo = getIXO();
    return (ixo && ixo->graphics) ? ixo->graphics->designHeight : IxoGraphics::DESIGN_HEIGHT;
}
}

Snowfall::Snowfall(Camera* camera, float spreadFactor)
    : pCamera(camera), flakes(nullptr), flakeCount(FLAKE_COUNT), spread(spreadFactor)
{
    flakes = new SnowfallFlake[FLAKE_COUNT];

    Texture* texture = static_cast<Texture*>(getResourceManager()->find(L"bmp_snowflake", true));
    // The texture holds three depth groups of SKINS_PER_GROUP skins, 30 in all, which are indexed
    // below.
    ASSERT(texture->skins.size() >= 3 * SKINS_PER_GROUP);

    const int32_t w = designWidth();
    const int32_t h = designHeight();
    const float areaWidth = spread * static_cast<float>(w);
    const float areaHeight = spread * static_cast<float>(h);
    // Between the screen plane and about two thirds of the way to the camera.
    const float farthest = static_cast<float>(w / 3);

    for (int32_t i = 0; i < flakeCount; ++i)
    {
        SnowfallFlake& flake = flakes[i];
        const float depth = randomFraction();
        flake.angle = randomFraction() * TWO_PI;
        const float ry = randomFraction();
        const float rx = randomFraction();
        flake.basePosition.y = -areaHeight / 2.0f + ry * areaHeight;
        flake.basePosition.x = -areaWidth / 2.0f + rx * areaWidth;
        flake.basePosition.z = -farthest * depth;

        // Depth 0.8 picks skins 20..29, 0.5 picks 10..19 and 0.2 picks 0..9; a larger depth sits
        // farther from the screen plane towards the camera.
        const int32_t group = depth > 0.7f ? 2 * SKINS_PER_GROUP : (depth > 0.3f ? SKINS_PER_GROUP : 0);
        Skin* skin = texture->getSkin(sharedRandom() % SKINS_PER_GROUP + group);
        // Visuals are rebuilt only when the chosen skin differs from the flake's current one.
        if (skin != flake.pSkin)
        {
            flake.pSkin = skin;
            flake.updateVisuals();
        }
        flake.setScale(0.6f);
        flake.bSkipVisibility = true;
    }
}

Snowfall::~Snowfall()
{
    delete[] flakes;
    flakes = nullptr;
}

void Snowfall::tick(double, double dt)
{
    // With no camera, the area stays centred on the origin.
    const float cx = pCamera ? pCamera->position.x : 0.0f;
    const float cy = pCamera ? pCamera->position.y : 0.0f;
    // The half sizes are taken from the current design size on each tick.
    const float hw = spread * static_cast<float>(designWidth()) * 0.5f;
    const float hh = spread * static_cast<float>(designHeight()) * 0.5f;
    const float step = static_cast<float>(dt);

    for (int32_t i = 0; i < flakeCount; ++i)
    {
        SnowfallFlake& flake = flakes[i];
        Vector3& base = flake.basePosition;
        // Wrapping before the fall lets a flake end a tick up to one step outside the area.
        if (base.x < cx - hw)
            base.x += 2.0f * hw;
        // Example: with a half width of 400 around x 0, a flake at -410 moves to 390.
        if (base.x > cx + hw)
            base.x -= 2.0f * hw;
        if (base.y < cy - hh)
            base.y += 2.0f * hh;
        if (base.y > cy + hh)
            base.y -= 2.0f * hh;

        flake.angle = std::fmod(flake.angle + SWAY_RATE * step, TWO_PI);
        if (flake.angle < 0.0f)
            flake.angle += TWO_PI;

        base.y -= FALL_SPEED * step;

        // At angle 0 the flake is drawn 16 units right of its base, and at pi 16 units left.
        flake.position = Vector3(base.x + SWAY * std::cos(flake.angle), base.y, base.z);
        flake.updateVisuals();
    }
}

void Snowfall::render()
{
    for (int32_t i = 0; i < flakeCount; ++i)
        flakes[i].render();
}
