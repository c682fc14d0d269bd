// The start scene of a run: how it is built, the players joining with their own fire keys while
// the first ship that launched takes off, the take-off closing the scene into the run, and the
// scene left without a launch ending the run before it began.

#include "CutsceneFixture.h"

#include "Banner.h"
#include "ContextStart.h"
#include "EntityLayer.h"
#include "GameFont.h"
#include "InputCodes.h"
#include "PlayerLaunch.h"
#include "Snowflake.h"
#include "SurfaceChain.h"

using cutscenetest::CutsceneTest;

namespace
{

class StartSceneTest : public CutsceneTest
{
protected:
    void SetUp() override
    {
        CutsceneTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        // A new run waits under the start scene, finished until a player launches.
        game->bFinished = true;
        scene = new ContextStart();
        stack->push(scene);
        frame();
    }

    PlayerLaunch* launch(int index) { return childOf<PlayerLaunch>(scene, index); }

    // Frames until the scene has asked to close (its last frame); false if it never does.
    bool runUntilClosing(int limit = 1000)
    {
        return runUntil([this] { return scene->bFinished; }, limit);
    }

    ContextStart* scene = nullptr;
};

} // namespace

TEST_F(StartSceneTest, TheSceneShowsTheBurgerJointTwoWaitingShipsAndItsTwoLines)
{
    EXPECT_FALSE(scene->bAnyKeyCloses) << "fire joins players here instead of skipping";
    EXPECT_TRUE(scene->bDeleteWhenClosed);
    EXPECT_TRUE(scene->bFadeIn);
    EXPECT_FALSE(scene->bShowPointer);
    EXPECT_EQ(scene->backgroundLayer, &scene->sky);
    EXPECT_TRUE(scene->sky.bFollowScroll);
    ASSERT_NE(scene->foregroundLayer, nullptr);
    int flakes = 0;
    for (BasicLink* link = scene->foregroundLayer->firstChild; link; link = link->next)
        flakes += dynamic_cast<Snowflake*>(link) != nullptr;
    EXPECT_EQ(flakes, 125);
    EXPECT_NE(engine->audio->currentMusic, nullptr) << "the cutscene music plays";

    // Children in order: the burger joint, the two ships, the two lines.
    const Sprite* joint = dynamic_cast<Sprite*>(scene->firstChild);
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->frame, global->bmpBurgerJoint->getSurf(0));
    EXPECT_EQ(joint->x, 320.0);
    EXPECT_EQ(joint->y, 240.0);
    EXPECT_EQ(joint->next, launch(0));
    EXPECT_EQ(launch(0)->next, launch(1));
    EXPECT_EQ(launch(1)->next, childOf<Banner>(scene, 0));
    for (int index = 0; index < 2; ++index)
    {
        SCOPED_TRACE(index);
        PlayerLaunch* ship = launch(index);
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->playerIndex, index);
        EXPECT_EQ(ship->state, PlayerLaunch::STATE_WAITING);
        EXPECT_EQ(ship->Sprite::x, 214.0 + 213.0 * index);
        EXPECT_EQ(ship->Sprite::y, 300.0);
        EXPECT_EQ(ship->speed, 7.0);
        EXPECT_FALSE(ship->flameLeft.bFlameOn);
        EXPECT_FALSE(ship->flameRight.bFlameOn);
    }
    const Banner* title = childOf<Banner>(scene, 0);
    const Banner* hint = childOf<Banner>(scene, 1);
    ASSERT_NE(title, nullptr);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(title->text, L"Start your Engines!");
    EXPECT_EQ(title->font, global->gameFontLarge);
    EXPECT_EQ(title->y, 90);
    EXPECT_EQ(title->blinkPeriod, 10);
    EXPECT_EQ(hint->text, L"Select players by pressing fire");
    EXPECT_EQ(hint->font, global->gameFontSmall);
    EXPECT_EQ(hint->y, 460);
    EXPECT_EQ(hint->blinkPeriod, 0);
    // Nobody has joined yet, so the run would end here.
    EXPECT_TRUE(game->bFinished);
    EXPECT_EQ(game->countPlayersJoined(), 0);
}

TEST_F(StartSceneTest, BothPlayersJoinWithTheirOwnFireKeysAndTheFirstTakeOffClosesTheScene)
{
    ASSERT_NE(fireKey(0), fireKey(1));
    // Past the fade from black, in a frame in which the blinking title shows.
    frames(70);
    const Banner* title = childOf<Banner>(scene, 0);
    ASSERT_TRUE(runUntil([&] { return title->isShowing(); }, 30));
    shot("start-waiting");
    EXPECT_EQ(input->keyNames[fireKey(0)], L"Space") << "shown under player 1's ship";
    tap(fireKey(0));
    PlayerLaunch* first = launch(0);
    PlayerLaunch* second = launch(1);
    EXPECT_EQ(first->state, PlayerLaunch::STATE_LAUNCHING);
    EXPECT_EQ(second->state, PlayerLaunch::STATE_WAITING) << "player 1's key does not launch player 2";
    EXPECT_TRUE(first->flameLeft.bFlameOn);
    EXPECT_EQ(first->flameLeft.targetLevel, 0);
    EXPECT_EQ(player(0)->state, PlayerData::STATE_ENTERING) << "player 1 has joined";
    EXPECT_FALSE(game->bFinished) << "the run goes on when the scene closes";

    // One second of idling, then the take-off.
    ASSERT_TRUE(runUntil([&] { return first->state == PlayerLaunch::STATE_TAKE_OFF; }, 40));
    EXPECT_EQ(first->flameLeft.targetLevel, 5);
    // Player 2 joins while the first ship is still in the first half of its climb.
    ASSERT_TRUE(runUntil([&] { return first->t > 0.2 && first->t < 1.0; }, 100));
    shot("start-both-joined");
    tap(fireKey(1));
    EXPECT_EQ(second->state, PlayerLaunch::STATE_LAUNCHING);
    EXPECT_EQ(player(1)->state, PlayerData::STATE_ENTERING) << "player 2 has joined";

    ASSERT_TRUE(runUntilClosing());
    EXPECT_TRUE(first->bPathFinished) << "the first ship has flown off the top";
    EXPECT_LT(first->Sprite::y, 0.0);
    EXPECT_FALSE(second->bPathFinished) << "the second ship is still climbing when the scene closes";
    frame();
    EXPECT_EQ(stack->top(), game) << "the scene is closed and the run goes on";
    EXPECT_EQ(game->countPlayersJoined(), 2);
    EXPECT_EQ(engine->audio->currentMusic, nullptr) << "the music fades out with the scene";
}

TEST_F(StartSceneTest, APlayerWhoLaunchesAloneRunsAloneAndTheOtherStaysOut)
{
    // Player 2 may start a run alone; player 1, pressing fire after the scene has closed, is
    // not in it.
    tap(fireKey(1));
    ASSERT_TRUE(runUntilClosing());
    EXPECT_EQ(launch(0)->state, PlayerLaunch::STATE_WAITING);
    frame();
    ASSERT_EQ(stack->top(), game);
    tap(fireKey(0));
    EXPECT_EQ(player(0)->state, PlayerData::STATE_NOT_JOINED);
    EXPECT_EQ(player(1)->state, PlayerData::STATE_ENTERING);
    EXPECT_FALSE(game->bFinished);
}

TEST_F(StartSceneTest, OtherKeysNeitherLaunchNorSkip)
{
    tap(DIK_Q);
    for (int index = 0; index < 2; ++index)
    {
        tap(global->configuration.keys[GameConfiguration::KEY_MISSILE][index]);
        tap(global->configuration.keys[GameConfiguration::KEY_UP][index]);
    }
    frames(3);
    EXPECT_EQ(stack->top(), scene);
    EXPECT_EQ(launch(0)->state, PlayerLaunch::STATE_WAITING);
    EXPECT_EQ(launch(1)->state, PlayerLaunch::STATE_WAITING);
}

TEST_F(StartSceneTest, LeavingTheSceneWithoutALaunchEndsTheRunBeforeItBegan)
{
    tap(DIK_ESCAPE);
    frames(3);
    EXPECT_FALSE(isOnStack(game)) << "the finished controller is removed as soon as it is on top";
    game = nullptr;
    EXPECT_EQ(global->gameController, nullptr);
}

TEST_F(StartSceneTest, AClickLaunchesPlayerOneOnly)
{
    menuapp::moveMouse(400, 300);
    frame();
    ASSERT_EQ(input->inputMode, IxoInput::INPUT_MODE_MOUSE);
    menuapp::pressLeftButtonAtMouse(input);
    frame();
    menuapp::releaseLeftButtonAtMouse(input);
    frame();
    EXPECT_EQ(launch(0)->state, PlayerLaunch::STATE_LAUNCHING);
    EXPECT_EQ(launch(1)->state, PlayerLaunch::STATE_WAITING) << "a click is player 1's only";
    EXPECT_EQ(stack->top(), scene) << "a click does not skip the start scene";
}
