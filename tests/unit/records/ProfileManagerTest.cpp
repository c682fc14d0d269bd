// The player profiles: first start, adding, deleting and choosing profiles, the profiles file
// with its saved games, unusable files kept aside and values from a file brought into range.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "Global.h"
#include "Ixo.h"
#include "LogTexts.h"
#include "Logger.h"
#include "ProfileManager.h"
#include "RecordsFixture.h"
#include "SaveGameData.h"

namespace
{
// The container name handed to writeContainer and readContainer; profilesPath() names the same
// file on disk in the per-user folder, and its payload is 87964 bytes in every test that reads it.
const std::wstring PROFILES_FILE = L"BrenqWelkodemo.pro";

// An application object that pushes nothing, so that the profile manager finds one.
class TestApplication : public Global
{
public:
    // The empty override lets an instance be installed with setGlobal without loading anything;
    // the tests only set and read its highlightedHighscoreRow.
    void loadResources() override {}
};

// A profile's bytes inside the table.
size_t profileOffset(int index)
{
    // Offsets are into bytesOf(ProfileManager), the whole manager as one byte image. For example,
    // profileOffset(1) is the table's start plus one sizeof(ProfileData), where record 1 begins.
    // The tests add fixed offsets to it, such as 260 for a record's first saved game.
    return offsetof(ProfileManager, profiles) + sizeof(ProfileData) * static_cast<size_t>(index);
}
}

// Each test gets RecordsTest's own HOME folder. Every manager saves the profiles file when it goes
// and every init() reads it back, so state only carries from one manager to the next within the
// same test.
class ProfilesTest : public RecordsTest
{
protected:
    // An engine with a log and the file manager only; the log is read after the engine is gone.
    void startEngine()
    {
        // The engine is built with Ixo::WithoutParts() and then given only a Logger and a
        // FileManager. Tests that never call this run with a null engine.
        engine = new Ixo(Ixo::WithoutParts());
        engine->logger = new Logger();
        engine->fileManager = new FileManager();
    }
    std::vector<std::string> stopEngineAndReadLog()
    {
        // Setting the pointer to null keeps the fixture's destructor from deleting the same engine
        // a second time.
        delete engine;
        engine = nullptr;
        // logTextsOf turns the log file's bytes into one string per logged text, which
        // profileLines then filters.
        return logTextsOf(readFileBytes(userFile("BrenqWelkodemo.log")));
    }
    std::vector<std::string> profileLines(const std::vector<std::string>& lines)
    {
        std::vector<std::string> result;
        for (const std::string& line : lines)
        {
            // Keeps only the load report and the profile change lines. For example,
            // "onCurrentProfileChanged(): Changing profile to 'Ada'..." passes through the second
            // test, and "load(): 'BrenqWelkodemo.pro' could not be read ..." passes through the
            // first. The 9 is the length of "load(): '".
            if (line.compare(0, 9, "load(): '") == 0 || line.find("Changing profile") != std::string::npos)
                result.push_back(line);
        }
        return result;
    }
    // Deletes the engine of a test that started one but never called stopEngineAndReadLog;
    // deleting the null pointer otherwise does nothing.
    ~ProfilesTest() override { delete engine; }

    // A manager with the named records used (an empty name leaves a record free).
    void fill(ProfileManager& profiles, const std::vector<std::wstring>& names)
    {
        // Only the first names.size() records are written, and the records after them keep what
        // they held. storeFixedText is given 256 as the field size, so a name longer than 16
        // characters is stored whole, as the long-name load test relies on.
        for (size_t i = 0; i < names.size(); ++i)
            GameConfiguration::storeFixedText(profiles.profiles[i].name, 256, names[i]);
    }
    std::vector<std::wstring> names(const ProfileManager& profiles)
    {
        std::vector<std::wstring> result;
        // Gives one entry per record, PROFILE_COUNT in all, with L"" for a free record, so a case
        // can compare the whole table at once.
        for (int i = 0; i < ProfileManager::PROFILE_COUNT; ++i)
            result.push_back(profiles.getName(i));
        return result;
    }

    // Null until startEngine runs.
    Ixo* engine = nullptr;
};

TEST_F(ProfilesTest, FirstStartHasNoProfileAndLogsTheEmptyName)
{
    startEngine();
    {
        ProfileManager profiles;
        profiles.init();
        EXPECT_EQ(profiles.countProfiles(), 0);
        // With no profile at all, current still starts at 0, which is a free record.
        EXPECT_EQ(profiles.current, 0);
        EXPECT_FALSE(profiles.isUsed(0));
    }
    const std::vector<std::string> lines = profileLines(stopEngineAndReadLog());
    EXPECT_EQ(lines, std::vector<std::string>({"onCurrentProfileChanged(): Changing profile to ''..."}));
    // readContainer gives an empty vector unless the container loads with exactly 87964 payload
    // bytes, so this size check also proves that the file was written and then read back.
    EXPECT_EQ(readContainer(PROFILES_FILE, 87964).size(), 87964u) << "written when the manager goes";
}

TEST_F(ProfilesTest, AddedNamesAreCutToSixteenCharacters)
{
    startEngine();
    {
        ProfileManager profiles;
        profiles.init();
        profiles.addProfile(L"ABCDEFGHIJKLMNOPQRST");
        // The 20-letter name keeps only its first 16 letters.
        EXPECT_EQ(profiles.getName(0), L"ABCDEFGHIJKLMNOP");
        profiles.addProfile(std::wstring(16, L'\u20AC'));
        EXPECT_EQ(profiles.getName(1), std::wstring(16, L'\u20AC'));
        // U+20AC takes three bytes in UTF-8, so 16 of them fill 48 bytes. The cut is counted in
        // characters, not bytes, and the full multi-byte name survives.
        EXPECT_EQ(std::strlen(profiles.profiles[1].name), 48u) << "all 48 bytes stored";
        // Each addProfile makes the new record current, so after two adds current is 1.
        EXPECT_EQ(profiles.current, 1);
        EXPECT_EQ(profiles.countProfiles(), 2);
    }
    // The first line comes from init() and one more comes from each add. The euro signs are logged
    // as UTF-8, E2 82 AC each.
    EXPECT_EQ(
        profileLines(stopEngineAndReadLog()),
        std::vector<std::string>({
            "onCurrentProfileChanged(): Changing profile to ''...",
            "onCurrentProfileChanged(): Changing profile to 'ABCDEFGHIJKLMNOP'...",
            "onCurrentProfileChanged(): Changing profile to '\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
            "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
            "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC'...",
        }));
}

TEST_F(ProfilesTest, AddingTakesTheLowestFreeRecordAndNothingWhenAllAreUsed)
{
    ProfileManager profiles;
    profiles.init();
    fill(profiles, {L"A", L"", L"C", L"", L"E"});
    // The free record 1 gets an id and a slot-1 saved game, so the test can see that adding a
    // profile there resets them.
    profiles.profiles[1].id = 5;
    profiles.profiles[1].savedGames[1].bValidData = true;
    profiles.addProfile(L"B");
    EXPECT_EQ(profiles.current, 1);
    EXPECT_EQ(profiles.getName(1), L"B");
    EXPECT_NE(profiles.profiles[1].id, 5u) << "the record was reset: a new id";
    EXPECT_FALSE(profiles.profiles[1].hasSavedGame()) << "and fresh slots";
    // The used records are now A, B, C and E, which makes four.
    EXPECT_EQ(profiles.countProfiles(), 4);

    // Ten names overwrite every record, so none is free.
    fill(profiles, {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"});
    profiles.current = 4;
    // A byte image of the whole manager: adding to a full table must change nothing, not even
    // current, which stays 4.
    const std::vector<uint8_t> before = bytesOf(profiles);
    profiles.addProfile(L"Eleven");
    EXPECT_EQ(bytesOf(profiles), before);
}

TEST_F(ProfilesTest, DeletingMovesTheLaterRecordsUp)
{
    struct Case
    {
        const char* what;
        std::vector<std::wstring> used;
        int current;
        int deleted;
        std::vector<std::wstring> after;
        int currentAfter;
    };
    const std::vector<std::wstring> ten = {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"};
    // clang-format off
    const Case cases[] = {
        { "the current and last used one", { L"A", L"B", L"C" }, 2, 2,
          { L"A", L"B", L"", L"", L"", L"", L"", L"", L"", L"" }, 0 },
        { "the first of three", { L"A", L"B", L"C" }, 0, 0,
          { L"B", L"C", L"", L"", L"", L"", L"", L"", L"", L"" }, 0 },
        { "another than the current", { L"A", L"B", L"C" }, 2, 0,
          { L"B", L"C", L"", L"", L"", L"", L"", L"", L"", L"" }, 2 },
        { "record 9 of ten, current", ten, 9, 9,
          { L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"" }, 0 },
        { "record 4 of ten", ten, 4, 4,
          { L"0", L"1", L"2", L"3", L"5", L"6", L"7", L"8", L"9", L"" }, 4 },
        { "outside the table", { L"A" }, 0, 10, { L"A", L"", L"", L"", L"", L"", L"", L"", L"", L"" }, 0 },
        { "negative", { L"A" }, 0, -1, { L"A", L"", L"", L"", L"", L"", L"", L"", L"", L"" }, 0 },
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ProfileManager profiles;
        profiles.init();
        // The previous case's manager saved its table when it went, and init() read that file
        // back, so the table is emptied before filling.
        profiles.clear(); // not what the previous case saved
        fill(profiles, c.used);
        profiles.current = c.current;
        // Record 1 gets a continue point (wave 37, stage 6, system 3) so that deleting record 0
        // can be seen to move saved games up with their names.
        profiles.profiles[1].savedGames[0].bValidData = true;
        profiles.profiles[1].savedGames[0].wave = 37;
        profiles.profiles[1].savedGames[0].stage = 6;
        profiles.profiles[1].savedGames[0].system = 3;
        profiles.deleteProfile(c.deleted);
        EXPECT_EQ(names(profiles), c.after);
        EXPECT_EQ(profiles.current, c.currentAfter);
        // Only when record 0 is deleted does record 1 move into place 0; in the other rows record
        // 1 stays where it was.
        if (c.deleted == 0)
        {
            EXPECT_EQ(profiles.profiles[0].savedGames[0].wave, 37) << "the saved game moved with its profile";
            EXPECT_TRUE(profiles.profiles[0].hasSavedGame());
        }
        // The record freed at the end of the table is left with no saved game, whichever case
        // moved records up into its place.
        EXPECT_FALSE(profiles.profiles[9].hasSavedGame());
    }
}

TEST_F(ProfilesTest, ChoosingAProfileLogsItAndClearsTheHallOfFameHighlight)
{
    startEngine();
    {
        TestApplication application;
        // Installed so the profile manager finds this application. It is reset to null before the
        // application goes at the end of the scope.
        setGlobal(&application);
        ProfileManager profiles;
        profiles.init();
        fill(profiles, {L"Ada", L"", L"Grace"});
        application.highlightedHighscoreRow = 3;
        // Choosing record 2 logs 'Grace' and sets the highlighted row to -1.
        profiles.setCurrent(2);
        EXPECT_EQ(application.highlightedHighscoreRow, -1);
        // Set again so the next call can be seen to clear it as well.
        application.highlightedHighscoreRow = 5;
        profiles.setCurrent(1);
        EXPECT_EQ(profiles.current, 1) << "a free record may be current";
        EXPECT_EQ(application.highlightedHighscoreRow, -1);
        // No log line is written for this call, which is why the log holds four lines and not
        // five.
        profiles.setCurrent(12);
        EXPECT_EQ(profiles.current, 1) << "an index outside the table is ignored";
        setGlobal(nullptr);
    }
    EXPECT_EQ(profileLines(stopEngineAndReadLog()),
              std::vector<std::string>({
                  "onCurrentProfileChanged(): Changing profile to ''...", // the application's own profiles
                  "onCurrentProfileChanged(): Changing profile to ''...",
                  "onCurrentProfileChanged(): Changing profile to 'Grace'...",
                  "onCurrentProfileChanged(): Changing profile to ''...",
              }));
}

TEST_F(ProfilesTest, SavedSlotsFlagsAndClearing)
{
    ProfileData profile;
    // A new ProfileData has neither slot valid.
    EXPECT_FALSE(profile.hasSavedGame());
    profile.savedGames[1].bValidData = true;
    profile.savedGames[1].wave = 10;
    profile.savedGames[1].stage = 9;
    EXPECT_TRUE(profile.hasSavedGame());
    // Slot 0 holds the continue point and slot 1 the checkpoint, so hasSavedGame stays true
    // through the checkpoint alone.
    profile.clearContinuePoint();
    EXPECT_TRUE(profile.hasSavedGame()) << "only slot 0 is cleared";
    // The copy makes both slots valid, so the next call is seen to clear each of them.
    profile.savedGames[0] = profile.savedGames[1];
    profile.clearSavedGames();
    EXPECT_FALSE(profile.savedGames[0].bValidData);
    EXPECT_FALSE(profile.savedGames[1].bValidData);

    const uint32_t firstId = profile.id;
    profile.savedGames[0].bValidData = true;
    // reset both draws a new id and clears both slots.
    profile.reset();
    EXPECT_NE(profile.id, firstId) << "a new random id";
    EXPECT_FALSE(profile.hasSavedGame());
}

TEST_F(ProfilesTest, TheTableWithItsSavedGamesRoundTripsThroughTheFile)
{
    std::vector<uint8_t> saved;
    {
        ProfileManager profiles;
        profiles.init();
        profiles.addProfile(L"Ada");
        profiles.addProfile(L"Grace");
        // These values pass the load checks, so the slot survives the round trip unchanged. Stage
        // and system are derived from the wave: for wave 37, (37 - 1) % 10 = 6 and (37 - 1) / 10 =
        // 3. Weapon index 2 is the highest accepted for a joined player, and an extra-life step of
        // 1000000 is the only step value accepted.
        SaveGameData& game = profiles.profiles[1].savedGames[0];
        game.bValidData = true;
        game.wave = 37;
        game.stage = 6;
        game.system = 3;
        game.difficulty.set(1);
        game.players[0].bJoined = true;
        game.players[0].lives.set(5);
        game.players[0].score.set(123456);
        game.players[0].nextExtraLife.set(1000000);
        game.players[0].extraLifeStep.set(1000000);
        game.players[0].weaponIndex = 2;
        game.players[0].weaponLevel = 14;
        // Taken before the manager goes; the file it saves then must hold exactly these bytes.
        saved = bytesOf(profiles);
    }
    EXPECT_EQ(readContainer(PROFILES_FILE, 87964), saved);

    ProfileManager again;
    again.init();
    // Loading changed no byte, current included.
    EXPECT_EQ(bytesOf(again), saved);
    EXPECT_EQ(again.current, 1);
    EXPECT_EQ(again.profiles[1].savedGames[0].players[0].score.peek(), 123456);
}

TEST_F(ProfilesTest, TheCurrentIndexFromAFileIsBroughtIntoRange)
{
    std::vector<uint8_t> image;
    {
        ProfileManager profiles;
        profiles.init();
        fill(profiles, {L"Ada", L"Grace"});
        image = bytesOf(profiles);
        // The manager saves again when it goes at the end of this scope, so the file is removed
        // once more just after.
        std::remove(profilesPath().c_str());
    }
    std::remove(profilesPath().c_str());
    const struct
    {
        int32_t stored;
        int32_t loaded;
    } cases[] = {{10, 0}, {-1, 0}, {1, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        std::vector<uint8_t> bytes = image;
        std::memcpy(&bytes[0], &c.stored, 4);
        // writeContainer gives the file a proper container, so only the value of current differs
        // from the saved image.
        writeContainer(PROFILES_FILE, bytes.data(), bytes.size());
        ProfileManager profiles;
        profiles.init();
        EXPECT_EQ(profiles.current, c.loaded);
    }
}

TEST_F(ProfilesTest, ASavedGameFromAFileThatCannotBeContinuedCountsAsEmpty)
{
    std::vector<uint8_t> image;
    {
        ProfileManager profiles;
        profiles.init();
        fill(profiles, {L"Ada", L"Grace"});
        // Grace's continue point after wave 12 (system 1, stage 1) on Rookie, and her checkpoint
        // after wave 10; player 0 joined with the neutron gun at level 3, player 1 not.
        for (int slot = 0; slot < 2; ++slot)
        {
            // Slot 0 is wave 12: (12 - 1) % 10 = 1 for the stage and (12 - 1) / 10 = 1 for the
            // system. Slot 1 is wave 10: stage 9, system 0.
            SaveGameData& game = profiles.profiles[1].savedGames[slot];
            game.bValidData = true;
            game.wave = slot == 0 ? 12 : 10;
            game.stage = slot == 0 ? 1 : 9;
            game.system = slot == 0 ? 1 : 0;
            game.players[0].bJoined = true;
            game.players[0].lives.set(5);
            game.players[0].nextExtraLife.set(1000000);
            game.players[0].extraLifeStep.set(1000000);
            game.players[0].weaponIndex = 1;
            game.players[0].weaponLevel = 3;
        }
        image = bytesOf(profiles);
        std::remove(profilesPath().c_str());
    }
    std::remove(profilesPath().c_str());
    // Slot 0 of record 1. Within a saved game, offset 0 is the valid byte, 4 the wave, 8 the
    // stage, 12 the system, and 548 and 2408 the two players. Within a player, 0 is the joined
    // byte, 1852 the weapon index and 1856 the weapon level.
    const size_t game = profileOffset(1) + 260; // Grace's continue point
    const size_t player0 = game + 548;
    const size_t player1 = game + 2408;
    // The difficulty counter starts at game + 284, and adding 128 points at its mask word, word
    // 32.
    const size_t difficultyMask = game + 284 + 128;
    // A player's extra-life step: a masked counter, its value word 32 XOR word 65.
    const size_t step0 = player0 + 1324;
    const size_t step1 = player1 + 1324;

    struct Case
    {
        const char* what;
        size_t offset;
        int32_t stored;
        bool usable;
    };
    // clang-format off
    const Case cases[] = {
        { "wave 0",                              game + 4,        0,   false },
        { "wave -5",                             game + 4,        -5,  false },
        { "wave 110: the run is over",           game + 4,        110, false },
        { "wave 500",                            game + 4,        500, false },
        { "stage of another wave",               game + 8,        2,   false },
        { "stage -1",                            game + 8,        -1,  false },
        { "system of another wave",              game + 12,       2,   false },
        { "system 11",                           game + 12,       11,  false },
        { "difficulty 2 (mask changed)",         difficultyMask,  2,   false },
        { "weaponIndex 3 of a joined player",    player0 + 1852,  3,   false },
        { "weaponIndex -1 of a joined player",   player0 + 1852,  -1,  false },
        { "weaponLevel -3 of a joined player",   player0 + 1856,  -3,  false },
        { "player 1 joined with weaponIndex 7",  player1,         7,   false },
        { "extra-life step 1 of a joined player", step0,          1,   false },
        { "extra-life step 0",                   step0,           0,   false },
        { "extra-life step 50000, the bonus's size", step0,       50000, false },
        { "extra-life step -1000000",            step0,           -1000000, false },
        { "extra-life step 2000000",             step0,           2000000, false },
        { "extra-life step 1 of a player not joined", step1,      1,   true },
        { "weaponLevel without bound",           player0 + 1856,  25,  true },
        { "weaponIndex of a player not joined",  player1 + 1852,  7,   true },
        { "valid flag stored as 2",              game,            2,   true },
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = image;
        // Player 1 has not joined in the image, so the case marks it joined and stores the gun
        // index beside it.
        if (c.offset == player1)
        {
            bytes[player1] = 1; // joined, with the gun index of the case
            std::memcpy(&bytes[player1 + 1852], &c.stored, 4);
        }
        else if (c.offset == game)
            bytes[game] = static_cast<uint8_t>(c.stored);
        else if (c.offset == difficultyMask)
        {
            // The value is word 32 XOR word 65: flip the mask by the difficulty wanted.
            const uint32_t mask =
                static_cast<uint32_t>(int32At(bytes, c.offset)) ^ static_cast<uint32_t>(c.stored);
            std::memcpy(&bytes[c.offset], &mask, 4);
        }
        else if (c.offset == step0 || c.offset == step1)
        {
            // Word 65 = mask XOR wanted, so mask XOR word 65 reads back as c.stored.
            const uint32_t masked =
                static_cast<uint32_t>(int32At(bytes, c.offset + 128)) ^ static_cast<uint32_t>(c.stored);
            std::memcpy(&bytes[c.offset + 260], &masked, 4);
        }
        else
            std::memcpy(&bytes[c.offset], &c.stored, 4);
        writeContainer(PROFILES_FILE, bytes.data(), bytes.size());
        ProfileManager profiles;
        profiles.init();
        const ProfileData& grace = profiles.profiles[1];
        // A refused continue point is kept in the file image with only its valid flag cleared.
        EXPECT_EQ(grace.savedGames[0].bValidData, c.usable);
        EXPECT_EQ(grace.savedGames[0].isUsable(), c.usable);
        EXPECT_TRUE(grace.savedGames[1].isUsable()) << "the checkpoint is kept";
        EXPECT_TRUE(grace.hasSavedGame());
        const std::vector<uint8_t> loaded = bytesOf(profiles);
        // The only byte expected to differ is the valid flag: 0 when refused, 1 when accepted,
        // even after being stored as 2.
        bytes[game] = c.usable ? 1 : 0;
        EXPECT_EQ(loaded, bytes) << "nothing else of the profile changed";
    }
}

TEST_F(ProfilesTest, ASavedGameIsKeptWhateverCountersItHolds)
{
    // Two players after wave 25; each case stores one counter of the continue point as the game
    // would never write it. A counter indexes no table, so the record stays a run to continue, as
    // it is (SaveGameTest plays continued runs on such counters); the game itself writes records
    // that the counting rules alone do not explain, such as lives patched after a threshold was
    // crossed in a wave left unfinished. The extra-life step is the exception: the game writes
    // one value only, and the refused records above hold the others.
    std::vector<uint8_t> image;
    {
        ProfileManager profiles;
        profiles.init();
        fill(profiles, {L"Ada"});
        SaveGameData& game = profiles.profiles[0].savedGames[0];
        game.bValidData = true;
        game.wave = 25;
        game.stage = 4;
        game.system = 2;
        const int32_t scores[2] = {2345678, 40000};
        for (int index = 0; index < 2; ++index)
        {
            SaveGameData::Player& player = game.players[index];
            player.bJoined = true;
            player.lives.set(3);
            player.score.set(scores[index]);
            player.food.set(7);
            player.missiles.set(index == 0 ? 12 : 6);
            player.nextExtraLife.set(index == 0 ? 3000000 : 1000000);
            player.extraLifeStep.set(1000000);
            player.treasure.set(40);
        }
        image = bytesOf(profiles);
    }
    // Slot 0 of record 0 starts at 260, player 0 at 548 and player 1 at 2408 from there.
    const size_t player0 = profileOffset(0) + 260 + 548;
    const size_t player1 = profileOffset(0) + 260 + 2408;
    // A counter's value is word 32 XOR word 65 of its 264 bytes; a case rewrites word 65.
    enum
    {
        // Each counter is 264 bytes after the previous one, as in 4, 268, 532, 796 and 1060. The
        // extra-life step fills 1324 and treasure follows at 1588.
        LIVES = 4,
        SCORE = 268,
        FOOD = 532,
        MISSILES = 796,
        NEXT = 1060,
        TREASURE = 1588
    };
    struct Case
    {
        const char* what;
        size_t block;
        int counter;
        int32_t value;
    };
    // clang-format off
    const Case cases[] = {
        { "as the game left it",                    player0, LIVES,    3 },
        { "next threshold already reached",         player0, NEXT,     2000000 },
        { "next threshold a step too far",          player0, NEXT,     4000000 },
        { "next threshold off the steps",           player0, NEXT,     2500000 },
        { "next threshold wrapped",                 player0, NEXT,     -2000000 },
        { "score below 0",                          player0, SCORE,    -1 },
        { "score just below the threshold",         player0, SCORE,    2999999 },
        { "score on the threshold",                 player0, SCORE,    3000000 },
        { "lives: 5 and one per threshold",         player0, LIVES,    7 },
        { "lives: one more than reached",           player0, LIVES,    8 },
        { "lives 0: out of the run",                player0, LIVES,    0 },
        { "lives -5: flown on the partner's",       player1, LIVES,    -5 },
        { "lives -8: more than the partner had",    player1, LIVES,    -8 },
        { "lives 2^31 - 1",                         player0, LIVES,    INT32_MAX },
        { "lives -2^31",                            player1, LIVES,    INT32_MIN },
        { "score 2^31 - 1",                         player0, SCORE,    INT32_MAX },
        { "score -2^31",                            player1, SCORE,    INT32_MIN },
        { "food 24",                                player0, FOOD,     24 },
        { "food 25: a missile's worth",             player0, FOOD,     25 },
        { "food -1",                                player0, FOOD,     -1 },
        { "coins 99",                               player0, TREASURE, 99 },
        { "coins 100: the bonus's count",           player0, TREASURE, 100 },
        { "coins -1",                               player0, TREASURE, -1 },
        { "missiles as the score's food allows",    player1, MISSILES, 6 },
        { "missiles beyond the score's food",       player1, MISSILES, 7 },
        { "missiles -1",                            player0, MISSILES, -1 },
        { "missiles 2^31 - 1",                      player0, MISSILES, INT32_MAX },
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = image;
        // For example, LIVES of player 0 lies at profileOffset(0) + 260 + 548 + 4, with its mask
        // word 128 bytes further on and word 65 260 bytes further on.
        const size_t at = c.block + static_cast<size_t>(c.counter);
        const uint32_t masked =
            static_cast<uint32_t>(int32At(bytes, at + 128)) ^ static_cast<uint32_t>(c.value);
        std::memcpy(&bytes[at + 260], &masked, 4);
        writeContainer(PROFILES_FILE, bytes.data(), bytes.size());
        ProfileManager profiles;
        profiles.init();
        const SaveGameData& game = profiles.profiles[0].savedGames[0];
        EXPECT_TRUE(game.isUsable());
        EXPECT_TRUE(profiles.profiles[0].hasSavedGame()) << "offered";
        const SaveGameData::Player& player = game.players[c.block == player0 ? 0 : 1];
        // Reads the counter straight from the loaded player at the enum's offset, which assumes
        // the enum matches the layout of SaveGameData::Player.
        const MaskedInt* counter =
            reinterpret_cast<const MaskedInt*>(reinterpret_cast<const uint8_t*>(&player) + c.counter);
        EXPECT_EQ(counter->peek(), c.value);
        // Unlike the refused cases, loading here leaves every byte as written, counters included.
        EXPECT_EQ(bytesOf(profiles), bytes) << "nothing of the profile changed";
    }
}

TEST_F(ProfilesTest, ProfilesAndSettingsAreKeptBelowAHomeThatIsNotUtf8)
{
    // 0xFF and 0xFE make the home path invalid as UTF-8.
    const std::string odd = home.path() + "/x\xff\xfey";
    ASSERT_EQ(mkdir(odd.c_str(), 0755), 0);
    // Replaces the fixture's HOME for this scope, so both files are written below the odd folder.
    EnvironmentScope oddHome("HOME", odd.c_str());
    {
        // The settings object is built and dropped alongside the manager, and the .hst file
        // checked below is expected from it.
        GameConfiguration settings;
        ProfileManager profiles;
        profiles.init();
        profiles.addProfile(L"Ada");
    }
    const std::string folder = odd + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/";
    EXPECT_FALSE(readFileBytes(folder + "BrenqWelkodemo.pro").empty());
    EXPECT_FALSE(readFileBytes(folder + "BrenqWelkodemo.hst").empty());
    // Reading the file back through the same odd path gives the stored name.
    ProfileManager again;
    again.init();
    EXPECT_EQ(again.getName(0), L"Ada");
}

TEST_F(ProfilesTest, AnEmptySlotFromAFileIsLeftAsStored)
{
    std::vector<uint8_t> bytes;
    {
        ProfileManager profiles;
        profiles.init();
        fill(profiles, {L"Ada"});
        // Slot 1 is never marked valid, so these out-of-range values are stored in an empty slot.
        profiles.profiles[0].savedGames[1].wave = 9999;
        profiles.profiles[0].savedGames[1].difficulty.set(-4);
        bytes = bytesOf(profiles);
    }
    writeContainer(PROFILES_FILE, bytes.data(), bytes.size());
    ProfileManager profiles;
    profiles.init();
    // Range checks apply only to valid slots; an empty slot is loaded byte for byte.
    EXPECT_EQ(bytesOf(profiles), bytes);
    EXPECT_FALSE(profiles.profiles[0].hasSavedGame());
}

TEST_F(ProfilesTest, TheCurrentNameFromAFileIsCutToSixteenCharacters)
{
    std::vector<uint8_t> bytes;
    {
        ProfileManager profiles;
        profiles.init();
        // fill stores both names whole, longer than 16 characters.
        fill(profiles, {L"A very long name indeed", L"Another long name here"});
        profiles.current = 1;
        bytes = bytesOf(profiles);
    }
    writeContainer(PROFILES_FILE, bytes.data(), bytes.size());
    ProfileManager profiles;
    profiles.init();
    // "Another long name here" cut after 16 characters: 7 letters, a space, 4, a space, then 3
    // more.
    EXPECT_EQ(profiles.getName(1), L"Another long nam");
    // The record that is not current keeps all 23 characters.
    EXPECT_EQ(profiles.getName(0), L"A very long name indeed") << "only the current one";
}

TEST_F(ProfilesTest, AnUnusableFileIsKeptAsideAndLeavesTenFreeRecords)
{
    startEngine();
    std::vector<uint8_t> bytes;
    {
        ProfileManager profiles;
        profiles.init();
        fill(profiles, {L"Ada"});
        bytes = bytesOf(profiles);
    }
    // Dropping one byte makes the payload 87963 long. The container itself is still proper, so the
    // length alone makes the file unusable.
    bytes.pop_back();
    writeContainer(PROFILES_FILE, bytes.data(), bytes.size());
    // The raw file as stored, to compare with the copy kept aside.
    const std::string damaged = readFileBytes(profilesPath());
    {
        ProfileManager profiles;
        profiles.init();
        EXPECT_EQ(profiles.countProfiles(), 0);
        EXPECT_EQ(readFileBytes(profilesPath() + ".damaged"), damaged);
    }
    const std::vector<std::string> lines = profileLines(stopEngineAndReadLog());
    // The first line is the first manager's change to ''; the second manager then logs its load
    // report and its own change to ''.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "load(): 'BrenqWelkodemo.pro' could not be read (payload length 87963, expected "
                        "87964); kept as 'BrenqWelkodemo.pro.damaged'.");
    // The second manager saves a fresh file when it goes, and the kept copy is not overwritten.
    EXPECT_EQ(readFileBytes(profilesPath() + ".damaged"), damaged) << "the new save went beside it";
    EXPECT_EQ(readContainer(PROFILES_FILE, 87964).size(), 87964u);
}

TEST_F(ProfilesTest, AFileOfRandomBytesLoadsInsideEveryRange)
{
    // A fixed seed gives the same ten files on each run.
    std::mt19937 generator(5);
    for (int round = 0; round < 10; ++round)
    {
        SCOPED_TRACE(round);
        std::vector<uint8_t> bytes(87964);
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(generator());
        // Written as a proper container, so only the checks on the contents decide what loads.
        writeContainer(PROFILES_FILE, bytes.data(), bytes.size());
        ProfileManager profiles;
        profiles.init();
        EXPECT_TRUE(profiles.current >= 0 && profiles.current < ProfileManager::PROFILE_COUNT);
        EXPECT_LE(profiles.countProfiles(), ProfileManager::PROFILE_COUNT);
        const std::vector<uint8_t> loaded = bytesOf(profiles);
        for (int i = 0; i < ProfileManager::PROFILE_COUNT; ++i)
        {
            EXPECT_LE(profiles.getName(i).size(), 256u);
            for (int slot = 0; slot < 2; ++slot)
            {
                // Each saved game is 4268 bytes, with slot 0 at 260 into the record and slot 1
                // right after it.
                const size_t base = profileOffset(i) + 260 + 4268 * static_cast<size_t>(slot);
                EXPECT_LE(loaded[base], 1);
                // Empty slots are left as stored, so only valid slots must lie inside the ranges.
                if (!loaded[base])
                    continue;
                const SaveGameData& game = profiles.profiles[i].savedGames[slot];
                EXPECT_TRUE(game.wave >= 1 && game.wave <= 109);
                // Stage and system follow from the wave, as in wave 37 giving stage 6 and system
                // 3.
                EXPECT_EQ(game.stage, (game.wave - 1) % 10);
                EXPECT_EQ(game.system, (game.wave - 1) / 10);
                // The bytes at 16 and 17 of a valid slot load as 0 or 1 only.
                EXPECT_LE(loaded[base + 16], 1);
                EXPECT_LE(loaded[base + 17], 1);
                const int32_t difficulty = game.difficulty.peek();
                EXPECT_TRUE(difficulty == 0 || difficulty == 1);
                for (const SaveGameData::Player& player : game.players)
                {
                    if (!player.bJoined)
                        continue;
                    EXPECT_TRUE(player.weaponIndex >= 0 && player.weaponIndex <= 2);
                    EXPECT_GE(player.weaponLevel, 0);
                }
            }
        }
    }
}
