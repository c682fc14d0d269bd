// The mission page behind the main menu's start button, on the program's own data: what it shows
// for a profile without a saved run, with only a checkpoint and with a continue point, the
// confirmation before a new mission replaces a saved run, and the records cleared at the click.

#include "../mainmenu/MainMenuFixture.h"

#include <string>
#include <utility>
#include <vector>

#include "ContextMainGame.h"
#include "ContextMenuBackground.h"
#include "ContextMessageBox.h"
#include "ContextMission.h"
#include "Language.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "TextBlock.h"
#include "TextLabel.h"

using namespace mainmenutest;

namespace
{

// The page without the game behind it (these menus run without the game's application object):
// it notes the runs it hands over in the test's journal, which outlives the page.
using StartJournal = std::vector<std::pair<int, SaveGameData*>>;

// Overrides startMission so that a click writes the start type and record into the journal instead
// of handing them to the game; the page still finishes after the click, which the tests read from
// the stack.
class RecordingMissionPage : public ContextMission
{
public:
    explicit RecordingMissionPage(StartJournal& started) : started(started) {}
    // The pointer is stored as given, and continue tests compare it with the address of the
    // profile's own record, so a start must point into the profile rather than at a copy.
    void startMission(int type, SaveGameData* record) override { started.push_back({type, record}); }

    // A reference, so the page never owns the journal; each test declares its journal before
    // pushing the page, and the journal outlives it.
    StartJournal& started;
};

class MissionPageTest : public MainMenuTest
{
protected:
    // The profile at the global current index; every record the tests write and the page reads
    // goes through it.
    ProfileData& profile() { return global->profiles.profiles[global->profiles.current]; }

    // A saved record as the game writes it: valid, at a wave, in a system, at a difficulty.
    static void saveRecord(SaveGameData& record, int wave, int system, int difficulty)
    {
        record.bValidData = true;
        record.wave = wave;
        // Stage is the wave's place in its group of ten, counted from zero: wave 37 gives 36 % 10
        // = 6, wave 30 gives 29 % 10 = 9. Callers pass a system that fits the same grouping, (wave
        // - 1) / 10, such as 3 for wave 37; the spoilt cases show a mismatch makes the record
        // unusable.
        record.stage = (wave - 1) % 10;
        record.system = system;
        record.difficulty.set(difficulty);
    }

    // The game's main menu at the bottom, its start button clicked: the mission page on top.
    ContextMission* openFromMainMenu()
    {
        ContextMainGame* menu = new ContextMainGame();
        // Kept so that later checks can see the stack has come back to this menu.
        mainMenu = menu;
        stack->push(menu);
        // A frame runs before the click so the newly pushed menu has been updated once.
        frame();
        clickOn(menu->startButton);
        // Null if the click left anything other than a mission page on top.
        ContextMission* page = dynamic_cast<ContextMission*>(stack->top());
        // ASSERT macros cannot be used in a function that returns a value, so this is an EXPECT
        // and each caller asserts on the returned pointer.
        EXPECT_NE(page, nullptr) << "the start button opens the mission page";
        return page;
    }

    // The text for an id in the loaded language, so the checks follow the language data instead of
    // fixed strings.
    std::wstring text(int id) { return language->getText(id); }

    Context* mainMenu = nullptr;
    // Taken just before a page is pushed; comparing the stack's child count with it afterwards
    // shows the page was removed and nothing was left behind.
    int below = 0; // screens under the page: the finished loader and what start-up left
};

} // namespace

TEST_F(MissionPageTest, WithoutASavedGameContinueIsDisabledAndANewMissionStartsAtOnce)
{
    ContextMission* page = openFromMainMenu();
    ASSERT_NE(page, nullptr);
    // The page is deleted when it closes and draws over the shared menu background held in global.
    EXPECT_TRUE(page->bDeleteWhenClosed);
    EXPECT_EQ(page->pBackground, static_cast<Context*>(global->menuBackground));

    // Title, the two buttons in their rows, Back at the bottom left.
    TextLabel* title = dynamic_cast<TextLabel*>(static_cast<IxoBase*>(page->childAt(0)));
    // With the title at index 0 and Back at index 3 of four children, the two buttons, reached
    // through their own fields, are the ones in between.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, text(TXT_STARTGAME));
    // Alignment flags and positions are compared as exact values, so a layout change has to be
    // made here too.
    EXPECT_EQ(title->alignFlags, 0x15);
    EXPECT_FLOAT_EQ(title->position.y, 200.0f);
    EXPECT_EQ(page->newMissionButton->caption, text(TXT_SOLONEWGAME));
    EXPECT_FLOAT_EQ(page->newMissionButton->position.y, 50.0f);
    EXPECT_EQ(page->continueButton->caption, text(TXT_SOLOCONTINUEGAME));
    EXPECT_FLOAT_EQ(page->continueButton->position.y, 0.0f);
    MenuButtonBack* back = dynamic_cast<MenuButtonBack*>(static_cast<IxoBase*>(page->childAt(3)));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->caption, text(TXT_BACK));
    EXPECT_FLOAT_EQ(back->position.x, -305.0f);
    EXPECT_FLOAT_EQ(back->position.y, -200.0f);
    // The fifth child, a TextBlock at index 4, appears only in touch mode, as the last test shows.
    EXPECT_EQ(page->countChildren(), 4) << "no touch text outside touch mode";

    // With no valid record the button is inactive and shows the disabled hint.
    EXPECT_TRUE(page->continueButton->bInactive);
    EXPECT_EQ(page->continueButton->inactiveHint, text(TXT_SOLOCONTINUEGAMEHINTDISABLED));
    // Empty confirmation texts mean a new mission starts with no question, since no run would be
    // lost.
    EXPECT_TRUE(page->newMissionButton->confirmTitle.empty());
    EXPECT_TRUE(page->newMissionButton->confirmText.empty());

    // A click on the disabled button does nothing.
    clickOn(page->continueButton);
    // The click neither opened a box nor started anything: the page is still on top.
    ASSERT_EQ(stack->top(), static_cast<Context*>(page));

    // New mission: no box, the run is handed over and the page finishes.
    page->bFinished = true;
    frame();
    StartJournal started;
    RecordingMissionPage* recording = new RecordingMissionPage(started);
    stack->push(recording);
    frame();
    clickOn(recording->newMissionButton);
    EXPECT_EQ(dynamic_cast<ContextMessageBox*>(stack->top()), nullptr);
    // The main menu is on top again: the page finished with the click.
    EXPECT_EQ(stack->top(), mainMenu);
    // A new mission is started with no record.
    EXPECT_EQ(started, (StartJournal{{ContextMission::START_NEW, nullptr}}));
}

TEST_F(MissionPageTest, ContinueHintNamesTheRightRecord)
{
    const struct
    {
        const char* what;
        bool continuePoint; // record 0 saved after wave 37 (system 3), Rookie
        bool checkpoint;    // record 1 saved after wave 30 (system 2), Veteran
        std::wstring hint;
    } cases[] = {
        {"checkpoint only: the planet of the next system", false, true,
         text(TXT_ENUMDIFFICULTY1) + L", " + text(TXT_PLANETNAME2 + 2)},
        {"continue point only: the next wave", true, false,
         text(TXT_ENUMDIFFICULTY0) + L", " + text(TXT_WAVEDEFAULT) + L" 38"},
        {"both: the continue point wins", true, true,
         text(TXT_ENUMDIFFICULTY0) + L", " + text(TXT_WAVEDEFAULT) + L" 38"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from empty records so none carries over from the case before.
        profile().clearSavedGames();
        if (c.continuePoint)
            saveRecord(profile().savedGames[0], 37, 3, 0);
        if (c.checkpoint)
            saveRecord(profile().savedGames[1], 30, 2, 1);
        below = stack->countChildren();
        ContextMission* page = new ContextMission();
        stack->push(page);
        frame();

        // One valid record enables the button. The hint gives the difficulty, then the next wave
        // for a continue point (37 + 1 = 38) or the planet of the next system for a checkpoint.
        EXPECT_FALSE(page->continueButton->bInactive);
        EXPECT_EQ(page->continueButton->hint, c.hint);
        // With a saved run, new mission carries a confirmation, since starting would replace it.
        EXPECT_EQ(page->newMissionButton->confirmTitle, text(TXT_CONFIRM));
        EXPECT_EQ(page->newMissionButton->confirmText, text(TXT_SOLONEWGAMECONFIRM));

        // Finishing the page and running a frame removes it; the assert stops the loop if it
        // stays, because later cases would otherwise stack pages on it.
        page->bFinished = true;
        frame();
        ASSERT_EQ(stack->countChildren(), below);
    }
    // The English texts as a player reads them.
    profile().clearSavedGames();
    saveRecord(profile().savedGames[1], 30, 2, 1);
    // Difficulty 1 reads as Veteran, and the checkpoint after wave 30 in system 2 names Saturn.
    EXPECT_EQ(ContextMission::continueHint(profile()), L"Veteran player, Saturn");
    saveRecord(profile().savedGames[0], 37, 3, 0);
    // Adding the continue point at wave 37, difficulty 0, changes the hint to Rookie and wave 38.
    EXPECT_EQ(ContextMission::continueHint(profile()), L"Rookie player, Wave 38");
    // The checkpoint of the last system that has a next one names the last planet.
    profile().clearSavedGames();
    // Wave 100 is the end of system 9: stage (100 - 1) % 10 = 9.
    saveRecord(profile().savedGames[1], 100, 9, 0);
    EXPECT_EQ(ContextMission::continueHint(profile()), L"Rookie player, The Sun");
    // One inside the last system (a file may hold it) names no text past the planets.
    saveRecord(profile().savedGames[1], 105, 10, 0);
    // Wave 105 gives stage 104 % 10 = 4 in system 10, and the hint stays the same as for the
    // checkpoint after wave 100.
    EXPECT_EQ(ContextMission::continueHint(profile()), L"Rookie player, The Sun");
}

TEST_F(MissionPageTest, RecordsThatCannotBeContinuedAreNeitherOfferedNorNamed)
{
    const struct
    {
        const char* what;
        // Each case is a captureless lambda, which converts to this plain function pointer, and
        // changes one field of an otherwise usable record.
        void (*spoil)(SaveGameData& record);
    } cases[] = {
        {"wave 110: the run is over", [](SaveGameData& r) { r.wave = 110, r.stage = 9, r.system = 10; }},
        {"wave 0", [](SaveGameData& r) { r.wave = 0, r.stage = 0, r.system = 0; }},
        {"stage of another wave", [](SaveGameData& r) { r.stage = 3; }},
        {"system of another wave", [](SaveGameData& r) { r.system = 4; }},
        {"difficulty 2", [](SaveGameData& r) { r.difficulty.set(2); }},
        {"gun index 3", [](SaveGameData& r) { r.players[0].weaponIndex = 3; }},
        {"gun index -1", [](SaveGameData& r) { r.players[0].weaponIndex = -1; }},
        {"gun level -1", [](SaveGameData& r) { r.players[0].weaponLevel = -1; }},
        {"extra-life step 1", [](SaveGameData& r) { r.players[0].extraLifeStep.set(1); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each spoilt record is tried alone and next to a valid checkpoint in record 1, which must
        // stay usable.
        for (bool checkpoint : {false, true})
        {
            SCOPED_TRACE(checkpoint ? "with a checkpoint after wave 30" : "alone");
            profile().clearSavedGames();
            SaveGameData& spoilt = profile().savedGames[0];
            saveRecord(spoilt, 37, 3, 0);
            // Player 0 gets joined status, lives, extra-life values and a gun so the record is
            // usable until spoil changes one field; the gun index cases rely on index 1 being
            // accepted.
            spoilt.players[0].bJoined = true;
            spoilt.players[0].lives.set(5);
            spoilt.players[0].nextExtraLife.set(1000000);
            spoilt.players[0].extraLifeStep.set(1000000);
            spoilt.players[0].weaponIndex = 1;
            spoilt.players[0].weaponLevel = 4;
            c.spoil(spoilt);
            if (checkpoint)
                saveRecord(profile().savedGames[1], 30, 2, 1);

            below = stack->countChildren();
            StartJournal started;
            RecordingMissionPage* page = new RecordingMissionPage(started);
            stack->push(page);
            frame();
            // Inactive only when the spoilt record stands alone.
            EXPECT_EQ(page->continueButton->bInactive, !checkpoint);
            if (checkpoint)
            {
                // The spoilt continue point is passed over, and the hint names the checkpoint.
                EXPECT_EQ(page->continueButton->hint, L"Veteran player, Saturn");
                // The click starts from record 1 as a checkpoint and finishes the page, so the
                // stack check after the branch holds.
                clickOn(page->continueButton);
                EXPECT_EQ(started,
                          (StartJournal{{ContextMission::START_CHECKPOINT, &profile().savedGames[1]}}));
            }
            else
            {
                // Alone, the spoilt record counts as no saved run: disabled hint, no confirmation,
                // an empty hint from continueHint, and a click starts nothing.
                EXPECT_EQ(page->continueButton->inactiveHint, text(TXT_SOLOCONTINUEGAMEHINTDISABLED));
                EXPECT_TRUE(page->newMissionButton->confirmText.empty()) << "nothing to lose";
                EXPECT_EQ(ContextMission::continueHint(profile()), L"");
                clickOn(page->continueButton);
                EXPECT_TRUE(started.empty());
                // The click left the page open, so it is finished by hand.
                page->bFinished = true;
                frame();
            }
            ASSERT_EQ(stack->countChildren(), below);
        }
    }
}

TEST_F(MissionPageTest, NewMissionOverASavedGameAsksAndClearsBothRecordsAtTheClick)
{
    const struct
    {
        int answer; // 0 YES, 1 NO
        bool cleared;
    } cases[] = {{1, false}, {0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer);
        // Both records are written anew each round, whatever the previous answer did to them.
        saveRecord(profile().savedGames[0], 12, 1, 1);
        saveRecord(profile().savedGames[1], 10, 0, 1);
        below = stack->countChildren();
        StartJournal started;
        RecordingMissionPage* page = new RecordingMissionPage(started);
        stack->push(page);
        frame();

        clickOn(page->newMissionButton);
        // The click puts a message box above the page instead of starting.
        ContextMessageBox* box = dynamic_cast<ContextMessageBox*>(stack->top());
        ASSERT_NE(box, nullptr) << "a saved run is not replaced without a question";
        EXPECT_EQ(box->title, text(TXT_CONFIRM));
        EXPECT_EQ(box->text, text(TXT_SOLONEWGAMECONFIRM));
        EXPECT_TRUE(profile().hasSavedGame()) << "nothing is cleared while the question is open";

        *box->pAnswer = c.answer;
        box->bFinished = true;
        // The checks rely on two frames being enough for the finished box to be removed and its
        // answer to reach the page.
        frames(2);

        // YES clears both the continue point and the checkpoint, only after the question; NO
        // leaves both valid.
        EXPECT_EQ(profile().savedGames[0].bValidData, !c.cleared);
        EXPECT_EQ(profile().savedGames[1].bValidData, !c.cleared);
        // One start follows YES, none follows NO.
        EXPECT_EQ(started.size(), c.cleared ? 1u : 0u);
        if (c.cleared)
        {
            EXPECT_EQ(stack->countChildren(), below) << "the page finished with the click";
        }
        else
        {
            // After NO the page stays on top and is finished by hand.
            ASSERT_EQ(stack->top(), static_cast<Context*>(page));
            page->bFinished = true;
            frame();
        }
        ASSERT_EQ(stack->countChildren(), below);
    }
}

TEST_F(MissionPageTest, ContinueKeepsTheRecordsAndFinishesThePage)
{
    // Only a checkpoint, at wave 40 in system 3; record 0 stays invalid.
    saveRecord(profile().savedGames[1], 40, 3, 0);
    below = stack->countChildren();
    StartJournal started;
    RecordingMissionPage* page = new RecordingMissionPage(started);
    stack->push(page);
    frame();
    clickOn(page->continueButton);
    // The click finished the page.
    EXPECT_EQ(stack->countChildren(), below);
    EXPECT_EQ(started, (StartJournal{{ContextMission::START_CHECKPOINT, &profile().savedGames[1]}}))
        << "without a continue point the checkpoint";
    EXPECT_TRUE(profile().savedGames[1].bValidData) << "continuing reads the record, it does not clear it";
    EXPECT_FALSE(profile().savedGames[0].bValidData);

    // With both, the continue point.
    saveRecord(profile().savedGames[0], 37, 3, 0);
    // Record 1 is still valid from the first part, so adding record 0 gives both; the journal is
    // emptied and reused.
    started.clear();
    page = new RecordingMissionPage(started);
    stack->push(page);
    frame();
    clickOn(page->continueButton);
    // With both records present the continue point, record 0, is started.
    EXPECT_EQ(started, (StartJournal{{ContextMission::START_CONTINUE, &profile().savedGames[0]}}));
    EXPECT_TRUE(profile().savedGames[0].bValidData);
    EXPECT_TRUE(profile().savedGames[1].bValidData);
}

TEST_F(MissionPageTest, TouchModeExplainsTheTouchControls)
{
    // Control method 1 and firing method 2 select the texts at TXT_ENUMCONTROLMETHOD0DESC + 1 and
    // TXT_ENUMFIRINGMETHOD0DESC + 2 checked below.
    global->configuration.controlMethod = 1;
    global->configuration.firingMethod = 2;
    // Touch input mode is what adds the explanation block to the page.
    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    ContextMission* page = new ContextMission();
    stack->push(page);
    frame();

    ASSERT_EQ(page->countChildren(), 5);
    TextBlock* block = dynamic_cast<TextBlock*>(static_cast<IxoBase*>(page->childAt(4)));
    ASSERT_NE(block, nullptr);
    // One label per line: the control method, the firing method (two lines at "|"), an empty
    // line, then where to change them.
    std::wstring shown;
    for (BasicLink* child = block->firstChild; child; child = child->next)
    {
        // The static cast relies on every child of the block being a label.
        TextLabel* line = static_cast<TextLabel*>(child);
        EXPECT_FALSE(line->bShadow);
        // A '|' follows each label so the lines stay apart in the failure message.
        shown += line->text + L"|";
    }
    std::wstring firing = text(TXT_ENUMFIRINGMETHOD0DESC + 2);
    EXPECT_NE(shown.find(text(TXT_ENUMCONTROLMETHOD0DESC + 1)), std::wstring::npos) << wideToUtf8(shown);
    EXPECT_NE(shown.find(text(TXT_CONTROLMETHODCHANGE)), std::wstring::npos) << wideToUtf8(shown);
    // Only the part before the first '|' is searched; if the text had none, find gives npos and
    // substr takes all of it.
    EXPECT_NE(shown.find(firing.substr(0, firing.find(L'|'))), std::wstring::npos) << wideToUtf8(shown);
}
