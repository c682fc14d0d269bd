// The ten scenes that open the star systems after the first: each one flies its hero's path and
// closes when the path has run out, fire closes it earlier, and whichever way it closes the loop
// it owns (the saucer's engine, the police siren) falls silent; each one-shot sound of a
// scene's schedule starts in the frame its moment comes. Then what each scene's script
// must get exactly right: the traffic light's saucer stopping and going quiet at x 670, the pig
// crossing's swerve replacing the hero's path, and the last scene's hero never moving.

#include "CutsceneFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "CutsceneGasPump.h"
#include "CutscenePigCrossing.h"
#include "CutscenePolice.h"
#include "CutsceneSaucerPass.h"
#include "CutsceneSiren.h"
#include "CutsceneSkid.h"
#include "CutsceneSystem10.h"
#include "CutsceneSystem5.h"
#include "CutsceneSystem6.h"
#include "CutsceneTrafficLight.h"
#include "EngineFlame.h"
#include "GameSound.h"
#include "Mixer.h"
#include "MixerOGGstatic.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "Smoke.h"
#include "SoundChannel.h"
#include "SurfaceChain.h"

using cutscenetest::CutsceneTest;

namespace
{

const int DRAWS_PER_SECOND = 30; // the fixture's frame period
// Each element of a path can take one draw more than its length says (its parameter steps add
// up to a hair below 1), and the first frame of a scene is a draw too: a margin of well under a
// second for the longest path, where a lost or doubled element costs 30 draws or more.
const int ROUNDING_DRAWS = 8;

// Draws of a path wait of s seconds.
int waitDraws(double seconds)
{
    return static_cast<int>(std::ceil(seconds * DRAWS_PER_SECOND - 1e-9));
}

// Draws of a curve whose control polygon is `length` pixels long, at `speed` pixels a draw.
int legDraws(double length, double speed)
{
    return static_cast<int>(std::ceil(length / speed - 1e-9));
}

// About the draw in which the game clock (1.2 times the scene's) passes game second t.
int gameDraw(double t)
{
    return waitDraws(t / 1.2);
}

enum Loop
{
    NO_LOOP,
    ENGINE,
    SIREN
};

struct SceneCase
{
    const char* name; // also the screenshot's
    int system;
    ContextCutscene* (*make)();
    int pathDraws;       // the hero's whole path
    Loop loop;           // the looping channel the scene owns
    double loopStartsAt; // game seconds
    int shotDraw;        // a telling moment
};

template <class Scene> ContextCutscene* make()
{
    return new Scene();
}

const SceneCase SCENES[] = {
    {"cutscene-01-traffic-light", 1, make<CutsceneTrafficLight>,
     waitDraws(4) + legDraws(230, 4) + waitDraws(6) + legDraws(370, 4) + waitDraws(1), ENGINE, 7.0, 230},
    // The swerve at game second 6 takes over 92 draws into the climb, whose curve (no handles)
    // eases in and out: 3 u^2 - 2 u^3 of the way at u = 92 / 150 is two thirds, y 150. The new
    // curve leaves straight up by 125 and ends at (170, -50); then 4 seconds of waiting.
    {"cutscene-02-pig-crossing", 2, make<CutscenePigCrossing>,
     gameDraw(6) + legDraws(125 + std::hypot(100.0, 75.0), 4) + waitDraws(4), NO_LOOP, 0.0, 160},
    {"cutscene-03-gas-pump", 3, make<CutsceneGasPump>,
     waitDraws(4) + legDraws(310, 4) + waitDraws(6) + legDraws(290, 4) + waitDraws(1), NO_LOOP, 0.0, 260},
    // From game second 3 (draw 75, in the middle of the first climb) the legs after it go at 4.
    {"cutscene-04-skid", 4, make<CutsceneSkid>,
     waitDraws(1) + legDraws(600, 8) + waitDraws(1) + legDraws(std::hypot(110.0, 230.0), 4) + waitDraws(1) +
         legDraws(std::hypot(50.0, 150.0) + std::hypot(150.0, 90.0) + 100.0, 4) + waitDraws(1),
     NO_LOOP, 0.0, 280},
    {"cutscene-05-falling-rocks", 5, make<CutsceneSystem5>,
     waitDraws(4) + legDraws(290, 4) + waitDraws(2) + legDraws(310, 4) + waitDraws(2), NO_LOOP, 0.0, 220},
    {"cutscene-06-no-limit", 6, make<CutsceneSystem6>, waitDraws(3) + legDraws(600, 8) + waitDraws(3),
     NO_LOOP, 0.0, 125},
    {"cutscene-07-saucer-pass", 7, make<CutsceneSaucerPass>, waitDraws(3.5) + legDraws(600, 8) + waitDraws(5),
     ENGINE, 3.0, 140},
    {"cutscene-08-police", 8, make<CutscenePolice>, waitDraws(3) + legDraws(600, 8) + waitDraws(6), SIREN,
     7.0, 200},
    {"cutscene-09-siren", 9, make<CutsceneSiren>, waitDraws(3) + legDraws(600, 8) + waitDraws(4), SIREN, 5.0,
     150},
    {"cutscene-10-the-sun", 10, make<CutsceneSystem10>, waitDraws(9), NO_LOOP, 0.0, 110},
};

SoundChannel* loopOf(ContextCutscene* scene)
{
    if (CutsceneTrafficLight* lights = dynamic_cast<CutsceneTrafficLight*>(scene))
        return &lights->engineSound;
    if (CutsceneSaucerPass* pass = dynamic_cast<CutsceneSaucerPass*>(scene))
        return &pass->engineSound;
    if (CutscenePolice* police = dynamic_cast<CutscenePolice*>(scene))
        return &police->siren;
    return nullptr;
}

bool channelPlays(int32_t id)
{
    Mixer* mixer = IxoAudio::activeMixer();
    return mixer && mixer->isChannelPlaying(id);
}

// The one-shot sounds the scenes' schedules play, each at a moment of the game clock.
struct SoundCue
{
    GameSound* GameGlobal::*sound;
    double at; // game seconds
};

struct SceneSounds
{
    const char* name;
    ContextCutscene* (*make)();
    std::vector<SoundCue> cues;
};

const SceneSounds SCENE_SOUNDS[] = {
    {"pig crossing",
     make<CutscenePigCrossing>,
     {{&GameGlobal::wavSkid, 6.0}, {&GameGlobal::wavCarhorn, 6.5}, {&GameGlobal::wavBonewah, 9.0}}},
    {"gas pump",
     make<CutsceneGasPump>,
     {{&GameGlobal::wavEngineStop, 3.0}, {&GameGlobal::wavCoinBounce, 12.0}}},
    {"skid", make<CutsceneSkid>, {{&GameGlobal::wavSkid, 3.0}}},
    {"no limit", make<CutsceneSystem6>, {{&GameGlobal::wavEngineStart, 2.0}}},
    {"saucer pass", make<CutsceneSaucerPass>, {{&GameGlobal::wavSkid, 5.0}, {&GameGlobal::wavCarhorn, 5.5}}},
    {"police", make<CutscenePolice>, {{&GameGlobal::wavEngineStart, 2.0}}},
    {"siren", make<CutsceneSiren>, {{&GameGlobal::wavEngineStart, 2.0}}},
    {"the sun", make<CutsceneSystem10>, {{&GameGlobal::wavPoliceWhoop, 3.0}, {&GameGlobal::wavBonewah, 6.0}}},
};

// Every one-shot of the scenes, watched in each scene: one playing where it does not belong
// is as wrong as one missing.
GameSound* GameGlobal::*const ONE_SHOTS[] = {
    &GameGlobal::wavSkid,        &GameGlobal::wavCarhorn,    &GameGlobal::wavEngineStop,
    &GameGlobal::wavEngineStart, &GameGlobal::wavCoinBounce, &GameGlobal::wavPoliceWhoop,
    &GameGlobal::wavBonewah,
};

class SystemCutscenesTest : public CutsceneTest
{
protected:
    // Pushes a scene and runs its first frame.
    template <class Scene> Scene* open(Scene* scene)
    {
        stack->push(scene);
        frame();
        return scene;
    }
};

} // namespace

TEST_F(SystemCutscenesTest, EachSceneFliesItsHerosPathAndClosesWhenItRunsOutSilencingItsLoop)
{
    for (const SceneCase& c : SCENES)
    {
        SCOPED_TRACE(c.name);
        ContextCutscene* scene = open(c.make());
        ASSERT_EQ(stack->top(), scene);
        EXPECT_TRUE(scene->bAnyKeyCloses);
        EXPECT_TRUE(scene->bDeleteWhenClosed);
        SoundChannel* loop = loopOf(scene);
        EXPECT_EQ(loop != nullptr, c.loop != NO_LOOP);
        if (c.loop != NO_LOOP)
        {
            EXPECT_EQ(loop->pSound, getResourceManager()->find(
                                        c.loop == ENGINE ? L"wav_jetsonsEngine" : L"wav_policeSiren", true));
        }
        const int32_t loopId = loop ? loop->channelId : -1;
        bool loopPlayed = false;
        int draws = 1;
        while (!scene->bFinished && draws < 2000)
        {
            if (draws == c.shotDraw)
                shot(c.name);
            frame();
            ++draws;
            loopPlayed = loopPlayed || (loop && channelPlays(loopId));
        }
        ASSERT_TRUE(scene->bFinished) << "the scene never ended";
        EXPECT_TRUE(scene->hero.bPathFinished);
        EXPECT_NEAR(draws, c.pathDraws, ROUNDING_DRAWS) << "the scene ends with its hero's path";
        EXPECT_EQ(loopPlayed, c.loop != NO_LOOP);
        frame();
        EXPECT_EQ(stack->top(), game) << "closed and removed";
        if (loop)
        {
            EXPECT_FALSE(channelPlays(loopId)) << "its loop is stopped with it";
        }
    }
}

TEST_F(SystemCutscenesTest, FireClosesEachSceneEarlyAndStopsItsLoopAtOnce)
{
    for (const SceneCase& c : SCENES)
    {
        SCOPED_TRACE(c.name);
        ContextCutscene* scene = open(c.make());
        // Into the scene, past the start of its loop where it has one.
        frames(std::max(gameDraw(c.loopStartsAt) + 5, 90));
        ASSERT_EQ(stack->top(), scene);
        ASSERT_FALSE(scene->hero.bPathFinished);
        SoundChannel* loop = loopOf(scene);
        const int32_t loopId = loop ? loop->channelId : -1;
        if (loop)
        {
            ASSERT_TRUE(channelPlays(loopId));
        }
        // Either player's fire key skips it, here one after the other through the table.
        tap(fireKey(c.system % 2));
        frame();
        EXPECT_EQ(stack->top(), game);
        if (loop)
        {
            EXPECT_FALSE(channelPlays(loopId)) << "its loop is stopped with it";
        }
        EXPECT_EQ(engine->audio->currentMusic, nullptr) << "the music fades out";
        global->playMusic(L"musicMenu");
    }
}

TEST_F(SystemCutscenesTest, TheTrafficLightsSaucerStopsAtTheRightEdgeAndFallsSilentThere)
{
    CutsceneTrafficLight* scene = open(new CutsceneTrafficLight());
    const int32_t engineId = scene->engineSound.channelId;
    // It waits at -30 until game second 7 while the hero comes up to the light.
    ASSERT_TRUE(runUntil([&] { return scene->gameTime > 6.9; }));
    EXPECT_EQ(scene->saucer->x, -30.0);
    EXPECT_FALSE(channelPlays(engineId));
    ASSERT_TRUE(runUntil([&] { return scene->saucer->x > 300.0; }));
    EXPECT_TRUE(channelPlays(engineId)) << "humming on its way across";
    // 5 a draw from -30 lands on 670 exactly, and there it stays, silent.
    ASSERT_TRUE(runUntil([&] { return scene->saucer->x >= 670.0; }));
    EXPECT_EQ(scene->saucer->x, 670.0);
    frame();
    EXPECT_FALSE(channelPlays(engineId));
    EXPECT_FALSE(scene->hero.bPathFinished) << "the hero is still at the light";
    EXPECT_EQ(scene->hero.PathMover::x, 270.0);
    frames(30);
    EXPECT_EQ(scene->saucer->x, 670.0);
    EXPECT_FALSE(channelPlays(engineId));
    EXPECT_EQ(stack->top(), scene);
}

TEST_F(SystemCutscenesTest, ThePigCrossingsSwerveReplacesTheHerosPathAndTheSceneEndsFourSecondsAfterIt)
{
    CutscenePigCrossing* scene = open(new CutscenePigCrossing());
    CutsceneShip& hero = scene->hero;
    // The pig waits above the screen until game second 5.5, then drifts down and to the right.
    ASSERT_TRUE(runUntil([&] { return scene->gameTime > 5.4; }));
    EXPECT_EQ(scene->pig->x, 260.0);
    EXPECT_EQ(scene->pig->y, -50.0);
    ASSERT_TRUE(runUntil([&] { return scene->gameTime > 5.5; }));
    const double pigX = scene->pig->x;
    frame();
    EXPECT_EQ(scene->pig->x, pigX + 4.0);
    EXPECT_EQ(scene->pig->y - scene->pig->x, -50.0 - 260.0) << "as far down as to the right";

    // The swerve: from where the hero is, 100 to the left, up off the screen.
    ASSERT_TRUE(runUntil([&] { return scene->timePassed(6.0); }));
    const double swerveX = hero.PathMover::x;
    EXPECT_EQ(swerveX, 270.0);
    EXPECT_GT(hero.PathMover::y, -50.0) << "still on its first climb";
    frame();
    EXPECT_EQ(hero.endX, swerveX - 100.0);
    EXPECT_EQ(hero.endY, -50.0);
    EXPECT_EQ(hero.handle0X, 0.0);
    EXPECT_EQ(hero.handle0Y, -125.0);
    EXPECT_NE(dynamic_cast<Smoke*>(scene->firstChild), nullptr) << "it smokes as it swerves";

    // Its old path, 1 s of waiting after the climb, is gone: the scene lasts until 4 s after
    // the hero has reached the end of the swerve.
    ASSERT_TRUE(runUntil([&] { return hero.kind == PathMover::KIND_WAIT; }));
    EXPECT_EQ(hero.PathMover::x, swerveX - 100.0);
    EXPECT_EQ(hero.PathMover::y, -50.0);
    int draws = 0;
    while (!scene->bFinished && draws < 1000)
    {
        frame();
        ++draws;
    }
    EXPECT_NEAR(draws, waitDraws(4), 1) << "4 s of path time after the swerve";
}

TEST_F(SystemCutscenesTest, TheLastScenesHeroNeverMovesAndTheSceneEndsAfterItsWait)
{
    CutsceneSystem10* scene = open(new CutsceneSystem10());
    int draws = 1;
    while (!scene->bFinished && draws < 1000)
    {
        ASSERT_EQ(scene->hero.Sprite::x, 320.0) << draws;
        ASSERT_EQ(scene->hero.Sprite::y, 260.0) << draws;
        ASSERT_EQ(scene->hero.PathMover::x, 320.0) << draws;
        ASSERT_EQ(scene->hero.PathMover::y, 260.0) << draws;
        frame();
        ++draws;
    }
    EXPECT_NEAR(draws, waitDraws(9), 1);
    EXPECT_EQ(scene->hero.frame, global->bmpFighter360->getSurf(0)) << "facing up all along";
}

TEST_F(SystemCutscenesTest, TheSaucerPassSaucerComesInBrakesAtTheSignAndSpeedsOff)
{
    CutsceneSaucerPass* scene = open(new CutsceneSaucerPass());
    ASSERT_TRUE(runUntil([&] { return scene->gameTime > 4.5; }));
    EXPECT_GT(scene->saucer->x, 0.0) << "in from the left";
    ASSERT_TRUE(runUntil([&] { return scene->gameTime > 5.6; }));
    EXPECT_EQ(scene->saucerSpeed, 0.0) << "braked at the horn";
    const double braked = scene->saucer->x;
    ASSERT_TRUE(runUntil([&] { return scene->gameTime > 7.4; }));
    EXPECT_EQ(scene->saucer->x, braked) << "standing while the hero passes";
    EXPECT_TRUE(channelPlays(scene->engineSound.channelId)) << "its engine idling";
    ASSERT_TRUE(runUntil([&] { return scene->gameTime > 7.6; }));
    frames(10);
    EXPECT_GT(scene->saucerSpeed, 2.0) << "accelerating";
    EXPECT_GT(scene->saucer->x, braked);
}

TEST_F(SystemCutscenesTest, ThePoliceCarWaitsBehindTheBillboardUntilTheSirenAndItsFlamesFollowIt)
{
    CutscenePolice* scene = open(new CutscenePolice());
    const Sprite* billboard = dynamic_cast<Sprite*>(scene->car->next);
    ASSERT_NE(billboard, nullptr);
    EXPECT_EQ(billboard->frame, global->bmpCutsceneBillboard) << "drawn over the car";
    EXPECT_EQ(scene->carFlameLeft->next, scene->carFlameRight);
    EXPECT_EQ(scene->carFlameRight->next, scene->car) << "the flames under the car";
    ASSERT_TRUE(runUntil([&] { return scene->gameTime > 6.9; }));
    EXPECT_EQ(scene->car->y, 240.0);
    EXPECT_FALSE(channelPlays(scene->siren.channelId));
    ASSERT_TRUE(runUntil([&] { return scene->gameTime > 7.0; }));
    EXPECT_TRUE(channelPlays(scene->siren.channelId));
    frames(10);
    EXPECT_LT(scene->car->y, 240.0 - 40.0) << "climbing 5 a draw";
    EXPECT_EQ(scene->carFlameLeft->x, scene->car->x - 5.0);
    EXPECT_EQ(scene->carFlameLeft->y, scene->car->y + 15.0);
    EXPECT_EQ(scene->carFlameRight->x, scene->car->x + 5.0);
    EXPECT_EQ(scene->carFlameRight->y, scene->car->y + 15.0);
}

TEST_F(SystemCutscenesTest, EachScenesOneShotSoundsStartInTheFrameItsClockPassesTheirMoment)
{
    for (const SceneSounds& c : SCENE_SOUNDS)
    {
        SCOPED_TRACE(c.name);
        ContextCutscene* scene = open(c.make());
        // A start shows as the sound's last start time moving to the engine's clock of that
        // frame, and as a channel of its sample in the mixer.
        struct Start
        {
            GameSound* GameGlobal::*sound;
            int draw;
            double before, after; // the scene's game clock in the frame before and in this one
        };
        std::vector<Start> starts;
        int draws = 1;
        while (!scene->bFinished && draws < 2000)
        {
            double lastStarts[sizeof ONE_SHOTS / sizeof ONE_SHOTS[0]];
            for (size_t k = 0; k < sizeof ONE_SHOTS / sizeof ONE_SHOTS[0]; ++k)
                lastStarts[k] = (global->*ONE_SHOTS[k])->sound->lastPlayTime;
            frame();
            ++draws;
            for (size_t k = 0; k < sizeof ONE_SHOTS / sizeof ONE_SHOTS[0]; ++k)
            {
                Sound* sound = (global->*ONE_SHOTS[k])->sound;
                if (sound->lastPlayTime == lastStarts[k])
                    continue;
                starts.push_back({ONE_SHOTS[k], draws, scene->previousGameTime, scene->gameTime});
                ASSERT_NE(sound->pSample, nullptr);
                EXPECT_GE(IxoAudio::activeMixer()->countSourceChannels(sound->pSample), 1)
                    << "draw " << draws << ": a channel of " << wideToUtf8(sound->fileName);
            }
        }
        ASSERT_TRUE(scene->bFinished);
        frame();

        ASSERT_EQ(starts.size(), c.cues.size()) << "each scheduled sound once, and nothing else";
        for (size_t k = 0; k < c.cues.size(); ++k)
        {
            const SoundCue& cue = c.cues[k];
            const std::string name = wideToUtf8((global->*cue.sound)->sound->fileName);
            SCOPED_TRACE(testing::Message() << name << " at " << cue.at);
            EXPECT_EQ(starts[k].sound, cue.sound) << "in the order of their moments";
            EXPECT_LT(starts[k].before, cue.at);
            EXPECT_GE(starts[k].after, cue.at);
            EXPECT_NEAR(starts[k].draw, gameDraw(cue.at), 2) << "at 30 draws a second";
        }
    }
}
