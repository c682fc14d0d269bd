// The message box on the screen stack: its answer cell for every way of closing, the keys that
// reach its buttons, the Escape confirmation the stack asks through it, its "pop" on the first
// entry, and drawing over the screen that opened it.

#include "MessageBoxFixture.h"

#include "MixerOGGstatic.h"
#include "ResourceManager.h"

using namespace messageboxtest;

namespace
{

using Lines = std::vector<std::string>;

const int ESCAPE = 1;
const int RETURN = 28;
const int RIGHT = 205;
const int JOYSTICK_BACK = 273; // second button of the first joystick

class MessageBoxOnStack : public MessageBoxTest
{
protected:
    // The opener at the bottom, then the box on top and active.
    ContextMessageBox* open(const wchar_t* first, const wchar_t* second, int32_t* answer)
    {
        opener = pushScreen("opener");
        frame();
        ContextMessageBox* box = makeBox(L"Really do this?", first, second, answer);
        stack->push(box);
        frame();
        EXPECT_EQ(box, stack->active);
        return box;
    }

    // Whether the box is gone and the opener active again after one more frame.
    bool closesNow()
    {
        frame();
        return stack->active == opener;
    }

    Screen* opener = nullptr;
};

TEST_F(MessageBoxOnStack, AnswerCellForEachWayOfClosing)
{
    enum Action
    {
        CLICK_FIRST,
        CLICK_SECOND,
        CLICK_ELSEWHERE,
        KEY_ESCAPE,
        KEY_FIRE,
        KEY_OTHER,
        JOY_FIRE,
        JOY_BACK
    };
    struct Case
    {
        const char* what;
        const wchar_t* first; // nullptr: as constructed ("OK")
        const wchar_t* second;
        Action action;
        bool bCloses;
        int32_t answer;
    };
    const Case cases[] = {
        {"YES/NO: first button", L"Yes", L"No", CLICK_FIRST, true, 0},
        {"YES/NO: second button", L"Yes", L"No", CLICK_SECOND, true, 1},
        {"YES/NO: Escape", L"Yes", L"No", KEY_ESCAPE, true, -1},
        {"YES/NO: second joystick button", L"Yes", L"No", JOY_BACK, true, -1},
        {"YES/NO: a click beside the buttons", L"Yes", L"No", CLICK_ELSEWHERE, false, -1},
        {"YES/NO: fire key", L"Yes", L"No", KEY_FIRE, false, -1},
        {"YES/NO: joystick fire", L"Yes", L"No", JOY_FIRE, false, -1},
        // With one button the press already closes the box, before the button clicks on release.
        {"OK: its button", nullptr, L"", CLICK_FIRST, true, -1},
        {"OK: a click anywhere", nullptr, L"", CLICK_ELSEWHERE, true, -1},
        {"OK: fire key", nullptr, L"", KEY_FIRE, true, -1},
        {"OK: joystick fire", nullptr, L"", JOY_FIRE, true, -1},
        {"OK: another key", nullptr, L"", KEY_OTHER, false, -1},
        {"OK: Escape", nullptr, L"", KEY_ESCAPE, true, -1},
        {"only NO: fire key", L"", L"No", KEY_FIRE, true, -1},
        {"no buttons: a click", L"", L"", CLICK_ELSEWHERE, true, -1},
        {"no buttons: fire key", L"", L"", KEY_FIRE, true, -1},
    };
    const GameConfiguration& c = global->configuration;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        int32_t cell = 5;
        ContextMessageBox* box = open(test.first, test.second, &cell);
        EXPECT_EQ(-1, cell);
        switch (test.action)
        {
        case CLICK_FIRST:
            clickOn(box->firstButton);
            break;
        case CLICK_SECOND:
            clickOn(box->secondButton);
            break;
        case CLICK_ELSEWHERE:
            clickAt(-300.0f, 200.0f);
            break;
        case KEY_ESCAPE:
            tapKey(ESCAPE);
            break;
        case KEY_FIRE:
            tapKey(c.keys[GameConfiguration::KEY_FIRE][1]);
            break;
        case KEY_OTHER:
            tapKey(30);
            break;
        case JOY_FIRE:
            tapKey(c.joystickFire[0]);
            break;
        case JOY_BACK:
            tapKey(JOYSTICK_BACK);
            break;
        }
        EXPECT_EQ(test.bCloses, closesNow());
        EXPECT_EQ(test.answer, cell);
        if (!test.bCloses)
        {
            EXPECT_EQ(box, stack->active);
            box->bFinished = true;
            frame();
        }
        EXPECT_EQ((Lines{"opener enter 1", "opener leave 0", "opener enter 0"}), takeJournal());
        opener->bFinished = true;
        frame();
        takeJournal();
    }
}

TEST_F(MessageBoxOnStack, KeysReachTheButtons)
{
    struct Case
    {
        const char* what;
        std::vector<int> keys;
        int32_t answer;
    };
    const Case cases[] = {
        {"Return on the button nearest the top", {RETURN}, 0},
        {"Right, then Return", {RIGHT, RETURN}, 1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        // Keys mode: entering the box snaps the pointer onto a button.
        menuNavigationMode = MenuContext::NAVIGATION_KEYS;
        menuNavigationModeFrame = -1;
        int32_t cell = 5;
        open(L"Yes", L"No", &cell);
        for (int key : test.keys)
            tapKey(key);
        frame(); // the tap at the pointer goes down on the button...
        frame(); // ...and up: the button clicks
        EXPECT_TRUE(closesNow());
        EXPECT_EQ(test.answer, cell);
        opener->bFinished = true;
        frame();
        takeJournal();
    }
}

TEST_F(MessageBoxOnStack, WithoutAnAnswerCellTheBoxStillCloses)
{
    ContextMessageBox* box = open(L"Yes", L"No", nullptr);
    clickOn(box->firstButton);
    EXPECT_TRUE(closesNow());
    EXPECT_EQ((Lines{"opener enter 1", "opener leave 0", "opener enter 0"}), takeJournal());
}

TEST_F(MessageBoxOnStack, BothButtonsInOneTickLeaveTheSecondAnswer)
{
    int32_t cell = 5;
    ContextMessageBox* box = open(L"Yes", L"No", &cell);
    box->firstButton->onClick();
    box->secondButton->onClick();
    frame();
    EXPECT_EQ(1, cell);
    EXPECT_TRUE(box->bFinished);
}

TEST_F(MessageBoxOnStack, PopsOnTheFirstEntryOnly)
{
    Sound* pop = static_cast<Sound*>(engine->resourceManager->find(L"pop", true));
    pop->repeatInterval = 0.0; // so that a second play would be heard however soon it came
    Mixer* mixer = engine->audio->mixer;
    ASSERT_NE(nullptr, mixer);
    auto pops = [&] { return pop->pSample ? mixer->countSourceChannels(pop->pSample) : 0; };

    int32_t cell = 0;
    ContextMessageBox* box = makeBox(L"Text", nullptr, L"", &cell);
    pushScreen("opener");
    frame();
    stack->push(box);
    EXPECT_EQ(0, pops()); // pushing is not entering
    frame();
    EXPECT_EQ(1, pops());

    Screen* cover = pushScreen("cover");
    frame();
    cover->bFinished = true;
    frame();
    EXPECT_EQ(box, stack->active);
    EXPECT_EQ(1, pops());
}

TEST_F(MessageBoxOnStack, ConfirmedEscapeAsksAndYesClosesTheAskerWithTheBox)
{
    pushScreen("base");
    frame();
    Screen* asker = pushScreen("asker");
    asker->bConfirmEscape = true;
    frame();
    takeJournal();

    holdKey(ESCAPE);
    frame();
    auto* box = dynamic_cast<ContextMessageBox*>(stack->top());
    ASSERT_NE(nullptr, box);
    EXPECT_FALSE(asker->bFinished);
    EXPECT_EQ(std::wstring(language->getText(TXT_CONFIRM)), box->text);
    EXPECT_TRUE(box->title.empty());
    EXPECT_EQ(std::wstring(language->getText(TXT_YES)), box->firstLabel);
    EXPECT_EQ(std::wstring(language->getText(TXT_NO)), box->secondLabel);
    EXPECT_EQ(&stack->escapeAnswer, box->pAnswer);
    EXPECT_EQ(-1, stack->escapeAnswer);
    EXPECT_FALSE(box->bAnyKeyCloses);
    ASSERT_NE(nullptr, box->firstButton);
    ASSERT_NE(nullptr, box->secondButton);

    // A held Escape asks once and does not close the box it opened.
    frame();
    frame();
    EXPECT_EQ(box, stack->active);
    EXPECT_EQ(box, stack->top());
    releaseKey(ESCAPE);
    frame();
    EXPECT_EQ((Lines{"asker leave 0"}), takeJournal());

    clickOn(box->firstButton); // YES: the asker finishes in the same tick
    EXPECT_TRUE(asker->bFinished);
    EXPECT_EQ(-1, stack->escapeAnswer);
    frame(); // both close, box first
    EXPECT_EQ((Lines{"asker leave 1", "asker deleted", "base enter 0"}), takeJournal());
}

TEST_F(MessageBoxOnStack, ConfirmedEscapeAnsweredNoOrEscapedLeavesTheAsker)
{
    struct Case
    {
        const char* what;
        bool bNo;
        int32_t answer;
    };
    const Case cases[] = {{"NO", true, 1}, {"Escape on the box", false, -1}};
    pushScreen("base");
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.what);
        Screen* asker = pushScreen("asker");
        asker->bConfirmEscape = true;
        frame();
        tapKey(ESCAPE);
        auto* box = dynamic_cast<ContextMessageBox*>(stack->top());
        ASSERT_NE(nullptr, box);
        EXPECT_EQ(box, stack->active);
        if (test.bNo)
            clickOn(box->secondButton);
        else
            tapKey(ESCAPE);
        frame();
        frame();
        EXPECT_EQ(asker, stack->active);
        EXPECT_FALSE(asker->bFinished);
        EXPECT_EQ(test.answer, stack->escapeAnswer);
        asker->bFinished = true;
        frame();
        takeJournal();
    }
}

// Pixels of a picture in a colour, inside or outside a centred rectangle (window pixels).
struct ColourCount
{
    int inside = 0;
    int outside = 0;
    int rectangle = 0; // every pixel inside
};

ColourCount countColour(const Picture& picture, const widgettest::Colour& colour, float width, float height)
{
    ColourCount count;
    const float left = 400.0f - width / 2.0f, right = 400.0f + width / 2.0f;
    const float top = 240.0f - height / 2.0f, bottom = 240.0f + height / 2.0f;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
        {
            const uint8_t* p = picture.at(x, y);
            const bool bInside = x >= left && x < right && y >= top && y < bottom;
            count.rectangle += bInside ? 1 : 0;
            if (!widgettest::near(widgettest::Colour{p[0], p[1], p[2]}, colour))
                continue;
            if (bInside)
                ++count.inside;
            else
                ++count.outside;
        }
    return count;
}

TEST_F(MessageBoxOnStack, DrawnOverTheScreenBelowUnlessItHasItsOwnClearColour)
{
    const widgettest::Colour blue{0, 90, 180};
    Screen* below = pushScreen("below");
    below->clearColor[0] = 0;
    below->clearColor[1] = 90;
    below->clearColor[2] = 180;
    below->clearColor[3] = 255;
    below->bShowPointer = false;
    frame();
    const Picture alone = renderStack();
    const int all = alone.width * alone.height;
    ASSERT_EQ(all, countColour(alone, blue, 0.0f, 0.0f).outside);

    int32_t cell = 0;
    ContextMessageBox* box = makeBox(L"Over the screen below", L"Yes", L"No", &cell, L"Title");
    box->bShowPointer = false;
    stack->push(box);
    frame();
    ASSERT_EQ(box, stack->active);
    const Skin* panel = static_cast<MenuPanel*>(box->firstChild)->pSkin;
    const float area = panel->width * panel->height;

    // The screen below shows all around the panel; the panel hides most of it inside.
    const Picture over = renderStack("over");
    const ColourCount shown = countColour(over, blue, panel->width, panel->height);
    EXPECT_EQ(all - shown.rectangle, shown.outside);
    EXPECT_LT(shown.inside, static_cast<int>(area * 0.5f));
    EXPECT_COLOUR(over, -380.0f, 220.0f, 0, 90, 180);

    // A clear colour of its own hides the screen below.
    box->clearColor[0] = 40;
    box->clearColor[3] = 255;
    const Picture hidden = renderStack("hidden");
    const ColourCount none = countColour(hidden, blue, panel->width, panel->height);
    EXPECT_EQ(0, none.inside + none.outside);
    EXPECT_COLOUR(hidden, -380.0f, 220.0f, 40, 0, 0);
}

} // namespace
