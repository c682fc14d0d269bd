// The controller's per-wave bookkeeping on the program's own data: the resets when a wave starts,
// the Mystery and Charity bonuses paid then, Efficiency and Destroyer paid when a wave is cleared,
// and what the start of a new star system clears.

#include "../gamerun/GameRunFixture.h"

#include "Atom.h"
#include "Banner.h"
#include "BonusPopup.h"
#include "EntityLayer.h"
#include "PlayerHud.h"
#include "Weapon.h"

using runtest::GameRunTest;

namespace
{

// Fixture over GameRunTest that sets which players are in play and reads back the bonus popups
// each HUD shows, so a case loop can check score and popup together.
class WaveBonusTest : public GameRunTest
{
protected:
    void SetUp() override
    {
        GameRunTest::SetUp();
        // A failed or skipped base SetUp leaves no usable game, so nothing below may touch it.
        if (HasFatalFailure() || IsSkipped())
            return;
        game->difficulty.set(1); // no Charity unless a test asks for it
    }

    // Player states for a case: true in play, false not joined; scores and popups cleared.
    void setPlayers(bool first, bool second)
    {
        // Indexed by player, so the one loop below handles both players the same way.
        const bool inPlay[2] = {first, second};
        for (int index : {0, 1})
        {
            if (inPlay[index])
                setPlayerState(index, PlayerData::STATE_PLAYING);
            else
                player(index)->state = PlayerData::STATE_NOT_JOINED;
            // Score and popups are cleared for every case, so a bonus paid in an earlier loop case
            // cannot show up in the next one's checks.
            player(index)->score.set(0);
            game->huds[index]->popupLayer.deleteChildren();
        }
    }

    int popups(int index) { return game->huds[index]->popupLayer.countChildren(); }

    // The newest popup of a player's HUD.
    BonusPopup* lastPopup(int index)
    {
        // Walks to the tail of the HUD's child list, where the newest popup sits; an empty list or
        // a non-popup tail yields null from the dynamic_cast.
        BasicLink* link = game->huds[index]->popupLayer.firstChild;
        while (link && link->next)
            link = link->next;
        return dynamic_cast<BonusPopup*>(link);
    }
};

} // namespace

// Mystery pays 200000 to each player in play when wave 60 starts in a run that never fired a
// missile; wave 59 or any missile earlier pays nothing.
TEST_F(WaveBonusTest, MysteryIsPaidAtTheStartOfWave60ToARunWithoutMissiles)
{
    const struct
    {
        const char* what;
        int32_t wave;
        bool missileEver;
        bool first, second;
        int32_t firstScore, secondScore;
    } cases[] = {
        {"both players in play", 60, false, true, true, 200000, 200000},
        {"only player 1 in play", 60, false, false, true, 0, 200000},
        {"a missile anywhere before", 60, true, true, true, 0, 0},
        {"another wave", 59, false, true, true, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setPlayers(c.first, c.second);
        game->wave = c.wave;
        game->bMissileEver = c.missileEver;
        game->startWave();
        EXPECT_EQ(player(0)->score.peek(), c.firstScore);
        EXPECT_EQ(player(1)->score.peek(), c.secondScore);
        // Only the second player's HUD is checked, because player index 1 is paid in both paying
        // cases; Mystery uses colour kind 4.
        if (c.secondScore)
        {
            ASSERT_EQ(popups(1), 1);
            EXPECT_EQ(lastPopup(1)->titleText, languageText(TXT_BONUSMYSTERY));
            EXPECT_EQ(lastPopup(1)->colourKind, 4);
        }
    }
}

// startWave zeroes the per-wave counters and flags but must keep the missile flags that span a
// system or the whole run.
TEST_F(WaveBonusTest, StartingAWaveResetsThePerWaveState)
{
    setPlayers(true, true);
    game->maxShipDistance = 300.0;
    game->bFirstKillOpen = false;
    game->bMissileThisWave = true;
    game->bMissileThisSystem = true;
    game->bMissileEver = true;
    for (bool& blocked : game->bDropBlocked)
        blocked = true;
    for (int index : {0, 1})
    {
        player(index)->killsThisWave = 7;
        player(index)->volleysThisWave = 9;
        player(index)->lastPickupTime = 4.0;
    }
    game->contextTime = 42.5;
    game->startWave();
    EXPECT_EQ(game->maxShipDistance, 0.0);
    EXPECT_TRUE(game->bFirstKillOpen);
    EXPECT_FALSE(game->bMissileThisWave);
    EXPECT_TRUE(game->bMissileThisSystem) << "kept for the system";
    EXPECT_TRUE(game->bMissileEver) << "kept for the run";
    // The wave's start time is taken from the context clock at the moment startWave runs, here
    // 42.5.
    EXPECT_DOUBLE_EQ(game->waveStartTime, 42.5);
    for (bool blocked : game->bDropBlocked)
        EXPECT_FALSE(blocked);
    for (int index : {0, 1})
    {
        EXPECT_EQ(player(index)->killsThisWave, 0);
        EXPECT_EQ(player(index)->volleysThisWave, 0);
        EXPECT_EQ(player(index)->lastPickupTime, 0.0);
    }
}

// Charity pays only at difficulty 0, to each player in play whose weapon level lags, with no
// points. The table gives the counts: at system 7, levels 0 and 1 get 2 and 1 atoms; at system 10,
// level 1 gets 3 and level 4 gets none.
TEST_F(WaveBonusTest, CharityGivesRookiesWithLaggingGunsAtomsFromAbove)
{
    const struct
    {
        const char* what;
        int difficulty;
        int32_t system;
        int32_t firstLevel, secondLevel;
        bool secondInPlay;
        int firstAtoms, secondAtoms; // -1: no Charity popup
    } cases[] = {
        {"system 10, level 1: three atoms", 0, 10, 1, 4, true, 3, -1},
        {"system 10, level 4 or more: nothing", 0, 10, 4, 7, true, -1, -1},
        {"Veteran: never", 1, 10, 0, 0, true, -1, -1},
        {"systems 0 and 1: nobody lags", 0, 1, 0, 0, true, -1, -1},
        {"system 2 asks level 0", 0, 2, 0, 0, true, -1, -1},
        {"system 5: both players, in order", 0, 5, 0, 1, true, 1, -1},
        {"system 7: both lag", 0, 7, 0, 1, true, 2, 1},
        {"a player out of play gets none", 0, 7, 0, 0, false, 2, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setPlayers(true, c.secondInPlay);
        game->pickupLayer->deleteChildren();
        // The wave number follows from the system, e.g. system 7 gives wave 71, so both are
        // consistent for startWave.
        game->wave = c.system * 10 + 1;
        game->system = c.system;
        game->difficulty.set(c.difficulty);
        player(0)->currentWeapon->level = c.firstLevel;
        player(1)->currentWeapon->level = c.secondLevel;

        // Replays the draws: the difficulty's read, then per player the popup (with its own
        // draws, whatever they are) and per atom its x, its y and its fall speed.
        const uint32_t start = sharedRandomState;
        // The probe is built before the state is reset, so only its get() consumes draws, the same
        // read startWave makes of the difficulty.
        MaskedInt probe(c.difficulty);
        sharedRandomState = start;
        probe.get();
        std::vector<std::pair<double, double>> expected;
        const int atoms[2] = {c.firstAtoms, c.secondAtoms};
        for (int index : {0, 1})
        {
            if (atoms[index] < 0)
                continue;
            // Called only for the draws it makes; the popups it adds are deleted below, before
            // startWave runs.
            BonusPopup::award(index, languageText(TXT_BONUSCHARITY), 0, 4);
            for (int i = 0; i < atoms[index]; ++i)
            {
                const int32_t r1 = sharedRandom();
                const int32_t r2 = sharedRandom();
                sharedRandom();
                // Worked example: r1 = 1234 gives x = 34 + 20 = 54, and r2 = 257 gives y = -57 -
                // 10 = -67. This is why the bounds below are x 20 to 619 and y -109 to -10.
                expected.push_back({r1 % 600 + 20.0, -(r2 % 100) - 10.0});
            }
        }
        // The state after the replay is what startWave must reach, which proves it made exactly
        // these draws in this order.
        const uint32_t end = sharedRandomState;
        for (int index : {0, 1})
            game->huds[index]->popupLayer.deleteChildren();
        // The state is rewound so that startWave sees the same sequence the replay used.
        sharedRandomState = start;

        game->startWave();
        EXPECT_EQ(sharedRandomState, end);
        EXPECT_EQ(popups(0), c.firstAtoms >= 0 ? 1 : 0);
        EXPECT_EQ(popups(1), c.secondAtoms >= 0 ? 1 : 0);
        if (c.firstAtoms >= 0)
        {
            EXPECT_EQ(lastPopup(0)->titleText, languageText(TXT_BONUSCHARITY));
            EXPECT_EQ(lastPopup(0)->points, 0);
            EXPECT_EQ(player(0)->score.peek(), 0);
        }
        // Atoms must lie in the layer in the order expected was filled: player 0's atoms first,
        // then player 1's, each in draw order.
        ASSERT_EQ(game->pickupLayer->countChildren(), static_cast<int>(expected.size()));
        size_t i = 0;
        for (BasicLink* link = game->pickupLayer->firstChild; link; link = link->next, ++i)
        {
            Atom* atom = dynamic_cast<Atom*>(link);
            ASSERT_NE(atom, nullptr);
            EXPECT_TRUE(atom->bCharity);
            EXPECT_EQ(atom->x, expected[i].first);
            EXPECT_EQ(atom->y, expected[i].second);
            EXPECT_GE(atom->x, 20.0);
            EXPECT_LE(atom->x, 619.0);
            EXPECT_LE(atom->y, -10.0);
            EXPECT_GE(atom->y, -109.0);
        }
    }
}

// Efficiency pays 15000 with colour kind 1 when kills reach at least the shots fired and there is
// at least one kill. Rams count, so 3 kills from 0 shots pays, while 0 from 0 does not.
TEST_F(WaveBonusTest, EfficiencyNeedsAKillPerShotAndNoMissile)
{
    const struct
    {
        const char* what;
        int32_t kills, volleys;
        bool missile;
        bool inPlay;
        bool bonus;
    } cases[] = {
        {"12 kills from 12 shots", 12, 12, false, true, true},
        {"11 kills from 12 shots", 11, 12, false, true, false},
        {"3 rammed without firing", 3, 0, false, true, true},
        {"no kill, no shot", 0, 0, false, true, false},
        {"a missile in the wave", 12, 12, true, true, false},
        {"out of lives", 12, 12, false, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setPlayers(true, false);
        // Set after setPlayers, which would otherwise put the player back in play.
        if (!c.inPlay)
            player(0)->state = PlayerData::STATE_OUT;
        game->bMissileThisWave = c.missile;
        player(0)->killsThisWave = c.kills;
        player(0)->volleysThisWave = c.volleys;
        game->awardWaveBonuses();
        EXPECT_EQ(player(0)->score.peek(), c.bonus ? 15000 : 0);
        EXPECT_EQ(popups(0), c.bonus ? 1 : 0);
        if (c.bonus)
        {
            EXPECT_EQ(lastPopup(0)->colourKind, 1);
        }
    }
}

// Destroyer pays 10000 with colour kind 5 to the player with more kills, but only when both are in
// play and both killed. 10 against 0, a tie, or a lone player pays nobody.
TEST_F(WaveBonusTest, DestroyerGoesToTheBetterOfTwoWhenBothKilled)
{
    const struct
    {
        const char* what;
        int32_t firstKills, secondKills;
        bool bothInPlay;
        int winner; // -1 nobody
    } cases[] = {
        {"10 and 0", 10, 0, true, -1}, {"10 and 1", 10, 1, true, 0}, {"1 and 10", 1, 10, true, 1},
        {"5 and 5", 5, 5, true, -1},   {"alone", 10, 1, false, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setPlayers(true, c.bothInPlay);
        game->bMissileThisWave = false;
        player(0)->killsThisWave = c.firstKills;
        player(1)->killsThisWave = c.secondKills;
        // Many shots: no Efficiency in the way.
        player(0)->volleysThisWave = player(1)->volleysThisWave = 100;
        game->awardWaveBonuses();
        for (int index : {0, 1})
        {
            EXPECT_EQ(player(index)->score.peek(), c.winner == index ? 10000 : 0) << "player " << index;
            EXPECT_EQ(popups(index), c.winner == index ? 1 : 0);
        }
        if (c.winner >= 0)
        {
            EXPECT_EQ(lastPopup(c.winner)->titleText, languageText(TXT_BONUSDESTROYER));
            EXPECT_EQ(lastPopup(c.winner)->colourKind, 5);
        }
    }
}

TEST_F(WaveBonusTest, AMissileCancelsTheWavesBonusesForThatWaveOnly)
{
    setPlayers(true, true);
    // startWave first zeroes the kills and volleys left over from the fixture, so only the values
    // set below count.
    game->startWave();
    player(0)->killsThisWave = 10;
    player(1)->killsThisWave = 1;
    game->bMissileThisWave = true;
    game->awardWaveBonuses();
    EXPECT_EQ(player(0)->score.peek(), 0);
    EXPECT_EQ(player(1)->score.peek(), 0);

    // The next wave's start clears bMissileThisWave, so the bonuses pay again.
    game->startWave();
    player(0)->killsThisWave = 10;
    player(1)->killsThisWave = 1;
    // Player 1, with 1 kill from 5 shots, earns nothing. Player 0, with 10 kills and no shots,
    // earns both Efficiency and Destroyer.
    player(1)->volleysThisWave = 5;
    game->awardWaveBonuses();
    EXPECT_EQ(player(0)->score.peek(), 15000 + 10000) << "Efficiency and Destroyer";
    EXPECT_EQ(player(1)->score.peek(), 0);
}

TEST_F(WaveBonusTest, ANewSystemEmptiesTheLayersAndBringsTheShipsBack)
{
    setPlayers(true, false);
    player(1)->state = PlayerData::STATE_OUT;
    // Each of these six layers gets two sprites and must come back empty; the enemy layer is
    // filled separately because it must keep its sprite.
    EntityLayer* cleared[] = {game->enemyProjectileLayer, game->playerBulletLayer, game->pickupLayer,
                              game->backEffectLayer,      game->frontEffectLayer,  game->explosionLayer};
    for (EntityLayer* layer : cleared)
    {
        layer->appendChild(new Sprite(10.0, 10.0, nullptr));
        layer->appendChild(new Sprite(20.0, 10.0, nullptr));
    }
    game->enemyLayer->appendChild(new Sprite(30.0, 10.0, nullptr));
    // All three banners are showing beforehand, so the checks below prove that resetForNewSystem
    // hides them.
    game->topBanner->setText(L"Wave 10", 3.0, 0);
    game->middleBanner->setText(L"Title", 3.0, 0);
    game->bottomBanner->setText(L"Sub", 3.0, 0);
    game->bMissileThisSystem = true;
    game->bMissileThisWave = true;
    game->bMissileEver = true;

    game->resetForNewSystem();
    for (EntityLayer* layer : cleared)
        EXPECT_EQ(layer->firstChild, nullptr);
    EXPECT_EQ(game->enemyLayer->countChildren(), 1) << "the enemies' layer is left alone";
    EXPECT_FALSE(game->topBanner->isShowing());
    EXPECT_FALSE(game->middleBanner->isShowing());
    EXPECT_FALSE(game->bottomBanner->isShowing());
    EXPECT_FALSE(game->bMissileThisSystem);
    // Of the missile flags, only the system one is cleared; the wave and run flags survive the new
    // system.
    EXPECT_TRUE(game->bMissileThisWave);
    EXPECT_TRUE(game->bMissileEver);
    // Only a player in play is sent back to STATE_ENTERING.
    EXPECT_EQ(player(0)->state, PlayerData::STATE_ENTERING);
    EXPECT_EQ(player(1)->state, PlayerData::STATE_OUT) << "only players in play come back";
}
