// The intro on the program's own data, played over the main menu as the start-up plays it: every
// moment of its timeline at its time on the game clock, the flock drawn from the shared generator,
// the shot that strikes the lone chicken, the captions' real-time waits, the chickens' chains, and
// the ways it closes (Escape, either player's fire key, a click, the end of the timeline) with
// the music and the scene's own sounds as the main menu gets them.

#include "../gamebase/GameDataFixture.h"

#include <map>
#include <string>

#include "Caption.h"
#include "ContextIntro.h"
#include "ContextMainGame.h"
#include "EntryEvents.h"
#include "Explosion.h"
#include "GUItransitionOverlay.h"
#include "GameFont.h"
#include "GameSound.h"
#include "InputCodes.h"
#include "IntroChicken.h"
#include "IxoAudio.h"
#include "Mixer.h"
#include "MixerOGGstatic.h"
#include "SharedRandom.h"
#include "SkyBackground.h"
#include "Smoke.h"
#include "Sound.h"
#include "Sprite.h"
#include "SurfaceChain.h"
#include "TextId.h"

namespace
{

// One frame of the fixture's pacer on the game clock: 1/30 s x 1.2.
const double GAME_STEP = 0.04;

class IntroTest : public gametest::GameDataTest
{
protected:
    IntroTest() : audioDriverScope("SDL_AUDIODRIVER", "dummy") {}

    void SetUp() override
    {
        GameDataTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // A paused device: started channels stay live until something stops them.
        menuapp::openDummyAudio(engine);
        global->applySettings(-1, -1);
        engine->bHasFocus = true;
        // The program's pace: frames of 1/30 s (applying the settings set the pacer's period but
        // left it no step), at most 50 ms each.
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = 1.0 / 30.0;
        engine->maxFrameDuration = 0.05;
        stack = global->contextManager;
        global->profiles.addProfile(L"Tester"); // no name entry over the menu
        // The start-up screens over the main menu (the maker's logo, the start-up intro) go;
        // each test opens its own intro over the menu, with the menu music playing.
        for (BasicLink* screen = stack->lastChild; screen && !dynamic_cast<ContextMainGame*>(screen);
             screen = screen->prev)
            static_cast<Context*>(screen)->bFinished = true;
        frame();
        mainMenu = dynamic_cast<ContextMainGame*>(stack->top());
        ASSERT_NE(mainMenu, nullptr);
        global->playMusic(L"musicMenu");
        menuMusic = engine->audio->currentMusic;
        ASSERT_NE(menuMusic, nullptr);
    }

    void closeEngine() override
    {
        menuapp::deleteApplicationThenAudio(engine, global);
        GameDataTest::closeEngine();
    }

    // One frame as the program runs it: the frame's statistics start from zero, the input
    // publishes, the stack ticks, then draws.
    void frame()
    {
        engine->statTexturesUsed = 0;
        engine->statTexelsUsed = 0;
        menuapp::stepFrame(engine, stack);
        stack->renderFrame();
    }

    ContextIntro* openIntro()
    {
        intro = new ContextIntro();
        stack->push(intro);
        frame();
        return intro;
    }

    // Frames until the intro's game clock reaches t.
    void runUntil(double t)
    {
        for (int i = 0; intro->gameTime < t && !intro->bFinished; ++i)
        {
            ASSERT_LT(i, 4000) << "the intro's clock stands at " << intro->gameTime << ", top "
                                << (stack->top() == intro);
            frame();
        }
    }

    template <class T> int countChildren() const
    {
        int n = 0;
        for (BasicLink* child = intro->firstChild; child; child = child->next)
            if (dynamic_cast<T*>(child))
                ++n;
        return n;
    }

    int planetCount() const
    {
        int n = 0;
        for (BasicLink* child = intro->firstChild; child; child = child->next)
            if (Sprite* sprite = dynamic_cast<Sprite*>(child))
                for (int i = 0; i < global->bmpPlanets->frameCount; ++i)
                    if (sprite->frame == global->bmpPlanets->getSurf(i))
                        ++n;
        return n;
    }

    // Live mixer channels of a game sound (0 while it was never loaded).
    int channels(const GameSound* sound) const
    {
        MixerOGGstatic* sample = sound->sound->pSample;
        return sample ? engine->audio->mixer->countSourceChannels(sample) : 0;
    }

    void press(int code)
    {
        menuapp::holdKey(engine->input, code);
        frame();
        menuapp::releaseKey(engine->input, code);
    }

    EnvironmentScope audioDriverScope;
    ContextManager* stack = nullptr;
    ContextMainGame* mainMenu = nullptr;
    MusicStream* menuMusic = nullptr;
    ContextIntro* intro = nullptr;
};

} // namespace

TEST_F(IntroTest, ThePlanetsStandByTheirDistanceFromTheSun)
{
    const int expected[ContextIntro::PLANET_COUNT] = {-1630, -1498, -1282, -955, -692, -473,
                                                      -238,  -126,  -36,   55,   320};
    for (int i = 0; i < ContextIntro::PLANET_COUNT; ++i)
        EXPECT_EQ(ContextIntro::planetX(i), expected[i]) << "planet " << i;
}

TEST_F(IntroTest, EveryMomentOfTheTimelineFiresOnceAtItsTime)
{
    openIntro();
    EXPECT_TRUE(intro->bEscapeCloses);
    EXPECT_TRUE(intro->bAnyKeyCloses);
    EXPECT_FALSE(intro->bConfirmEscape);
    EXPECT_EQ(global->scrollY, 0.0);
    EXPECT_EQ(global->scrollX, 640.0) << "the flight starts a screen right of the Sun's side";
    EXPECT_EQ(stack->transitionOverlay->targetValue, 0.0f);
    EXPECT_GT(stack->transitionOverlay->currentValue, 0.9f) << "a fade from black";

    // The first game time at which each fact held.
    std::map<std::string, double> seen;
    auto note = [&](const std::string& what, bool holds)
    {
        if (holds && !seen.count(what))
            seen[what] = intro->gameTime;
    };
    uint32_t generatorBeforeFlock = 0;
    double lastScroll = global->scrollX;
    bool scrollMovedAfterEarth = false;
    while (!intro->bFinished)
    {
        const uint32_t generatorBefore = sharedRandomState;
        frame();
        note("logo", intro->logo.elapsed > 0.0);
        note("sky", countChildren<SkyBackground>() == 1);
        note("planets", planetCount() == ContextIntro::PLANET_COUNT);
        note("4 captions", countChildren<Caption>() == 4);
        note("9 captions", countChildren<Caption>() == 9);
        note("13 captions", countChildren<Caption>() == 13);
        note("pan", global->scrollX < 640.0);
        scrollMovedAfterEarth |= seen.count("earth centred") && global->scrollX != lastScroll;
        note("earth centred", global->scrollX == -446.0);
        lastScroll = global->scrollX;
        note("ship", intro->ship != nullptr);
        note("lone chicken", intro->loneChicken != nullptr);
        note("shot", intro->shot != nullptr);
        note("laser", channels(global->wavWeaponLaser) > 0);
        note("hit", intro->loneChicken && intro->loneChicken->bFastFlap);
        if (!seen.count("flock") && countChildren<IntroChicken>() == 191)
            generatorBeforeFlock = generatorBefore;
        note("flock", countChildren<IntroChicken>() == 191);
        note("music stopped", engine->audio->currentMusic == nullptr);
        note("scratch", channels(global->wavRecordscratch) > 0);
        note("ship turned", intro->ship && intro->ship->frame == global->bmpFighterSideView->getSurf(1));
        note("engine", channels(global->wavEngineStart) > 0);
        note("music back", seen.count("music stopped") && engine->audio->currentMusic == menuMusic);
        note("finished", intro->bFinished);
        ASSERT_LT(intro->gameTime, 130.0) << "the intro closes by itself";
    }

    const struct
    {
        const char* what;
        double at; // game seconds
    } moments[] = {
        {"logo", 2.6},           {"sky", 13.0},          {"planets", 13.0},       {"4 captions", 13.0},
        {"pan", 14.3},           {"9 captions", 41.6},   {"ship", 57.2},          {"lone chicken", 57.2},
        {"shot", 59.8},          {"laser", 59.8},        {"flock", 63.7},         {"music stopped", 66.3},
        {"scratch", 66.3},       {"ship turned", 66.3},  {"engine", 66.95},       {"music back", 68.9},
        {"13 captions", 96.2},   {"finished", 126.1},
    };
    for (const auto& moment : moments)
    {
        SCOPED_TRACE(moment.what);
        ASSERT_EQ(seen.count(moment.what), 1u) << "never happened";
        // The frame in which the game clock passes the moment (the clock adds up steps, so it
        // may stand a hair below a multiple of the step and pass it one frame later).
        EXPECT_GE(seen[moment.what], moment.at - 1e-9);
        EXPECT_LE(seen[moment.what], moment.at + GAME_STEP + 1e-9);
    }
    // One pixel a draw from the first draw of the pan until the Earth is in the middle; then the
    // view holds.
    EXPECT_NEAR(seen["earth centred"] - seen["pan"], (640 + 446 - 1) * GAME_STEP, 1e-6);
    EXPECT_FALSE(scrollMovedAfterEarth);
    // The shot strikes the lone chicken on its way, before the flock arrives.
    ASSERT_EQ(seen.count("hit"), 1u);
    EXPECT_GT(seen["hit"], seen["shot"]);
    EXPECT_LT(seen["hit"], seen["flock"]);

    // The flock: three groups from the left, each chicken two draws of the generator for its
    // place (x first) and two for its flap.
    uint32_t saved = sharedRandomState;
    sharedRandomState = generatorBeforeFlock;
    struct Expected
    {
        double x, y, speed;
    };
    std::vector<Expected> flock;
    const struct
    {
        int count;
        double speed;
        int right, top, height;
    } groups[] = {{120, 1.0, -640, 10, 460}, {60, 2.0, -960, 20, 440}, {10, 4.0, -1600, 30, 420}};
    for (const auto& group : groups)
        for (int i = 0; i < group.count; ++i)
        {
            const int r1 = sharedRandom();
            const int r2 = sharedRandom();
            sharedRandom();
            sharedRandom();
            flock.push_back({double(group.right - r1 % 640), double(group.top + r2 % group.height), group.speed});
        }
    sharedRandomState = saved;
    std::vector<IntroChicken*> chickens;
    for (BasicLink* child = intro->firstChild; child; child = child->next)
        if (IntroChicken* chicken = dynamic_cast<IntroChicken*>(child))
            if (chicken != intro->loneChicken)
                chickens.push_back(chicken);
    ASSERT_EQ(chickens.size(), flock.size());
    // They have flown since: every draw by their speed.
    const double draws = std::round((intro->gameTime - seen["flock"]) / GAME_STEP);
    for (size_t i = 0; i < flock.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(chickens[i]->speed, flock[i].speed);
        EXPECT_NEAR(chickens[i]->x, flock[i].x + draws * flock[i].speed, 1e-6);
        EXPECT_EQ(chickens[i]->y, flock[i].y);
    }

    // The next frame closes it; the main menu is back with its music.
    frame();
    intro = nullptr;
    EXPECT_EQ(stack->top(), static_cast<Context*>(mainMenu));
    EXPECT_EQ(engine->audio->currentMusic, menuMusic);
}

TEST_F(IntroTest, TheShotStrikesTheLoneChickenAndItFleesFlappingFast)
{
    openIntro();
    runUntil(ContextIntro::SHOT_TIME);
    ASSERT_NE(intro->shot, nullptr);
    IntroChicken* chicken = intro->loneChicken;
    ASSERT_NE(chicken, nullptr);
    EXPECT_EQ(chicken->chain, global->bmpChickenIntro40Left);
    EXPECT_EQ(chicken->speed, -3.0);
    EXPECT_EQ(intro->shot->frame, global->bmpCrystal->getSurf(24));
    EXPECT_EQ(intro->shot->y, intro->ship->y + 1.0);

    double shotX = intro->shot->x;
    while (intro->shot)
    {
        ASSERT_GT(shotX, chicken->x) << "the shot is still right of the chicken";
        shotX = intro->shot->x;
        frame();
        ASSERT_LT(intro->gameTime, ContextIntro::FLOCK_TIME);
    }
    EXPECT_TRUE(chicken->bFastFlap);
    EXPECT_EQ(chicken->speed, -6.0);
    EXPECT_EQ(chicken->chain, global->bmpChickenIntro40Left) << "the chain it was made with";
    EXPECT_EQ(countChildren<Explosion>(), 1);
    EXPECT_GT(channels(global->wavChickenHit), 0);
    for (BasicLink* child = intro->firstChild; child; child = child->next)
    {
        if (Sprite* sprite = dynamic_cast<Sprite*>(child))
        {
            EXPECT_NE(sprite->frame, global->bmpCrystal->getSurf(24)) << "the shot is gone from the scene";
        }
    }
}

TEST_F(IntroTest, AChickensChainFollowsItsSpeedAndAFastFlapStepsTwice)
{
    const struct
    {
        double speed;
        SurfaceChain* GameGlobal::*chain;
    } cases[] = {
        {-6.0, &GameGlobal::bmpChickenIntro40Left}, {-0.5, &GameGlobal::bmpChickenIntro40Left},
        {0.0, &GameGlobal::bmpChickenIntro40},      {1.99, &GameGlobal::bmpChickenIntro40},
        {2.0, &GameGlobal::bmpChickenIntro80},      {3.99, &GameGlobal::bmpChickenIntro80},
        {4.0, &GameGlobal::bmpChickenIntro160},     {9.0, &GameGlobal::bmpChickenIntro160},
    };
    for (const auto& c : cases)
    {
        IntroChicken chicken(100.0, 50.0, c.speed);
        EXPECT_EQ(chicken.chain, global->*c.chain) << "speed " << c.speed;
        EXPECT_EQ(chicken.flap.min, 0);
        EXPECT_EQ(chicken.flap.max, 7);
    }

    IntroChicken chicken(100.0, 50.0, 1.0);
    chicken.flap.init(0, 7, 5, 1);
    chicken.draw();
    EXPECT_EQ(chicken.frame, global->bmpChickenIntro40->getSurf(6));
    EXPECT_EQ(chicken.x, 101.0);
    chicken.bFastFlap = true;
    chicken.speed = -6.0;
    chicken.draw(); // 7, then back to 6
    EXPECT_EQ(chicken.frame, global->bmpChickenIntro40->getSurf(6));
    EXPECT_EQ(chicken.x, 95.0);
    EXPECT_EQ(chicken.chain, global->bmpChickenIntro40);
}

TEST_F(IntroTest, ACaptionWaitsAndShowsInRealSecondsThenStays)
{
    Caption caption(320.0, 400.0, TXT_INTRO1, global->gameFontLarge, 2.6, 2.6);
    EXPECT_EQ(caption.shownText(), L"The Solar System.");
    const double period = engine->frameTimer.period;
    ASSERT_NEAR(period, 1.0 / 30.0, 1e-12);
    int waited = 0;
    int shown = 0;
    for (int i = 0; i < 300; ++i)
    {
        const bool showing = caption.delay <= 0.0 && caption.duration > 0.0;
        if (showing)
            ++shown;
        else if (shown == 0)
            ++waited;
        caption.draw();
    }
    // 2.6 game seconds are 2.17 real seconds: 65 draws at 30 frames a second.
    EXPECT_NEAR(waited * period, 2.6 / 1.2, period);
    EXPECT_NEAR(shown * period, 2.6 / 1.2, period);
    EXPECT_FALSE(caption.bDead) << "a used-up caption stays in the scene";

    caption.text = L"Own words";
    EXPECT_EQ(caption.shownText(), L"Own words");
}

TEST_F(IntroTest, EscapeEitherFireKeyOrAClickClosesItAndTheMusicPlaysOn)
{
    const struct
    {
        const char* way;
        int key; // 0: a click
    } ways[] = {{"Escape", DIK_ESCAPE}, {"player 1 fire", DIK_SPACE}, {"player 2 fire", DIK_LSHIFT}, {"click", 0}};
    for (const auto& way : ways)
    {
        SCOPED_TRACE(way.way);
        openIntro();
        runUntil(3.0);
        if (way.key)
            press(way.key);
        else
        {
            menuapp::pressLeftButton(100, 100);
            frame();
            menuapp::releaseLeftButton(100, 100);
        }
        EXPECT_TRUE(intro->bFinished);
        frame();
        EXPECT_EQ(stack->top(), static_cast<Context*>(mainMenu));
        EXPECT_EQ(engine->audio->currentMusic, menuMusic) << "the music goes on as it was";
        frame();
    }
}

TEST_F(IntroTest, ClosedAfterTheScratchTheMenuMusicComesBackAndTheScenesSoundsEnd)
{
    openIntro();
    intro->timeScale = 5.0; // the way there at five times the pace
    runUntil(ContextIntro::ENGINE_TIME);
    ASSERT_EQ(engine->audio->currentMusic, nullptr) << "the scratch stopped the music";
    ASSERT_GT(channels(global->wavRecordscratch), 0);
    ASSERT_GT(channels(global->wavEngineStart), 0);
    ASSERT_TRUE(intro->bMusicStopped);

    press(DIK_ESCAPE);
    frame();
    EXPECT_EQ(stack->top(), static_cast<Context*>(mainMenu));
    EXPECT_EQ(engine->audio->currentMusic, menuMusic) << "the main menu is not left silent";
    EXPECT_EQ(channels(global->wavRecordscratch), 0);
    EXPECT_EQ(channels(global->wavEngineStart), 0);
    EXPECT_EQ(channels(global->wavWeaponLaser), 0);
    EXPECT_EQ(channels(global->wavChickenHit), 0);
}

TEST_F(IntroTest, TheLeavingShipTrailsSmoke)
{
    openIntro();
    intro->timeScale = 5.0;
    runUntil(ContextIntro::SCRATCH_TIME);
    ASSERT_NE(intro->ship, nullptr);
    const double turnedAt = intro->ship->x;
    EXPECT_EQ(turnedAt, global->scrollX - 540.0 + 10.0) << "jumped behind the left edge, then one draw";
    frame();
    EXPECT_EQ(intro->ship->x, turnedAt + 10.0);
    EXPECT_EQ(intro->flame.targetLevel, 5);
    EXPECT_EQ(intro->flame.x, intro->ship->x - 16.0);
    EXPECT_GE(countChildren<Smoke>(), 1);
}
