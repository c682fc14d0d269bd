// The main menu as the program builds it: its layout (mirrored for right-to-left languages), its
// backdrop and snow, the user data written each time it becomes active, the screens its buttons
// push, the web-site button's way out and the deliberate crash key.

#include "MainMenuFixture.h"

#include <cstdio>
#include <typeinfo>
#include <vector>

#include "ContextAbout.h"
#include "ContextHighscores.h"
#include "ContextMenuBackground.h"
#include "ContextOptions.h"
#include "GUIlinkButton.h"
#include "GUIplayerButton.h"
#include "InputCodes.h"
#include "MenuButtonBack.h"
#include "MenuLogo.h"
#include "NavigationLink.h"
#include "SkinFrame.h"
#include "SnowLayer.h"
#include "TextLabel.h"

using namespace mainmenutest;

namespace
{

// The children of a screen in their order.
std::vector<IxoBase*> childrenOf(IxoBase* parent)
{
    // Follows firstChild and then each next link until null, so the vector keeps the list's order;
    // a screen with no children gives an empty vector.
    std::vector<IxoBase*> children;
    for (BasicLink* child = parent->firstChild; child; child = child->next)
        children.push_back(static_cast<IxoBase*>(child));
    return children;
}

using menuapp::navigationOf;

float frameWidth(MenuItem* item)
{
    // Reads the width of the item's skin, so the item's pSkin must already be set; the layout test
    // expects 256 for the column buttons and 160 for the bottom pair.
    return item->pSkin->width;
}

bool exists(const std::wstring& path)
{
    return doesFileExist(path);
}

void removeUserFiles()
{
    // Deletes the three user files so that a later existence check proves a fresh write;
    // std::remove fails quietly on a file that is not there, and that failure is ignored.
    for (const wchar_t* extension : {L".hst", L".pro", L".cfg"})
        std::remove(wideToUtf8(MainMenuTest::userFile(extension)).c_str());
}

} // namespace

// Eight children are expected: the logo, the player button, the four column buttons, then the
// web-site and Quit buttons of the bottom row.
TEST_F(MainMenuTest, WidgetsStandInTheirPlacesWithTheirTexts)
{
    CountingMainMenu* menu = pushMainMenu();
    const std::vector<IxoBase*> children = childrenOf(menu);
    ASSERT_EQ(children.size(), 8u);

    MenuLogo* logo = dynamic_cast<MenuLogo*>(children[0]);
    ASSERT_NE(logo, nullptr) << "the logo comes first";
    EXPECT_TRUE(logo->showSubtitle);
    EXPECT_FLOAT_EQ(logo->position.x, 0.0f);
    EXPECT_FLOAT_EQ(logo->position.y, 160.0f);
    EXPECT_FLOAT_EQ(logo->scale.x, 0.75f);
    EXPECT_FLOAT_EQ(logo->scale.y, 0.75f);

    GUIplayerButton* player = dynamic_cast<GUIplayerButton*>(children[1]);
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->position.x, 0.0f);
    EXPECT_FLOAT_EQ(player->position.y, 0.0f);

    // Each row gives the exact expected type, the position, the frame width, the caption and the
    // hint of one button.
    struct Row
    {
        MenuButton* button;
        const std::type_info& type;
        float x, y, width;
        std::wstring caption, hint;
    };
    // The column buttons stand 50 units apart, from y -50 down to -200. The bottom pair shares the
    // Credits row at x ±305 and uses the narrower 160-wide frame.
    const std::vector<Row> rows = {
        {menu->startButton, typeid(MenuButton), 0, -50, 256, L"Save the World", L""},
        {menu->highscoresButton, typeid(MenuButton), 0, -100, 256, L"Hall of Fame", L""},
        {menu->optionsButton, typeid(MenuButton), 0, -150, 256, L"Options...", L""},
        {menu->creditsButton, typeid(MenuButton), 0, -200, 256, L"Credits", L""},
        {dynamic_cast<MenuButton*>(children[6]), typeid(GUIlinkButton), 305, -200, 160, L"Website",
         L"Visit official website"},
        {dynamic_cast<MenuButton*>(children[7]), typeid(MenuButtonBack), -305, -200, 160, L"\x02  Quit", L""},
    };
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const Row& row = rows[i];
        SCOPED_TRACE(wideToUtf8(row.caption));
        ASSERT_NE(row.button, nullptr);
        // The offset of 2 skips the logo and the player button, which take indexes 0 and 1.
        EXPECT_EQ(row.button, children[i + 2]) << "children in the order of the layout";
        // typeid on a dereferenced polymorphic pointer gives the object's dynamic type, so a row
        // that expects MenuButton fails if the button is any subclass.
        EXPECT_EQ(typeid(*row.button), row.type);
        EXPECT_FLOAT_EQ(row.button->position.x, row.x);
        EXPECT_FLOAT_EQ(row.button->position.y, row.y);
        EXPECT_FLOAT_EQ(frameWidth(row.button), row.width);
        EXPECT_EQ(row.button->caption, row.caption);
        EXPECT_EQ(row.button->hint, row.hint);
        EXPECT_EQ(row.button->captionLocation, MenuItem::CAPTION_INSIDE);
    }

    // Every widget but the logo is reachable by keys, in the order of the layout.
    EXPECT_EQ(navigationOf(menu),
              (std::vector<MenuNavigable*>{player, rows[0].button, rows[1].button, rows[2].button,
                                           rows[3].button, rows[4].button, rows[5].button}));

    EXPECT_EQ(static_cast<GUIlinkButton*>(children[6])->address,
              L"http://www.tessaly.example/?src=BrenqWelkodemov3.06");
    // The menu points at the shared background and snow layer held by global.
    EXPECT_EQ(menu->pBackground, global->menuBackground);
    EXPECT_EQ(menu->pForeground, global->snowLayer);
    EXPECT_TRUE(menu->bDeleteWhenClosed);
    EXPECT_TRUE(menu->bConfirmEscape);
    EXPECT_TRUE(menu->bEscapeCloses);
    // gamesStarted is the fixture menu's counter of start clicks, and it starts at zero.
    EXPECT_EQ(menu->gamesStarted, 0);
}

TEST_F(MainMenuTest, RightToLeftMirrorsTheBottomRowAndKeepsTheColumnCentred)
{
    // Set before pushMainMenu because the layout is computed when the menu is built;
    // menuDirectionSign then becomes -1.
    language->bRightToLeft = 1;
    CountingMainMenu* menu = pushMainMenu();
    const std::vector<IxoBase*> children = childrenOf(menu);
    ASSERT_EQ(children.size(), 8u);
    EXPECT_FLOAT_EQ(menuDirectionSign, -1.0f);

    GUIlinkButton* website = dynamic_cast<GUIlinkButton*>(children[6]);
    MenuButtonBack* quit = dynamic_cast<MenuButtonBack*>(children[7]);
    ASSERT_NE(website, nullptr);
    ASSERT_NE(quit, nullptr);
    // Mirroring multiplies x by the sign: 305 × -1 gives -305 for the web-site button, and -305 ×
    // -1 gives 305 for Quit.
    EXPECT_FLOAT_EQ(website->position.x, -305.0f) << "the web-site button moves to the left";
    EXPECT_FLOAT_EQ(quit->position.x, 305.0f) << "Quit moves to the right";
    EXPECT_FLOAT_EQ(website->position.y, -200.0f);
    EXPECT_FLOAT_EQ(quit->position.y, -200.0f);
    // The column keeps x 0, because 0 × -1 is still 0.
    for (MenuButton* button :
         {menu->startButton, menu->highscoresButton, menu->optionsButton, menu->creditsButton})
        EXPECT_FLOAT_EQ(button->position.x, 0.0f);
    EXPECT_FLOAT_EQ(static_cast<Renderable*>(children[0])->position.x, 0.0f);
}

TEST_F(MainMenuTest, EveryEntryWritesTheProfilesTheSettingsAndTheUserConfiguration)
{
    // The files are removed before the push, so the three checks that follow can only pass if the
    // push wrote them.
    removeUserFiles();
    CountingMainMenu* menu = pushMainMenu();
    EXPECT_TRUE(exists(userFile(L".hst")));
    EXPECT_TRUE(exists(userFile(L".pro")));
    EXPECT_TRUE(exists(userFile(L".cfg")));

    // Covered by the Hall of Fame: nothing is written until it closes.
    clickOn(menu->highscoresButton);
    ContextHighscores* highscores = dynamic_cast<ContextHighscores*>(stack->top());
    ASSERT_NE(highscores, nullptr);
    // The files are removed again and a setting is changed while the menu is covered. The two
    // frames then show that a covered menu writes nothing.
    removeUserFiles();
    global->configuration.musicVolume = 7;
    frames(2);
    EXPECT_FALSE(exists(userFile(L".hst")));

    // Finishing the Hall of Fame and running one frame pops it. The menu becomes active again and
    // writes all three files, including the volume of 7.
    highscores->bFinished = true;
    frame();
    EXPECT_EQ(stack->top(), menu);
    EXPECT_TRUE(exists(userFile(L".hst")));
    EXPECT_TRUE(exists(userFile(L".pro")));
    EXPECT_TRUE(exists(userFile(L".cfg")));

    // What was written is what the program reads at its next start.
    GameConfiguration stored;
    // A freshly constructed configuration is expected to carry the 7 set above, so construction
    // reads back the .cfg file that was just written.
    EXPECT_EQ(stored.musicVolume, 7);
    ProfileManager profiles;
    // init reads the stored profiles, and the current profile's name must come back as it was
    // written.
    profiles.init();
    EXPECT_EQ(profiles.getName(profiles.current), L"Tester");
}

TEST_F(MainMenuTest, ButtonsOpenTheirScreensAndStartTheGame)
{
    CountingMainMenu* menu = pushMainMenu();

    // The start click only increments the fixture's counter; the hook pushes no screen.
    clickOn(menu->startButton);
    EXPECT_EQ(menu->gamesStarted, 1);
    EXPECT_EQ(stack->top(), menu) << "the shell's hook opens nothing";

    struct Case
    {
        MenuButton* button;
        const std::type_info& screen;
    };
    const Case cases[] = {
        {menu->highscoresButton, typeid(ContextHighscores)},
        {menu->optionsButton, typeid(ContextOptions)},
        {menu->creditsButton, typeid(ContextAbout)},
    };
    // Each case clicks its button, checks the exact screen type, its delete-when-closed flag and
    // the shared background, then finishes the screen and runs a frame. That way the next click
    // starts from the menu again.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wideToUtf8(c.button->caption));
        clickOn(c.button);
        Context* opened = stack->top();
        ASSERT_NE(opened, menu);
        EXPECT_EQ(typeid(*opened), c.screen);
        EXPECT_TRUE(opened->bDeleteWhenClosed);
        EXPECT_EQ(opened->pBackground, global->menuBackground) << "the menu background behind it";
        opened->bFinished = true;
        frame();
        EXPECT_EQ(stack->top(), menu);
    }
    // The counter is still 1, so none of the other three buttons starts a game.
    EXPECT_EQ(menu->gamesStarted, 1);
}

TEST_F(MainMenuTest, OptionsCloseWithBackAndCreditsWithAClick)
{
    CountingMainMenu* menu = pushMainMenu();
    clickOn(menu->optionsButton);
    ContextOptions* options = dynamic_cast<ContextOptions*>(stack->top());
    ASSERT_NE(options, nullptr);
    // The options screen's back button stands where Quit stands in the left-to-right layout.
    EXPECT_FLOAT_EQ(options->backButton->position.x, -305.0f);
    EXPECT_FLOAT_EQ(options->backButton->position.y, -200.0f);
    clickOn(options->backButton);
    EXPECT_EQ(stack->top(), menu);

    clickOn(menu->creditsButton);
    ASSERT_NE(dynamic_cast<ContextAbout*>(stack->top()), nullptr);
    // A click anywhere on the credits screen closes it.
    clickAt(100.0f, 100.0f);
    EXPECT_EQ(stack->top(), menu);
}

TEST_F(MainMenuTest, TheWebSiteButtonStoresItsAddressAndEndsTheLoopWithoutAsking)
{
    CountingMainMenu* menu = pushMainMenu();
    GUIlinkButton* website = dynamic_cast<GUIlinkButton*>(childrenOf(menu)[6]);
    ASSERT_NE(website, nullptr);
    EXPECT_TRUE(global->exitAddress.empty());
    EXPECT_FALSE(stack->bQuit);

    // The click stores the address in global->exitAddress and sets the stack's bQuit. No
    // confirmation screen is pushed, even though the menu has bConfirmEscape set.
    clickOn(website);
    EXPECT_EQ(global->exitAddress, ContextMain::websiteAddress());
    EXPECT_TRUE(stack->bQuit);
    EXPECT_EQ(stack->top(), menu) << "no question, no screen";
}

TEST_F(MainMenuTest, QuitClosesTheMenuWithoutAQuestion)
{
    CountingMainMenu* menu = pushMainMenu();
    MenuButtonBack* quit = dynamic_cast<MenuButtonBack*>(childrenOf(menu)[7]);
    ASSERT_NE(quit, nullptr);
    clickOn(quit);
    // The menu has been deleted, so the stack is searched by pointer only and the pointer is never
    // dereferenced.
    for (BasicLink* screen = stack->firstChild; screen; screen = screen->next)
        EXPECT_NE(screen, menu) << "closed and deleted";
    // An empty exit address shows that Quit does not take the web-site button's way out.
    EXPECT_TRUE(global->exitAddress.empty());
}

TEST_F(MainMenuTest, TheCrashKeyNeedsControlAndAltWithAFreshX)
{
    CountingMainMenu* menu = pushMainMenu();
    // Neither of these ends the program: the test goes on.
    const std::vector<std::vector<int>> harmless = {
        {}, {DIK_LCONTROL}, {DIK_RMENU}, {DIK_LCONTROL, DIK_LSHIFT}, {DIK_LMENU, DIK_RSHIFT}, {DIK_LSHIFT},
    };
    // Each round holds its modifiers for a frame, then holds X for two frames. It then releases
    // every key and runs one more frame, so the next round starts with no key down. A crash in any
    // round would end the process and fail the test.
    for (const std::vector<int>& modifiers : harmless)
    {
        for (int code : modifiers)
            holdKey(code);
        frame();
        holdKey(DIK_X);
        frames(2);
        for (int code : modifiers)
            releaseKey(code);
        releaseKey(DIK_X);
        frame();
    }
    // X already down when Control and Alt join it is no fresh press.
    holdKey(DIK_X);
    frame();
    holdKey(DIK_LCONTROL);
    holdKey(DIK_LMENU);
    frames(2);
    releaseKey(DIK_X);
    releaseKey(DIK_LCONTROL);
    releaseKey(DIK_LMENU);
    frame();
    EXPECT_EQ(stack->top(), menu);
}

// The fatal error's child runs the whole fixture again (threadsafe style), so that the display
// connection and the renderer's threads of this process are not forked. The child closes its
// window and its display before the crash: the report needs neither, and a display server left
// running would keep the death test's pipe open.
TEST_F(MainMenuTest, ControlAltXIsTheRequestedCrash)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The report is a regular expression, so the parentheses and dots are escaped to match
    // literally against standard error.
    const char* const report =
        "Error: Crash requested.\n Function: tickContents\\(\\)\n File: ContextMain\\.cpp\n"
        " Line: 72\n";
    // One chord uses the left Control and Alt keys. The other uses the right ones plus Shift, to
    // show that either side works and that Shift does not block the crash.
    const std::vector<std::vector<int>> chords = {
        {DIK_LCONTROL, DIK_LMENU},
        {DIK_RCONTROL, DIK_RMENU, DIK_LSHIFT},
    };
    for (const std::vector<int>& chord : chords)
    {
        // If the crash does not come, the child prints "still running" and exits with code 0. That
        // fails both the expected exit code 255 and the report match.
        EXPECT_EXIT(
            {
                pushMainMenu();
                closeWindow(engine);
                display()->stop();
                // The report is printed on standard output; the death test reads standard error.
                dup2(2, 1);
                for (int code : chord)
                    holdKey(code);
                frame();
                holdKey(DIK_X);
                frame();
                std::fprintf(stderr, "still running\n");
                std::exit(0);
            },
            testing::ExitedWithCode(255), report);
    }
}
