// The highscore options screen: its layout, and the reset button that asks first and, after YES
// only, gives the table its default entries and highlights no row.

#include "HighscoresFixture.h"

#include "ContextHighscoreOptions.h"
#include "ContextHighscores.h"
#include "ContextMessageBox.h"
#include "GUIlinkButton.h"
#include "Language.h"
#include "MenuButtonBack.h"
#include "TextLabel.h"

using namespace highscoretest;

namespace
{
// Fixture for the options screen: the stack, glyph font and entry helpers come from the shared
// highscore fixture.
class HighscoreOptionsTest : public HighscoresTest
{
protected:
    // The frame after the push lets the stack enter the screen, so a test's first click reaches
    // its buttons.
    ContextHighscoreOptions* pushOptions()
    {
        ContextHighscoreOptions* screen = new ContextHighscoreOptions();
        stack->push(screen);
        frame();
        return screen;
    }

    // A table that differs from the default one in every row, and a highlighted row.
    void playedTable()
    {
        // Row i gets name "P<i>", score 900000 - 1000 i and wave 50 - i, while the default row i
        // has an empty name, score 100000 - 10000 i and wave 10 - i; row 0 is thus 900000 and wave
        // 50 against 100000 and wave 10, so every row differs from its default.
        for (int i = 0; i < GameConfiguration::HIGHSCORE_COUNT; ++i)
            setEntry(i, formatString(L"P%d", i), 900000 - 1000 * i, 50 - i);
        // Any row other than -1 works; a reset shows as this value turning to -1.
        global->highlightedHighscoreRow = 2;
    }

    // Compares each of the HIGHSCORE_COUNT entries with its default and returns false at the first
    // mismatch.
    bool isDefaultTable()
    {
        for (int i = 0; i < GameConfiguration::HIGHSCORE_COUNT; ++i)
        {
            const HIGHSCOREENTRY& entry = global->configuration.highscores[i];
            // An empty stored name has a zero first element; row 9's default is score 10000 and
            // wave 1.
            if (entry.name[0] != 0 || entry.score != 100000 - 10000 * i || entry.wave != 10 - i)
                return false;
        }
        return true;
    }
};
}

TEST_F(HighscoreOptionsTest, BuildsTitleOkWorldWideLinkUploadAndResetWithConfirmation)
{
    global->menuBackground = new ContextMenuBackground();
    ContextHighscoreOptions screen;

    EXPECT_TRUE(screen.bDeleteWhenClosed);
    EXPECT_TRUE(screen.bEscapeCloses);
    EXPECT_EQ(screen.pBackground, static_cast<IxoBase*>(global->menuBackground));

    // Children in order: title, OK, the world-wide link, upload, reset.
    ASSERT_EQ(screen.countChildren(), 5);
    TextLabel* title = dynamic_cast<TextLabel*>(screen.childAt(0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, language->getText(TXT_HIGHSCOREOPTIONS));
    EXPECT_EQ(title->pFont, global->fontLarge);
    EXPECT_EQ(title->alignFlags, 5 | 0x10);
    EXPECT_FLOAT_EQ(title->position.y, 200.0f);

    MenuButtonBack* ok = dynamic_cast<MenuButtonBack*>(screen.childAt(1));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->caption, language->getText(TXT_OK));
    EXPECT_FLOAT_EQ(ok->position.x, 0.0f);
    EXPECT_FLOAT_EQ(ok->position.y, -200.0f);
    EXPECT_FLOAT_EQ(ok->pSkin->width, 160.0f);

    GUIlinkButton* worldWide = dynamic_cast<GUIlinkButton*>(screen.childAt(2));
    ASSERT_NE(worldWide, nullptr);
    EXPECT_EQ(worldWide->caption, language->getText(TXT_WORLDWIDESCORES));
    EXPECT_EQ(worldWide->hint, language->getText(TXT_WORLDWIDESCORESHINT));
    EXPECT_EQ(worldWide->address, L"http://www.tessaly.example/vok/highscoretable.php");
    EXPECT_FLOAT_EQ(worldWide->position.x, 0.0f);
    EXPECT_FLOAT_EQ(worldWide->position.y, 100.0f);

    ASSERT_EQ(static_cast<BasicLink*>(screen.uploadButton), screen.childAt(3));
    EXPECT_EQ(screen.uploadButton->caption, language->getText(TXT_UPLOADSCORES));
    EXPECT_EQ(screen.uploadButton->hint, language->getText(TXT_UPLOADSCORESHINT));
    EXPECT_FLOAT_EQ(screen.uploadButton->position.y, 50.0f);

    // The reset button carries its own question text, shown in the message box it opens.
    ASSERT_EQ(static_cast<BasicLink*>(screen.resetButton), screen.childAt(4));
    EXPECT_EQ(screen.resetButton->caption, language->getText(TXT_RESETSCORES));
    EXPECT_EQ(screen.resetButton->hint, language->getText(TXT_RESETSCORESHINT));
    EXPECT_EQ(screen.resetButton->confirmText, language->getText(TXT_CONFIRM));
    EXPECT_FLOAT_EQ(screen.resetButton->position.x, 0.0f);
    EXPECT_FLOAT_EQ(screen.resetButton->position.y, -50.0f);

    // Every button is reachable by keys; the title is not.
    EXPECT_EQ(screen.navigationList.countChildren(), 4);
}

TEST_F(HighscoreOptionsTest, WorldWideScoresEndsTheProgramForTheTablesPage)
{
    ContextHighscoreOptions* screen = pushOptions();
    // The link does not open anything itself: it asks the stack to quit and leaves its address in
    // exitAddress for the program to act on.
    clickOn(static_cast<GUIlinkButton*>(screen->childAt(2)));
    EXPECT_TRUE(stack->bQuit);
    EXPECT_EQ(global->exitAddress, L"http://www.tessaly.example/vok/highscoretable.php");
}

TEST_F(HighscoreOptionsTest, ResetAsksAndOnlyYesResetsTheTableAndTheHighlight)
{
    const struct
    {
        int answer; // 0 YES, 1 NO, -1 the box closed without an answer (Escape)
        bool reset;
    } cases[] = {{0, true}, {1, false}, {-1, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "answer " << c.answer);
        playedTable();
        ContextHighscoreOptions* screen = pushOptions();

        // The click only opens the question box on top of the stack; the table is untouched until
        // an answer comes back.
        clickOn(screen->resetButton);
        ContextMessageBox* box = dynamic_cast<ContextMessageBox*>(stack->top());
        ASSERT_NE(box, nullptr);
        // Nothing happens while the question is open.
        EXPECT_FALSE(isDefaultTable());
        EXPECT_EQ(global->highlightedHighscoreRow, 2);
        // The box writes its answer straight into the reset button's confirmAnswer, which the
        // button reads once the box is closed.
        ASSERT_EQ(box->pAnswer, &screen->resetButton->confirmAnswer);

        // The box's answer, as its buttons give it.
        *box->pAnswer = c.answer;
        box->bFinished = true;
        // One frame lets the finished box leave the stack, the next lets the options screen act on
        // the answer, so the checks below see its outcome.
        frames(2);
        ASSERT_EQ(stack->top(), static_cast<Context*>(screen));

        EXPECT_EQ(isDefaultTable(), c.reset);
        EXPECT_EQ(global->highlightedHighscoreRow, c.reset ? -1 : 2);
        if (!c.reset)
        {
            // NO and Escape leave row 0 as playedTable wrote it.
            EXPECT_EQ(global->configuration.highscores[0].score, 900000);
        }

        // Closing the options screen empties the stack, so the next case builds its table and
        // screen from scratch.
        screen->bFinished = true;
        frame();
        ASSERT_EQ(stack->countChildren(), 0);
    }
}

TEST_F(HighscoreOptionsTest, HallOfFameShowsTheResetTableWhenItIsEnteredAgain)
{
    playedTable();
    ContextHighscores* hall = new ContextHighscores();
    stack->push(hall);
    frame();
    clickOn(hall->optionsButton);
    ContextHighscoreOptions* options = dynamic_cast<ContextHighscoreOptions*>(stack->top());
    ASSERT_NE(options, nullptr);
    clickOn(options->resetButton);
    ContextMessageBox* box = dynamic_cast<ContextMessageBox*>(stack->top());
    ASSERT_NE(box, nullptr);
    *box->pAnswer = 0;
    box->bFinished = true;
    // Two frames, as above, for the YES to reset the table before OK is clicked.
    frames(2);
    clickOn(static_cast<MenuButtonBack*>(options->childAt(1)));
    frame();
    // OK of the options screen pops it and makes the Hall of Fame the top screen again, entered
    // anew.
    ASSERT_EQ(stack->top(), static_cast<Context*>(hall));
    EXPECT_TRUE(isDefaultTable());
    EXPECT_EQ(global->highlightedHighscoreRow, -1);

    // Row 0 now reads "..." 10 100,000 in white.
    const fonttest::Picture shown = draw(hall);
    const fonttest::Picture expected = drawReference(
        [&]
        {
            static const uint8_t white[4] = {255, 255, 255, 255};
            font->drawTextAt(-250.0f, 150.0f, 0.0f, white, 0, L"...");
            font->drawTextAt(100.0f, 150.0f, 0.0f, white, 8, L"10");
            font->drawTextAt(250.0f, 150.0f, 0.0f, white, 8, L"100,000");
        });
    // Window rows 88 to 102 hold row 0's glyphs (top at 240 - 150 = 90, ten rows high) with two
    // rows of margin on each side.
    EXPECT_EQ(differingInRows(shown, expected, 240 - 150 - 2, 240 - 150 + 12), 0);
}
