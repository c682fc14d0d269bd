// Saving a run into the current profile and continuing it: what the continue point and the
// checkpoint hold after a cleared wave and a cleared system, what a lost life patches, what game
// over and the end of the run clear, and the run a record restores.

#include "GameRunFixture.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Banner.h"
#include "BonusPopup.h"
#include "ByteOrder.h"
#include "ContextManager.h"
#include "ContextEnding.h"
#include "ContextHighscores.h"
#include "ContextMission.h"
#include "ContextResults.h"
#include "EntityLayer.h"
#include "PlanetFlyby.h"
#include "MenuButton.h"
#include "MotherEgg.h"
#include "PlayerHud.h"
#include "ProfileData.h"
#include "SaveGameData.h"
#include "Weapon.h"

using runtest::GameRunTest;

namespace
{

// The counters a save record carries for a player, in the record's order.
struct Counters
{
    int32_t lives, score, food, missiles, nextExtraLife, extraLifeStep, treasure;
    bool operator==(const Counters& o) const
    {
        return lives == o.lives && score == o.score && food == o.food && missiles == o.missiles &&
               nextExtraLife == o.nextExtraLife && extraLifeStep == o.extraLifeStep && treasure == o.treasure;
    }
};

std::ostream& operator<<(std::ostream& out, const Counters& c)
{
    return out << "lives " << c.lives << ", score " << c.score << ", food " << c.food << ", missiles "
               << c.missiles << ", next extra life " << c.nextExtraLife << " (+" << c.extraLifeStep
               << "), treasure " << c.treasure;
}

const Counters FRESH = {5, 0, 0, 0, 1000000, 1000000, 0};

// A player's part of a saved record, read from the stored bytes as any reader must: a masked
// value is word 32 XOR word 65 of its 264 bytes.
Counters storedCounters(const SaveGameData& record, int player)
{
    const uint8_t* block = reinterpret_cast<const uint8_t*>(&record) + (player == 0 ? 548 : 2408);
    int32_t values[7];
    for (int k = 0; k < 7; ++k)
    {
        const uint8_t* counter = block + 4 + 264 * k;
        values[k] = static_cast<int32_t>(readLE32(counter + 128) ^ readLE32(counter + 260));
    }
    return {values[0], values[1], values[2], values[3], values[4], values[5], values[6]};
}

int32_t storedInt(const SaveGameData& record, size_t offset)
{
    return readLE32s(reinterpret_cast<const uint8_t*>(&record) + offset);
}

std::vector<uint8_t> bytesOf(const void* start, size_t length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(start);
    return std::vector<uint8_t>(bytes, bytes + length);
}

class SaveGameTest : public GameRunTest
{
protected:
    ProfileData& profile() { return global->profiles.currentProfile(); }
    SaveGameData& continuePoint() { return profile().savedGames[0]; }
    SaveGameData& checkpoint() { return profile().savedGames[1]; }

    // Puts the run in a wave as the script would have it.
    void atWave(int n)
    {
        game->wave = n;
        game->stage = (n - 1) % 10;
        game->system = (n - 1) / 10;
    }

    // A player in the run with its counters and its gun.
    void playing(int index, const Counters& c, int gun, int level)
    {
        PlayerData* p = player(index);
        setPlayerState(index, PlayerData::STATE_PLAYING);
        p->lives.set(c.lives);
        p->score.set(c.score);
        p->food.set(c.food);
        p->missiles.set(c.missiles);
        p->nextExtraLife.set(c.nextExtraLife);
        p->extraLifeStep.set(c.extraLifeStep);
        p->treasure.set(c.treasure);
        p->currentWeapon = p->weapons[gun];
        p->currentWeapon->level = level;
    }

    Counters counters(int index)
    {
        PlayerData* p = player(index);
        return {p->lives.get(),         p->score.get(),         p->food.get(),    p->missiles.get(),
                p->nextExtraLife.get(), p->extraLifeStep.get(), p->treasure.get()};
    }

    // The gun in use and the level of each of the three.
    void expectGuns(int index, int gun, int level)
    {
        PlayerData* p = player(index);
        EXPECT_EQ(p->currentWeapon, p->weapons[gun]) << "player " << index;
        for (int k = 0; k < PlayerData::MAXWEAPONS; ++k)
            EXPECT_EQ(p->weapons[k]->level, k == gun ? level : 0) << "player " << index << " gun " << k;
    }

    // The wave is cleared with no wave bonus to change the score (a missile flew in it).
    void clearWave()
    {
        game->bMissileThisWave = true;
        game->setState(GameController::STATE_WAVE_CLEARED, 0.0, true);
    }

    // The run is left and a new one started from a record, as the mission page does.
    void continueFrom(int type, SaveGameData* record)
    {
        delete game;
        game = new GameController();
        game->start(type, record);
    }

    // The run left for the mission page, which has had its first frame.
    ContextMission* openMissionPage()
    {
        delete game;
        game = nullptr;
        ContextMission* page = new ContextMission();
        global->contextManager->push(page);
        menuapp::stepFrame(engine, global->contextManager);
        return page;
    }

    // The profiles file written and read back, as between two sessions, then Continue on the
    // mission page as a player clicks it: the page must offer the saved run, named by `hint`.
    void continueFromMissionPage(const std::wstring& hint)
    {
        global->profiles.save();
        global->profiles.load();
        ContextMission* page = openMissionPage();
        ContextManager* stack = global->contextManager;
        ASSERT_FALSE(page->continueButton->bInactive) << "Continue is offered";
        EXPECT_EQ(page->continueButton->hint, hint);
        page->continueButton->bClicked = true;
        menuapp::stepFrame(engine, stack);
        game = global->gameController;
        ASSERT_NE(game, nullptr) << "the run started";
    }

    // A mother egg at its last crack destroyed by player `shooter`: the end bonus is paid.
    void destroyMotherEgg(int shooter)
    {
        MotherEgg* egg = new MotherEgg();
        game->enemyLayer->appendChild(egg);
        egg->crack = MotherEgg::LAST_CRACK;
        egg->hitPoints = 100;
        egg->damage(100, shooter);
        ASSERT_TRUE(egg->bDead);
        game->enemyLayer->releaseAllChildren();
    }

    // Runs the controller's delays by seconds, in frame-sized steps.
    void advance(double seconds)
    {
        const double step = 1.0 / 30.0;
        for (double left = seconds; left > 1e-9; left -= step)
            game->tickState(0.0, std::min(step, left));
    }
};

} // namespace

TEST_F(SaveGameTest, ARunSavedAfterWave37ContinuesWithWave38AsItWas)
{
    const Counters saved = {3, 123450, 7, 2, 2000000, 1000000, 11};
    atWave(37);
    playing(0, saved, 2, 6);
    game->bMissileThisSystem = true;
    game->bMissileEver = true;
    game->difficulty.set(1);
    clearWave();

    const SaveGameData& record = continuePoint();
    EXPECT_TRUE(record.bValidData);
    EXPECT_FALSE(checkpoint().bValidData) << "no system was cleared";
    EXPECT_EQ(storedInt(record, 4), 37);
    EXPECT_EQ(storedInt(record, 8), 6);
    EXPECT_EQ(storedInt(record, 12), 3);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&record);
    EXPECT_EQ(bytes[16], 1) << "bMissileThisSystem";
    EXPECT_EQ(bytes[17], 1) << "bMissileEver";
    EXPECT_EQ(bytes[548], 1) << "player 0 joined";
    EXPECT_EQ(bytes[2408], 0) << "player 1 did not";
    EXPECT_EQ(storedCounters(record, 0), saved);
    EXPECT_EQ(storedInt(record, 2400), 2) << "the laser";
    EXPECT_EQ(storedInt(record, 2404), 6);
    EXPECT_EQ(record.difficulty.peek(), 1);
    EXPECT_EQ(record.unverifiedRun.peek(), 0);

    continueFrom(GameController::START_CONTINUE, &continuePoint());
    EXPECT_EQ(global->contextManager->top(), game);
    EXPECT_FALSE(game->bFinished);
    EXPECT_EQ(game->wave, 38);
    EXPECT_EQ(game->stage, 7);
    EXPECT_EQ(game->system, 3);
    EXPECT_EQ(player(0)->state, PlayerData::STATE_ENTERING) << "the ship shows 1.5 s later";
    EXPECT_EQ(player(1)->state, PlayerData::STATE_NOT_JOINED);
    EXPECT_EQ(counters(0), saved);
    expectGuns(0, 2, 6);
    EXPECT_TRUE(game->bMissileThisSystem);
    EXPECT_TRUE(game->bMissileEver);
    EXPECT_EQ(game->difficulty.get(), 1) << "the run keeps its own difficulty";
    EXPECT_FALSE(game->huds[0]->bHidden);
    EXPECT_FALSE(game->huds[1]->bHidden);
    advance(1.05);
    EXPECT_EQ(game->state, GameController::STATE_WAVE_INTRO);
    EXPECT_EQ(game->topBanner->text, L"Wave 38");
    EXPECT_EQ(game->middleBanner->text, L"Asteroids!");
}

TEST_F(SaveGameTest, AfterGameOverTheCheckpointRestartsItsSystemWithFreshCounters)
{
    atWave(60);
    playing(0, {4, 800000, 3, 1, 1000000, 1000000, 20}, 1, 9);
    playing(1, {2, 300000, 0, 0, 1000000, 1000000, 5}, 0, 2);
    game->bMissileThisSystem = true;
    game->bMissileEver = true;
    clearWave();
    EXPECT_EQ(game->state, GameController::STATE_SYSTEM_CLEARED);
    ASSERT_TRUE(continuePoint().bValidData);
    ASSERT_TRUE(checkpoint().bValidData);
    EXPECT_EQ(bytesOf(&continuePoint(), sizeof(SaveGameData)), bytesOf(&checkpoint(), sizeof(SaveGameData)))
        << "the boss wave writes the same record twice";
    const std::vector<uint8_t> savedCheckpoint = bytesOf(&checkpoint(), sizeof(SaveGameData));

    // Wave 63: both players lose every life.
    atWave(63);
    game->setState(GameController::STATE_WAVE_RUNNING, 0.0, true);
    game->enemyLayer->releaseAllChildren();
    for (int i = 0; i < 20 && game->state != GameController::STATE_GAME_OVER; ++i)
    {
        for (int index = 0; index < 2; ++index)
        {
            if (player(index)->isInPlay())
            {
                setPlayerState(index, PlayerData::STATE_PLAYING);
                player(index)->loseLife();
            }
        }
    }
    ASSERT_EQ(game->state, GameController::STATE_GAME_OVER);
    EXPECT_FALSE(continuePoint().bValidData) << "game over invalidates the continue point";
    EXPECT_EQ(bytesOf(&checkpoint(), sizeof(SaveGameData)), savedCheckpoint) << "and keeps the checkpoint";
    EXPECT_TRUE(profile().hasSavedGame());

    // The mission page continues from the checkpoint.
    ContextMission* page = openMissionPage();
    ContextManager* stack = global->contextManager;
    EXPECT_FALSE(page->continueButton->bInactive);
    EXPECT_EQ(page->continueButton->hint, L"Rookie player, Mars");
    page->continueButton->bClicked = true;
    menuapp::stepFrame(engine, stack);
    game = global->gameController;
    ASSERT_NE(game, nullptr);
    EXPECT_NE(dynamic_cast<PlanetFlyby*>(stack->top()), nullptr) << "the fly-by to Mars, then its cutscene";
    EXPECT_EQ(game->wave, 61);
    EXPECT_EQ(game->stage, 0);
    EXPECT_EQ(game->system, 6);
    EXPECT_EQ(game->state, GameController::STATE_NEW_SYSTEM) << "system 6 opens first";
    for (int index = 0; index < 2; ++index)
    {
        EXPECT_TRUE(player(index)->hasJoined()) << "the same players";
        EXPECT_EQ(counters(index), FRESH) << "player " << index;
    }
    expectGuns(0, 1, 9);
    expectGuns(1, 0, 2);
    EXPECT_FALSE(game->bMissileThisSystem);
    EXPECT_TRUE(game->bMissileEver);
}

TEST_F(SaveGameTest, ASinglePlayerRunLeavesTheOtherBlockAsItWasAndKeepsThatPlayerOut)
{
    SaveGameData& record = continuePoint();
    std::memset(static_cast<void*>(&record.players[1]), 0xAB, sizeof(SaveGameData::Player));
    record.players[1].bJoined = false;
    const std::vector<uint8_t> before = bytesOf(&record.players[1], sizeof(SaveGameData::Player));

    atWave(24);
    playing(0, {5, 4000, 0, 0, 1000000, 1000000, 0}, 0, 1);
    game->savegame(GameController::START_CONTINUE, &record);
    EXPECT_TRUE(record.players[0].bJoined);
    EXPECT_EQ(bytesOf(&record.players[1], sizeof(SaveGameData::Player)), before);

    continueFrom(GameController::START_CONTINUE, &record);
    EXPECT_EQ(game->wave, 25);
    EXPECT_EQ(player(1)->state, PlayerData::STATE_NOT_JOINED);
    EXPECT_EQ(game->countPlayersJoined(), 1);
}

TEST_F(SaveGameTest, ALifeLostInAWaveLeftUnfinishedIsNotGivenBack)
{
    atWave(11);
    playing(0, {4, 50000, 0, 0, 1000000, 1000000, 0}, 0, 8);
    playing(1, {3, 20000, 0, 0, 1000000, 1000000, 0}, 2, 5);
    clearWave();
    EXPECT_EQ(game->wave, 12) << "wave 12 begins";
    const std::vector<uint8_t> afterWave11 = bytesOf(&continuePoint(), sizeof(SaveGameData));

    // In wave 12 player 0 scores and is hit.
    game->setState(GameController::STATE_WAVE_RUNNING, 0.0, true);
    player(0)->addScore(3000);
    player(0)->loseLife();
    EXPECT_EQ(player(0)->lives.get(), 3);
    EXPECT_EQ(player(0)->currentWeapon->level, 4) << "max(8 - 5, 8 / 2)";

    // Only the lives and gun levels of both blocks changed.
    const std::vector<uint8_t> patched = bytesOf(&continuePoint(), sizeof(SaveGameData));
    for (size_t i = 0; i < patched.size(); ++i)
    {
        const bool patchable = (i >= 552 && i < 816) || (i >= 2404 && i < 2408) || (i >= 2412 && i < 2676) ||
                               (i >= 4264 && i < 4268);
        if (!patchable)
        {
            ASSERT_EQ(patched[i], afterWave11[i]) << "byte " << i;
        }
    }
    EXPECT_EQ(storedCounters(continuePoint(), 0).lives, 3);
    EXPECT_EQ(storedInt(continuePoint(), 2404), 4);
    EXPECT_EQ(storedCounters(continuePoint(), 1).lives, 3);
    EXPECT_EQ(storedInt(continuePoint(), 4264), 5);
    EXPECT_EQ(storedCounters(continuePoint(), 0).score, 50000);

    // The player leaves; continuing plays wave 12 again.
    continueFrom(GameController::START_CONTINUE, &continuePoint());
    EXPECT_EQ(game->wave, 12);
    EXPECT_EQ(game->stage, 1);
    EXPECT_EQ(counters(0), (Counters{3, 50000, 0, 0, 1000000, 1000000, 0}));
    expectGuns(0, 0, 4);
    EXPECT_EQ(counters(1), (Counters{3, 20000, 0, 0, 1000000, 1000000, 0}));
    expectGuns(1, 2, 5);
}

TEST_F(SaveGameTest, TheLastBossEndsTheRunWithNothingLeftToContinue)
{
    atWave(100);
    playing(0, {5, 9000000, 0, 0, 10000000, 1000000, 0}, 1, 20);
    clearWave();
    ASSERT_TRUE(checkpoint().isUsable()) << "the checkpoint before the Sun";

    atWave(110);
    game->setState(GameController::STATE_WAVE_RUNNING, 0.0, true);
    game->enemyLayer->releaseAllChildren();
    clearWave();
    EXPECT_EQ(game->state, GameController::STATE_SYSTEM_CLEARED);
    EXPECT_FALSE(continuePoint().bValidData);
    EXPECT_FALSE(checkpoint().bValidData);
    EXPECT_FALSE(profile().hasSavedGame());
    advance(5.05);
    EXPECT_EQ(game->state, GameController::STATE_RUN_OVER);
    EXPECT_TRUE(game->bFinished);
    // The ending picture first, then the results, then the Hall of Fame.
    Context* top = global->contextManager->top();
    ASSERT_NE(dynamic_cast<ContextEnding*>(top), nullptr);
    Context* results = static_cast<Context*>(top->prev);
    ASSERT_NE(dynamic_cast<ContextResults*>(results), nullptr);
    EXPECT_NE(dynamic_cast<ContextHighscores*>(results->prev), nullptr);
}

TEST_F(SaveGameTest, RestoringARecordThatCannotBeContinuedIsFatal)
{
    // A record read back from the profiles file with its gun index outside the three guns is
    // forgotten there, so a restore of it meets the same check as one never written.
    const auto readBackWithGun = [this](int32_t gun)
    {
        atWave(14);
        playing(0, {4, 52000, 3, 2, 1000000, 1000000, 1}, 1, 3);
        clearWave();
        continuePoint().players[0].weaponIndex = gun;
        global->profiles.save();
        global->profiles.load();
        return &continuePoint();
    };
    ASSERT_TRUE(readBackWithGun(2)->bValidData) << "an undamaged record survives the round trip";
    const struct
    {
        const char* name;
        int type;
        std::function<SaveGameData*()> record;
    } cases[] = {
        {"never written", 1, [this] { return &checkpoint(); }},
        {"gun 3 in the file", 0, [&] { return readBackWithGun(3); }},
        {"gun -1 in the file", 0, [&] { return readBackWithGun(-1); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SaveGameData* record = c.record();
        ASSERT_FALSE(record->bValidData);
        const std::string loading = "loadgame(): Loading game type " + std::to_string(c.type) + ".";
        expectFatal([&] { continueFrom(c.type, record); },
                    {loading, "error(): Error: Assertion failed.", " Statement: sgd->bValidData",
                     " Function: loadgame()", " File: GameController.cpp", " Line: "});
    }
}

TEST_F(SaveGameTest, LivesGainedInAWaveLeftUnfinishedAreContinuedWithTheLastClearedScore)
{
    // The continue point keeps the score of the last cleared wave while a lost life writes every
    // player's lives of the moment, thresholds crossed since included.
    const struct
    {
        const char* what;
        int wave;
        Counters saved[2]; // after the cleared wave; lives 0 for a player not in the run
        int gun[2];
        int level[2];
        std::function<void()> interrupted; // the next wave until the run is left
        Counters continued[2];
        int levelAfter[2];
        const wchar_t* hint;
    } cases[] = {
        {"player 1 crosses 1,000,000, then player 2 loses a life",
         6,
         {{5, 900000, 0, 0, 1000000, 1000000, 0}, {3, 200000, 4, 1, 1000000, 1000000, 9}},
         {1, 0},
         {3, 2},
         [this]
         {
             player(0)->addScore(150000);
             ASSERT_EQ(player(0)->lives.get(), 6);
             player(1)->loseLife();
         },
         {{6, 900000, 0, 0, 1000000, 1000000, 0}, {2, 200000, 4, 1, 1000000, 1000000, 9}},
         {3, 1},
         L"Rookie player, Wave 7"},
        {"one player crosses two thresholds, then loses a life",
         23,
         {{6, 1950000, 3, 2, 2000000, 1000000, 12}, {0, 0, 0, 0, 0, 0, 0}},
         {2, 0},
         {8, 0},
         [this]
         {
             player(0)->addScore(60000);
             player(0)->addScore(1000000);
             ASSERT_EQ(player(0)->lives.get(), 8);
             player(0)->loseLife();
         },
         {{7, 1950000, 3, 2, 2000000, 1000000, 12}, {0, 0, 0, 0, 0, 0, 0}},
         {4, 0},
         L"Rookie player, Wave 24"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        profile().clearSavedGames();
        delete game;
        game = new GameController();
        global->gameController = game;
        atWave(c.wave);
        for (int index = 0; index < 2; ++index)
            if (c.saved[index].lives > 0)
                playing(index, c.saved[index], c.gun[index], c.level[index]);
        clearWave();
        ASSERT_EQ(game->wave, c.wave + 1);
        game->setState(GameController::STATE_WAVE_RUNNING, 0.0, true);
        ASSERT_NO_FATAL_FAILURE(c.interrupted());

        ASSERT_NO_FATAL_FAILURE(continueFromMissionPage(c.hint));
        EXPECT_EQ(game->wave, c.wave + 1) << "the interrupted wave again";
        for (int index = 0; index < 2; ++index)
        {
            if (c.saved[index].lives == 0)
            {
                EXPECT_FALSE(player(index)->hasJoined());
                continue;
            }
            EXPECT_EQ(counters(index), c.continued[index]) << "player " << index;
            expectGuns(index, c.gun[index], c.levelAfter[index]);
        }
    }
}

TEST_F(SaveGameTest, LivesBelowZeroAndTheMotherEggsEndBonusLowerTheScoreAndContinue)
{
    // With shared lives a player out of lives flies on the partner's and counts down below 0;
    // the egg's end bonus of lives x 25000 then takes points away, below the extra-life
    // threshold already passed or below 0.
    const struct
    {
        const char* what;
        int32_t score;
        int32_t next;
    } cases[] = {
        {"under the threshold passed", 1010000, 2000000},
        {"below 0", 30000, 1000000},
    };
    global->configuration.bSharedLives = true;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        profile().clearSavedGames();
        delete game;
        game = new GameController();
        global->gameController = game;
        atWave(102);
        playing(0, {1, c.score, 5, 0, c.next, 1000000, 3}, 0, 4);
        playing(1, {5, 300000, 0, 0, 1000000, 1000000, 0}, 1, 6);
        clearWave();
        game->setState(GameController::STATE_WAVE_RUNNING, 0.0, true);
        for (int hit = 0; hit < 3; ++hit)
        {
            setPlayerState(0, PlayerData::STATE_PLAYING);
            player(0)->loseLife();
        }
        ASSERT_EQ(player(0)->lives.get(), -2);
        ASSERT_EQ(player(1)->lives.get(), 2) << "each life flown came from the partner";
        ASSERT_TRUE(player(0)->isInPlay());
        ASSERT_NO_FATAL_FAILURE(destroyMotherEgg(1));
        EXPECT_EQ(player(0)->score.get(), c.score - 2 * 25000);
        clearWave();
        const Counters left = {-2, c.score - 50000, 5, 0, c.next, 1000000, 3};
        EXPECT_EQ(storedCounters(continuePoint(), 0), left);

        ASSERT_NO_FATAL_FAILURE(continueFromMissionPage(L"Rookie player, Wave 104"));
        EXPECT_EQ(game->wave, 104);
        EXPECT_EQ(counters(0), left);
        EXPECT_EQ(counters(1).lives, 2);
        expectGuns(0, 0, 0);
        expectGuns(1, 1, 6);
    }
    global->configuration.bSharedLives = false;
}

TEST_F(SaveGameTest, AScoreHeldAtItsLimitIsSavedAndContinued)
{
    // Player 1 has kept every extra life up to 2,146,990,000 points: 5 + 2146. In wave 56 a credit
    // reaches the last threshold a 32-bit score holds and the score stops at its largest value;
    // player 2 then loses a life and the run is left.
    atWave(55);
    playing(0, {2151, 2146990000, 0, 1, 2147000000, 1000000, 0}, 1, 20);
    playing(1, {4, 500000, 0, 0, 1000000, 1000000, 0}, 0, 0);
    clearWave();
    game->setState(GameController::STATE_WAVE_RUNNING, 0.0, true);
    player(0)->addScore(INT32_MAX);
    EXPECT_EQ(counters(0), (Counters{2152, INT32_MAX, 0, 1, INT32_MAX, 1000000, 0}))
        << "one life for the last threshold, and none after it";
    player(1)->loseLife();

    ASSERT_NO_FATAL_FAILURE(continueFromMissionPage(L"Rookie player, Wave 56"));
    EXPECT_EQ(counters(0), (Counters{2152, 2146990000, 0, 1, 2147000000, 1000000, 0}));
    EXPECT_EQ(counters(1), (Counters{3, 500000, 0, 0, 1000000, 1000000, 0}));

    // Wave 56 once more, cleared this time with the score at its limit.
    player(0)->addScore(INT32_MAX);
    player(0)->addScore(INT32_MAX);
    clearWave();
    const Counters atLimit = {2153, INT32_MAX, 0, 1, INT32_MAX, 1000000, 0};
    EXPECT_EQ(storedCounters(continuePoint(), 0), atLimit);
    ASSERT_NO_FATAL_FAILURE(continueFromMissionPage(L"Rookie player, Wave 57"));
    EXPECT_EQ(counters(0), atLimit);
    player(0)->addScore(50000);
    EXPECT_EQ(counters(0), atLimit) << "no wrap to a negative score, no more lives";
}

TEST_F(SaveGameTest, CountersNoRunMakesAreContinuedAndPlayedWithoutOverflow)
{
    // A profiles file can bring any counter; at the game's extra-life step (a record with another
    // is refused, below) the record is still a run to continue, and every sum and bonus over those
    // counters stays inside 32 bits (the sanitizer build stops on an overflow): points, extra
    // lives, food, coins, a gun's level and the mother egg's end bonus.
    struct Case
    {
        const char* what;
        std::function<void(Counters&, int&)> spoil; // player 1's counters and gun level
    };
    const Case cases[] = {
        {"lives 2^31 - 1", [](Counters& c, int&) { c.lives = INT32_MAX; }},
        {"lives -2^31", [](Counters& c, int&) { c.lives = INT32_MIN; }},
        {"score 2^31 - 1", [](Counters& c, int&) { c.score = INT32_MAX; }},
        {"score -2^31", [](Counters& c, int&) { c.score = INT32_MIN; }},
        {"missiles 2^31 - 1", [](Counters& c, int&) { c.missiles = INT32_MAX; }},
        {"missiles -2^31", [](Counters& c, int&) { c.missiles = INT32_MIN; }},
        {"food 2^31 - 1", [](Counters& c, int&) { c.food = INT32_MAX; }},
        {"coins 2^31 - 1", [](Counters& c, int&) { c.treasure = INT32_MAX; }},
        {"next threshold wrapped", [](Counters& c, int&) { c.nextExtraLife = INT32_MIN; }},
        {"gun level 2^31 - 1", [](Counters&, int& level) { level = INT32_MAX; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        profile().clearSavedGames();
        delete game;
        game = new GameController();
        global->gameController = game;
        Counters spoilt = {3, 2345678, 7, 12, 3000000, 1000000, 40};
        int level = 6;
        c.spoil(spoilt, level);
        atWave(25);
        playing(0, spoilt, 2, level);
        playing(1, {2, 40000, 0, 0, 1000000, 1000000, 0}, 0, 1);
        clearWave();

        ASSERT_NO_FATAL_FAILURE(continueFromMissionPage(L"Rookie player, Wave 26"));
        EXPECT_EQ(counters(0), spoilt);
        expectGuns(0, 2, level);
        setPlayerState(0, PlayerData::STATE_PLAYING);
        player(0)->addScore(INT32_MAX);
        player(0)->addScore(INT32_MIN);
        player(0)->addFood(1);
        player(0)->addTreasure(1);
        player(0)->switchWeapon(2); // the gun in use: one level more
        ASSERT_NO_FATAL_FAILURE(destroyMotherEgg(1));
        player(0)->loseLife();
        game->huds[0]->popupLayer.deleteChildren();
    }
}

TEST_F(SaveGameTest, ARecordWithAnExtraLifeStepTheGameNeverWritesIsNotContinued)
{
    // The game only ever writes a step of 1,000,000. A step of 1 with the next threshold at 0 gave
    // thousands of extra lives, popups and sounds for every point scored once continued.
    const struct
    {
        const char* what;
        int32_t step;
        int32_t next;
    } cases[] = {
        // clang-format off
        {"step 1, next threshold 0",     1,        0},
        {"step 0",                       0,        3000000},
        {"step -1000000",                -1000000, 3000000},
        {"step 50000, the bonus's size", 50000,    3000000},
        {"step 2000000",                 2000000,  3000000},
        // clang-format on
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        profile().clearSavedGames();
        delete game;
        game = new GameController();
        global->gameController = game;
        atWave(25);
        playing(0, {3, 2345678, 7, 12, c.next, c.step, 40}, 2, 6);
        clearWave();
        ASSERT_TRUE(continuePoint().bValidData) << "written as the game writes any run";
        ASSERT_EQ(storedCounters(continuePoint(), 0).extraLifeStep, c.step);

        global->profiles.save();
        global->profiles.load();
        EXPECT_FALSE(continuePoint().bValidData) << "forgotten once read back";
        EXPECT_FALSE(profile().hasSavedGame());
        ContextMission* page = openMissionPage();
        ContextManager* stack = global->contextManager;
        EXPECT_TRUE(page->continueButton->bInactive) << "Continue is greyed";
        page->continueButton->bClicked = true;
        menuapp::stepFrame(engine, stack);
        EXPECT_EQ(global->gameController, nullptr) << "no run started";
        page->bFinished = true;
        menuapp::stepFrame(engine, stack);
        game = new GameController();
        global->gameController = game;
    }
}

TEST_F(SaveGameTest, ExtremeCountersGiveAFewExtraLivesAtMostHoweverOftenTheyAreCredited)
{
    // Records at the game's step whose other counters no run makes: a threshold far below the
    // score once gave an extra life, a popup and a sound for every threshold in between, about
    // 2,148 in one credit, held in the HUD's queue until shown one by one. Each is continued from
    // the mission page and credited hundreds of times, as kills and the mother egg's end bonus
    // credit; one credit gives at most five extra lives, and the lives stop at the 32-bit limits.
    const int32_t most = INT32_MAX;
    const struct
    {
        const char* what;
        Counters saved;
        int extraLives;     // over every credit
        int32_t livesAfter; // the lives' last value
    } cases[] = {
        {"score, lives and missiles at the limit, next threshold 0",
         {most, most, 24, most, 0, 1000000, 99},
         5,
         most},
        {"score near the limit, next threshold -2^31", {3, most - 1000, 0, 0, INT32_MIN, 1000000, 0}, 5, 8},
        // Five at the first kill; one at the next threshold on the way up; the egg's bonus over
        // lives below 0 takes the score back below 0, and the second credit to the limit five.
        {"score below 0, next threshold -2^31, lives -2^31",
         {INT32_MIN, -1, 0, 0, INT32_MIN, 1000000, 0},
         11,
         INT32_MIN + 11},
        {"the last threshold below a score at the limit", {5, most, 0, 0, most - 1, 1000000, 0}, 1, 6},
    };
    const std::wstring extraLife = languageText(TXT_BONUSEXTRALIFE);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        profile().clearSavedGames();
        delete game;
        game = new GameController();
        global->gameController = game;
        atWave(25);
        playing(0, c.saved, 1, 4);
        playing(1, {2, 40000, 0, 0, 1000000, 1000000, 0}, 0, 1);
        clearWave();
        ASSERT_EQ(storedCounters(continuePoint(), 0), c.saved);

        ASSERT_NO_FATAL_FAILURE(continueFromMissionPage(L"Rookie player, Wave 26"));
        ASSERT_EQ(counters(0), c.saved);
        EntityLayer& queue = game->huds[0]->popupLayer;
        ASSERT_EQ(queue.countChildren(), 0);
        const auto extraLifePopups = [&]
        {
            int count = 0;
            for (BasicLink* link = queue.lastChild; link; link = link->prev)
                count += static_cast<BonusPopup*>(link)->titleText == extraLife;
            return count;
        };
        int mostAtOnce = 0;
        const auto credit = [&](const std::function<void()>& credited)
        {
            const int before = extraLifePopups();
            credited();
            mostAtOnce = std::max(mostAtOnce, extraLifePopups() - before);
        };
        for (int kill = 0; kill < 300; ++kill)
            credit([&] { player(0)->addScore(1000); });
        credit([&] { ASSERT_NO_FATAL_FAILURE(destroyMotherEgg(0)); });
        for (int large = 0; large < 3; ++large)
            credit([&] { player(0)->addScore(most); });
        for (int kill = 0; kill < 100; ++kill)
            credit([&] { player(0)->addScore(1000); });

        EXPECT_LE(mostAtOnce, 5) << "extra lives in one credit";
        EXPECT_EQ(extraLifePopups(), c.extraLives);
        EXPECT_EQ(queue.countChildren(), c.extraLives + 2) << "and the egg's kill: Early bird and First kill";
        EXPECT_EQ(player(0)->lives.peek(), c.livesAfter);
        EXPECT_EQ(player(0)->score.peek(), most) << "no wrap below 0";
        EXPECT_EQ(player(0)->nextExtraLife.peek(), most) << "no threshold a 32-bit score can reach is left";
        EXPECT_EQ(counters(1).lives, 2) << "the partner's run untouched";
        queue.deleteChildren();
    }
}

// Every change the run makes to the profile's save records is in the profiles file at once, not
// only in memory until the main menu or the end of the program writes it: a run killed in the
// next wave is continued from what the file holds. Each step changes the records; after it the
// file's payload is the profiles table byte for byte.
TEST_F(SaveGameTest, EveryChangeToTheSavedRunIsInTheProfilesFileAtOnce)
{
    const std::wstring fileName = L"BrenqWelkodemo.pro";
    const struct Step
    {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"wave 12 cleared",
         [&]
         {
             atWave(12);
             playing(0, {4, 250000, 3, 1, 1000000, 1000000, 7}, 1, 6);
             clearWave();
         }},
        {"a life lost in wave 13", [&] { player(0)->loseLife(); }},
        {"wave 20 cleared, and with it the system",
         [&]
         {
             atWave(20);
             setPlayerState(0, PlayerData::STATE_PLAYING);
             clearWave();
         }},
        {"the game over", [&] { game->setState(GameController::STATE_GAME_OVER, 0.0, true); }},
        {"wave 109 cleared",
         [&]
         {
             atWave(109);
             setPlayerState(0, PlayerData::STATE_PLAYING);
             clearWave();
         }},
        {"the last boss's wave cleared: the run is complete",
         [&]
         {
             atWave(110);
             game->setState(GameController::STATE_WAVE_RUNNING, 0.0, true);
             game->enemyLayer->releaseAllChildren();
             clearWave();
         }},
        {"wave 30 cleared",
         [&]
         {
             atWave(30);
             clearWave();
         }},
        {"a new mission on the mission page",
         [&]
         {
             ContextMission* page = openMissionPage();
             page->newMissionButton->bClicked = true;
             menuapp::stepFrame(engine, global->contextManager);
             game = global->gameController; // the stack owns it
         }},
    };
    std::vector<uint8_t> before = bytesOf(&global->profiles, sizeof(ProfileManager));
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        if (HasFatalFailure())
            return;
        const std::vector<uint8_t> now = bytesOf(&global->profiles, sizeof(ProfileManager));
        ASSERT_NE(now, before) << "the step changes the records";
        before = now;
        if (engine->fileManager)
            engine->fileManager->saveWriter().finish();
        std::vector<uint8_t> stored(sizeof(ProfileManager));
        ASSERT_TRUE(GameConfiguration::loadUserFile(L"test", fileName, stored.data(),
                                                    static_cast<int32_t>(stored.size())))
            << "the profiles file is there";
        EXPECT_TRUE(stored == now) << "the file holds the records as they are now";
    }
}
