// The options hub and its pages as the program builds them over the real data: the screens each
// button opens, the language change's restart, the key capture box and its closing rules, the
// rule that one input code drives one action across both players and the joystick bindings, the
// mouse buttons that swap, the joystick pages' sharing rule, the advanced video page, the
// touchscreen descriptions, and the network wizard's test in a window and back to full screen.

#include "../mainmenu/MainMenuFixture.h"
#include "../online/OneShotServer.h"

#include <chrono>
#include <climits>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include <unistd.h>

#include "ContextAdvancedGraphics.h"
#include "ContextControls.h"
#include "ContextGameplay.h"
#include "ContextGraphics.h"
#include "ContextHelp.h"
#include "ContextJoystick.h"
#include "ContextJoystickPlayer1.h"
#include "ContextJoystickPlayer2.h"
#include "ContextKeyboard.h"
#include "ContextKeysPlayer1.h"
#include "ContextKeysPlayer2.h"
#include "ContextMouse.h"
#include "ContextNetworkConfig.h"
#include "ContextNetworkWizard.h"
#include "ContextOptions.h"
#include "ContextPressKey.h"
#include "ContextSound.h"
#include "ContextTouchscreen.h"
#include "GUIcheckbox.h"
#include "GUIkeyBinding.h"
#include "GUIlinkButton.h"
#include "GUImouseButton.h"
#include "GUIoptionList.h"
#include "HttpFormUpload.h"
#include "InputCodes.h"
#include "ContextMenuBackground.h"
#include "IxoGraphics.h"
#include "MenuButtonBack.h"
#include "NavigationLink.h"
#include "TextBlock.h"
#include "TextLabel.h"
#include "TempFolder.h"
#include "VideoMode.h"

using namespace mainmenutest;

namespace
{

using menuapp::navigationOf;

// Filters a screen's navigation order down to the widgets of type T, keeping their order. Index i
// is therefore the i-th navigable T on the page, not its i-th child.
template <class T> std::vector<T*> widgetsOf(MenuContext* screen)
{
    std::vector<T*> found;
    for (MenuNavigable* widget : navigationOf(screen))
        if (T* typed = dynamic_cast<T*>(widget))
            found.push_back(typed);
    return found;
}

// The code the configuration holds in player 1's joystick fire binding at the start of
// BindingACodeTakesItFromEveryOtherBinding.
const int JOY0_BUTTON0 = 256 + 16;
const int JOY1_BUTTON3 = 256 + 48 + 16 + 3;

class OptionScreensTest : public MainMenuTest
{
protected:
    GameConfiguration& settings() { return global->configuration; }

    // Builds a screen, pushes it and runs one frame, so its setup has run before the test inspects
    // it.
    template <class T> T* push()
    {
        T* screen = new T();
        stack->push(screen);
        frame();
        return screen;
    }

    // Yields null when the top screen is of another type, which lets tests check the type of the
    // top screen.
    template <class T> T* top() { return dynamic_cast<T*>(stack->top()); }

    // A key (or joystick code) down for one frame, then up for two: a screen finished by it is
    // gone from the stack, and a binding row under a capture box has taken the code.
    void tapKey(int code)
    {
        holdKey(code);
        frame();
        releaseKey(code);
        frame();
        frame();
    }

    // Row i of a player's key page.
    GUIkeyBinding* keyRow(MenuContext* page, int i)
    {
        // at() throws on a page with fewer rows, so a missing row fails the test instead of
        // reading past the vector.
        return widgetsOf<GUIkeyBinding>(page).at(static_cast<size_t>(i));
    }
};

TEST_F(OptionScreensTest, TheHubOpensEveryPageAndLaysOutTheFrame)
{
    ContextOptions* hub = push<ContextOptions>();
    EXPECT_EQ(hub->titleLabel->text, L"Options");
    EXPECT_FLOAT_EQ(hub->titleLabel->position.y, 200.0f);
    EXPECT_EQ(hub->pBackground, static_cast<IxoBase*>(global->menuBackground));
    ASSERT_NE(hub->languageButton, nullptr) << "a build that lets the user choose has the language button";
    // The expected order is the order keyboard navigation visits the hub's buttons, with Back
    // last.
    EXPECT_EQ(navigationOf(hub),
              (std::vector<MenuNavigable*>{hub->gameplayButton, hub->controlsButton, hub->graphicsButton,
                                           hub->soundButton, hub->networkButton, hub->languageButton,
                                           hub->helpButton, hub->backButton}));
    EXPECT_FLOAT_EQ(hub->languageButton->position.y, -150.0f);
    EXPECT_FLOAT_EQ(hub->helpButton->position.y, -200.0f);

    struct Case
    {
        MenuButton* button;
        const std::type_info& screen;
    };
    // Network and language are left out here. Network opens the wizard, which the test checks
    // separately after the loop, and language asks for a restart.
    const Case cases[] = {
        {hub->gameplayButton, typeid(ContextGameplay)}, {hub->controlsButton, typeid(ContextControls)},
        {hub->graphicsButton, typeid(ContextGraphics)}, {hub->soundButton, typeid(ContextSound)},
        {hub->helpButton, typeid(ContextHelp)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.screen.name());
        clickOn(c.button);
        ContextOptionFrame* page = dynamic_cast<ContextOptionFrame*>(stack->top());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(typeid(*page), c.screen);
        EXPECT_TRUE(page->bDeleteWhenClosed);
        EXPECT_EQ(navigationOf(page).back(), page->backButton) << "Back is the last stop";
        // Escape returns to the hub, so each case clicks its button from the same starting screen.
        tapKey(DIK_ESCAPE);
        EXPECT_EQ(stack->top(), hub) << "Escape closes the page like Back";
    }

    clickOn(hub->networkButton);
    EXPECT_NE(dynamic_cast<ContextNetworkWizard*>(stack->top()), nullptr)
        << "the network entry opens the wizard";
}

TEST_F(OptionScreensTest, TheLanguageButtonAsksForARestartIntoTheSelection)
{
    ContextOptions* hub = push<ContextOptions>();
    engine->defaultLanguage = 0;
    clickOn(hub->languageButton);
    // -1 as the default language makes the next start open the language selection.
    EXPECT_EQ(engine->defaultLanguage, -1);
    EXPECT_TRUE(bRestartRequested);
    // Cleared so the request does not carry into what follows.
    bRestartRequested = false;
}

TEST_F(OptionScreensTest, ASingleLanguageBuildHasNoLanguageButton)
{
    // Restored to -1 at the end. Without that, later tests would build hubs with no language
    // button.
    engine->singleLanguage = 0;
    ContextOptions* hub = push<ContextOptions>();
    EXPECT_EQ(hub->languageButton, nullptr);
    EXPECT_FLOAT_EQ(hub->helpButton->position.y, -200.0f);
    EXPECT_FLOAT_EQ(hub->backButton->position.y, -200.0f);
    engine->singleLanguage = -1;
}

TEST_F(OptionScreensTest, HelpLinksLeaveForTheManualAndTheOnlineHelp)
{
    ContextHelp* help = push<ContextHelp>();
    std::vector<GUIlinkButton*> links = widgetsOf<GUIlinkButton>(help);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->address, ContextHelp::manualAddress());
    EXPECT_EQ(links[1]->address, L"http://www.tessaly.example/vok/onlinehelp.php");
    settings().musicVolume = 3;
    clickOn(links[1]);
    // A link is not opened in place: its address is stored for the exit, and the stack is told to
    // quit.
    EXPECT_EQ(global->exitAddress, links[1]->address);
    EXPECT_TRUE(stack->bQuit);
}

TEST_F(OptionScreensTest, TheManualIsAddressedBesideTheProgramFromAnyWorkingFolder)
{
    // "readme.htm" alone named a file in the working folder, where no manual is.
    char path[PATH_MAX];
    // readlink does not write a terminator; the returned length bounds the string, and the buffer
    // size minus one leaves room.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    ASSERT_GT(length, 0);
    const std::string program(path, static_cast<size_t>(length));
    // The manual is expected in the folder of the running executable, whatever the working folder
    // is.
    const std::string manual = program.substr(0, program.rfind('/')) + "/readme.htm";
    std::wstring expected = L"file://";
    // Widening byte by byte matches the path only for single-byte characters, which is what a
    // plain build path holds.
    for (char c : manual)
        expected += static_cast<wchar_t>(static_cast<unsigned char>(c)); // a plain build path
    ASSERT_EQ(manual.find_first_of(" %#"), std::string::npos) << "the build path needs no escapes";

    TempFolder elsewhere;
    // Two unrelated working folders, a fresh temporary one and the root. The address must come out
    // the same in both. DirectoryScope holds the folder only for this pass.
    for (const std::string& folder : {elsewhere.path(), std::string("/")})
    {
        SCOPED_TRACE(folder);
        DirectoryScope directory(folder);
        ContextHelp* help = push<ContextHelp>();
        std::vector<GUIlinkButton*> links = widgetsOf<GUIlinkButton>(help);
        ASSERT_EQ(links.size(), 2u);
        EXPECT_EQ(links[0]->address, expected);
    }
}

TEST_F(OptionScreensTest, GameplayWidgetsEditTheSettingsInPlace)
{
    ContextGameplay* page = push<ContextGameplay>();
    std::vector<GUIcheckbox*> boxes = widgetsOf<GUIcheckbox>(page);
    ASSERT_EQ(boxes.size(), 2u);
    // The checkboxes point at the settings fields themselves, so a click changes the configuration
    // without any separate save step.
    EXPECT_EQ(boxes[0]->pValue, &settings().bSharedLives);
    EXPECT_EQ(boxes[1]->pValue, &settings().bAllowCheats);
    const bool cheats = settings().bAllowCheats;
    clickOn(boxes[1]);
    EXPECT_EQ(settings().bAllowCheats, !cheats);
    GUIoptionList* difficulty = widgetsOf<GUIoptionList>(page).at(0);
    EXPECT_EQ(difficulty->pValue, &settings().difficulty);
    settings().difficulty = 0;
    clickAt(difficulty->position.x + 100.0f, difficulty->position.y); // the right arrow
    EXPECT_EQ(settings().difficulty, 1);
}

TEST_F(OptionScreensTest, BindingACodeTakesItFromEveryOtherBinding)
{
    GameConfiguration& c = settings();
    ContextKeysPlayer1* page = push<ContextKeysPlayer1>();
    EXPECT_EQ(page->titleLabel->text, L"Player 1");
    // Row 4 of player 1's page is the fire binding; row 0 is up.
    GUIkeyBinding* fire = keyRow(page, 4);
    EXPECT_EQ(fire->binding, &c.keys[GameConfiguration::KEY_FIRE][0]);
    // Player 2's default left key, which the capture below takes away.
    EXPECT_EQ(c.keys[GameConfiguration::KEY_LEFT][1], DIK_A);

    // Player 2's left key becomes player 1's fire key; player 2's left is left unbound.
    clickOn(fire);
    ContextPressKey* box = top<ContextPressKey>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title, fire->caption);
    EXPECT_FALSE(box->bShowPointer);
    tapKey(DIK_A);
    EXPECT_EQ(stack->top(), page);
    EXPECT_EQ(c.keys[GameConfiguration::KEY_FIRE][0], DIK_A);
    // Zero marks a binding as unbound after its code moved to another row.
    EXPECT_EQ(c.keys[GameConfiguration::KEY_LEFT][1], 0);

    // A joystick button on a keyboard row is taken from the joystick binding that held it.
    EXPECT_EQ(c.joystickFire[0], JOY0_BUTTON0);
    clickOn(keyRow(page, 0));
    // A joystick code is accepted on a keyboard row just like a key.
    tapKey(JOY0_BUTTON0);
    EXPECT_EQ(c.keys[GameConfiguration::KEY_UP][0], JOY0_BUTTON0);
    EXPECT_EQ(c.joystickFire[0], 0);

    // And the other way round: a joystick page takes a code from a keyboard row of player 2.
    ContextKeysPlayer2* second = push<ContextKeysPlayer2>();
    EXPECT_EQ(keyRow(second, 0)->binding, &c.keys[GameConfiguration::KEY_UP][1]);
    tapKey(DIK_ESCAPE);
    ContextJoystickPlayer2* joy = push<ContextJoystickPlayer2>();
    std::vector<GUIkeyBinding*> joyRows = widgetsOf<GUIkeyBinding>(joy);
    // The joystick page has three binding rows, and the third is the menu binding.
    ASSERT_EQ(joyRows.size(), 3u);
    EXPECT_EQ(joyRows[2]->binding, &c.joystickMenu[1]);
    const int player2Up = c.keys[GameConfiguration::KEY_UP][1];
    clickOn(joyRows[2]);
    tapKey(player2Up);
    EXPECT_EQ(c.joystickMenu[1], player2Up);
    EXPECT_EQ(c.keys[GameConfiguration::KEY_UP][1], 0);
}

TEST_F(OptionScreensTest, TheCaptureBoxClosesAsEachInputSays)
{
    GameConfiguration& c = settings();
    ContextKeysPlayer1* page = push<ContextKeysPlayer1>();
    GUIkeyBinding* up = keyRow(page, 0);
    // Kept to show that neither Escape nor a click changes the binding.
    const int before = *up->binding;

    // Escape: recorded and closed in the same frame, the binding kept.
    clickOn(up);
    ContextPressKey* box = top<ContextPressKey>();
    ASSERT_NE(box, nullptr);
    holdKey(DIK_ESCAPE);
    frame();
    EXPECT_TRUE(box->bFinished);
    // Escape is recorded as the pending code, but it is not applied: the binding still equals its
    // earlier value below.
    EXPECT_EQ(up->pendingCode, DIK_ESCAPE);
    releaseKey(DIK_ESCAPE);
    frames(2);
    EXPECT_EQ(stack->top(), page);
    EXPECT_EQ(*up->binding, before);

    // A click: closed, nothing recorded.
    clickOn(up);
    ASSERT_NE(top<ContextPressKey>(), nullptr);
    // A click anywhere closes the box without recording anything.
    clickAt(0.0f, 0.0f);
    EXPECT_EQ(stack->top(), page);
    EXPECT_EQ(*up->binding, before);

    // Player 2's fire key: recorded and closed in the same frame.
    clickOn(up);
    box = top<ContextPressKey>();
    holdKey(c.keys[GameConfiguration::KEY_FIRE][1]);
    frame();
    EXPECT_TRUE(box->bFinished);
    releaseKey(c.keys[GameConfiguration::KEY_FIRE][1]);
    frames(2);
    EXPECT_EQ(stack->top(), page);
    // Player 2's fire key is moved onto player 1's up row and unbound from player 2.
    EXPECT_EQ(*up->binding, DIK_LSHIFT);
    EXPECT_EQ(c.keys[GameConfiguration::KEY_FIRE][1], 0);

    // Any other key: recorded at once, closed in the next frame without a new press.
    clickOn(up);
    box = top<ContextPressKey>();
    holdKey(DIK_Q);
    frame();
    // An ordinary key is recorded at once, but the box stays open until the following frame.
    EXPECT_FALSE(box->bFinished);
    EXPECT_EQ(up->pendingCode, DIK_Q);
    frame();
    EXPECT_TRUE(box->bFinished);
    releaseKey(DIK_Q);
    frame();
    EXPECT_EQ(stack->top(), page);
    EXPECT_EQ(*up->binding, DIK_Q);

    // Player 1's own fire key bound to its own row again stays bound there.
    GUIkeyBinding* fire = keyRow(page, 4);
    const int fireKey = *fire->binding;
    clickOn(fire);
    tapKey(fireKey);
    EXPECT_EQ(*fire->binding, fireKey);
}

TEST_F(OptionScreensTest, TheInGameMenuRowShowsEscapeAndCannotBeChanged)
{
    ContextKeyboard* page = push<ContextKeyboard>();
    MenuItem* row = nullptr;
    // The row is found by its caption among all children. It cannot be found through the
    // navigation order, because it is not part of it.
    for (BasicLink* node = page->firstChild; node; node = node->next)
        if (MenuItem* item = dynamic_cast<MenuItem*>(static_cast<IxoBase*>(node)))
            if (item->caption == L"In-game menu")
                row = item;
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->bInactive);
    EXPECT_EQ(row->inactiveHint, L"The in-game menu always opens with Esc");
    for (MenuNavigable* widget : navigationOf(page))
        EXPECT_NE(widget, row) << "not navigable";
    // A click on the inactive row opens no capture box, so the page stays on top.
    clickOn(row);
    EXPECT_EQ(stack->top(), page);
    clickOn(page->player2Button);
    EXPECT_NE(top<ContextKeysPlayer2>(), nullptr);
}

TEST_F(OptionScreensTest, MouseButtonsOfFireAndMissileSwapInsteadOfSharing)
{
    GameConfiguration& c = settings();
    // Fire starts on button 0 and Missile on button 1. Each click at 80 units right of a row moves
    // that row's button up by one.
    c.mouseFire = 0;
    c.mouseMissile = 1;
    ContextMouse* page = push<ContextMouse>();
    std::vector<GUImouseButton*> rows = widgetsOf<GUImouseButton>(page);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->pValue, &c.mouseFire);
    EXPECT_EQ(rows[1]->pValue, &c.mouseMissile);
    // Fire to the right button, which Missile holds: Missile takes the left one.
    clickAt(rows[0]->position.x + 80.0f, rows[0]->position.y);
    EXPECT_EQ(c.mouseFire, 1);
    EXPECT_EQ(c.mouseMissile, 0);
    // Fire to the middle button: nothing to swap.
    clickAt(rows[0]->position.x + 80.0f, rows[0]->position.y);
    EXPECT_EQ(c.mouseFire, 2);
    EXPECT_EQ(c.mouseMissile, 0);
    // Missile up twice: to the free right button, then to the middle one, which Fire holds.
    clickAt(rows[1]->position.x + 80.0f, rows[1]->position.y);
    EXPECT_EQ(c.mouseMissile, 1);
    EXPECT_EQ(c.mouseFire, 2);
    clickAt(rows[1]->position.x + 80.0f, rows[1]->position.y);
    EXPECT_EQ(c.mouseMissile, 2);
    EXPECT_EQ(c.mouseFire, 1);
}

TEST_F(OptionScreensTest, LeavingAJoystickPageMovesTheOtherPlayerOff)
{
    struct Case
    {
        int player;         // whose page closes
        int index1, index2; // before
        int expected1, expected2;
    };
    // When the closing page's player shares a joystick index with the other player, the other
    // player is moved off it. In these cases the new index is the next one, wrapping after the
    // fourth: 1 becomes 2, and 3 becomes 0. Different indices are left alone.
    const Case cases[] = {
        {0, 3, 3, 3, 0},
        {1, 1, 1, 2, 1},
        {1, 3, 3, 0, 3},
        {0, 0, 2, 0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "player " << c.player << " " << c.index1 << "/" << c.index2);
        settings().joystickIndex[0] = c.index1;
        settings().joystickIndex[1] = c.index2;
        // The player 2 page is used through the player 1 page's type, so one check covers both
        // pages.
        ContextJoystickPlayer1* page =
            c.player == 0 ? push<ContextJoystickPlayer1>() : push<ContextJoystickPlayer2>();
        EXPECT_EQ(page->joystickList->pValue, &settings().joystickIndex[c.player]);
        EXPECT_EQ(page->joystickNames.size(), 4u);
        clickOn(page->backButton);
        EXPECT_EQ(settings().joystickIndex[0], c.expected1);
        EXPECT_EQ(settings().joystickIndex[1], c.expected2);
    }
}

TEST_F(OptionScreensTest, TheJoystickPageAppliesTheDeadZone)
{
    ContextJoystick* page = push<ContextJoystick>();
    EXPECT_EQ(page->titleLabel->text, L"Joystick / Gamepad");
    settings().joystickDeadZone = 12;
    // The dead zone reaches the input system only when the page is left through Back.
    clickOn(page->backButton);
    EXPECT_DOUBLE_EQ(input->joystickDeadZone, 0.25);
}

TEST_F(OptionScreensTest, TheAdvancedPagePicksTheCurrentModeAndGreysLetterboxInAWindow)
{
    IxoGraphics* graphics = engine->graphics;
    ContextAdvancedGraphics* page = push<ContextAdvancedGraphics>();
    int expected = 0;
    int i = 0;
    // Mode names are listed in the graphics' video-mode order. When several modes match the
    // current size, the last match gives the expected selection, because later matches overwrite
    // it.
    for (BasicLink* node = graphics->videoModes.firstChild; node; node = node->next, ++i)
    {
        VideoMode* mode = static_cast<VideoMode*>(node);
        EXPECT_EQ(page->modeNames.at(static_cast<size_t>(i)), mode->toString());
        if (mode->width == graphics->videoModeWidth && mode->height == graphics->videoModeHeight)
            expected = i;
    }
    EXPECT_EQ(page->selectedMode, expected);

    settings().bFullScreen = false;
    const bool letterbox = settings().bAllowLetterbox;
    // A frame is needed for the page to grey or ungrey the letterbox box after the setting
    // changes.
    frame();
    EXPECT_TRUE(page->letterboxBox->bInactive);
    clickOn(page->letterboxBox);
    EXPECT_EQ(settings().bAllowLetterbox, letterbox) << "a greyed box keeps its value";
    settings().bFullScreen = true;
    frame();
    EXPECT_FALSE(page->letterboxBox->bInactive);
    EXPECT_FLOAT_EQ(page->fullScreenBox->position.x, -103.0f);
    EXPECT_FLOAT_EQ(page->letterboxBox->position.x, 103.0f);
}

TEST_F(OptionScreensTest, TouchscreenDescriptionsFollowTheMethodLists)
{
    settings().controlMethod = 0;
    settings().firingMethod = 0;
    ContextTouchscreen* page = push<ContextTouchscreen>();
    EXPECT_EQ(page->descriptionNode->countChildren(), 2);
    // Steps to the given description block and returns its first label's text; the casts take each
    // block's first child to be a TextLabel.
    auto firstLine = [&](int block)
    {
        BasicLink* node = page->descriptionNode->firstChild;
        for (int i = 0; i < block; ++i)
            node = node->next;
        return static_cast<TextLabel*>(static_cast<IxoBase*>(node)->firstChild)->text;
    };
    EXPECT_EQ(firstLine(0), L"Your spaceship follows your finger on the screen.");
    // Clicking 100 units right of the list moves the control method from 0 to 1. The first
    // description block is rebuilt for the new method, and there are still two blocks.
    clickAt(page->controlMethodList->position.x + 100.0f, page->controlMethodList->position.y);
    EXPECT_EQ(settings().controlMethod, 1);
    EXPECT_NE(firstLine(0), L"Your spaceship follows your finger on the screen.");
    EXPECT_EQ(page->descriptionNode->countChildren(), 2);
}

} // namespace

// The video device is told full screen as the settings are; what the wizard asks of it shows in
// the device's flag and in the presentation change it requests (which the test's frames never
// carry out, so the window stays as it is).
TEST_F(OptionScreensTest, TheNetworkWizardTestsInAWindowAndGoesBackToFullScreenAfterwards)
{
    // Only a full screen with the box left ticked needs the extra Next that leaves full screen.
    // The other two cases start the test on the first Next.
    const struct
    {
        const char* name;
        bool bFullScreen;
        bool bUntick;      // the player clears "test in a window" first
        bool bWindowFirst; // the first Next only switches to a window
    } cases[] = {
        {"full screen", true, false, true},
        {"full screen, box cleared", true, true, false},
        {"in a window", false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The local server answers the wizard's request with 200. http_proxy routes the request to
        // it only while this pass lasts.
        OneShotServer services(OneShotServer::REPLY, "HTTP/1.0 200 OK\r\n\r\nFine");
        EnvironmentScope proxy("http_proxy", ("http://" + services.hostAndPort() + "/").c_str());
        // An unconfigured network is what makes the wizard tick "test in a window" by default.
        settings().bNetworkConfigured = false;
        settings().bFullScreen = c.bFullScreen;
        device->bFullScreen = c.bFullScreen;
        engine->bResetPresentation = false;

        // The stack size before the wizard is kept, to check at the end that the wizard and the
        // page it opens are both gone.
        const int below = stack->countChildren();
        ContextNetworkWizard* wizard = push<ContextNetworkWizard>();
        EXPECT_EQ(wizard->desktopCheckbox->bHidden, !c.bFullScreen) << "offered only over a full screen";
        EXPECT_TRUE(wizard->bRunOnDesktop) << "ticked while the network is not configured";
        if (c.bUntick)
        {
            clickOn(wizard->desktopCheckbox);
            ASSERT_FALSE(wizard->bRunOnDesktop);
        }

        clickOn(wizard->nextButton);
        EXPECT_TRUE(wizard->desktopCheckbox->bHidden);
        if (c.bWindowFirst)
        {
            EXPECT_EQ(wizard->request, nullptr) << "this Next only leaves the full screen";
            EXPECT_FALSE(settings().bFullScreen);
            EXPECT_FALSE(device->bFullScreen);
            EXPECT_TRUE(engine->bResetPresentation) << "the video mode is changed";
            engine->bResetPresentation = false;
            clickOn(wizard->nextButton);
        }
        ASSERT_NE(wizard->request, nullptr) << "the test has started";
        EXPECT_TRUE(wizard->nextButton->bInactive);
        // The device is windowed only when the wizard itself left full screen.
        EXPECT_EQ(device->bFullScreen, c.bFullScreen && !c.bWindowFirst)
            << "the test runs where it was started";
        EXPECT_FALSE(engine->bResetPresentation);

        // Polls for up to 500 * 10 ms = 5 s, running frames so the wizard can see the request
        // finish and re-enable Next.
        for (int i = 0; i < 500 && wizard->nextButton->bInactive; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            frame();
        }
        ASSERT_FALSE(wizard->nextButton->bInactive) << "the test has ended";
        EXPECT_EQ(settings().bFullScreen, c.bFullScreen && !c.bWindowFirst);

        clickOn(wizard->nextButton);
        EXPECT_NE(top<ContextNetworkConfig>(), nullptr);
        EXPECT_TRUE(wizard->bFinished);
        // Next ends the wizard and restores the screen mode the player started in. The
        // presentation is reset only when the wizard had left full screen.
        EXPECT_EQ(settings().bFullScreen, c.bFullScreen) << "the screen mode the wizard found";
        EXPECT_EQ(device->bFullScreen, c.bFullScreen) << "and applied";
        EXPECT_EQ(engine->bResetPresentation, c.bWindowFirst) << "changed only when it had been left";
        engine->bResetPresentation = false;
        // Escape closes the configuration page. The wizard had already finished, so the stack is
        // back to its earlier size.
        tapKey(DIK_ESCAPE);
        EXPECT_EQ(stack->countChildren(), below) << "the configuration page and the wizard are gone";
    }
    // Restored so later tests start windowed.
    settings().bFullScreen = false;
    device->bFullScreen = false;
}

TEST_F(OptionScreensTest, LeavingTheNetworkWizardInAWindowRestoresTheFullScreen)
{
    settings().bNetworkConfigured = false;
    settings().bFullScreen = true;
    device->bFullScreen = true;
    // The settings are not reset between the two passes: the wizard restores full screen on
    // leaving, so the second pass starts full screen again.
    for (const bool bEscape : {false, true})
    {
        SCOPED_TRACE(bEscape ? "Escape" : "Cancel");
        const int below = stack->countChildren();
        ContextNetworkWizard* wizard = push<ContextNetworkWizard>();
        // With the box ticked by default, the first Next only switches to a window.
        clickOn(wizard->nextButton);
        ASSERT_FALSE(device->bFullScreen);
        engine->bResetPresentation = false;
        if (bEscape)
            tapKey(DIK_ESCAPE);
        else
            clickOn(wizard->cancelButton);
        // An extra frame lets the closed wizard be removed from the stack.
        frame();
        EXPECT_EQ(stack->countChildren(), below) << "closed and deleted";
        EXPECT_TRUE(settings().bFullScreen);
        EXPECT_TRUE(device->bFullScreen);
        EXPECT_TRUE(engine->bResetPresentation);
        engine->bResetPresentation = false;
    }
    settings().bFullScreen = false;
    device->bFullScreen = false;
}
