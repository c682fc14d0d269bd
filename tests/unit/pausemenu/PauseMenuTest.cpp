// The pause menu over a game, on the program's own data and the game's application object: the
// page as the player sees it, the ways it closes (Resume, Escape), quitting with its YES/NO box,
// the mute box that reaches the mixer at once and stays set, and the pointer put back where the
// game had it unless the input is a touchscreen.
//
// The game below is a stand-in screen handed to the menu: the running game controller is a
// screen like any other to the menu, which only finishes it.

#include "../gamebase/GameDataFixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "ContextMenuBackground.h"
#include "ContextMessageBox.h"
#include "ContextPause.h"
#include "GUIcheckboxApply.h"
#include "GameConfiguration.h"
#include "IxoAudio.h"
#include "Language.h"
#include "MenuButton.h"
#include "MenuPanel.h"
#include "Mixer.h"
#include "ProfileData.h"
#include "SaveGameData.h"

namespace
{

using fonttest::Picture;
using menuapp::JournalScreen;

class PauseMenuTest : public gametest::GameDataTest
{
protected:
    PauseMenuTest() : audioDriverScope("SDL_AUDIODRIVER", "dummy") {}

    void SetUp() override
    {
        GameDataTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        menuapp::openDummyAudio(engine);
        global->applySettings(-1, -1);
        input = engine->input;
        stack = global->contextManager;
        global->profiles.addProfile(L"Tester");
        menuapp::resetMenuNavigation();
        frames(2);
    }

    void closeEngine() override
    {
        menuapp::deleteApplicationThenAudio(engine, global);
        GameDataTest::closeEngine();
    }

    // One frame: the input publishes, the stack ticks; a pointer warped in mouse mode comes back
    // as the mouse's position, as SDL reports it to the program.
    void frame()
    {
        menuapp::stepFrame(engine, stack);
        menuapp::followPointer(input, 480.0f);
    }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    void clickOn(const Renderable* item)
    {
        menuapp::tapAtWorld(engine, item->position.x, item->position.y, [this] { frame(); });
    }

    void pressKey(int code)
    {
        menuapp::holdKey(input, code);
        frame();
        menuapp::releaseKey(input, code);
        frame();
    }

    // A stand-in game on the stack and the pause menu over it, entered.
    ContextPause* pauseGame()
    {
        below = stack->countChildren();
        game = new JournalScreen("game", journal);
        stack->push(game);
        frame();
        ContextPause* pause = new ContextPause(game);
        stack->push(pause);
        frame();
        menuapp::takeLines(journal);
        return pause;
    }

    std::wstring text(int id) { return language->getText(id); }

    EnvironmentScope audioDriverScope;
    IxoInput* input = nullptr;
    ContextManager* stack = nullptr;
    std::vector<std::string> journal; // what the stack told the game
    JournalScreen* game = nullptr;
    int below = 0; // screens under the game
};

using menuapp::navigationOf;

TEST_F(PauseMenuTest, ThePageOffersResumeQuitAndMuteInAPanel)
{
    ContextPause* pause = pauseGame();
    ASSERT_EQ(stack->top(), static_cast<Context*>(pause));
    EXPECT_TRUE(pause->bEscapeCloses);
    EXPECT_FALSE(pause->bConfirmEscape);
    EXPECT_TRUE(pause->bDeleteWhenClosed) << "a new menu is pushed for every pause";
    EXPECT_EQ(pause->pBackground, static_cast<IxoBase*>(global->menuBackground));

    MenuPanel* panel = dynamic_cast<MenuPanel*>(static_cast<IxoBase*>(pause->childAt(0)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->caption, text(TXT_PAUSED));
    EXPECT_FLOAT_EQ(panel->pSkin->width, 384.0f);
    EXPECT_FLOAT_EQ(panel->pSkin->height, 334.0f);
    EXPECT_EQ(panel->position, Vector3(0.0f, 0.0f, 0.0f));

    const std::vector<MenuNavigable*> order = navigationOf(pause);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], pause->resumeButton);
    EXPECT_EQ(order[1], pause->quitButton);
    EXPECT_EQ(order[2], pause->muteBox);

    const struct
    {
        const char* what;
        MenuItem* item;
        Vector3 at;
        int caption;
        int hint;
    } items[] = {
        {"resume", pause->resumeButton, Vector3(0.0f, 50.0f, 0.0f), TXT_RESUME, TXT_RESUMEHINT},
        {"quit", pause->quitButton, Vector3(0.0f, 0.0f, 0.0f), TXT_QUITGAME, TXT_QUITGAMEHINT},
        {"mute", pause->muteBox, Vector3(-103.0f, -100.0f, 0.0f), TXT_MUTEAUDIO, TXT_MUTEAUDIOHINT},
    };
    for (const auto& c : items)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.item->position, c.at);
        EXPECT_EQ(c.item->caption, text(c.caption));
        EXPECT_EQ(c.item->hint, text(c.hint));
    }
    EXPECT_EQ(pause->muteBox->captionLocation, MenuItem::CAPTION_RIGHT);
    EXPECT_EQ(pause->muteBox->pValue, &global->configuration.bMuteAudio);
    EXPECT_TRUE(pause->quitButton->confirmTitle.empty());
    EXPECT_EQ(pause->quitButton->confirmText, text(TXT_CONFIRM));
    EXPECT_TRUE(pause->resumeButton->confirmText.empty());
}

TEST_F(PauseMenuTest, RightToLeftMirrorsTheMuteBoxAndItsCaption)
{
    language->bRightToLeft = 1;
    ContextPause* pause = pauseGame();
    EXPECT_FLOAT_EQ(pause->muteBox->position.x, 103.0f);
    EXPECT_EQ(pause->muteBox->captionLocation, MenuItem::CAPTION_LEFT)
        << "the caption reads towards the panel's middle, not off its edge";
}

TEST_F(PauseMenuTest, ResumeAndEscapeCloseTheMenuAndTheGameGoesOn)
{
    const struct
    {
        const char* what;
        bool escape;
    } cases[] = {{"resume", false}, {"escape", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ContextPause* pause = pauseGame();
        if (c.escape)
            pressKey(ContextManager::ESCAPE_CODE);
        else
            clickOn(pause->resumeButton);
        frame();
        ASSERT_EQ(stack->top(), static_cast<Context*>(game));
        EXPECT_FALSE(game->bFinished);
        EXPECT_EQ(menuapp::takeLines(journal), std::vector<std::string>{"game enter 0"})
            << "the game is uncovered, not restarted";
        game->bFinished = true;
        frame();
        ASSERT_EQ(stack->countChildren(), below);
    }
}

TEST_F(PauseMenuTest, QuitAsksFirstAndYesEndsTheRunWithoutTouchingTheSavedGames)
{
    // What the last cleared wave and the last finished system saved.
    ProfileData& profile = global->profiles.profiles[global->profiles.current];
    profile.savedGames[0].bValidData = true;
    profile.savedGames[0].wave = 23;
    profile.savedGames[1].bValidData = true;
    profile.savedGames[1].wave = 20;
    const ProfileData before = profile;

    ContextPause* pause = pauseGame();
    clickOn(pause->quitButton);
    ContextMessageBox* box = dynamic_cast<ContextMessageBox*>(stack->top());
    ASSERT_NE(box, nullptr) << "a run is not left without a question";
    EXPECT_TRUE(box->title.empty());
    EXPECT_EQ(box->text, text(TXT_CONFIRM));

    // NO: the menu is back on top, the game below it as it was.
    *box->pAnswer = 1;
    box->bFinished = true;
    frames(2);
    ASSERT_EQ(stack->top(), static_cast<Context*>(pause));
    EXPECT_FALSE(pause->bFinished);
    EXPECT_FALSE(game->bFinished);
    EXPECT_TRUE(menuapp::takeLines(journal).empty()) << "the game was never uncovered";

    // YES: the menu and the game close in one tick, and what lay below the game returns.
    clickOn(pause->quitButton);
    box = dynamic_cast<ContextMessageBox*>(stack->top());
    ASSERT_NE(box, nullptr);
    *box->pAnswer = 0;
    box->bFinished = true;
    frames(2);
    EXPECT_EQ(stack->countChildren(), below);
    EXPECT_EQ(menuapp::takeLines(journal), (std::vector<std::string>{"game leave 1", "game deleted"}));
    EXPECT_EQ(std::memcmp(&profile, &before, sizeof before), 0) << "quitting writes nothing";
}

TEST_F(PauseMenuTest, QuitWithoutARunningGameClosesOnlyTheMenu)
{
    ASSERT_EQ(global->gameController, nullptr);
    below = stack->countChildren();
    ContextPause* pause = new ContextPause();
    EXPECT_EQ(pause->game, nullptr);
    stack->push(pause);
    frame();
    pause->quitButton->confirmText.clear();
    clickOn(pause->quitButton);
    frame();
    EXPECT_EQ(stack->countChildren(), below);
}

TEST_F(PauseMenuTest, MuteTakesEffectAtOnceAndStaysInTheSettings)
{
    global->configuration.bMuteAudio = false;
    global->configuration.soundVolume = 24;
    global->configuration.musicVolume = 12;
    global->applySettings(-1, -1);
    Mixer* mixer = engine->audio->mixer;
    ASSERT_FLOAT_EQ(mixer->soundVolume.load(), 1.0f);

    ContextPause* pause = pauseGame();
    clickOn(pause->muteBox);
    EXPECT_TRUE(global->configuration.bMuteAudio);
    EXPECT_FLOAT_EQ(mixer->soundVolume.load(), 0.0f) << "silent while the menu is still open";
    EXPECT_FLOAT_EQ(mixer->musicVolume.load(), 0.0f);
    ASSERT_EQ(stack->top(), static_cast<Context*>(pause)) << "the box does not close the menu";

    clickOn(pause->resumeButton);
    frame();
    ASSERT_EQ(stack->top(), static_cast<Context*>(game));
    EXPECT_TRUE(global->configuration.bMuteAudio);
    EXPECT_FLOAT_EQ(mixer->soundVolume.load(), 0.0f);

    // Saved with the settings: the record read back from the file holds it.
    global->configuration.save();
    GameConfiguration reread;
    EXPECT_TRUE(reread.bMuteAudio);

    // And off again from the next pause.
    pause = pauseGame();
    EXPECT_TRUE(*pause->muteBox->pValue);
    clickOn(pause->muteBox);
    EXPECT_FALSE(global->configuration.bMuteAudio);
    EXPECT_FLOAT_EQ(mixer->soundVolume.load(), 1.0f);
    EXPECT_FLOAT_EQ(mixer->musicVolume.load(), 0.5f);
}

// Where the game had the pointer, how the menu moves it and how the menu is closed.
TEST_F(PauseMenuTest, ThePointerGoesBackWhereTheGameHadItExceptOnATouchscreen)
{
    const Vector3 inGame(612.0f, 90.0f, 0.0f); // design units, somewhere off the panel
    const struct
    {
        const char* what;
        int mode;
        int navigation; // the program-wide menu navigation when the game paused
        bool escape;    // closed by Escape, else by tapping Resume
        bool putBack;
    } cases[] = {
        {"mouse, resumed by a click", IxoInput::INPUT_MODE_MOUSE, MenuContext::NAVIGATION_POINTER, false,
         true},
        {"mouse, menu steered by keys", IxoInput::INPUT_MODE_MOUSE, MenuContext::NAVIGATION_KEYS, true, true},
        {"touch, resumed by a tap", IxoInput::INPUT_MODE_TOUCH, MenuContext::NAVIGATION_POINTER, false,
         false},
        {"touch, Escape", IxoInput::INPUT_MODE_TOUCH, MenuContext::NAVIGATION_POINTER, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        below = stack->countChildren();
        game = new JournalScreen("game", journal);
        stack->push(game);
        frame();
        input->setInputMode(c.mode);
        input->setPointerPosition(inGame.x, inGame.y, inGame.z);
        menuapp::followPointer(input, 480.0f);
        frame();
        menuNavigationMode = c.navigation;
        menuNavigationModeFrame = -1;

        ContextPause* pause = new ContextPause(game);
        stack->push(pause);
        frame();
        EXPECT_EQ(pause->savedInputMode, c.mode);
        EXPECT_EQ(pause->pausedPointer, inGame) << "kept before the menu moved it";

        // Where the menu has the pointer when it closes.
        Vector3 menuLeftIt;
        if (c.escape)
        {
            menuLeftIt = input->pointerPosition;
            pressKey(ContextManager::ESCAPE_CODE);
        }
        else
        {
            if (c.mode == IxoInput::INPUT_MODE_TOUCH)
                input->setPointerPosition(400.0f, 290.0f, 0.0f); // Resume's middle on the design screen
            else
                menuapp::moveMouseToWorld(engine, pause->resumeButton->position.x,
                                          pause->resumeButton->position.y);
            frame();
            menuLeftIt = input->pointerPosition;
            input->addTouchAtPointer();
            frames(3);
        }
        ASSERT_NE(menuLeftIt, inGame) << "the menu moved the pointer";
        frame();
        ASSERT_EQ(stack->top(), static_cast<Context*>(game));

        if (c.putBack)
        {
            EXPECT_EQ(input->pointerPosition, inGame);
            // The pointer layer shows it there (world units through its camera).
            EXPECT_NEAR(stack->pointerLayer->pointerWorld.x, inGame.x - 400.0f, 0.01f);
            EXPECT_NEAR(stack->pointerLayer->pointerWorld.y, inGame.y - 240.0f, 0.01f);
        }
        else
        {
            EXPECT_EQ(input->pointerPosition, menuLeftIt) << "no pointer to put back on a touchscreen";
        }
        game->bFinished = true;
        frame();
        ASSERT_EQ(stack->countChildren(), below);
        menuapp::resetMenuNavigation();
    }
}

// The page as drawn over the menu background: the panel in the middle with its caption, the two
// buttons and the mute box inside it. VK_KEEP_TEMP=1 keeps the picture for a look.
TEST_F(PauseMenuTest, ThePageDrawsInsideItsPanel)
{
    global->configuration.bMuteAudio = true;
    pauseGame();
    frames(3);
    const Picture picture = capture([&] { stack->renderFrame(); });
    fonttest::keepPicture(picture, "pause-menu");

    // Panel 384 x 334 around the middle of the 800 x 480 window: x 208..591, y 73..406. The
    // captions are reddish on the panel's blue; each stands where it belongs, inside the panel.
    const auto reddish = [&](int x, int y)
    {
        const uint8_t* p = picture.at(x, y);
        return p[0] > p[2] + 60;
    };
    const struct
    {
        const char* what;
        int top, bottom; // window rows where the text must be
        bool centred;    // else it starts right of the mute box (the tick mark is reddish too)
    } texts[] = {
        {"Paused", 80, 130, true},
        {"Resume", 165, 212, true},
        {"Quit game", 215, 262, true},
        {"Mute audio", 315, 365, false},
    };
    for (const auto& t : texts)
    {
        SCOPED_TRACE(t.what);
        const Picture::Box box = picture.boxWhere(0, t.top, 800, t.bottom, reddish);
        ASSERT_FALSE(box.empty()) << "drawn";
        EXPECT_GT(box.left, 212) << "inside the panel";
        EXPECT_LT(box.right, 588) << "inside the panel";
        if (t.centred)
        {
            EXPECT_NEAR((box.left + box.right) / 2.0, 400.0, 6.0);
        }
        else
        {
            EXPECT_LT(box.left, 297) << "the mark in the box left of the middle";
            EXPECT_GT(box.right, 330 + 60) << "the caption runs right of the box";
        }
    }
}

} // namespace
