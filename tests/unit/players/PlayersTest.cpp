// The player screens as a user meets them: the main menu's player widget (greeting, hint, the
// players list on a press, the name entry forced on a first start), the players list (rows,
// Add and Delete limits, Delete's YES/NO, a press on a name, mirroring for right-to-left) and
// the name entry (keyboard and on-screen keys, the 16-character limit, blanks, OK and Return,
// Escape only where allowed, the pop sounds).

#include "../textentry/MenuScreenFixture.h"

#include "ContextEnterName.h"
#include "ContextMessageBox.h"
#include "ContextPlayers.h"
#include "GUIcharButton.h"
#include "GUIplayerButton.h"
#include "GUIplayerRow.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "TextLabel.h"

using namespace menutest;

namespace
{
const int ESCAPE = 1; // input codes
const int JOYSTICK_BACK = 273;

class PlayersTest : public MenuScreenTest
{
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        global->profiles.clear();
    }

    void addProfiles(std::initializer_list<const wchar_t*> names)
    {
        for (const wchar_t* name : names)
            global->profiles.addProfile(name);
    }

    // The main menu's part in this: a menu screen with the player widget at its origin.
    GUIplayerButton* showMenuWithPlayerButton()
    {
        menu = show(new MenuContext());
        menu->bDeleteWhenClosed = true;
        GUIplayerButton* button = new GUIplayerButton();
        menu->addNavigable(button);
        return button;
    }

    void tapKey(int code)
    {
        input->keyDownPending[code] = 1;
        frame();
        input->keyDownPending[code] = 0;
        frame();
    }

    template <typename T> T* top() { return dynamic_cast<T*>(stack->top()); }

    // Answers the YES/NO box on top (0 YES, 1 NO) and lets the stack close it.
    void answerBox(int answer)
    {
        ContextMessageBox* box = top<ContextMessageBox>();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->pAnswer, nullptr);
        *box->pAnswer = answer;
        box->bFinished = true;
        frames(2);
    }

    int countScreens() const
    {
        int n = 0;
        for (BasicLink* screen = stack->firstChild; screen; screen = screen->next)
            ++n;
        return n;
    }

    // The pops started since the last call, as their pitch factors.
    std::vector<float> takePops()
    {
        std::vector<float> pitches;
        for (const Playback& p : takePlaybacks())
            if (p.sound == popSound)
                pitches.push_back(p.pitch);
        return pitches;
    }

    MenuContext* menu = nullptr;
};

float sumGreen(const fonttest::Picture& picture, int left, int top, int right, int bottom)
{
    float sum = 0.0f;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            sum += picture.at(x, y)[1];
    return sum;
}
}

TEST_F(PlayersTest, FirstStartForcesTheNameEntryWhichOnlyANameCloses)
{
    GUIplayerButton* button = showMenuWithPlayerButton();
    global->configuration.bProfileNamePending = false;
    frame();
    EXPECT_TRUE(global->configuration.bProfileNamePending);
    frame();
    ContextEnterName* entry = top<ContextEnterName>();
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->bEscapeCloses);
    EXPECT_FALSE(entry->bNavigationEnabled);
    EXPECT_EQ(countScreens(), 2);

    // Neither Escape nor the joystick's back button leaves it; a blank name cannot be confirmed.
    tapKey(ESCAPE);
    tapKey(JOYSTICK_BACK);
    EXPECT_EQ(top<ContextEnterName>(), entry);
    type(L"   ");
    EXPECT_TRUE(entry->okButton->bInactive);
    type(wchar_t(13));
    EXPECT_EQ(top<ContextEnterName>(), entry);
    EXPECT_EQ(global->profiles.countProfiles(), 0);

    // A name and Return: the profile exists, is current, and the widget greets it.
    entry->name.clear();
    type(L"Ada");
    type(wchar_t(13));
    frames(2);
    EXPECT_EQ(stack->top(), menu);
    EXPECT_EQ(global->profiles.countProfiles(), 1);
    EXPECT_TRUE(global->profiles.isUsed(global->profiles.current));
    EXPECT_EQ(global->profiles.getName(global->profiles.current), L"Ada");
    EXPECT_FALSE(global->configuration.bProfileNamePending);
    EXPECT_EQ(button->greetingLabel->text, L"Hello, Ada!");
    frames(3);
    EXPECT_EQ(countScreens(), 1);
}

TEST_F(PlayersTest, GreetingFollowsTheCurrentProfileAndAPressOnItOpensTheList)
{
    addProfiles({L"Ada", L"Bo"});
    GUIplayerButton* button = showMenuWithPlayerButton();
    frame();
    EXPECT_EQ(button->greetingLabel->text, L"Hello, Bo!");
    EXPECT_EQ(button->hintLabel->text, L"Click here to change players.");
    global->profiles.setCurrent(0);
    frame();
    EXPECT_EQ(button->greetingLabel->text, L"Hello, Ada!");
    EXPECT_EQ(stack->top(), menu);

    // Hovered inside -100 <= x < 100, 35 - 36 < y <= 35: the greeting turns white.
    const struct
    {
        float x, y;
        bool hovered;
    } points[] = {{0, 20, true},  {-100, 35, true}, {99, 0, true},    {100, 20, false},
                  {0, 36, false}, {0, -1, false},   {-101, 20, false}};
    for (const auto& p : points)
    {
        SCOPED_TRACE(testing::Message() << "at " << p.x << ", " << p.y);
        pointAt(p.x, p.y);
        EXPECT_EQ(button->greetingLabel->color[1], p.hovered ? 255 : 128);
    }

    // The focus point lies on the greeting: a tap there opens the list.
    const Vector3 focus = button->focusPoint(0);
    EXPECT_FLOAT_EQ(focus.x, 400.0f);
    EXPECT_NEAR(focus.y, 240.0f + 35.0f - global->fontMedium->fontHeight / 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(button->focusPoint(1).x, -1.0f);
    clickAt(0.0f, 35.0f - global->fontMedium->fontHeight / 2.0f);
    EXPECT_NE(top<ContextPlayers>(), nullptr);

    // A press outside the greeting opens nothing.
    stack->top()->bFinished = true;
    frames(2);
    EXPECT_EQ(stack->top(), menu);
    clickAt(0.0f, -60.0f);
    EXPECT_EQ(stack->top(), menu);

    // The hint follows the input mode.
    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    EXPECT_EQ(button->hintLabel->text, L"Tap here to change players.");
    input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    EXPECT_EQ(button->hintLabel->text, L"Click here to change players.");
}

TEST_F(PlayersTest, AddIsEnabledBelowEightProfilesAndDeleteFromTwo)
{
    const struct
    {
        int profiles;
        bool addEnabled, deleteEnabled;
    } cases[] = {{1, true, false}, {2, true, true}, {7, true, true}, {8, false, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.profiles << " profiles");
        global->profiles.clear();
        for (int i = 0; i < c.profiles; ++i)
            global->profiles.addProfile(formatString(L"P%d", i));
        ContextPlayers* players = show(new ContextPlayers());
        frame();
        EXPECT_EQ(!players->addButton->bInactive, c.addEnabled);
        EXPECT_EQ(!players->deleteButton->bInactive, c.deleteEnabled);

        // A disabled Add opens nothing; an enabled one opens the name entry that Escape may close.
        clickAt(-170.0f, -128.0f);
        ContextEnterName* entry = top<ContextEnterName>();
        if (c.addEnabled)
        {
            ASSERT_NE(entry, nullptr);
            EXPECT_TRUE(entry->bEscapeCloses);
            type(L"Zed");
            tapKey(ESCAPE);
            frame();
            EXPECT_EQ(stack->top(), players);
            EXPECT_EQ(global->profiles.countProfiles(), c.profiles);
        }
        else
        {
            EXPECT_EQ(stack->top(), players);
        }

        // A disabled Delete asks nothing.
        clickAt(0.0f, -128.0f);
        EXPECT_EQ(top<ContextMessageBox>() != nullptr, c.deleteEnabled);
        if (c.deleteEnabled)
            answerBox(1);
        EXPECT_EQ(global->profiles.countProfiles(), c.profiles);

        players->bFinished = true;
        frames(2);
    }
}

TEST_F(PlayersTest, DeleteRemovesTheCurrentProfileOnlyAfterYes)
{
    addProfiles({L"Ada", L"Bo", L"Cy"});
    ContextPlayers* players = show(new ContextPlayers());
    EXPECT_EQ(global->profiles.current, 2);

    clickAt(0.0f, -128.0f);
    answerBox(1); // NO
    EXPECT_EQ(stack->top(), players);
    EXPECT_EQ(global->profiles.countProfiles(), 3);

    clickAt(0.0f, -128.0f);
    answerBox(0); // YES
    EXPECT_EQ(global->profiles.countProfiles(), 2);
    EXPECT_EQ(global->profiles.getName(0), L"Ada");
    EXPECT_EQ(global->profiles.getName(1), L"Bo");
    // The current record was the last one and is free now: the first becomes current.
    EXPECT_EQ(global->profiles.current, 0);

    // Deleting the first moves the others down.
    clickAt(0.0f, -128.0f);
    answerBox(0);
    EXPECT_EQ(global->profiles.countProfiles(), 1);
    EXPECT_EQ(global->profiles.getName(0), L"Bo");
    frame();
    EXPECT_TRUE(players->deleteButton->bInactive);

    // Done closes the list.
    clickAt(170.0f, -128.0f);
    frames(2);
    EXPECT_EQ(top<ContextPlayers>(), nullptr);
}

TEST_F(PlayersTest, APressOnANameMakesItCurrentAndDrawsItWhiteWithTheMarker)
{
    addProfiles({L"Ada", L"Bo", L"Cy"});
    global->profiles.setCurrent(0);
    ContextPlayers* players = show(new ContextPlayers());

    // Row i: -150 <= x < 150 and 120 - 30 i < y <= 150 - 30 i.
    const struct
    {
        float x, y;
        int current;
    } presses[] = {{0, 110, 1},    {-150, 150, 0}, {149, 61, 2}, {0, 120, 1}, {150, 140, 1},
                   {-151, 100, 1}, {0, 40, 1},     {0, -60, 1},  {0, 151, 1}};
    global->profiles.setCurrent(1);
    for (const auto& p : presses)
    {
        SCOPED_TRACE(testing::Message() << "press at " << p.x << ", " << p.y);
        clickAt(p.x, p.y);
        EXPECT_EQ(global->profiles.current, p.current);
        EXPECT_EQ(stack->top(), players);
    }

    // The navigation's stops lie inside the rows: a tap at each selects it.
    GUIplayerRow* row = nullptr;
    for (BasicLink* child = players->firstChild; child; child = child->next)
        if (GUIplayerRow* r = dynamic_cast<GUIplayerRow*>(child))
            row = r;
    ASSERT_NE(row, nullptr);
    for (int i = 0; i < 3; ++i)
    {
        const Vector3 focus = row->focusPoint(i);
        EXPECT_FLOAT_EQ(focus.x, 250.0f);
        EXPECT_FLOAT_EQ(focus.y, 240.0f + 135.0f - 30.0f * i);
        clickAt(focus.x - 400.0f, focus.y - 240.0f);
        EXPECT_EQ(global->profiles.current, i);
    }
    EXPECT_FLOAT_EQ(row->focusPoint(3).x, -1.0f);

    // The current name is white with the marker before it; the others are pink.
    global->profiles.setCurrent(0);
    const fonttest::Picture first = captureStack();
    global->profiles.setCurrent(1);
    const fonttest::Picture second = captureStack();
    // Row 0 at y = 135 (window 105), row 1 at y = 105 (window 135); names from x = -150.
    const float row0First = sumGreen(first, 250, 95, 400, 115),
                row0Second = sumGreen(second, 250, 95, 400, 115);
    const float row1First = sumGreen(first, 250, 125, 400, 145),
                row1Second = sumGreen(second, 250, 125, 400, 145);
    EXPECT_GT(row0First, row0Second);
    EXPECT_LT(row1First, row1Second);
    // The marker sits at x = -160 of the current row.
    const fonttest::Picture::Box changed = changedBox(first, second);
    ASSERT_FALSE(changed.empty());
    EXPECT_LE(changed.left, 240 + 2);
    EXPECT_GE(changed.left, 240 - 12);
}

TEST_F(PlayersTest, RightToLeftMirrorsButtonsNamesAndMarker)
{
    addProfiles({L"Ada", L"Bo"});
    global->profiles.setCurrent(0);
    for (int rtl : {0, 1})
    {
        SCOPED_TRACE(testing::Message() << "right to left " << rtl);
        language->bRightToLeft = rtl;
        ContextPlayers* players = show(new ContextPlayers());
        MenuButtonBack* done = nullptr;
        for (BasicLink* child = players->firstChild; child; child = child->next)
            if (MenuButtonBack* b = dynamic_cast<MenuButtonBack*>(child))
                done = b;
        ASSERT_NE(done, nullptr);
        const float sign = rtl ? -1.0f : 1.0f;
        // Add where reading starts, Done where it ends.
        EXPECT_FLOAT_EQ(players->addButton->position.x, -170.0f * sign);
        EXPECT_FLOAT_EQ(players->deleteButton->position.x, 0.0f);
        EXPECT_FLOAT_EQ(done->position.x, 170.0f * sign);
        // The buttons respond where they are drawn.
        clickAt(170.0f * sign, -128.0f);
        frames(2);
        EXPECT_EQ(top<ContextPlayers>(), nullptr);

        // Names start at x = -150 (left to right) or end at x = 150 (right to left).
        players = show(new ContextPlayers());
        global->profiles.setCurrent(1);
        const fonttest::Picture current1 = captureStack();
        global->profiles.setCurrent(0);
        const fonttest::Picture current0 = captureStack();
        const fonttest::Picture::Box changed = changedBox(current1, current0);
        ASSERT_FALSE(changed.empty());
        if (rtl)
        {
            EXPECT_NEAR(changed.right, 400 + 165 + 4, 8);
            EXPECT_LT(changed.left, 400 + 150);
        }
        else
        {
            EXPECT_NEAR(changed.left, 400 - 160 - 4, 8);
            EXPECT_GT(changed.right, 400 - 150);
        }
        players->bFinished = true;
        frames(2);
    }
    language->bRightToLeft = 0;
}

TEST_F(PlayersTest, NameEntryTakesSixteenCharactersWithPopsAndNoControlCharacters)
{
    addProfiles({L"Ada"});
    ContextEnterName* entry = show(new ContextEnterName(1));
    EXPECT_EQ(takePops(), std::vector<float>{1.0f}); // opening pops

    type(wchar_t(8)); // Backspace on an empty name: no sound
    EXPECT_TRUE(takePops().empty());
    for (wchar_t c : {wchar_t(9), wchar_t(27), wchar_t(13), wchar_t(127), wchar_t(1)})
        type(c);
    EXPECT_EQ(entry->name, L"");
    EXPECT_TRUE(takePops().empty());

    type(L"abcdefghijklmnop");
    EXPECT_EQ(entry->name, L"abcdefghijklmnop");
    EXPECT_EQ(takePops(), std::vector<float>(16, 1.0f));
    type(L'q'); // the 17th: nothing, silently
    EXPECT_EQ(entry->name, L"abcdefghijklmnop");
    EXPECT_TRUE(takePops().empty());
    type(wchar_t(8)); // Backspace pops an octave up
    EXPECT_EQ(entry->name, L"abcdefghijklmno");
    EXPECT_EQ(takePops(), std::vector<float>{2.0f});

    // Letters beyond ASCII are names too.
    type(wchar_t(0x00E9));
    EXPECT_EQ(entry->name, L"abcdefghijklmno\x00E9");
}

TEST_F(PlayersTest, OkAddsTheTrimmedNameAndMakesItCurrent)
{
    addProfiles({L"Ada"});
    ContextEnterName* entry = show(new ContextEnterName(1));
    EXPECT_TRUE(entry->okButton->bInactive);
    type(L"  \t");
    type(L' ');
    frame();
    EXPECT_TRUE(entry->okButton->bInactive);
    clickAt(0.0f, -80.0f);
    EXPECT_EQ(stack->top(), entry);

    type(L"Bo Lee  ");
    frame();
    EXPECT_FALSE(entry->okButton->bInactive);
    clickAt(0.0f, -80.0f);
    frames(2);
    EXPECT_EQ(top<ContextEnterName>(), nullptr);
    EXPECT_EQ(global->profiles.countProfiles(), 2);
    EXPECT_EQ(global->profiles.current, 1);
    EXPECT_EQ(global->profiles.getName(1), L"Bo Lee");
}

TEST_F(PlayersTest, NameStaysCentredWithItsCaretAndIsSqueezedWhenTooWide)
{
    ContextEnterName* entry = show(new ContextEnterName(1));
    FontQuad* large = global->fontLarge;
    for (const wchar_t* name : {L"Ada", L"WWWWWWWWWWWWWWWW", L"Bo"})
    {
        SCOPED_TRACE(testing::Message() << "name " << wideToUtf8(name));
        entry->name = name;
        frame();
        TextLabel* label = entry->nameLabel;
        const float width = large->getTextExtents(entry->name, false, nullptr).x;
        const float withCaret = large->getTextExtents(entry->name + L"_", false, nullptr).x;
        const float expectedScale = width > 600.0f ? 600.0f / width : 1.0f;
        EXPECT_NEAR(label->scale.x, expectedScale, 1e-4);
        EXPECT_FLOAT_EQ(label->scale.y, 1.0f);
        EXPECT_NEAR(label->position.x, -label->scale.x * withCaret / 2.0f, 1e-3);
        EXPECT_FLOAT_EQ(label->position.y, 50.0f);
        // The caret blinks on the screen's clock, in the label only.
        for (int i = 0; i < 8; ++i)
        {
            frame();
            const bool caret = static_cast<long long>(std::trunc(entry->contextTime * 8.0)) % 2 == 0;
            EXPECT_EQ(label->text, caret ? entry->name + L"_" : entry->name);
        }
    }
}

TEST_F(PlayersTest, TouchInputRebuildsTheEntryWithAnOnScreenKeyboardAndKeepsTheName)
{
    addProfiles({L"Ada"});
    ContextEnterName* entry = show(new ContextEnterName(1));
    type(L"ab");
    input->setInputMode(IxoInput::INPUT_MODE_TOUCH);
    EXPECT_EQ(entry->name, L"ab");

    std::vector<GUIcharButton*> keys;
    for (BasicLink* child = entry->firstChild; child; child = child->next)
        if (GUIcharButton* key = dynamic_cast<GUIcharButton*>(child))
            keys.push_back(key);
    ASSERT_EQ(keys.size(), 28u);
    for (int i = 0; i < 26; ++i)
    {
        EXPECT_EQ(keys[i]->value, 'a' + i);
        EXPECT_EQ(keys[i]->caption, std::wstring(1, wchar_t('a' + i)));
        EXPECT_FLOAT_EQ(keys[i]->position.x, (i % 7) * 74.0f - 222.0f);
        EXPECT_FLOAT_EQ(keys[i]->position.y, 50.0f - (i / 7) * 50.0f);
        EXPECT_EQ(keys[i]->pTarget, &entry->typedKey);
    }
    EXPECT_EQ(keys[26]->value, ' ');
    EXPECT_EQ(keys[27]->value, 8);
    EXPECT_EQ(keys[27]->caption, std::wstring(1, wchar_t(3)));
    EXPECT_FLOAT_EQ(entry->okButton->position.y, -150.0f);
    EXPECT_FLOAT_EQ(entry->nameLabel->position.y, 150.0f);

    // Taps on the keys type; the delete key deletes.
    auto tap = [&](float x, float y)
    {
        Touch* touch = new Touch();
        touch->startWindowPosition = touch->windowPosition = touch->previousWindowPosition =
            Vector3(400.0f + x, 240.0f - y, 0.0f);
        touch->pressFrame = engine->frameNumber + 1;
        touch->releaseFrame = engine->frameNumber + 2;
        touch->tag = -1;
        input->touches.appendChild(touch);
        frames(4);
    };
    tap(-222.0f + 2 * 74.0f, 50.0f); // c
    EXPECT_EQ(entry->name, L"abc");
    tap(148.0f, -100.0f);           // space
    tap(-222.0f + 3 * 74.0f, 0.0f); // k
    EXPECT_EQ(entry->name, L"abc k");
    tap(222.0f, -100.0f); // delete
    EXPECT_EQ(entry->name, L"abc ");

    // Back to the mouse: the plain page again, the name kept.
    input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    int charKeys = 0;
    for (BasicLink* child = entry->firstChild; child; child = child->next)
        charKeys += dynamic_cast<GUIcharButton*>(child) ? 1 : 0;
    EXPECT_EQ(charKeys, 0);
    EXPECT_FLOAT_EQ(entry->okButton->position.y, -80.0f);
    EXPECT_EQ(entry->name, L"abc ");
    type(wchar_t(13));
    frames(2);
    EXPECT_EQ(global->profiles.getName(global->profiles.current), L"abc");
}

TEST_F(PlayersTest, AVeryLongNameIsSqueezedIntoTheListsThreeHundredUnits)
{
    addProfiles({L"Ada", L"Bo"});
    // A profiles file may hold names of up to 255 bytes; the list squeezes what it shows.
    const std::string longName(60, 'W');
    std::snprintf(global->profiles.profiles[0].name, sizeof global->profiles.profiles[0].name, "%s",
                  longName.c_str());
    ASSERT_GT(global->fontMedium->getTextExtents(utf8ToWide(longName), false, nullptr).x, 300.0f);
    show(new ContextPlayers());
    global->profiles.current = 1;
    const fonttest::Picture other = captureStack();
    global->profiles.current = 0;
    const fonttest::Picture current = captureStack();
    // Row 0 only changes colour (and gains the marker): it spans the squeezed name.
    const fonttest::Picture::Box changed = changedBox(other, current);
    ASSERT_FALSE(changed.empty());
    EXPECT_LE(changed.right, 400 + 150 + 1);
    EXPECT_GE(changed.right, 400 + 150 - 4);
}
