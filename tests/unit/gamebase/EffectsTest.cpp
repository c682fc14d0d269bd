// The game's effects on the loaded resources, drawn into a real window: burst lifetimes and
// frames, the sky's shake, the banner's blinking, snowflakes and feathers; and the game screen
// base's clock and scroll hand-over.
#include "GameDataFixture.h"

#include <unistd.h>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "Banner.h"
#include "Camera.h"
#include "ContextGameBase.h"
#include "EngineFlame.h"
#include "EntityLayer.h"
#include "GUItransitionOverlay.h"
#include "Explosion.h"
#include "Feather.h"
#include "SharedRandom.h"
#include "Skin.h"
#include "SkyBackground.h"
#include "Smoke.h"
#include "Snowflake.h"
#include "Surface.h"
#include "SurfaceBatch.h"
#include "SurfaceChain.h"
#include "Texture.h"
#include "VertexBuffer.h"

namespace
{

using EffectsTest = gametest::GameDataTest;

// Draws until the entity dies (at most `limit` draws); the number of draws.
int drawsUntilDead(Entity& entity, int limit = 1000)
{
    int draws = 0;
    while (!entity.bDead && draws < limit)
    {
        entity.draw();
        ++draws;
    }
    return draws;
}

TEST_F(EffectsTest, BurstsLiveByTheirSpeed)
{
    seedSharedRandom(7);
    Smoke smoke(320.0, 240.0, 50, 1.5, 0.0, 2.0 * M_PI);
    double longest = 0.0;
    for (int i = 0; i < smoke.numSparcs; ++i)
    {
        EXPECT_LE(smoke.sparcs[i].life, 1.5);
        longest = std::max(longest, smoke.sparcs[i].life);
    }
    // A life of at most 1.5 runs out within 12 draws; the burst dies on the draw after.
    const int draws = drawsUntilDead(smoke);
    EXPECT_LE(draws, 13);
    EXPECT_EQ(draws, static_cast<int>(std::ceil(longest / 0.125)) + 1);

    Smoke still(320.0, 240.0, 10, 0.0, 0.0, M_PI);
    EXPECT_EQ(drawsUntilDead(still), 1) << "particles of speed 0 never draw";
    Smoke none(320.0, 240.0, 0, 1.0, 0.0, M_PI);
    EXPECT_EQ(drawsUntilDead(none), 1);
}

TEST_F(EffectsTest, ParticlesInAConeDieFirstAtItsEdges)
{
    seedSharedRandom(99);
    Smoke cone(320.0, 240.0, 200, 4.0, M_PI / 2.0, M_PI / 2.0);
    for (int i = 0; i < cone.numSparcs; ++i)
    {
        const Spark& s = cone.sparcs[i];
        const double speed = std::hypot(s.vx, s.vy);
        const double offset = std::atan2(s.vy, s.vx) - M_PI / 2.0;
        EXPECT_LE(std::fabs(offset), M_PI / 4.0 + 1e-9);
        EXPECT_NEAR(s.life, speed * (1.0 - std::fabs(offset) / (M_PI / 4.0)), 1e-9);
    }
}

TEST_F(EffectsTest, FramesFollowTheLifeLeft)
{
    const struct
    {
        double life;
        int smoke;
        int stage;
    } cases[] = {{5.0, 0, 0}, {4.9, 0, 0}, {3.75, 5, 1}, {2.5, 10, 2}, {1.0, 16, 3}, {0.1, 19, 3}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(Smoke::frameIndex(c.life), c.smoke) << c.life;
        EXPECT_EQ(Explosion::stageOf(c.life), c.stage) << c.life;
    }
    EXPECT_EQ(global->bmpSmoke->frameCount, 20);
    EXPECT_EQ(global->bmpSparc->frameCount, 4 * 32);
}

// A burst as it was drawn with a draw call per particle, the reference for the pixels: the
// particles move and age, then draw one by one sorted by frame.
void drawParticleByParticle(std::vector<Spark>& sparks, bool bExplosion)
{
    GameGlobal* global = getGameGlobal();
    std::vector<std::pair<Surface*, std::pair<double, double>>> drawn;
    for (Spark& spark : sparks)
    {
        if (spark.life <= 0.0)
            continue;
        spark.x += spark.vx;
        spark.y += spark.vy;
        Surface* frame =
            bExplosion ? global->bmpSparc->getSurf(Explosion::stageOf(spark.life) * 32 + spark.directionFrame)
                       : global->bmpSmoke->getSurf(Smoke::frameIndex(spark.life));
        drawn.push_back({frame, {spark.x, spark.y}});
        spark.life -= 0.125;
    }
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const auto& a, const auto& b) { return std::less<Surface*>()(a.first, b.first); });
    for (const auto& d : drawn)
        d.first->draw(d.second.first, d.second.second);
}

// The busiest moment's particles, both players' missiles bursting a formation: two 200-spark
// bursts, a row of chickens' puffs, bullet hits and missile trails, all overlapping, and a
// feather among the sparks, drawn as the game draws them: from one layer, where the bursts that
// follow one another share one batch, drawn before the next child that draws on its own. Every
// frame of their lives must show what a draw per particle, burst after burst, showed. The batch
// draws all cells of one texture (a tile of a particle picture) before the next texture's, so
// where cells of two tiles of different bursts overlap, the order of the two may change; the
// particles of bursts of one age are of one colour, and the pictures match but for rounding in
// the rasteriser's texture lookups.
TEST_F(EffectsTest, BurstsOfALayerDrawWhatADrawPerParticleDrew)
{
    ContextGameBase screen; // the game's camera over the 640 x 480 game screen
    engine->currentContext = &screen;
    seedSharedRandom(35);
    EntityLayer layer;
    std::vector<bool> bExplosion;
    int particles = 0;
    std::vector<std::vector<Spark>> reference;
    auto add = [&](Burst* burst, bool bSparks)
    {
        layer.appendChild(burst);
        bExplosion.push_back(bSparks);
        particles += burst->numSparcs;
        reference.emplace_back(burst->sparcs, burst->sparcs + burst->numSparcs);
    };
    add(new Explosion(320.0, 200.0, 200, 5.0, 0.0, 2.0 * M_PI), true);
    add(new Explosion(330.0, 205.0, 200, 5.0, 0.0, 2.0 * M_PI), true);
    const size_t featherAfter = reference.size(); // the bursts drawn before the feather
    for (int i = 0; i < 10; ++i)
        add(new Smoke(80.0 + 50.0 * i, 120.0 + 12.0 * (i % 3), 35, 2.0, 0.0, 2.0 * M_PI), false);
    for (int i = 0; i < 6; ++i)
        add(new Explosion(100.0 + 80.0 * i, 300.0, 6, 2.0, 0.0, 2.0 * M_PI), true);
    add(new Smoke(300.0, 400.0, 15, 2.0, M_PI / 2.0, M_PI), false);
    add(new Smoke(250.0, 240.0, 50, 3.0, M_PI / 2.0, M_PI), false);

    // Creating them drew the shared generator twice a particle, and nothing else.
    const uint32_t next = sharedRandom();
    seedSharedRandom(35);
    for (int i = 0; i < 2 * particles; ++i)
        sharedRandom();
    EXPECT_EQ(sharedRandom(), next);

    // The feather and its twin for the reference fly alike: the same draws of the generator.
    seedSharedRandom(36);
    layer.insertAfter(new Feather(325.0, 202.0), layer.firstChild->next);
    seedSharedRandom(36);
    Feather feather(325.0, 202.0);

    int framesCompared = 0;
    for (int frame = 0; frame < 60 && layer.firstChild; ++frame)
    {
        device->setInitialFrameRenderState();
        screen.pCamera->tick(0.0, 0.0);
        screen.pCamera->render();
        layer.draw();
        const std::vector<uint8_t> drawn = readWindowPixels();

        device->setInitialFrameRenderState();
        screen.pCamera->render();
        for (size_t i = 0; i < reference.size(); ++i)
        {
            if (i == featherAfter && !feather.bDead)
                feather.draw();
            drawParticleByParticle(reference[i], bExplosion[i]);
        }
        const std::vector<uint8_t> expected = readWindowPixels();

        ASSERT_EQ(drawn.size(), expected.size());
        int differing = 0, largest = 0, lit = 0;
        for (size_t p = 0; p < drawn.size(); p += 4)
        {
            int difference = 0;
            for (size_t c = 0; c < 3; ++c)
                difference = std::max(difference, std::abs(drawn[p + c] - expected[p + c]));
            differing += difference > 0 ? 1 : 0;
            largest = std::max(largest, difference);
            lit += expected[p] + expected[p + 1] + expected[p + 2] > 0 ? 1 : 0;
        }
        EXPECT_LE(differing, lit / 1000)
            << "frame " << frame << ": " << differing << " of " << lit << " lit pixels differ";
        EXPECT_LE(largest, 8) << "frame " << frame;
        if (frame == 0)
        {
            EXPECT_GT(lit, 500) << "the bursts show";
        }
        ++framesCompared;
    }
    EXPECT_GT(framesCompared, 10);
    engine->currentContext = nullptr;
}

// A particle draws only the part of its frame that has alpha: every pixel with any alpha of
// every cell lies inside the part drawn, and the parts are well smaller than the frames, which
// is what the renderer saves.
TEST_F(EffectsTest, ParticleFramesDrawEveryShownPixelAndLittleElse)
{
    SurfaceBatch batch;
    for (const SurfaceChain* chain : {global->bmpSparc, global->bmpSmoke})
    {
        batch.prepare(chain);
        double area = 0.0;
        int cells = 0;
        for (int f = 0; f < chain->frameCount; ++f)
        {
            Surface* frame = chain->getSurf(f);
            ASSERT_EQ(static_cast<int>(frame->visibleParts.size()), frame->cellCount()) << "frame " << f;
            for (int c = 0; c < frame->cellCount(); ++c)
            {
                Texture* texture = frame->cellTexture(c);
                texture->useTexture();
                const int width = texture->realWidth, height = texture->realHeight;
                std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
                glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
                const Vertex* corner = frame->drawer.pSkin->vertexBuffer.data + 4 * c;
                const std::array<float, 4>& part = frame->visibleParts[static_cast<size_t>(c)];
                const bool bEmpty = part[0] >= part[2] || part[1] >= part[3];
                // The part in texture pixels.
                const float u0 = corner[0].u * width, u1 = corner[1].u * width;
                const float v0 = corner[0].v * height, v1 = corner[2].v * height;
                const float left = std::min(u0 + part[0] * (u1 - u0), u0 + part[2] * (u1 - u0));
                const float right = std::max(u0 + part[0] * (u1 - u0), u0 + part[2] * (u1 - u0));
                const float top = std::min(v0 + part[1] * (v1 - v0), v0 + part[3] * (v1 - v0));
                const float bottom = std::max(v0 + part[1] * (v1 - v0), v0 + part[3] * (v1 - v0));
                int outside = 0;
                for (int y = static_cast<int>(std::min(v0, v1)); y < static_cast<int>(std::max(v0, v1)); ++y)
                    for (int x = static_cast<int>(std::min(u0, u1)); x < static_cast<int>(std::max(u0, u1));
                         ++x)
                    {
                        if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] == 0)
                            continue;
                        outside += bEmpty || x < left || x + 1 > right || y < top || y + 1 > bottom ? 1 : 0;
                    }
                EXPECT_EQ(outside, 0) << "frame " << f << " cell " << c;
                area += bEmpty ? 0.0 : (part[2] - part[0]) * (part[3] - part[1]);
                ++cells;
            }
        }
        ASSERT_GT(cells, 0);
        EXPECT_LT(area / cells, 0.8) << "the frames' transparent margins are left out";
    }
}

TEST_F(EffectsTest, OversizedBurstsStopTheProgram)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Smoke smoke(0.0, 0.0, 251, 1.0, 0.0, M_PI);
        },
        ::testing::ExitedWithCode(255), "numSparcs<=MAXSPARCS");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Explosion explosion(0.0, 0.0, 10, 5.5, 0.0, M_PI);
        },
        ::testing::ExitedWithCode(255), "_maxSpeed<=MAXSPEED");
}

TEST_F(EffectsTest, AShakeSwingsTheWorldScrollAndDiesDown)
{
    SkyBackground sky(false);
    sky.shakeX = 5;
    sky.shakeY = -3;
    std::vector<int> xs, ys;
    for (int i = 0; i < 7; ++i)
    {
        sky.draw();
        xs.push_back(static_cast<int>(global->scrollX));
        ys.push_back(static_cast<int>(global->scrollY));
    }
    EXPECT_EQ(xs, (std::vector<int>{5, -4, 3, -2, 1, 0, 0}));
    EXPECT_EQ(ys, (std::vector<int>{-3, 2, -1, 0, 0, 0, 0}));
    EXPECT_GE(sky.x, 0.0);
    EXPECT_LE(sky.x, 639.0);
}

TEST_F(EffectsTest, TheSkyEasesToItsSpeedAndWraps)
{
    SkyBackground sky(false);
    sky.targetVx = 3.0;
    sky.targetVy = -2.0;
    const double expectedVx[] = {1, 2, 3, 3};
    double x = 0.0;
    for (double vx : expectedVx)
    {
        sky.draw();
        x -= vx;
        if (x < 0)
            x += 640;
        EXPECT_EQ(sky.vx, vx);
        EXPECT_EQ(sky.x, x);
    }
    EXPECT_EQ(sky.vy, -2.0);
    SkyBackground following(true);
    global->scrollX = 700.0;
    global->scrollY = 10.0;
    following.draw();
    EXPECT_EQ(following.x, 580.0);
    EXPECT_EQ(following.y, 470.0);
}

TEST_F(EffectsTest, ABannerBlinksByTheFrameCountAndRunsOut)
{
    Banner banner(global->gameFontMedium, 100);
    engine->frameTimer.period = 0.125;
    banner.setText(L"WAVE 1", 1.0, 8);
    std::string shown;
    for (int frame = 5; frame < 37; ++frame)
    {
        engine->frameNumber = frame;
        shown += banner.isShowing() ? '1' : '0';
    }
    EXPECT_EQ(shown, "111" + std::string(8, '0') + std::string(8, '1') + std::string(8, '0') + "11111");
    int draws = 0;
    while (banner.timeLeft > 0.0 && draws < 100)
    {
        banner.draw();
        ++draws;
    }
    EXPECT_EQ(draws, 8);
    EXPECT_FALSE(banner.isShowing());
    banner.setText(L"GO", 5.0, 0);
    EXPECT_TRUE(banner.isShowing());
    banner.clear();
    EXPECT_FALSE(banner.isShowing());
}

TEST_F(EffectsTest, SnowflakesFallAndSwayByTheirLayer)
{
    seedSharedRandom(3);
    for (int i = 0; i < 20; ++i)
    {
        Snowflake flake(2);
        const double y0 = flake.y;
        flake.draw();
        const double fell = flake.y + (flake.y < y0 ? 485.0 : 0.0) - y0;
        EXPECT_GE(fell, 5.0);
        EXPECT_LT(fell, 6.0);
        EXPECT_LE(std::fabs(flake.x - flake.baseX), 12.0);
        EXPECT_FALSE(flake.bDead);
    }
}

TEST_F(EffectsTest, AFeatherSlowsSinksAndDies)
{
    seedSharedRandom(11);
    Feather feather(320.0, 200.0);
    EXPECT_GE(feather.life, 50);
    EXPECT_LT(feather.life, 100);
    EXPECT_GE(feather.vx, -10.0);
    EXPECT_LT(feather.vx, 10.0);
    const int life = feather.life;
    EXPECT_EQ(drawsUntilDead(feather), life);
    EXPECT_EQ(feather.vx, 0.0);
    EXPECT_EQ(feather.vy, 0.0);
}

TEST_F(EffectsTest, AnEngineFlameStepsTowardsItsLevel)
{
    EngineFlame flame;
    flame.x = 320.0;
    flame.y = 400.0;
    flame.targetLevel = 3;
    for (int i = 1; i <= 5; ++i)
    {
        engine->frameNumber = i;
        flame.draw();
        EXPECT_EQ(flame.level, std::min(i, 3));
        EXPECT_EQ(flame.frame, global->bmpEngine->getSurf(flame.level + i % 2));
    }
    flame.bBoost = true;
    flame.draw();
    EXPECT_EQ(flame.level, 4);
    flame.bFlameOn = false;
    flame.draw();
    EXPECT_EQ(flame.level, 4);
}

// A game screen that counts its overlay draws.
class CountingGameScreen : public ContextGameBase
{
public:
    void renderOverlay() override { ++overlays; }
    int overlays = 0;
};

TEST_F(EffectsTest, TimePassedIsTrueInExactlyOneFrame)
{
    CountingGameScreen screen;
    const double step = 1.0 / 30.0;
    int frames = 0;
    int firstFrame = -1;
    double time = 0.0;
    for (int n = 1; n <= 120; ++n)
    {
        time += step; // the screen's clock adds up its steps
        screen.tickContents(time, step);
        if (screen.timePassed(2.6))
        {
            ++frames;
            firstFrame = n;
        }
    }
    EXPECT_EQ(frames, 1);
    EXPECT_NEAR(firstFrame, 65, 1);
    EXPECT_NEAR(screen.gameFrameTime, 0.04, 1e-12);
    EXPECT_NEAR(screen.gameTime, 4.8, 1e-9);
    EXPECT_NEAR(screen.contextTime, 4.0, 1e-9);
    screen.renderContents();
    EXPECT_EQ(screen.overlays, 1);
    EXPECT_FALSE(screen.bShowPointer);
}

TEST_F(EffectsTest, ACoveredGameScreenKeepsItsScroll)
{
    ContextManager* stack = global->contextManager;
    CountingGameScreen* screen = new CountingGameScreen();
    screen->bDeleteWhenClosed = true;
    stack->push(screen);
    menuapp::stepFrame(engine, stack);
    global->scrollX = 123.0;
    global->scrollY = -7.0;
    Context* cover = new Context();
    cover->bDeleteWhenClosed = true;
    stack->push(cover);
    menuapp::stepFrame(engine, stack);
    global->scrollX = 0.0;
    global->scrollY = 55.0;
    cover->bFinished = true;
    for (int i = 0; i < 5 && stack->top() != screen; ++i)
        menuapp::stepFrame(engine, stack);
    ASSERT_EQ(stack->top(), screen);
    EXPECT_EQ(global->scrollX, 123.0);
    EXPECT_EQ(global->scrollY, -7.0);

    // A fading screen starts its entries from black, unless told to skip the next.
    screen->bFadeIn = true;
    screen->onEnterHook(false);
    EXPECT_EQ(stack->transitionOverlay->currentValue, 1.0f);
    EXPECT_EQ(stack->transitionOverlay->targetValue, 0.0f);
    stack->transitionOverlay->currentValue = 0.0f;
    screen->bSkipFade = true;
    screen->onEnterHook(false);
    EXPECT_EQ(stack->transitionOverlay->currentValue, 0.0f);
    EXPECT_FALSE(screen->bFadeIn);
    EXPECT_FALSE(screen->bSkipFade);
    screen->bFinished = true;
    menuapp::stepFrame(engine, stack);
}

} // namespace
