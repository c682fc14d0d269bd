// The stored records against frozen bytes: a field that moves, changes width or changes its
// default fails here before any file of an earlier build is misread.

#include <gtest/gtest.h>

#include <cstring>

#include "GoldenRecords.h"
#include "ProfileManager.h"
#include "RecordsFixture.h"
#include "SaveGameData.h"

// Builds the defaults and checks that each highscore time lies between two clock readings taken
// around setDefaults. It then zeroes those times so the rest of the record can be compared byte
// for byte.
TEST_F(RecordsTest, DefaultSettingsMatchTheFrozenBytes)
{
    // Whole seconds are read on both sides, so a call that crosses a second boundary still passes:
    // with before 99 and after 100, an entry stamped 100 is inside.
    const int64_t before = DateTime::now().getSeconds();
    GameConfiguration configuration;
    configuration.setDefaults();
    const int64_t after = DateTime::now().getSeconds();
    for (HIGHSCOREENTRY& entry : configuration.highscores)
    {
        EXPECT_GE(entry.time.getSeconds(), before);
        EXPECT_LE(entry.time.getSeconds(), after);
        entry.time = DateTime(0);
    }
    EXPECT_EQ(sparseDump(bytesOf(configuration)), GOLDEN_DEFAULT_SETTINGS);
}

TEST_F(RecordsTest, DefaultProfilesMatchTheFrozenBytes)
{
    ProfileManager profiles;
    profiles.init();
    EXPECT_EQ(sparseDump(bytesOf(profiles)), "") << "a first start: every byte zero";

    profiles.addProfile(L"Ada");
    std::vector<uint8_t> bytes = bytesOf(profiles);
    // The id is the only random word outside the counters, so it is checked to be non-zero and
    // then cleared to keep the dump stable.
    EXPECT_NE(int32At(bytes, 4 + 256), 0) << "a random id";
    std::memset(&bytes[4 + 256], 0, 4);
    for (size_t slot = 0; slot < 2; ++slot)
    {
        // Each slot holds one 4268-byte SaveGameData record placed after the profile's first 260
        // bytes, which end with the id. Slot 1's record starts at 4 + 260 + 4268 = 4532.
        const size_t base = 4 + 260 + slot * 4268;
        for (size_t offset : GOLDEN_MASKED_COUNTER_OFFSETS)
        {
            EXPECT_EQ(maskedValueAt(bytes, base + offset), 0) << "slot " << slot << " counter at " << offset;
            // Zeroing the whole 264-byte counter clears its random mask and filler along with the
            // masked word, leaving only fixed fields for the golden comparison.
            std::memset(&bytes[base + offset], 0, 264);
        }
    }
    EXPECT_EQ(sparseDump(bytes), GOLDEN_PROFILES_WITH_ADA);
}

// A new record must decode every counter to 0 even though its masks are random. Once the counter
// blocks are cleared, nothing else may be set.
TEST_F(RecordsTest, FreshSaveGameHoldsOnlyZeroCountersUnderRandomMasks)
{
    const SaveGameData record;
    const std::vector<uint8_t> bytes = bytesOf(record);
    std::vector<uint8_t> rest = bytes;
    for (size_t offset : GOLDEN_MASKED_COUNTER_OFFSETS)
    {
        EXPECT_EQ(maskedValueAt(bytes, offset), 0) << offset;
        // Word 32 of a counter (offset + 128) holds the mask, and the test requires it to be
        // non-zero.
        EXPECT_NE(int32At(bytes, offset + 128), 0) << "a mask was drawn at " << offset;
        std::memset(&rest[offset], 0, 264);
    }
    EXPECT_EQ(sparseDump(rest), "") << "the valid flag and every other byte are zero";
}

namespace
{
// A masked counter holding a value under the mask 0x5A000000 + offset, with four filler words
// that name the counter and the rest of the filler 0 (GOLDEN_KNOWN_SAVE_GAME).
void fillKnownCounter(MaskedInt& counter, uint32_t offset, int32_t value)
{
    // Zeroing first makes every filler word not set below equal 0, as the golden bytes expect. The
    // void* cast lets memset write over a class type.
    std::memset(static_cast<void*>(&counter), 0, sizeof(counter));
    counter.decoyLow[0] = 0xD0000000u | offset;
    counter.decoyLow[31] = 0xD1000000u | offset;
    counter.mask = 0x5A000000u | offset;
    counter.decoyHigh[0] = 0xE0000000u | offset;
    counter.decoyHigh[31] = 0xE1000000u | offset;
    // With offset 20 and value 1, the mask is 0x5A000014 and the stored word is 0x5A000015. The
    // golden dump shows these bytes at offset 20 + 260 as "279: e1 15" then "283: 5a".
    counter.maskedValue = static_cast<uint32_t>(value) ^ counter.mask;
}

// weaponIndex and weaponLevel sit right after the seven 264-byte counters, at base + 4 + 7 * 264 =
// base + 1852.
struct KnownPlayer
{
    uint32_t base; // the block's offset in the record
    uint8_t reserved[3];
    int32_t counters[7]; // lives, score, food, missiles, nextExtraLife, extraLifeStep, treasure
    int32_t weaponIndex;
    int32_t weaponLevel;
};

// Player blocks are 1860 bytes apart: 548 + 1860 = 2408.
const KnownPlayer KNOWN_PLAYERS[2] = {
    {548, {0xc1, 0xc2, 0xc3}, {4, 123450, 17, 2, 2000000, 1000000, 42}, 2, 7},
    {2408, {0xc5, 0xc6, 0xc7}, {3, 98760, 5, 1, 1000000, 1000000, 9}, 1, 12},
};

// Non-zero markers also go into the reserved bytes, so a field that shifts over them changes the
// dump.
void fillKnownSaveGame(SaveGameData& record)
{
    record.bValidData = true;
    const uint8_t reserved1[3] = {0xa1, 0xa2, 0xa3};
    std::memcpy(record.reserved1, reserved1, 3);
    record.wave = 37;
    record.stage = 6;
    record.system = 3;
    record.bMissileThisSystem = true;
    record.bMissileEver = true;
    record.reserved18[0] = 0xb2;
    record.reserved18[1] = 0xb3;
    fillKnownCounter(record.unverifiedRun, 20, 1);
    fillKnownCounter(record.difficulty, 284, 1);
    for (int index = 0; index < 2; ++index)
    {
        const KnownPlayer& known = KNOWN_PLAYERS[index];
        SaveGameData::Player& player = record.players[index];
        player.bJoined = true;
        std::memcpy(player.reserved1, known.reserved, 3);
        MaskedInt* counters[7] = {&player.lives,    &player.score,         &player.food,
                                  &player.missiles, &player.nextExtraLife, &player.extraLifeStep,
                                  &player.treasure};
        for (int k = 0; k < 7; ++k)
            fillKnownCounter(*counters[k], known.base + 4 + 264 * k, known.counters[k]);
        player.weaponIndex = known.weaponIndex;
        player.weaponLevel = known.weaponLevel;
    }
}
} // namespace

TEST_F(RecordsTest, ASaveGameFilledThroughItsFieldsMatchesTheFrozenBytes)
{
    SaveGameData record;
    fillKnownSaveGame(record);
    const std::vector<uint8_t> bytes = bytesOf(record);
    EXPECT_EQ(sparseDump(bytes), GOLDEN_KNOWN_SAVE_GAME);

    // A reader takes a counter's value as word 32 XOR word 65 and nothing else.
    EXPECT_EQ(maskedValueAt(bytes, 20), 1) << "unverifiedRun";
    EXPECT_EQ(maskedValueAt(bytes, 284), 1) << "difficulty";
    for (const KnownPlayer& known : KNOWN_PLAYERS)
    {
        for (int k = 0; k < 7; ++k)
            EXPECT_EQ(maskedValueAt(bytes, known.base + 4 + 264 * k), known.counters[k])
                << "block " << known.base << " counter " << k;
        // Weapon fields are plain ints read straight from the bytes, with no mask.
        EXPECT_EQ(int32At(bytes, known.base + 1852), known.weaponIndex);
        EXPECT_EQ(int32At(bytes, known.base + 1856), known.weaponLevel);
    }

    // Whatever mask and filler wrote a counter, another run reads the same number.
    SaveGameData other;
    // Copying the raw bytes over a record built with its own masks mimics loading a file, and
    // get() must then return the stored values.
    std::memcpy(static_cast<void*>(&other), bytes.data(), bytes.size());
    EXPECT_EQ(other.players[0].score.get(), 123450);
    EXPECT_EQ(other.players[1].score.get(), 98760);
    MaskedInt fresh(123450);
    // fresh draws its own mask, unlike the 0x5A000000 + 816 stored in the copy, yet both decode to
    // 123450.
    EXPECT_NE(fresh.mask, other.players[0].score.mask) << "the two masks differ";
    EXPECT_EQ(fresh.get(), other.players[0].score.get());
}
