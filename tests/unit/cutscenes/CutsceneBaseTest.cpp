// The cutscene base: what every cutscene shares (sky, snow, music, flags), the ways a scene is
// skipped or closed, the music fading out whichever way it closes, and a scene's own looping
// channel stopped by its closing hook before it is deleted. The scripted ship: its heading
// follows its flight and its flames sit behind the frame shown.

#include "CutsceneFixture.h"

#include <cmath>
#include <vector>

#include "ContextCutscene.h"
#include "GameSound.h"
#include "InputCodes.h"
#include "Smoke.h"
#include "SoundChannel.h"
#include "SurfaceChain.h"

using cutscenetest::CutsceneTest;

namespace
{

// Stand-ins for the players' fire bindings in the table below.
const int FIRE_1 = -1;
const int FIRE_2 = -2;

std::vector<std::string> closings; // what the scenes' closing hooks saw, in order

// A scene that owns a looping channel, as the system cutscenes do.
class LoopingScene : public ContextCutscene
{
public:
    LoopingScene() : engine(new SoundChannel(getGameGlobal()->wavJetsonsEngine->sound)) { engine->play(); }
    ~LoopingScene() override
    {
        closings.push_back("deleted");
        delete engine;
    }
    void onClosedHook(bool closing) override
    {
        engine->stop();
        closings.push_back(std::string(closing ? "closed" : "left") +
                           (engine->isPlaying() ? " playing" : ""));
        ContextCutscene::onClosedHook(closing);
    }

    SoundChannel* engine;
};

class CutsceneBaseTest : public CutsceneTest
{
};

} // namespace

TEST_F(CutsceneBaseTest, EveryWayOfClosingFadesTheMusicAndStopsTheScenesOwnChannel)
{
    const struct
    {
        const char* what;
        int key; // 0: the scene finishes itself
    } cases[] = {
        {"player 1's fire skips it", FIRE_1},
        {"player 2's fire skips it", FIRE_2},
        {"Escape closes it", DIK_ESCAPE},
        {"the scene ends itself", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        closings.clear();
        LoopingScene* scene = new LoopingScene();
        stack->push(scene);
        frames(3);
        ASSERT_EQ(stack->top(), scene);
        ASSERT_NE(engine->audio->currentMusic, nullptr) << "the cutscene music plays";
        ASSERT_TRUE(scene->engine->isPlaying());
        if (c.key == 0)
            scene->bFinished = true;
        else
            tap(c.key == FIRE_1 ? fireKey(0) : c.key == FIRE_2 ? fireKey(1) : c.key);
        frame();
        EXPECT_EQ(stack->top(), game);
        EXPECT_EQ(closings, (std::vector<std::string>{"closed", "deleted"}));
        EXPECT_EQ(engine->audio->currentMusic, nullptr) << "the music fades out over a second";
        global->playMusic(L"musicMenu");
    }
}

TEST_F(CutsceneBaseTest, ACoveredSceneKeepsItsChannelAndOnlyClosingStopsIt)
{
    closings.clear();
    LoopingScene* scene = new LoopingScene();
    stack->push(scene);
    frames(2);
    ContextCutscene* above = new ContextCutscene();
    stack->push(above);
    frames(2);
    EXPECT_TRUE(closings.empty()) << "covered is not closed";
    EXPECT_TRUE(scene->engine->isPlaying());
    above->bFinished = true;
    frames(2);
    EXPECT_EQ(stack->top(), scene);
    scene->bFinished = true;
    frame();
    EXPECT_EQ(closings, (std::vector<std::string>{"closed", "deleted"}));
}

TEST_F(CutsceneBaseTest, WithoutInGameMusicTheSceneLeavesTheMusicAlone)
{
    global->configuration.bInGameMusic = false;
    global->playMusic(L"musicMenu");
    MusicStream* menuMusic = engine->audio->currentMusic;
    ContextCutscene* scene = new ContextCutscene();
    stack->push(scene);
    frames(2);
    EXPECT_EQ(engine->audio->currentMusic, menuMusic);
}

TEST_F(CutsceneBaseTest, TheShipTurnsIntoItsFlightAndSmokesOnlyWhenAsked)
{
    ContextCutscene* scene = new ContextCutscene();
    stack->push(scene);
    frame();
    CutsceneShip& ship = scene->hero;
    EXPECT_EQ(ship.heading, static_cast<double>(static_cast<float>(-M_PI / 2.0)));
    EXPECT_EQ(ship.speed, 4.0);
    EXPECT_FALSE(ship.bSlowdown);
    EXPECT_EQ(ship.flameLeft.targetLevel, 2);

    // Straight right: the heading follows, the frame is the quarter turn, the flames trail to
    // the left of the ship, 10 pixels above and below its centre line.
    ship.setPosition(100.0, 200.0);
    ship.addSegment(600.0, 200.0, 50.0, 0.0, 50.0, 0.0, 0);
    for (int i = 0; i < 5; ++i)
        ship.draw();
    EXPECT_NEAR(ship.heading, 0.0, 1e-9);
    EXPECT_EQ(ship.frame, global->bmpFighter360->getSurf(8));
    EXPECT_NEAR(ship.flameLeft.x, ship.Sprite::x - 18.0, 1e-4);
    EXPECT_NEAR(ship.flameLeft.y, ship.Sprite::y - 1.0 + 10.0, 1e-4);
    EXPECT_NEAR(ship.flameRight.x, ship.Sprite::x - 18.0, 1e-4);
    EXPECT_NEAR(ship.flameRight.y, ship.Sprite::y - 1.0 - 10.0, 1e-4);

    // Standing still keeps the last heading.
    ship.setPosition(ship.PathMover::x, ship.PathMover::y);
    ship.moveX = ship.moveY = 0.0;
    ship.draw();
    EXPECT_NEAR(ship.heading, 0.0, 1e-9);

    // The engine smoke goes first among the scene's children, one puff per engine.
    const BasicLink* before = scene->firstChild;
    ship.emitEngineSmoke(scene);
    ASSERT_NE(dynamic_cast<Smoke*>(scene->firstChild), nullptr);
    ASSERT_NE(dynamic_cast<Smoke*>(scene->firstChild->next), nullptr);
    EXPECT_EQ(scene->firstChild->next->next, before);
}
