// The about screen with its rising credits, and the language selection with its grid of flags,
// over the real data.

#include "../mainmenu/MainMenuFixture.h"

#include <vector>

#include "ContextAbout.h"
#include "ContextLanguageSelect.h"
#include "CreditsScroller.h"
#include "InputCodes.h"
#include "LanguageFlag.h"
#include "TextLabel.h"

using namespace mainmenutest;

namespace
{

class CreditsTest : public MainMenuTest
{
protected:
    ContextAbout* pushAbout()
    {
        ContextAbout* about = new ContextAbout();
        stack->push(about);
        frame();
        return about;
    }

    std::vector<TextLabel*> labels(ContextAbout* about)
    {
        std::vector<TextLabel*> found;
        // Walks the scroller's content children in display order; the static_cast takes every
        // child to be a TextLabel, so anything else placed there would be misread.
        for (BasicLink* node = about->scroller->content->firstChild; node; node = node->next)
            found.push_back(static_cast<TextLabel*>(node));
        return found;
    }
};

TEST_F(CreditsTest, FadeInOverTheBottomAndOutBelowTheTop)
{
    // Each case pairs a vertical position with the alpha the scroller must give it between a
    // bottom edge of -240 and a top edge of 240.
    struct Case
    {
        float y;
        int alpha;
    };
    // clang-format off
    const Case cases[] = {
        { -240.0f + 100.0f, 135 },  // (100 - 32) / 128 * 255, truncated
        { -240.0f + 32.0f, 0 }, { -240.0f, 0 }, { -240.0f + 160.0f, 255 }, { 0.0f, 255 },
        { 240.0f - 128.0f, 255 }, { 240.0f - 64.0f, 127 }, { 240.0f, 0 }, { 300.0f, 0 },
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(CreditsScroller::alphaAt(c.y, -240.0f, 240.0f), c.alpha) << c.y;
}

TEST_F(CreditsTest, TheScreenShowsTheVersionAndOneOrTwoLabelsAnEntryByDetail)
{
    for (int detail : {0, 1})
    {
        SCOPED_TRACE(detail);
        // The detail setting is read while the screen is built, so it must be set before the push.
        global->configuration.detail = detail;
        ContextAbout* about = pushAbout();
        EXPECT_TRUE(about->bAnyKeyCloses);
        EXPECT_TRUE(about->bEscapeCloses);
        EXPECT_DOUBLE_EQ(about->endTime, 33.0);
        // The version label is a direct child of the screen itself, not part of the scrolling
        // content, so it stays put while the credits rise.
        TextLabel* version = dynamic_cast<TextLabel*>(static_cast<IxoBase*>(about->firstChild));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version->text, ContextAbout::versionText());
        EXPECT_EQ(version->text.substr(0, 20), L"BrenqWelkodemo v3.06");
        EXPECT_EQ(version->text.back(), L'x');
        EXPECT_FLOAT_EQ(version->position.x, 396.0f);
        // A heading of three labels and nine entries.
        const std::vector<TextLabel*> all = labels(about);
        // Low detail gives one label per entry and higher detail gives two: 3 + 9 = 12 labels at
        // detail 0 and 3 + 18 = 21 at detail 1.
        EXPECT_EQ(all.size(), 3u + 9u * (detail > 0 ? 2u : 1u));
        EXPECT_EQ(all[0]->text, L"Vantorra");
        EXPECT_FLOAT_EQ(all[0]->position.z, 10.0f);
        EXPECT_FLOAT_EQ(all[2]->position.z, 0.0f);
        // Role and name straddle the centre line.
        TextLabel* last = all.back();
        EXPECT_EQ(last->text, L"Translations      The Tessaly translators");
        EXPECT_LT(last->position.x, 0.0f);
        // Finishing the screen and running a frame takes it off the stack, so the next pass pushes
        // a fresh screen on top of the same stack.
        about->bFinished = true;
        frame();
    }
}

TEST_F(CreditsTest, InARightToLeftLanguageTheNamesStandLeft)
{
    // Set before the push because the credit lines are laid out when the screen is built.
    language->bRightToLeft = 1;
    ContextAbout* about = pushAbout();
    EXPECT_EQ(labels(about).back()->text, L"The Tessaly translators      Translations");
}

TEST_F(CreditsTest, LinesRiseFadeAndTheScreenEndsByItself)
{
    // The screens' clocks run at 1/32 s a frame.
    engine->maxFrameDuration = 0.05;
    // Pins the frame timer's deadlines so each frame advances the screen clock by one fixed step.
    // This makes the rise and the running time countable in frames.
    engine->frameTimer.previousDeadline = 0.0;
    engine->frameTimer.nextDeadline = FRAME;
    ContextAbout* about = pushAbout();
    TextLabel* heading = labels(about).front();
    const float start = heading->position.y;
    // At -208, the heading sits where alpha is still zero.
    EXPECT_NEAR(start, -240.0f + 32.0f, 1.0f) << "one frame after the first line was placed";
    frames(32);
    EXPECT_NEAR(heading->position.y - start, 20.0f, 1.5f) << "20 units a second";
    // After one second, the heading is near -188. That is 52 units above the bottom, so alpha is
    // about (52 - 32) / 128 * 255 = 39: visible but not full.
    EXPECT_GT(heading->color[3], 0);
    EXPECT_LT(heading->color[3], 255);
    int count = 0;
    // 40 seconds of frames bound the wait, so a screen that never ends fails the test instead of
    // hanging it.
    while (stack->top() == about && count < 40 * 32)
    {
        frame();
        ++count;
    }
    EXPECT_NE(stack->top(), static_cast<Context*>(about)) << "finished by itself";
    // The 33 frames already run (one in pushAbout and 32 in frames(32)) are added back. A screen
    // that ends at 33 s leaves after about 1056 - 33 = 1023 frames of this loop.
    EXPECT_NEAR((count + 33) / 32.0, 33.0, 0.1) << "33 seconds of its clock";
}

TEST_F(CreditsTest, AFireKeyClosesTheCredits)
{
    ContextAbout* about = pushAbout();
    // Index 1 is player 2's fire key. Two frames let the press be seen and the closed screen leave
    // the stack.
    holdKey(global->configuration.keys[GameConfiguration::KEY_FIRE][1]);
    frames(2);
    EXPECT_NE(stack->top(), static_cast<Context*>(about));
}

class LanguageSelectTest : public MainMenuTest
{
protected:
    ContextLanguageSelect* pushSelection()
    {
        ContextLanguageSelect* screen = new ContextLanguageSelect();
        stack->push(screen);
        frame();
        return screen;
    }

    std::vector<LanguageFlag*> flags(ContextLanguageSelect* screen)
    {
        std::vector<LanguageFlag*> found;
        // Takes every direct child of the selection screen to be a flag, in the order the screen
        // added them.
        for (BasicLink* node = screen->firstChild; node; node = node->next)
            found.push_back(static_cast<LanguageFlag*>(node));
        return found;
    }
};

TEST_F(LanguageSelectTest, FlagsFormAGridCentredOnTheScreen)
{
    struct Case
    {
        const wchar_t* mask;
        std::vector<int> languages;
        std::vector<Vector3> positions;
    };
    // clang-format off
    const std::vector<Case> cases = {
        { L"10000001", { 0, 7 }, { Vector3(0, 50, 0), Vector3(0, -50, 0) } },
        { L"11110000", { 0, 1, 2, 3 }, { Vector3(-50, 50, 0), Vector3(50, 50, 0), Vector3(-50, -50, 0), Vector3(50, -50, 0) } },
        { L"00100000", { 2 }, { Vector3(0, 0, 0) } },
        { L"11111111", { 0, 1, 2, 3, 4, 5, 6, 7 },
          { Vector3(-100, 100, 0), Vector3(0, 100, 0), Vector3(100, 100, 0), Vector3(-100, 0, 0), Vector3(0, 0, 0),
            Vector3(100, 0, 0), Vector3(-100, -100, 0), Vector3(0, -100, 0) } },
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wideToUtf8(c.mask));
        // The mask is read when the screen is built, so it is set before each push.
        languageMask = c.mask;
        ContextLanguageSelect* screen = pushSelection();
        EXPECT_FALSE(screen->bEscapeCloses);
        EXPECT_TRUE(screen->bHideFps);
        EXPECT_EQ(screen->clearColor[2], 48);
        const std::vector<LanguageFlag*> shown = flags(screen);
        ASSERT_EQ(shown.size(), c.languages.size());
        for (size_t i = 0; i < shown.size(); ++i)
        {
            EXPECT_EQ(shown[i]->languageIndex, c.languages[i]);
            EXPECT_FLOAT_EQ(shown[i]->position.x, c.positions[i].x);
            EXPECT_FLOAT_EQ(shown[i]->position.y, c.positions[i].y);
        }
        // Closed and run out before the next mask's screen is pushed.
        screen->bFinished = true;
        frame();
    }
}

TEST_F(LanguageSelectTest, EscapeDoesNothingAndAClickOnAFlagChoosesItsLanguage)
{
    ContextLanguageSelect* screen = pushSelection();
    // Escape is pressed and released over two frames. The screen must still be on top and
    // unfinished afterwards, because it cannot be dismissed without a choice.
    holdKey(DIK_ESCAPE);
    frame();
    releaseKey(DIK_ESCAPE);
    frame();
    EXPECT_EQ(stack->top(), static_cast<Context*>(screen));
    EXPECT_FALSE(screen->bFinished);

    // The pointer waits away from the flags: a click there chooses nothing.
    clickAt(320.0f, -192.0f);
    EXPECT_EQ(stack->top(), static_cast<Context*>(screen));

    LanguageFlag* polish = flags(screen).back();
    ASSERT_EQ(polish->languageIndex, 7);
    // Starting from -1 makes the later 7 prove that the click set the engine's language.
    engine->defaultLanguage = -1;
    clickOn(polish);
    EXPECT_EQ(engine->defaultLanguage, 7);
    // Choosing a language also ends the screen.
    EXPECT_NE(stack->top(), static_cast<Context*>(screen));
}

} // namespace
