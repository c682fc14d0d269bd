// The players' HUDs on the program's own data and display: the score counting up, the popup
// stack's timeline, the slide in and out, the sides the touch buttons move the HUDs to, and the
// lives and missiles as icons or as one icon and a number.

#include "GameRunFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "BonusPopup.h"
#include "EntityLayer.h"
#include "FontQuad.h"
#include "PlayerHud.h"

using fonttest::Picture;
using runtest::GameRunTest;

namespace
{

class PlayerHudTest : public GameRunTest
{
protected:
    void SetUp() override
    {
        GameRunTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        engine->frameTimer.period = 1.0 / 30.0;
        setPlayerState(0, PlayerData::STATE_ENTERING);
    }
    PlayerHud* hud(int index) { return game->huds[index]; }
};

} // namespace

TEST_F(PlayerHudTest, TheScoreCountsUpHalfTheWayEachFrame)
{
    player(0)->score.set(1000);
    std::vector<int32_t> shown;
    for (int i = 0; i < 12; ++i)
    {
        hud(0)->draw();
        shown.push_back(hud(0)->displayedScore);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{500, 750, 875, 937, 968, 984, 992, 996, 998, 999, 1000, 1000}));
}

TEST_F(PlayerHudTest, TheLargestScoreFitsBesideTheLives)
{
    // Player 1's HUD stands at the left edge: the score from the edge inwards, the lives after it.
    // What the score draws and what the lives draw are told apart by drawing each alone.
    hud(0)->bHidden = false;
    hud(0)->slide = 0;
    const auto shot = [this](int32_t score, int32_t lives)
    {
        player(0)->score.set(score);
        hud(0)->displayedScore = score;
        player(0)->lives.set(lives);
        return capture([this] { hud(0)->draw(); });
    };
    const int32_t most = 2147483647;
    const fonttest::Picture bare = shot(0, 0);
    const fonttest::Picture scored = shot(most, 0);
    const fonttest::Picture lived = shot(0, 3);
    const fonttest::Picture both = shot(most, 3);
    fonttest::keepPicture(both, "hud-largest-score");
    const int plateRows = 60; // the score plate's rows at the top of the window
    const fonttest::Picture::Box score = scored.changedBox(bare);
    const fonttest::Picture::Box lives = lived.changedBox(bare);
    ASSERT_FALSE(score.empty());
    ASSERT_FALSE(lives.empty());
    EXPECT_LT(score.bottom, plateRows);
    EXPECT_GT(score.left, 0) << "the score starts inside the screen";
    EXPECT_LT(score.right + 2, lives.left)
        << "score " << score.left << ".." << score.right << ", lives " << lives.left << ".." << lives.right;
    EXPECT_EQ(both.changedBox(bare).width(), lives.right - score.left + 1);
}

TEST_F(PlayerHudTest, SixPopupsShowFiveAndTheSixthAfterTheFirstScrollsAway)
{
    std::vector<BonusPopup*> popups;
    for (int i = 0; i < 6; ++i)
        popups.push_back(BonusPopup::award(0, L"Bonus", 1000, i));
    EXPECT_EQ(player(0)->score.peek(), 6000) << "each popup credits its points when it is made";
    EXPECT_EQ(popups[5]->valueText, L"1,000");

    int removedAt = 0;
    for (int frame = 1; frame <= 60 && !removedAt; ++frame)
    {
        hud(0)->draw();
        if (hud(0)->popupLayer.countChildren() == 5)
        {
            removedAt = frame;
        }
        else
        {
            EXPECT_EQ(popups[5]->y, 0.0) << "frame " << frame << ": the sixth waits unplaced";
        }
        if (frame <= 30)
        {
            EXPECT_EQ(hud(0)->popupScroll, -25) << "frame " << frame;
        }
    }
    // A second at the top (31 frames of 1/30 s pass it), then 25 frames of scrolling.
    EXPECT_EQ(removedAt, 55);
    EXPECT_EQ(hud(0)->popupScroll, -25);
    EXPECT_EQ(hud(0)->popupTimer, 0.0);
    EXPECT_EQ(popups[5]->y, 480.0 / 2.0 - 20.0 - 25.0 - 25.0 * 4) << "the sixth in the fifth place";
    EXPECT_EQ(popups[1]->y, 480.0 / 2.0 - 20.0 - 25.0);
}

TEST_F(PlayerHudTest, PopupsGlideInAndWaitForAPlayerWhoHasNotJoined)
{
    BonusPopup* popup = BonusPopup::award(1, L"Bonus", 500, 2);
    EXPECT_EQ(player(1)->score.peek(), 500);
    hud(1)->draw();
    EXPECT_EQ(popup->glide, 100) << "not joined: nothing of the HUD is drawn";

    setPlayerState(1, PlayerData::STATE_ENTERING);
    hud(1)->bHidden = false;
    std::vector<int32_t> glides;
    for (int i = 0; i < 8; ++i)
    {
        hud(1)->draw();
        glides.push_back(popup->glide);
    }
    EXPECT_EQ(glides, (std::vector<int32_t>{50, 25, 12, 6, 3, 1, 0, 0}));
}

TEST_F(PlayerHudTest, TheHudSlidesInAndOut)
{
    std::vector<int32_t> slides;
    hud(0)->bHidden = false;
    for (int i = 0; i < 9; ++i)
    {
        hud(0)->draw();
        slides.push_back(hud(0)->slide);
    }
    EXPECT_EQ(slides, (std::vector<int32_t>{125, 62, 31, 15, 7, 3, 1, 0, 0}));
    slides.clear();
    hud(0)->bHidden = true;
    for (int i = 0; i < 10; ++i)
    {
        hud(0)->draw();
        slides.push_back(hud(0)->slide);
    }
    EXPECT_EQ(slides, (std::vector<int32_t>{1, 2, 4, 8, 16, 32, 64, 128, 250, 250}));
}

TEST_F(PlayerHudTest, TheLeftFireButtonPutsTheHudsAndButtonsOnTheOtherSides)
{
    const struct
    {
        int firing;
        int side0;
        float pauseX;
        float missileX;
        float fireX;
    } cases[] = {
        {0, -1, 480.0f, 615.0f, 615.0f}, {1, 1, 160.0f, 25.0f, 25.0f}, {2, -1, 480.0f, 615.0f, 615.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "firing method " << c.firing);
        global->configuration.firingMethod = c.firing;
        PlayerHud first(0);
        PlayerHud second(1);
        EXPECT_EQ(first.side, c.side0);
        EXPECT_EQ(second.side, -c.side0);
        EXPECT_EQ(global->pauseSpot.x, c.pauseX);
        EXPECT_EQ(global->missileSpot.x, c.missileX);
        EXPECT_EQ(global->fireSpot.x, c.fireX);
        EXPECT_EQ(global->pauseSpot.y, 25.0f);
        EXPECT_EQ(global->fireSpot.y, 455.0f);
        BonusPopup popup(0, L"Bonus", L"", 10, 0);
        EXPECT_EQ(popup.side, c.side0) << "player 0's popups follow the HUD";
    }
}

TEST_F(PlayerHudTest, TwoJoinedPlayersMoveTheTouchButtons)
{
    hud(0)->draw();
    EXPECT_EQ(global->pauseSpot, Vector3(480.0f, 25.0f, 0.0f));
    setPlayerState(1, PlayerData::STATE_ENTERING);
    hud(1)->draw();
    EXPECT_EQ(global->pauseSpot, Vector3(350.0f, 455.0f, 0.0f));
    EXPECT_EQ(global->missileSpot, Vector3(290.0f, 455.0f, 0.0f));
    EXPECT_EQ(global->fireSpot.y, 430.0f);
}

TEST_F(PlayerHudTest, PopupColoursByKind)
{
    const uint8_t expected[6][4] = {
        {0, 204, 0, 255},   {204, 0, 0, 255},   {204, 0, 204, 255},
        {0, 204, 204, 255}, {0, 128, 255, 255}, {255, 255, 255, 255},
    };
    for (int kind = 0; kind < 6; ++kind)
    {
        const uint32_t colour = BonusPopup::colourOf(kind);
        uint8_t bytes[4];
        std::memcpy(bytes, &colour, 4);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4),
                  std::vector<uint8_t>(expected[kind], expected[kind] + 4))
            << "kind " << kind;
    }
}

// Player 1's HUD, slid in, in the 800 x 480 window (a design unit a pixel): the lives row along
// the top edge, the missiles row along the bottom, the icons 20 pixels apart.
TEST_F(PlayerHudTest, UpToThreeLivesOrMissilesShowAsIconsMoreAsOneIconAndTheNumber)
{
    hud(0)->bHidden = false;
    hud(0)->slide = 0;
    const auto drawn = [&](int count, const std::wstring& number)
    {
        player(0)->lives.set(count);
        player(0)->missiles.set(count);
        return capture(
            [&]
            {
                hud(0)->draw();
                if (number.empty())
                    return;
                // The number as the HUD's font writes it, where the rule puts it: the reference.
                const int alignment = FontQuad::ALIGN_CAPITAL_MIDDLE;
                PlayerHud::drawText(global->fontMedium, -240.0f, 226.0f, alignment, number);
                PlayerHud::drawText(global->fontMedium, -360.0f, -226.0f, alignment, number);
            });
    };
    const Picture none = drawn(0, L"");
    const Picture one = drawn(1, L"");

    const struct
    {
        const char* name;
        int firstX; // window x of the first icon's centre
        int top;    // window rows top..bottom-1 hold the row
        int bottom;
    } rows[] = {{"lives", 140, 2, 28}, {"missiles", 20, 452, 480}};
    const int PITCH = 20;
    // An icon in a place: the first icon's picture moved there, but for the plate's rivet and a
    // fringe (well under a fifteenth of the place; a missing icon leaves a third of it changed).
    // Pixels that differ in the rectangle x left..right-1, rows of the row, between two pictures,
    // the second one shifted dx to the left.
    const auto differing =
        [](const Picture& a, const Picture& b, int left, int right, int top, int bottom, int dx)
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
            {
                const uint8_t* p = a.at(x, y);
                const uint8_t* q = b.at(x - dx, y);
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24)
                    ++n;
            }
        return n;
    };

    const struct
    {
        int count;
        int icons;
        const wchar_t* number;
    } cases[] = {{0, 0, L""}, {1, 1, L""}, {2, 2, L""}, {3, 3, L""}, {4, 1, L"4"}, {10, 1, L"10"}};
    for (const auto& c : cases)
    {
        const Picture shot = drawn(c.count, L"");
        for (const auto& row : rows)
        {
            SCOPED_TRACE(testing::Message() << c.count << " " << row.name);
            const int slotArea = PITCH * (row.bottom - row.top);
            for (int slot = 0; slot < 4; ++slot)
            {
                const int left = row.firstX - PITCH / 2 + PITCH * slot;
                const bool icon =
                    differing(shot, one, left, left + PITCH, row.top, row.bottom, PITCH * slot) * 15 <
                    slotArea;
                EXPECT_EQ(icon, slot < c.icons)
                    << "an icon in place " << slot << " ("
                    << differing(shot, one, left, left + PITCH, row.top, row.bottom, PITCH * slot) << " of "
                    << slotArea << " pixels differ)";
            }
            // Past the icons: the number where there is one, nothing otherwise.
            const Picture expected = *c.number ? drawn(c.icons, c.number) : none;
            const int from = row.firstX - PITCH / 2 + PITCH * c.icons;
            EXPECT_EQ(differing(shot, expected, from, from + 100, row.top, row.bottom, 0), 0);
            if (*c.number)
            {
                EXPECT_GT(differing(shot, one, from, from + 100, row.top, row.bottom, 0), 20)
                    << "the number is there";
            }
        }
    }
}
