// The stored records against frozen bytes: a field that moves, changes width or changes its
// default fails here before any file of an earlier build is misread.

#include <gtest/gtest.h>

#include <cstring>

#include "GoldenRecords.h"
#include "ProfileManager.h"
#include "RecordsFixture.h"
#include "SaveGameData.h"

TEST_F(RecordsTest, DefaultSettingsMatchTheFrozenBytes)
{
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
    EXPECT_NE(int32At(bytes, 4 + 256), 0) << "a random id";
    std::memset(&bytes[4 + 256], 0, 4);
    for (size_t slot = 0; slot < 2; ++slot)
    {
        const size_t base = 4 + 260 + slot * 4268;
        for (size_t offset : GOLDEN_MASKED_COUNTER_OFFSETS)
        {
            EXPECT_EQ(maskedValueAt(bytes, base + offset), 0) << "slot " << slot << " counter at " << offset;
            std::memset(&bytes[base + offset], 0, 264);
        }
    }
    EXPECT_EQ(sparseDump(bytes), GOLDEN_PROFILES_WITH_ADA);
}

TEST_F(RecordsTest, FreshSaveGameHoldsOnlyZeroCountersUnderRandomMasks)
{
    const SaveGameData record;
    const std::vector<uint8_t> bytes = bytesOf(record);
    std::vector<uint8_t> rest = bytes;
    for (size_t offset : GOLDEN_MASKED_COUNTER_OFFSETS)
    {
        EXPECT_EQ(maskedValueAt(bytes, offset), 0) << offset;
        EXPECT_NE(int32At(bytes, offset + 128), 0) << "a mask was drawn at " << offset;
        std::memset(&rest[offset], 0, 264);
    }
    EXPECT_EQ(sparseDump(rest), "") << "the valid flag and every other byte are zero";
}
