// The results scene at the end of a run: each joined player's score entered into the Hall of
// Fame under the profile's name, the row the Hall of Fame highlights, the ships' landing and
// their texts.

#include "CutsceneFixture.h"

#include <cstring>
#include <vector>

#include "ContextResults.h"
#include "FileManager.h"
#include "GameConfiguration.h"
#include "ResultShip.h"
#include "SaveWriter.h"

using cutscenetest::CutsceneTest;

namespace
{

// Adds to the cutscene fixture a known Hall of Fame, a run's wave, and scene openings with chosen
// scores.
class ResultsSceneTest : public CutsceneTest
{
protected:
    void SetUp() override
    {
        CutsceneTest::SetUp();
        // The base SetUp may fail or skip, and then game cannot be touched.
        if (HasFatalFailure() || IsSkipped())
            return;
        // The table's ten default rows: 100000 down to 10000 in steps of 10000.
        global->configuration.resetHighscores();
        // The wave that each new Hall of Fame entry must carry, checked in the tests below.
        game->wave = 37;
        global->highlightedHighscoreRow = 5; // left over from an earlier run
    }

    // The players' scores as the run ended, and the scene pushed over the run.
    ContextResults* openResults(int score0, int score1)
    {
        // A negative score leaves that player's state as it was (not joined), so the scene gets no
        // ship for it.
        for (int index = 0; index < 2; ++index)
        {
            const int score = index == 0 ? score0 : score1;
            if (score < 0)
                continue;
            setPlayerState(index, PlayerData::STATE_OUT);
            player(index)->score.set(score);
        }
        // The tests read the table and the ships right after this returns, with no frame run, so
        // the entries are in once the push has returned.
        ContextResults* scene = new ContextResults();
        stack->push(scene);
        return scene;
    }

    std::wstring rowName(int row) const
    {
        const HIGHSCOREENTRY& entry = global->configuration.highscores[row];
        // The name is a fixed-size field; readFixedText reads it within sizeof entry.name.
        return GameConfiguration::readFixedText(entry.name, sizeof entry.name);
    }
};

} // namespace

// Placements are the rows the entries took as they went in, player 0 first. For example, with
// 35000 and 95000, 35000 goes in above 30000 at row 7, then 95000 goes in above 90000 at row 1.
TEST_F(ResultsSceneTest, EachJoinedPlayerEntersTheHallOfFameAndTheUpperRowIsHighlighted)
{
    const struct
    {
        const char* what;
        int score0; // -1: the player did not join
        int score1;
        int placement0;
        int placement1;
        int highlighted;
    } cases[] = {
        {"one player takes the top row", 150000, -1, 0, -1, 0},
        {"one player takes no row", 5000, -1, -1, -1, -1},
        {"only player 1 takes a row", 5000, 45000, -1, 6, -1},
        {"player 1 places above player 0", 35000, 95000, 7, 1, 1},
        {"player 0 places above player 1", 95000, 35000, 1, 8, 1},
        {"only player 2 joined", -1, 150000, -1, 0, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from the default table and the stale highlight, since the last case's
        // entries are still in.
        global->configuration.resetHighscores();
        global->highlightedHighscoreRow = 5;
        ContextResults* scene = openResults(c.score0, c.score1);
        ResultShip* ships[2] = {};
        // childOf returns null past the last ship, which ends the loop; each ship is filed under
        // its own playerIndex.
        for (int nth = 0; ResultShip* ship = childOf<ResultShip>(scene, nth); ++nth)
            ships[ship->playerIndex] = ship;
        EXPECT_EQ(ships[0] != nullptr, c.score0 >= 0);
        EXPECT_EQ(ships[1] != nullptr, c.score1 >= 0);
        for (int index = 0; index < 2; ++index)
        {
            if (ships[index])
            {
                EXPECT_EQ(ships[index]->placement, index == 0 ? c.placement0 : c.placement1);
            }
        }
        EXPECT_EQ(global->highlightedHighscoreRow, c.highlighted)
            << "the highlight names a row of this run or none";
        // Closes the scene and un-joins both players, so a player left out of the next case stays
        // out.
        scene->bFinished = true;
        frame();
        for (int index = 0; index < 2; ++index)
            setPlayerState(index, PlayerData::STATE_NOT_JOINED);
    }
}

TEST_F(ResultsSceneTest, TheEntriesCarryTheProfileNameTheWaveAndTheDifficulty)
{
    // Names are cut to sixteen characters when a profile is made; player 2's takes fourteen of
    // them and "-2".
    global->profiles.addProfile(L"Abcdefghijklmnop");
    // For player 2, a 20-character name keeps its first 14 characters and adds "-2", making 16; a
    // short name just gets "-2"; player 1's name is left as it is.
    EXPECT_EQ(ResultShip::hallOfFameName(L"Abcdefghijklmnopqrst", 1), L"Abcdefghijklmn-2");
    EXPECT_EQ(ResultShip::hallOfFameName(L"Kim", 1), L"Kim-2");
    EXPECT_EQ(ResultShip::hallOfFameName(L"Abcdefghijklmnopqrst", 0), L"Abcdefghijklmnopqrst");
    // The difficulty the entry must carry.
    game->difficulty.set(1);
    openResults(150000, 120000);
    EXPECT_EQ(rowName(0), L"Abcdefghijklmnop");
    EXPECT_EQ(rowName(1), L"Abcdefghijklmn-2");
    const HIGHSCOREENTRY& first = global->configuration.highscores[0];
    EXPECT_EQ(first.score, 150000);
    EXPECT_EQ(first.wave, 37);
    EXPECT_EQ(first.difficulty, 1);
    // The test treats a digest whose bytes are 1 and then fifteen zeros as unsigned; a verified
    // entry must differ from it.
    const uint8_t* digest = reinterpret_cast<const uint8_t*>(&first.digest);
    const uint8_t unsignedMark[16] = {1};
    EXPECT_NE(std::memcmp(digest, unsignedMark, 16), 0) << "a verified run's entry is signed";
}

TEST_F(ResultsSceneTest, AScoreThatEntersTheHallOfFameIsInTheSettingsFileAtOnce)
{
    // Not only when the menu appears or the program ends: a run killed on the results keeps it.
    const std::wstring fileName = L"BrenqWelkodemo.hst";
    // A buffer the size of the whole configuration, which loadUserFile fills from the settings
    // file.
    std::vector<uint8_t> stored(sizeof(GameConfiguration));
    auto storedEntry = [&]() -> const HIGHSCOREENTRY*
    {
        // The writer is finished first, then the file is read back; a failed load counts as no
        // file.
        engine->fileManager->saveWriter().finish();
        if (!GameConfiguration::loadUserFile(L"test", fileName, stored.data(),
                                             static_cast<int32_t>(stored.size())))
            return nullptr;
        return reinterpret_cast<const GameConfiguration*>(stored.data())->highscores;
    };
    openResults(5000, -1);
    // 5000 is below the lowest default row (10000), so no entry is made and no file is written.
    EXPECT_EQ(storedEntry(), nullptr) << "no row taken: nothing to save";

    // A second scene is pushed over the first; 150000 takes row 0.
    openResults(150000, -1);
    const HIGHSCOREENTRY* entries = storedEntry();
    ASSERT_NE(entries, nullptr) << "the settings file is there";
    EXPECT_EQ(entries[0].score, 150000);
    EXPECT_EQ(entries[0].wave, 37);
    // A byte-for-byte match of the stored entry with the table's row 0.
    EXPECT_EQ(std::memcmp(&entries[0], &global->configuration.highscores[0], sizeof(HIGHSCOREENTRY)), 0)
        << "the entry as the table holds it";
}

TEST_F(ResultsSceneTest, AnUnverifiedRunEntersWithoutItsDigest)
{
    // Marks the run unverified, so its entry must carry the unsigned mark.
    game->unverifiedRun.set(1);
    openResults(150000, -1);
    const uint8_t* digest = reinterpret_cast<const uint8_t*>(&global->configuration.highscores[0].digest);
    const uint8_t unsignedMark[16] = {1};
    EXPECT_EQ(std::memcmp(digest, unsignedMark, 16), 0);
}

TEST_F(ResultsSceneTest, TheShipsFlyInOneAfterTheOtherLandAndShowTheirTexts)
{
    // Both players have joined, so there are two ships, even though 5000 takes no row.
    ContextResults* scene = openResults(150000, 5000);
    ResultShip* first = childOf<ResultShip>(scene, 0);
    ResultShip* second = childOf<ResultShip>(scene, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(scene->bAnyKeyCloses) << "fire or a click closes the results";
    EXPECT_EQ(first->Sprite::y, 550.0) << "below the screen";
    EXPECT_EQ(first->state, ResultShip::STATE_FLYING_IN);
    EXPECT_EQ(first->flameLeft.targetLevel, 5);

    // 300 frames is ten seconds, the limit for the first ship's flight.
    ASSERT_TRUE(runUntil([&] { return first->state == ResultShip::STATE_PARKED; }, 300));
    EXPECT_EQ(first->PathMover::x, 214.0);
    EXPECT_EQ(first->PathMover::y, 240.0);
    EXPECT_EQ(first->flameLeft.targetLevel, 0);
    EXPECT_LT(first->heading, 0.0) << "it came in flying up";
    // When the first ship parks, the second is still flying in.
    EXPECT_EQ(second->state, ResultShip::STATE_FLYING_IN) << "player 2 sets off 2.5 s later";
    ASSERT_TRUE(runUntil([&] { return second->state == ResultShip::STATE_PARKED; }, 300));
    EXPECT_EQ(second->PathMover::x, 427.0);
    frames(10);
    shot("results");
    EXPECT_EQ(stack->top(), scene) << "the scene waits for the player";

    // Either player's fire closes the results; the scene is removed and the music has faded.
    tap(fireKey(0));
    frame();
    EXPECT_FALSE(isOnStack(scene));
    EXPECT_EQ(engine->audio->currentMusic, nullptr);
}
