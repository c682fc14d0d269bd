// The settings and profiles files on a full disk: a profile added in play cannot reach the disk,
// the save says so (false, and one line in the log and on standard error naming the file), and
// the file from the last good save stays as it was and loads as before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameConfiguration.h"
#include "ProfileManager.h"
#include "RecordsFixture.h"
#include "UnwritableFile.h"

class SaveFailureRecordsTest : public RecordsTest
{
protected:
    std::string logText()
    {
        saving.flushLog();
        return readFileBytes(userFile("BrenqWelkodemo.log"));
    }

    // The report of a file of the per-user folder that a full disk refused.
    std::string fullDiskLine(const std::string& name)
    {
        return "saveData(): '" + userFile(name) +
               "' could not be saved (writing: File too large); the previous file is kept.";
    }

    SavingEngine saving;
};

TEST_F(SaveFailureRecordsTest, AProfileAddedOnAFullDiskIsReportedAndTheLastSavedFileStays)
{
    ProfileManager profiles;
    profiles.init();
    profiles.addProfile(L"Ada");
    ASSERT_TRUE(profiles.save());
    GameConfiguration configuration;
    ASSERT_TRUE(configuration.save());
    const std::string savedProfiles = readFileBytes(profilesPath());
    const std::string savedSettings = readFileBytes(settingsPath());

    profiles.addProfile(L"Bob");
    configuration.highscores[0].score = 123456;
    StderrCapture caught;
    bool bProfilesSaved;
    bool bSettingsSaved;
    {
        FileSizeLimitScope fullDisk(64); // a container is longer than its 64-byte header
        bProfilesSaved = profiles.save();
        bSettingsSaved = configuration.save();
    }
    EXPECT_FALSE(bProfilesSaved);
    EXPECT_FALSE(bSettingsSaved);
    const std::string lines =
        fullDiskLine("BrenqWelkodemo.pro") + "\n" + fullDiskLine("BrenqWelkodemo.hst") + "\n";
    EXPECT_EQ(caught.text(), lines);
    const std::string log = logText();
    EXPECT_NE(log.find("\t" + fullDiskLine("BrenqWelkodemo.pro") + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\t" + fullDiskLine("BrenqWelkodemo.hst") + "\n"), std::string::npos) << log;

    EXPECT_EQ(readFileBytes(profilesPath()), savedProfiles);
    EXPECT_EQ(readFileBytes(settingsPath()), savedSettings);
    EXPECT_EQ(userFiles(),
              (std::vector<std::string>{"BrenqWelkodemo.hst", "BrenqWelkodemo.log", "BrenqWelkodemo.pro"}))
        << "no temporary left behind";
    ProfileManager reloaded;
    reloaded.init();
    EXPECT_EQ(reloaded.countProfiles(), 1);
    EXPECT_EQ(reloaded.getName(0), L"Ada");
}
