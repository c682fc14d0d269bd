// The run's controller on the program's own data: the wave table against its example rows, the
// fixed order in which the parts act, the players in play, the cleared wave and what asks for
// the pause.

#include "GameRunFixture.h"

#include <string>
#include <vector>

#include "Banner.h"
#include "ContextManager.h"
#include "ContextPause.h"
#include "MenuButton.h"
#include "ContextMission.h"
#include "PlanetFlyby.h"
#include "Enemy.h"
#include "EntityLayer.h"
#include "GameFont.h"
#include "MenuButton.h"
#include "PlayerHud.h"
#include "SkyBackground.h"
#include "GameSound.h"
#include "Sound.h"
#include "Surface.h"
#include "SurfaceChain.h"
#include "Texture.h"

using runtest::GameRunTest;

namespace
{

// Notes its name in a shared journal every time it is ticked or drawn.
class Recorder : public Entity
{
public:
    // Keeps a reference to the journal, so the journal must outlive every tick and draw of the
    // recorder.
    Recorder(std::vector<std::string>& journal, const char* name) : journal(journal), name(name) {}
    void tick(double time, double dt) override
    {
        // The base tick still runs, so the recorder behaves like any entity in its layer.
        Entity::tick(time, dt);
        journal.push_back(std::string("tick ") + name);
    }
    void draw() override { journal.push_back(std::string("draw ") + name); }

    std::vector<std::string>& journal;
    std::string name;
};

class ControllerTest : public GameRunTest
{
protected:
    void newlyPress(int code)
    {
        engine->input->keyDown[code] = 1;
        engine->input->keyDownPrevious[code] = 0;
    }
    void releaseAll()
    {
        // Both arrays are cleared, so no press carries over from the previous case.
        std::fill(std::begin(engine->input->keyDown), std::end(engine->input->keyDown), 0);
        std::fill(std::begin(engine->input->keyDownPrevious), std::end(engine->input->keyDownPrevious), 0);
    }
    // The screen on top of the stack, still linked (pushes of this frame included).
    Context* lastPushed() { return static_cast<Context*>(global->contextManager->lastChild); }
};

} // namespace

// Each row is checked field by field. The number text is always "Wave " followed by the index, and
// the number never blinks.
TEST_F(ControllerTest, WaveTableMatchesTheExampleRows)
{
    const struct
    {
        int wave;
        const wchar_t* title;
        const wchar_t* subtitle;
        int titleBlink;
        int subtitleBlink;
        int skySpeed;
    } cases[] = {
        {1, L"First Contact", L"", 0, 0, -1},
        {11, L"Initial Approach", L"", 0, 0, -1},
        {16, L"Reinforcements", L"Watch your back!", 0, 2, -6},
        {17, L"Help!", L"Hang in there", 2, 0, -7},
        {20, L"Fight!", L"", 0, 0, -1},
        {25, L"Scramble!", L"Breakfast time", 0, 0, -5},
        {30, L"Show'em who's Boss!", L"", 0, 0, -1},
        {34, L"Meteor Shower", L"Watch out!", 0, 2, -4},
        {40, L"Mother-Hen Ship", L"Crack that shell!", 0, 1, -1},
        {45, L"Uh-oh", L"Terminator chickens", 2, 0, -5},
        {51, L"Heads up!", L"Incoming asteroids", 0, 2, -1},
        {55, L"Halfway There", L"", 0, 0, -5},
        {60, L"Leaving Asteroid Belt", L"Bonus?", 0, 0, -1},
        {70, L"Mother-Hen Ship", L"Crack that shell!", 0, 0, -1},
        {75, L"Berserk Chickens!", L"Don't make them mad!", 0, 0, -5},
        {95, L"Uh-oh", L"Terminator chickens", 2, 0, -5},
        {98, L"Asteroids!", L"No, really!", 0, 0, -8},
        {99, L"Bonus", L"", 0, 0, -9},
        {105, L"Paratroopers!", L"", 0, 0, -5},
        {110, L"Mother-Hen Ship", L"Final showdown!", 0, 1, -1},
    };
    for (const auto& c : cases)
    {
        // A failing row then names its wave.
        SCOPED_TRACE(testing::Message() << "wave " << c.wave);
        const WaveInfo& info = game->waveInfo[c.wave];
        EXPECT_EQ(info.numberText, L"Wave " + std::to_wstring(c.wave));
        EXPECT_EQ(info.title, c.title);
        EXPECT_EQ(info.subtitle, c.subtitle);
        EXPECT_EQ(info.numberBlink, 0);
        EXPECT_EQ(info.titleBlink, c.titleBlink);
        EXPECT_EQ(info.subtitleBlink, c.subtitleBlink);
        EXPECT_EQ(info.skySpeed, c.skySpeed);
    }
    // Entry 0 is never shown and keeps its defaults.
    EXPECT_TRUE(game->waveInfo[0].title.empty());
    EXPECT_EQ(game->waveInfo[0].skySpeed, -1);
    // Systems 2 and 7 differ at the same stage; systems 4 and 9 do not.
    EXPECT_NE(game->waveInfo[25].title, game->waveInfo[75].title);
    EXPECT_EQ(game->waveInfo[45].title, game->waveInfo[95].title);
}

// Values the controller's constructor sets, checked without starting the run.
TEST_F(ControllerTest, ABuiltControllerHasItsPartsAndFlags)
{
    EXPECT_TRUE(game->bDeleteWhenClosed);
    EXPECT_FALSE(game->bEscapeCloses) << "Escape pauses instead";
    EXPECT_TRUE(game->bFadeIn);
    EXPECT_EQ(game->sky->targetVy, -32.0);
    EXPECT_FALSE(game->sky->bFollowScroll);
    EXPECT_EQ(game->topBanner->font, global->gameFontMedium);
    EXPECT_EQ(game->topBanner->y, 125);
    EXPECT_EQ(game->middleBanner->font, global->gameFontLarge);
    EXPECT_EQ(game->middleBanner->y, 150);
    EXPECT_EQ(game->bottomBanner->y, 200);
    EXPECT_EQ(game->players[0]->playerIndex, 0);
    EXPECT_EQ(game->players[1]->playerIndex, 1);
    EXPECT_EQ(game->huds[0]->side, -1);
    EXPECT_EQ(game->huds[1]->side, 1);
    EXPECT_EQ(game->formationSway.min, 0);
    EXPECT_EQ(game->formationSway.max, 80);
    EXPECT_TRUE(game->bFirstKillOpen);
    EXPECT_EQ(game->formationMinX, 640);
    EXPECT_EQ(game->formationMaxX, 0);
    EXPECT_EQ(game->unverifiedRun.peek(), 0);
    // The game's helpers reach the running controller.
    EXPECT_EQ(global->getFrontEffectLayer(), game->frontEffectLayer);
    EXPECT_EQ(global->getFormationSway(), game->formationSway.value);
}

// The setting is read once when the controller is built. Building the second controller moves the
// global away from the fixture's controller, so the global is pointed back at it.
TEST_F(ControllerTest, DifficultyIsTakenFromTheSettingWhenTheRunIsBuilt)
{
    global->configuration.difficulty = 1;
    GameController veteran;
    global->gameController = game;
    EXPECT_EQ(veteran.difficulty.peek(), 1);
    global->configuration.difficulty = 0;
    EXPECT_EQ(veteran.difficulty.peek(), 1) << "a later change of the setting does not reach a running run";
}

// The layers get their recorders in an order unlike the expected one, so the journal's order comes
// from the controller itself. The journal holds exactly one tick per layer, which shows that
// renderOverlay draws the layers without ticking them again.
TEST_F(ControllerTest, LayersTickAndDrawInTheFixedOrder)
{
    std::vector<std::string> journal;
    const struct
    {
        EntityLayer* layer;
        const char* name;
    } layers[] = {
        {game->explosionLayer, "explosion"},       {game->enemyLayer, "enemy"},
        {game->backEffectLayer, "backEffect"},     {game->pickupLayer, "pickup"},
        {game->frontEffectLayer, "frontEffect"},   {game->enemyProjectileLayer, "enemyProjectile"},
        {game->playerBulletLayer, "playerBullet"},
    };
    for (const auto& l : layers)
        l.layer->appendChild(new Recorder(journal, l.name));

    // Ticks all layers once with time 0.5 and step 0.1, then draws them.
    game->tickContents(0.5, 0.1);
    game->renderOverlay();

    const std::vector<std::string> order = {"backEffect", "enemyProjectile", "playerBullet", "pickup",
                                            "enemy",      "frontEffect",     "explosion"};
    std::vector<std::string> expected;
    for (const char* pass : {"tick ", "draw "})
        for (const std::string& name : order)
            expected.push_back(pass + name);
    EXPECT_EQ(journal, expected);
}

// States 1 and 2 count as in play, state 3 is joined but not in play, and state 0 is neither.
// randomPlayerInPlay gives -1 with nobody in play and the index of a lone player in play. With
// both in play it gives the low bit of one shared draw.
TEST_F(ControllerTest, PlayersInPlayAndTheRandomTarget)
{
    const struct
    {
        int first;
        int second;
        int inPlay;
        int joined;
        int target; // -2: the lowest bit of the next draw
    } cases[] = {
        {0, 0, 0, 0, -1}, {1, 0, 1, 1, 0},  {0, 2, 1, 1, 1},  {3, 0, 0, 1, -1},
        {3, 2, 1, 2, 1},  {2, 1, 2, 2, -2}, {3, 3, 0, 2, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "states " << c.first << " and " << c.second);
        player(0)->state = c.first;
        player(1)->state = c.second;
        EXPECT_EQ(game->countPlayersInPlay(), c.inPlay);
        EXPECT_EQ(game->countPlayersJoined(), c.joined);
        // Four rounds show that each call takes exactly one draw with both in play and none
        // otherwise.
        for (int round = 0; round < 4; ++round)
        {
            // Replay the draw the controller is expected to take (only when both are in play).
            const uint32_t before = sharedRandomState;
            const int expected = c.target == -2 ? (sharedRandom() & 1) : c.target;
            const uint32_t after = sharedRandomState;
            sharedRandomState = before;
            EXPECT_EQ(game->randomPlayerInPlay(), expected);
            EXPECT_EQ(sharedRandomState, after);
        }
    }
}

TEST_F(ControllerTest, TheWaveIsClearedOneSecondAfterTheLastEnemyHasGone)
{
    // Straight into the running state, without the wave script's spawning; a later wave, so
    // that clearing it goes on to the next wave's state 1.
    game->wave = 5;
    game->stage = 4;
    // Both the current and the pending state are set, so no state change is left over from the
    // build.
    game->state = game->stateGoto = GameController::STATE_WAVE_RUNNING;
    Enemy* last = new Enemy();
    game->enemyLayer->appendChild(last);
    // Eggs and items still flying do not hold the wave.
    game->enemyProjectileLayer->appendChild(new Entity());
    game->pickupLayer->appendChild(new Entity());

    // renderOverlay is the step that checks for the cleared wave.
    game->renderOverlay();
    EXPECT_EQ(game->stateGoto, GameController::STATE_WAVE_RUNNING) << "an enemy is left";

    // The dead enemy is removed from its layer during the next renderOverlay. With the layer then
    // empty, the pending state becomes the cleared one with 1.0 s left, while the current state is
    // still the running one.
    last->bDead = true;
    game->renderOverlay();
    EXPECT_EQ(game->enemyLayer->firstChild, nullptr);
    EXPECT_EQ(game->state, GameController::STATE_WAVE_RUNNING);
    EXPECT_EQ(game->stateGoto, GameController::STATE_WAVE_CLEARED);
    EXPECT_DOUBLE_EQ(game->stateLeft, 1.0);

    // 1.0 - 0.6 = 0.4 is left, and the renderOverlay after it must not set the delay back to 1.0.
    // The next step of 0.5 takes it below zero, so the cleared state runs and moves on to wave 6.
    game->tickState(0.0, 0.6);
    game->renderOverlay();
    EXPECT_NEAR(game->stateLeft, 0.4, 1e-9) << "later frames do not restart the delay";
    game->tickState(0.0, 0.5);
    EXPECT_EQ(game->wave, 6) << "state 4 ran and went on to the next wave";
    EXPECT_EQ(game->state, GameController::STATE_NEW_WAVE);
}

TEST_F(ControllerTest, ShipDistanceIsMeasuredOnlyWithTwoPlayersInPlay)
{
    // Player 1 is left in its state from the build, so only player 0 is in play at first.
    player(0)->state = PlayerData::STATE_PLAYING;
    // A flying ship eases towards its target in every drawn frame: keep it where it is.
    player(0)->ship->x = 100.0;
    player(0)->ship->y = 400.0;
    player(0)->ship->targetX = 100;
    player(0)->ship->targetY = 400;
    player(1)->ship->x = 130.0;
    player(1)->ship->y = 440.0;
    // Ship 1 sits 30 across and 40 down from ship 0, which would be a distance of 50 if both were
    // measured.
    game->renderOverlay();
    EXPECT_EQ(game->maxShipDistance, 0.0) << "one player in play";
    // An entering player counts as in play, so the 3-4-5 distance is recorded.
    player(1)->state = PlayerData::STATE_ENTERING;
    game->renderOverlay();
    EXPECT_DOUBLE_EQ(game->maxShipDistance, 50.0);
    // Moving ship 1 to 10 across keeps the same 40 down, about 41.2 apart, which is less than 50;
    // the wave's maximum stays.
    player(1)->ship->x = 110.0;
    game->renderOverlay();
    EXPECT_DOUBLE_EQ(game->maxShipDistance, 50.0) << "the largest distance of the wave stays";
}

// Each trigger must push a pause menu onto the stack and set bSkipFade. The four keys are tested
// as new presses and the fifth case by losing the window's focus.
TEST_F(ControllerTest, EachPauseTriggerOpensThePauseMenu)
{
    // The two players' joystick menu bindings are set to the codes that two of the cases press.
    global->configuration.joystickMenu[0] = 256 + 10;
    global->configuration.joystickMenu[1] = 256 + 48 + 11;
    const struct
    {
        const char* what;
        int code; // 0: the focus is lost instead
    } cases[] = {
        {"Escape", 1},
        {"Pause", 197},
        {"joystick menu of player 1", 256 + 10},
        {"joystick menu of player 2", 256 + 48 + 11},
        {"focus lost", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        releaseAll();
        engine->bHasFocus = true;
        Context* below = lastPushed();
        // A frame with nothing pressed first, so that a pause pushed later comes from this case's
        // trigger alone.
        game->renderOverlay();
        ASSERT_EQ(lastPushed(), below) << "nothing asks for the pause";

        if (c.code)
            newlyPress(c.code);
        else
            engine->bHasFocus = false;
        game->bSkipFade = false;
        game->renderOverlay();
        ContextPause* pause = dynamic_cast<ContextPause*>(lastPushed());
        ASSERT_NE(pause, nullptr);
        EXPECT_TRUE(game->bSkipFade) << "returning from the pause does not fade";
        // The pause is taken off and deleted, so the next case again starts with nothing pushed
        // over the controller.
        global->contextManager->removeChild(pause);
        delete pause;
    }
    // A key held down from the frame before asks nothing.
    releaseAll();
    engine->bHasFocus = true;
    engine->input->keyDown[1] = 1;
    engine->input->keyDownPrevious[1] = 1;
    Context* below = lastPushed();
    game->renderOverlay();
    EXPECT_EQ(lastPushed(), below);
}

// start with START_NEW makes the controller the running one and pushes three screens with the
// fly-by on top. Until someone launches, the run is finished and neither player has joined.
TEST_F(ControllerTest, ANewRunOpensOverTheFlybyAndTheStartSceneAndEscapeNeverClosesIt)
{
    ContextManager* stack = global->contextManager;
    const int below = stack->countChildren();
    GameController* run = game;
    run->start(GameController::START_NEW, nullptr);
    EXPECT_EQ(global->gameController, run);
    EXPECT_EQ(stack->countChildren(), below + 3) << "the run, its start scene, the fly-by";
    EXPECT_NE(dynamic_cast<PlanetFlyby*>(stack->top()), nullptr) << "the fly-by plays first";
    EXPECT_TRUE(run->bFinished) << "nobody has launched yet";
    EXPECT_EQ(run->state, GameController::STATE_NEW_SYSTEM) << "wave 1 opens the first star system";
    EXPECT_EQ(player(0)->state, PlayerData::STATE_NOT_JOINED);
    EXPECT_EQ(player(1)->state, PlayerData::STATE_NOT_JOINED);

    // The scenes run on the real frame loop, on the fixed-step clock.
    FixedStepClock::install(10.0);
    engine->frameTimer.reset(1.0 / 30.0);
    auto frame = [&] { engine->frame(stack); };
    std::vector<std::string> seen;
    // Player 1 alone presses fire in the start scene, so player 2 stays out of the run.
    ASSERT_TRUE(playOpeningScenes(frame, 1, &seen));
    const std::vector<std::string> order = {typeid(PlanetFlyby).name(), typeid(ContextStart).name()};
    EXPECT_EQ(seen, order);
    EXPECT_FALSE(run->bFinished) << "player 1 launched";
    EXPECT_TRUE(player(0)->hasJoined());
    EXPECT_FALSE(player(1)->hasJoined());
    // The fly-by and the start scene are gone and only the run is above the earlier screens.
    EXPECT_EQ(stack->countChildren(), below + 1);
    frame();
    frame();
    // Escape is pressed for one frame and released in the next, and each time a pause menu must
    // come up. Answer 1 resumes and returns the run to the top. Answer 0 quits, which removes the
    // run from the stack and clears the running controller.
    for (int answer : {1, 0})
    {
        SCOPED_TRACE(answer ? "no: the run goes on" : "yes: the run ends");
        menuapp::holdKey(engine->input, 1);
        frame();
        menuapp::releaseKey(engine->input, 1);
        frame();
        ContextPause* pause = dynamic_cast<ContextPause*>(stack->top());
        ASSERT_NE(pause, nullptr) << "Escape pauses, it does not close the run";
        EXPECT_FALSE(run->bFinished);
        // Quitting is the pause menu's own business (it asks first); its result is what counts.
        if (answer == 1)
            pause->resumeButton->bClicked = true;
        else
            pause->quitButton->bClicked = true;
        frame();
        frame();
        if (answer == 1)
        {
            EXPECT_EQ(stack->top(), run);
            EXPECT_FALSE(run->bFinished);
        }
    }
    EXPECT_EQ(stack->countChildren(), below) << "leaving removes the run";
    EXPECT_EQ(global->gameController, nullptr);
    // The stack deleted the controller, so the fixture must not see the pointer again.
    game = nullptr; // deleted by the stack
}

// The mission page's new mission button builds a controller and starts a run on its own. The stack
// then holds the page, the run, the start scene and the fly-by.
TEST_F(ControllerTest, TheMissionPagesNewMissionStartsARun)
{
    delete game; // the page builds the run's own controller
    game = nullptr;
    ContextManager* stack = global->contextManager;
    const int below = stack->countChildren();
    ContextMission* page = new ContextMission();
    stack->push(page);
    // One frame shows the page, then the click and two frames carry out the start.
    menuapp::stepFrame(engine, stack);
    page->newMissionButton->bClicked = true;
    menuapp::stepFrame(engine, stack);
    menuapp::stepFrame(engine, stack);

    GameController* run = global->gameController;
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(stack->countChildren(), below + 4) << "the finished page waits below the run and its scenes";
    EXPECT_NE(dynamic_cast<PlanetFlyby*>(stack->top()), nullptr);
    EXPECT_FALSE(run->players[0]->hasJoined()) << "players join in the start scene";
    // The run now has a parent, so the fixture's clean-up leaves it to the stack.
    game = run; // the stack owns it
}

// In touch mode start puts player 1 straight into the entering state, so only the fly-by plays.
// Nobody presses fire (joining 0), and player 1 still ends up joined.
TEST_F(ControllerTest, OnATouchDeviceANewRunSkipsTheChoiceOfPlayers)
{
    ContextManager* stack = global->contextManager;
    const int below = stack->countChildren();
    engine->input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    GameController* run = game;
    run->start(GameController::START_NEW, nullptr);
    EXPECT_NE(dynamic_cast<PlanetFlyby*>(stack->top()), nullptr) << "the fly-by still plays";
    EXPECT_FALSE(run->bFinished);
    EXPECT_EQ(player(0)->state, PlayerData::STATE_ENTERING) << "player 1 is in the run at once";
    EXPECT_FALSE(player(1)->hasJoined());

    FixedStepClock::install(10.0);
    engine->frameTimer.reset(1.0 / 30.0);
    std::vector<std::string> seen;
    ASSERT_TRUE(playOpeningScenes([&] { engine->frame(stack); }, 0, &seen));
    EXPECT_EQ(seen, std::vector<std::string>{typeid(PlanetFlyby).name()}) << "no start scene is shown";
    EXPECT_EQ(stack->countChildren(), below + 1);
    EXPECT_TRUE(player(0)->hasJoined());
}

namespace
{

// A run on a dummy audio device, so that sounds can be decoded.
class FightResourcesTest : public GameRunTest
{
protected:
    FightResourcesTest() : audioDriverScope("SDL_AUDIODRIVER", "dummy") {}
    void SetUp() override
    {
        GameRunTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        menuapp::openDummyAudio(engine);
    }
    // The controller goes first, then the application and the audio in that order, and only then
    // the base clean-up; the base then finds no controller left to delete.
    void closeEngine() override
    {
        if (game && !game->parent)
            delete game;
        game = nullptr;
        menuapp::deleteApplicationThenAudio(engine, global);
        GameRunTest::closeEngine();
    }
    static bool resident(const SurfaceChain* chain)
    {
        // Resident means the first cell of the chain's first surface has its GL texture.
        return chain->getSurf(0)->cellTexture(0)->hasGLTexture();
    }
    static bool resident(const Surface* surface) { return surface->cellTexture(0)->hasGLTexture(); }

    EnvironmentScope audioDriverScope;
};

} // namespace

// With delayed loading, nothing is resident until something uses it. makeFightResourcesResident
// loads the pickups' images, the sparks, feathers, missiles, the roast chicken and the kill
// sounds, and takes no random draw. What particular waves, the intro or a cutscene show stays
// unloaded.
TEST_F(FightResourcesTest, StartingARunLoadsWhatTheFirstKillsUseAndNothingElse)
{
    ASSERT_TRUE(engine->bEnableDelayedLoad) << "the default delayed loading";
    ASSERT_FALSE(resident(global->bmpGiftbox0)) << "nothing has used it yet";
    ASSERT_FALSE(resident(global->bmpRoastchicken));
    ASSERT_FALSE(resident(global->bmpSparc));
    ASSERT_EQ(global->wavChompBig->sound->pSample, nullptr);

    const uint32_t randomBefore = sharedRandomState;
    global->makeFightResourcesResident();
    EXPECT_EQ(sharedRandomState, randomBefore) << "loading takes no random number";
    for (const SurfaceChain* chain :
         {global->bmpGiftbox0, global->bmpGiftbox1, global->bmpGiftbox2, global->bmpChickenLeg,
          global->bmpSparc, global->bmpFeather, global->bmpMissile, global->bmpCoin, global->bmpAtom})
        EXPECT_TRUE(resident(chain));
    EXPECT_TRUE(resident(global->bmpRoastchicken));
    for (const GameSound* sound : {global->wavChomp, global->wavChompBig, global->wavExplosion,
                                   global->wavMissile, global->wavChickenHit})
        EXPECT_NE(sound->sound->pSample, nullptr);
    // What shows only in particular waves, the intro or a cutscene loads where it shows.
    EXPECT_FALSE(resident(global->bmpChicken7));
    EXPECT_FALSE(resident(global->bmpChickenIntro160));
    EXPECT_FALSE(resident(global->bmpCutscenePig));
    EXPECT_EQ(global->wavCarhorn->sound->pSample, nullptr);

    // A run's start does it, on its own.
    global->bmpGiftbox0->getSurf(0)->cellTexture(0)->purge();
    global->wavChompBig->sound->unload();
    game->start(GameController::START_NEW, nullptr);
    EXPECT_TRUE(resident(global->bmpGiftbox0));
    EXPECT_NE(global->wavChompBig->sound->pSample, nullptr);
}
