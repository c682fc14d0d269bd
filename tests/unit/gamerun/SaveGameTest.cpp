// Saving a run into the current profile and continuing it: what the continue point and the
// checkpoint hold after a cleared wave and a cleared system, what a lost life patches, what game
// over and the end of the run clear, and the run a record restores.

#include "GameRunFixture.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Banner.h"
#include "ByteOrder.h"
#include "ContextManager.h"
#include "ContextEnding.h"
#include "ContextHighscores.h"
#include "ContextMission.h"
#include "ContextResults.h"
#include "PlanetFlyby.h"
#include "MenuButton.h"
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
    delete game;
    game = nullptr;
    ContextManager* stack = global->contextManager;
    ContextMission* page = new ContextMission();
    stack->push(page);
    menuapp::stepFrame(engine, stack);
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
