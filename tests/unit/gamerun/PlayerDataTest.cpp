// One player's side of a run on the program's own data: the counters a new player starts with,
// extra lives, food and coins, guns, lost lives with and without shared lives, and the kill
// bonuses.

#include "GameRunFixture.h"

#include "BonusPopup.h"
#include "EntityLayer.h"
#include "PlayerHud.h"
#include "SkyBackground.h"
#include "Weapon.h"

using runtest::GameRunTest;

namespace
{

class PlayerDataTest : public GameRunTest
{
protected:
    // Counts the bonus popups waiting in the given player's HUD, so each extra life, treasure or
    // kill bonus shows up as one more child of popupLayer.
    int popups(int index) { return game->huds[index]->popupLayer.countChildren(); }
    BonusPopup* lastPopup(int index)
    {
        // The cast takes every child of popupLayer to be a BonusPopup; callers check popups()
        // first so they never read from an empty layer.
        return static_cast<BonusPopup*>(game->huds[index]->popupLayer.lastChild);
    }
};

} // namespace

TEST_F(PlayerDataTest, ANewPlayerStartsWithFiveLivesAndTheFirstGun)
{
    // Both player slots are built the same way, so each check runs for index 0 and index 1.
    for (int index : {0, 1})
    {
        SCOPED_TRACE(index);
        PlayerData* p = player(index);
        EXPECT_EQ(p->playerIndex, index);
        EXPECT_EQ(p->state, PlayerData::STATE_NOT_JOINED);
        EXPECT_FALSE(p->hasJoined());
        EXPECT_FALSE(p->isInPlay());
        EXPECT_EQ(p->lives.peek(), 5);
        EXPECT_EQ(p->score.peek(), 0);
        EXPECT_EQ(p->food.peek(), 0);
        EXPECT_EQ(p->missiles.peek(), 0);
        EXPECT_EQ(p->treasure.peek(), 0);
        // The threshold and the step are both 1,000,000: the first extra life comes at one million
        // points and each later one a million further on.
        EXPECT_EQ(p->nextExtraLife.peek(), 1000000);
        EXPECT_EQ(p->extraLifeStep.peek(), 1000000);
        ASSERT_NE(p->ship, nullptr);
        EXPECT_EQ(p->ship->playerIndex, index);
        EXPECT_EQ(p->currentWeapon, p->weapons[0]);
        for (Weapon* weapon : p->weapons)
        {
            ASSERT_NE(weapon, nullptr);
            EXPECT_EQ(weapon->level, 0);
            EXPECT_EQ(weapon->playerIndex, index);
        }
        // Choosing gun 0 at start goes through the same path as a pickup, yet it must not queue a
        // popup.
        EXPECT_EQ(popups(index), 0) << "choosing the first gun is no bonus";
    }
}

TEST_F(PlayerDataTest, ScoreGivesOneExtraLifePerThresholdInAChain)
{
    // Each Extra life popup credits 50,000 points itself. Worked case: 960,000 + 1,000,000 =
    // 1,960,000 crosses 1,000,000, and the popup lifts it to 2,010,000, which crosses 2,000,000;
    // the second popup gives 2,060,000, with the next threshold at 3,000,000. One addition gives
    // at most five lives, so seven crossings still leave 10 lives and 7,250,000 points.
    const struct
    {
        const char* what;
        int32_t before;
        int32_t added;
        int32_t lives;
        int32_t score;
        int32_t next;
        int extraLives;
    } cases[] = {
        {"short of the threshold", 0, 999999, 5, 999999, 1000000, 0},
        {"exactly on it", 0, 1000000, 6, 1050000, 2000000, 1},
        {"the popup's own points reach the next", 960000, 1000000, 7, 2060000, 3000000, 2},
        {"two thresholds in one addition", 0, 2000000, 7, 2100000, 3000000, 2},
        {"five thresholds in one addition", 0, 5000000, 10, 5250000, 6000000, 5},
        {"seven in one addition: five given, the rest passed by", 0, 7000000, 10, 7250000, 8000000, 5},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayerData* p = player(0);
        // The same player is reused across cases, so its lives, score, threshold and popup queue
        // are reset before each addition.
        p->lives.set(5);
        p->score.set(c.before);
        p->nextExtraLife.set(1000000);
        game->huds[0]->popupLayer.deleteChildren();
        p->addScore(c.added);
        EXPECT_EQ(p->lives.peek(), c.lives);
        EXPECT_EQ(p->score.peek(), c.score);
        EXPECT_EQ(p->nextExtraLife.peek(), c.next);
        // ASSERT rather than EXPECT so that lastPopup is never read when no popup was queued.
        ASSERT_EQ(popups(0), c.extraLives);
        if (c.extraLives)
        {
            EXPECT_EQ(lastPopup(0)->titleText, language->getText(TXT_BONUSEXTRALIFE));
            EXPECT_EQ(lastPopup(0)->points, 50000);
            EXPECT_EQ(lastPopup(0)->colourKind, 3);
        }
    }
}

TEST_F(PlayerDataTest, TheScoreStopsAtTheLargestValueInsteadOfWrapping)
{
    // INT32_MAX: a sum past it must clamp here instead of wrapping to a negative score.
    const int32_t most = 2147483647;
    const struct
    {
        const char* what;
        int32_t before;
        int32_t next;
        int32_t added;
        int32_t score;
        int32_t nextAfter;
        int extraLives;
    } cases[] = {
        {"one past the largest", most, 2147000000, 1, most, most, 1},
        {"far past it, the popup's points crossing the last threshold", 2000000000, 2146000000, 500000000,
         most, most, 2},
        {"exactly to it, threshold beyond reach", most - 10, most, 10, most, most, 0},
        {"already there", most, most, 75000, most, most, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayerData* p = player(0);
        p->lives.set(5);
        p->score.set(c.before);
        // Each case starts from its own threshold. Once the last threshold a score can hold has
        // been passed, the next one stays at the largest value, so no later credit can grant
        // another life.
        p->nextExtraLife.set(c.next);
        game->huds[0]->popupLayer.deleteChildren();
        p->addScore(c.added);
        EXPECT_EQ(p->score.peek(), c.score);
        EXPECT_EQ(p->nextExtraLife.peek(), c.nextAfter);
        EXPECT_EQ(p->lives.peek(), 5 + c.extraLives);
        EXPECT_EQ(popups(0), c.extraLives);
    }
}

TEST_F(PlayerDataTest, CountersNoRuleMakesGiveBoundedExtraLivesAndReturn)
{
    // Counters a damaged saved run could bring: each once made the Extra life popup's credit
    // reach the threshold again, in nested calls until the stack ran out.
    const int32_t top = INT32_MAX;
    const struct
    {
        const char* what;
        int32_t score;
        int32_t next;
        int32_t step;
        int32_t added;
        int extraLives;
        int32_t nextAfter;
    } cases[] = {
        {"a step of the bonus's size", 1000000, 1000000, 50000, 1, 5, 1300000},
        {"a step of 0", 1000000, 1000000, 0, 1, 1, top},
        {"a negative step", 1000000, 1000000, -1000000, 1, 1, top},
        {"a threshold that wrapped below 0", 500, -2000000, 1000000, 1, 3, 1000000},
        {"the last threshold a score can hold", 2146990000, 2147000000, 1000000, 20000, 1, top},
        {"no threshold after the last", 2147060000, top, 1000000, 10000, 0, top},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayerData* p = player(0);
        p->lives.set(5);
        p->score.set(c.score);
        p->nextExtraLife.set(c.next);
        p->extraLifeStep.set(c.step);
        game->huds[0]->popupLayer.deleteChildren();
        p->addScore(c.added);
        EXPECT_EQ(popups(0), c.extraLives);
        EXPECT_EQ(p->lives.peek(), 5 + c.extraLives);
        // A nextAfter of -1 would leave the threshold unchecked for that case.
        if (c.nextAfter != -1)
        {
            EXPECT_EQ(p->nextExtraLife.peek(), c.nextAfter);
        }
    }
    // Puts back the game's step of 1,000,000 after the cases spoil it.
    player(0)->extraLifeStep.set(1000000);
}

TEST_F(PlayerDataTest, FoodMakesMissilesAndCoinsMakeTreasure)
{
    const struct
    {
        int32_t food;
        int32_t added;
        int32_t foodAfter;
        int32_t missiles;
    } foods[] = {{0, 24, 24, 0}, {24, 1, 0, 1}, {20, 10, 0, 1}, {0, 25, 0, 1}};
    for (const auto& c : foods)
    {
        SCOPED_TRACE(testing::Message() << c.food << " + " << c.added);
        player(0)->food.set(c.food);
        player(0)->missiles.set(0);
        player(0)->addFood(c.added);
        EXPECT_EQ(player(0)->food.peek(), c.foodAfter);
        EXPECT_EQ(player(0)->missiles.peek(), c.missiles);
    }

    player(1)->addTreasure(99);
    EXPECT_EQ(player(1)->treasure.peek(), 99);
    EXPECT_EQ(player(1)->score.peek(), 0);
    // The 100th coin empties the treasure and pays 75,000 points through one popup of colour kind
    // 4.
    player(1)->addTreasure(1);
    EXPECT_EQ(player(1)->treasure.peek(), 0);
    EXPECT_EQ(player(1)->score.peek(), 75000);
    ASSERT_EQ(popups(1), 1);
    EXPECT_EQ(lastPopup(1)->titleText, language->getText(TXT_BONUSTREASURE));
    EXPECT_EQ(lastPopup(1)->colourKind, 4);
}

TEST_F(PlayerDataTest, SwitchingGunsCarriesTheLevelAndTheSameGunRaisesIt)
{
    PlayerData* p = player(0);
    // Starting at level 3 shows both rules: picking the gun in use raises it to 4, and each other
    // gun then takes over that 4.
    p->weapons[0]->level = 3;
    p->switchWeapon(0);
    EXPECT_EQ(p->currentWeapon, p->weapons[0]);
    EXPECT_EQ(p->weapons[0]->level, 4) << "the gun in use gains a level";
    p->switchWeapon(2);
    EXPECT_EQ(p->currentWeapon, p->weapons[2]);
    EXPECT_EQ(p->weapons[2]->level, 4) << "another gun keeps the level";
    p->switchWeapon(1);
    EXPECT_EQ(p->weapons[1]->level, 4);
}

TEST_F(PlayerDataTest, AGunIndexOutsideTheThreeGunsIsFatal)
{
    setPlayerState(0, PlayerData::STATE_PLAYING);
    for (int gun : {3, -1})
    {
        SCOPED_TRACE(testing::Message() << "gun " << gun);
        // expectFatal matches the assertion's report line by line. The line number is matched only
        // by its " Line: " prefix.
        expectFatal([&] { player(0)->switchWeapon(gun); },
                    {"error(): Error: Assertion failed.", " Statement: index>=0 && index<MAXWEAPONS",
                     " Function: switchWeapon()", " File: PlayerData.cpp", " Line: "});
    }
    EXPECT_EQ(player(0)->currentWeapon, player(0)->weapons[0]) << "this process went on untouched";
}

TEST_F(PlayerDataTest, ALostLifeCostsFirepowerAndALife)
{
    const struct
    {
        int32_t level;
        int32_t after;
    } cases[] = {{20, 15}, {8, 4}, {3, 1}, {1, 0}, {0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        PlayerData* p = player(0);
        p->lives.set(3);
        // loseLife leaves the player ENTERING, so each case has to put it back into PLAYING before
        // the next hit.
        setPlayerState(0, PlayerData::STATE_PLAYING);
        // Explosions and the sky's shake are cleared so that the counts of 2 and 10 belong to this
        // hit alone.
        game->explosionLayer->deleteChildren();
        game->sky->shakeX = 0;
        p->currentWeapon->level = c.level;
        p->loseLife();
        EXPECT_EQ(p->currentWeapon->level, c.after);
        EXPECT_EQ(p->lives.peek(), 2);
        EXPECT_EQ(p->state, PlayerData::STATE_ENTERING);
        EXPECT_EQ(p->stateGoto, PlayerData::STATE_PLAYING);
        EXPECT_DOUBLE_EQ(p->stateLeft, 1.5) << "the ship is back 1.5 s later";
        EXPECT_EQ(game->explosionLayer->countChildren(), 2) << "smoke and sparks";
        EXPECT_EQ(game->sky->shakeX, 10);
    }
    // Only a flying ship can be hit.
    player(0)->lives.set(3);
    // The last case left the player ENTERING, so this call must leave the lives at 3.
    player(0)->loseLife();
    EXPECT_EQ(player(0)->lives.peek(), 3);
}

TEST_F(PlayerDataTest, TheLastLifeTakesOneFromAPartnerWithSharedLives)
{
    const struct
    {
        const char* what;
        bool shared;
        int partnerState;
        int32_t partnerLives;
        int state;
        int32_t partnerLivesAfter;
        bool assist;
    } cases[] = {
        {"partner with two lives gives one", true, PlayerData::STATE_PLAYING, 2, PlayerData::STATE_ENTERING,
         1, true},
        {"an entering partner gives too", true, PlayerData::STATE_ENTERING, 4, PlayerData::STATE_ENTERING, 3,
         true},
        {"partner with one life gives nothing", true, PlayerData::STATE_PLAYING, 1, PlayerData::STATE_OUT, 1,
         false},
        {"without shared lives", false, PlayerData::STATE_PLAYING, 5, PlayerData::STATE_OUT, 5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The shared-lives setting is read when a life is lost, so each case sets it first.
        global->configuration.bSharedLives = c.shared;
        game->huds[1]->popupLayer.deleteChildren();
        player(1)->score.set(0);
        player(1)->lives.set(c.partnerLives);
        // A partner that is PLAYING or ENTERING can give a life only while it has more than one,
        // and the gift pays it the 50,000-point Life assist.
        setPlayerState(1, c.partnerState);
        player(0)->lives.set(1);
        setPlayerState(0, PlayerData::STATE_PLAYING);
        player(0)->loseLife();
        EXPECT_EQ(player(0)->lives.peek(), 0);
        EXPECT_EQ(player(0)->state, c.state);
        EXPECT_EQ(player(1)->lives.peek(), c.partnerLivesAfter);
        EXPECT_EQ(popups(1), c.assist ? 1 : 0);
        EXPECT_EQ(player(1)->score.peek(), c.assist ? 50000 : 0) << "Life assist goes to the partner";
        // Player 1 stays in play in every case, so the run must not finish.
        EXPECT_FALSE(game->bFinished) << "a player is still in play";
    }
}

TEST_F(PlayerDataTest, TheLastPlayerOutEndsTheRun)
{
    player(0)->lives.set(1);
    setPlayerState(0, PlayerData::STATE_PLAYING);
    // With only player 0 joined, its last life puts the whole game into GAME_OVER.
    player(0)->loseLife();
    EXPECT_EQ(player(0)->state, PlayerData::STATE_OUT);
    EXPECT_EQ(game->state, GameController::STATE_GAME_OVER);
    EXPECT_FALSE(game->bFinished) << "the game-over banner shows first";
    // A 5-second step runs out the banner's wait, and only then is the run finished.
    game->tickState(0.0, 5.0);
    EXPECT_TRUE(game->bFinished);
}

TEST_F(PlayerDataTest, ThreeKillsInABurstAreAMultiKill)
{
    PlayerData* p = player(0);
    setPlayerState(0, PlayerData::STATE_PLAYING);
    // Putting the wave start far in the past keeps the Early bird bonus out of these kills.
    game->waveStartTime = -100.0;
    // Two kills 0.9 s apart, then a pause: no bonus.
    for (double t : {10.0, 10.9})
    {
        game->contextTime = t;
        p->onKill();
    }
    game->contextTime = 12.0;
    // The burst is checked in draw(): at 12.0 the last kill lies 1.1 s back, so a burst of two
    // closes with no bonus and the count resets.
    p->draw();
    EXPECT_EQ(p->multiKillCount, 0);
    EXPECT_EQ(popups(0), 0);
    // Three such kills give 300 points once the burst is over.
    for (double t : {20.0, 20.9, 21.8})
    {
        game->contextTime = t;
        p->onKill();
        p->draw();
    }
    EXPECT_EQ(p->multiKillCount, 3);
    game->contextTime = 22.5;
    // 22.5 is 0.7 s after the kill at 21.8, still inside the one-second window.
    p->draw();
    EXPECT_EQ(p->multiKillCount, 3) << "within a second of the last kill the burst still runs";
    game->contextTime = 22.81;
    // 22.81 is just over a second after 21.8, so the burst of three closes and pays 300 points.
    p->draw();
    EXPECT_EQ(p->multiKillCount, 0);
    ASSERT_EQ(popups(0), 1);
    EXPECT_EQ(lastPopup(0)->titleText, language->getText(TXT_BONUSMULTIKILL));
    EXPECT_EQ(p->score.peek(), 300);
    // killsThisWave counts all five kills, bursts or not.
    EXPECT_EQ(p->killsThisWave, 5);
    EXPECT_DOUBLE_EQ(p->lastKillTime, 21.8);
}

TEST_F(PlayerDataTest, EarlyBirdAndFirstKill)
{
    setPlayerState(0, PlayerData::STATE_PLAYING);
    game->system = 3;
    game->waveStartTime = 5.0;
    // The kill comes 2.9 s into the wave, inside the three-second window, and pays 15,000.
    game->contextTime = 7.9;
    player(0)->onKill();
    ASSERT_EQ(popups(0), 1);
    EXPECT_EQ(lastPopup(0)->titleText, language->getText(TXT_BONUSEARLYBIRD));
    EXPECT_EQ(player(0)->score.peek(), 15000);
    // Zeroing the wave start is what closes Early bird for the rest of the wave.
    EXPECT_EQ(game->waveStartTime, 0.0) << "no later kill of the wave qualifies";
    EXPECT_TRUE(game->bFirstKillOpen) << "First kill needs two players in play";

    // An ENTERING player already counts as in play, which opens First kill for player 1.
    setPlayerState(1, PlayerData::STATE_ENTERING);
    game->contextTime = 8.0;
    player(1)->onKill();
    ASSERT_EQ(popups(1), 1);
    EXPECT_EQ(lastPopup(1)->titleText, language->getText(TXT_BONUSFIRSTKILL));
    EXPECT_EQ(lastPopup(1)->colourKind, 5);
    EXPECT_EQ(player(1)->score.peek(), 7000);
    EXPECT_FALSE(game->bFirstKillOpen);
    // First kill has been taken this wave, so player 0's kill adds no popup.
    player(0)->onKill();
    EXPECT_EQ(popups(0), 1) << "one First kill a wave";

    // The window closes at exactly three seconds.
    game->waveStartTime = 20.0;
    // Exactly 3.0 s after the wave start, so no Early bird popup is added.
    game->contextTime = 23.0;
    player(0)->onKill();
    EXPECT_EQ(popups(0), 1);
}
