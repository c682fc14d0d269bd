// A user file the game did not find when it started (a drive not mounted yet, a synced folder not
// filled in yet) may turn up while the game runs on its defaults. The game has never seen it, so
// its saves keep it aside whole, as "<file>.unread" beside it, and say so in the log and on
// standard error; for the whole run they replace only the file they themselves last put there,
// so a file renamed over the game's own later is kept aside as well. A file the game did read is
// replaced as always from the first save on.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FileManager.h"
#include "GameConfiguration.h"
#include "Ixo.h"
#include "LogTexts.h"
#include "MemoryIniFile.h"
#include "Platform.h"
#include "TempFolder.h"
#include "UnwritableFile.h"
#include "WideString.h"

namespace unreaduserfile
{
const std::wstring PROFILES = L"BrenqWelkodemo.pro";
const std::wstring CONFIGURATION = L"BrenqWelkodemo.cfg";

class UnreadUserFileTest : public ::testing::Test
{
protected:
    UnreadUserFileTest() : homeScope("HOME", home.path().c_str()) {}

    std::string userFile(const std::wstring& name) const
    {
        return wideToUtf8(GameConfiguration::getSaveFolder() + L"/" + name);
    }
    // A profiles record of the given fill, as the game's save container holds it on the disk.
    std::vector<uint8_t> record(uint8_t fill) const { return std::vector<uint8_t>(256, fill); }
    // The bytes of a profiles file the game's own writer made of the record, elsewhere.
    std::string writtenElsewhere(const std::vector<uint8_t>& payload)
    {
        TempFolder elsewhere;
        FileManager writer;
        EXPECT_TRUE(writer.saveData(utf8ToWide(elsewhere.path()), PROFILES, BUILD_VERSION, payload.data(),
                                    static_cast<int32_t>(payload.size())));
        return readFileBytes(elsewhere.file(wideToUtf8(PROFILES)));
    }
    // The profiles file on the disk read back as the game reads it.
    std::vector<uint8_t> loaded()
    {
        std::vector<uint8_t> payload(256);
        EXPECT_TRUE(GameConfiguration::loadUserFile(L"load", PROFILES, payload.data(), 256));
        return payload;
    }
    std::string keptLine(const char* function, const std::wstring& name, const std::string& kept) const
    {
        return std::string(function) + "(): '" + userFile(name) +
               "' appeared after the game started without it; " + "kept as '" + kept + "'.";
    }
    // A background save of the record keeps the file found at the name aside under the suffix,
    // whole, says so once on standard error and in the log, and the record is what loads.
    void expectKeptBySaveSoon(const std::vector<uint8_t>& saved, const std::string& suffix,
                              const std::string& found)
    {
        StderrCapture caught;
        GameConfiguration::saveUserFileSoon(PROFILES, saved.data(), static_cast<int32_t>(saved.size()));
        saving.engine.fileManager->saveWriter().finish();
        const std::string line = keptLine("saveData", PROFILES, userFile(PROFILES) + suffix);
        EXPECT_EQ(caught.text(), line + "\n");
        EXPECT_EQ(logTexts().back(), line);
        EXPECT_EQ(readFileBytes(userFile(PROFILES) + suffix), found) << "kept whole";
        EXPECT_EQ(loaded(), saved);
    }
    std::vector<std::string> logTexts()
    {
        saving.flushLog();
        return logTextsOf(readFileBytes(userFile(L"BrenqWelkodemo.log")));
    }

    TempFolder home;
    EnvironmentScope homeScope;
    SavingEngine saving;
};
} // namespace unreaduserfile

using namespace unreaduserfile;

TEST_F(UnreadUserFileTest, AProfilesFileThatAppearsIsKeptAsideAndSavesReplaceOnlyTheGamesOwn)
{
    std::vector<uint8_t> payload(256);
    ASSERT_FALSE(GameConfiguration::loadUserFile(L"load", PROFILES, payload.data(), 256)) << "a first start";
    const std::string theirs = writtenElsewhere(record(7));
    writeFileBytes(userFile(PROFILES), theirs);
    expectKeptBySaveSoon(record(1), ".unread", theirs);

    // The game's own file is replaced, and nothing more is kept aside.
    StderrCapture caught;
    const std::vector<uint8_t> second = record(2);
    EXPECT_TRUE(GameConfiguration::saveUserFile(PROFILES, second.data(), 256));
    EXPECT_EQ(loaded(), second);
    EXPECT_EQ(caught.text(), "");
    EXPECT_FALSE(doesFileExist(utf8ToWide(userFile(PROFILES) + ".unread.2")));
    EXPECT_EQ(countTemporaries(wideToUtf8(GameConfiguration::getSaveFolder())), 0);

    // A sync client renames the player's file over the game's own: the next save keeps it too.
    const std::string later = writtenElsewhere(record(8));
    writeFileBytes(userFile(PROFILES) + ".part", later);
    ASSERT_EQ(std::rename((userFile(PROFILES) + ".part").c_str(), userFile(PROFILES).c_str()), 0);
    expectKeptBySaveSoon(record(3), ".unread.2", later);
}

TEST_F(UnreadUserFileTest, AProfilesFileTheGameReadIsReplacedFromTheFirstSave)
{
    writeFileBytes(userFile(PROFILES), writtenElsewhere(record(7)));
    EXPECT_EQ(loaded(), record(7));
    StderrCapture caught;
    EXPECT_TRUE(GameConfiguration::saveUserFile(PROFILES, record(1).data(), 256));
    EXPECT_EQ(loaded(), record(1));
    EXPECT_EQ(caught.text(), "");
    EXPECT_FALSE(doesFileExist(utf8ToWide(userFile(PROFILES) + ".unread")));
}

TEST_F(UnreadUserFileTest, AConfigurationThatAppearsIsKeptAsideAndSavesReplaceOnlyTheGamesOwn)
{
    const std::wstring path = utf8ToWide(userFile(CONFIGURATION));
    saving.engine.fileManager->bReadFromDisk = true;
    MemoryIniFile config(path);
    saving.engine.fileManager->bReadFromDisk = false;
    config.setInt(L"Ixo", L"defaultLanguage", 3);
    writeFileBytes(userFile(CONFIGURATION), "[Ixo]\ndefaultLanguage=5\n");

    StderrCapture caught;
    EXPECT_TRUE(config.save());
    const std::string line = keptLine("save", CONFIGURATION, userFile(CONFIGURATION) + ".unread");
    EXPECT_EQ(caught.text(), line + "\n");
    EXPECT_EQ(logTexts().back(), line);
    EXPECT_EQ(readFileBytes(userFile(CONFIGURATION) + ".unread"), "[Ixo]\ndefaultLanguage=5\n");
    EXPECT_EQ(readFileBytes(userFile(CONFIGURATION)), config.toText());

    config.setInt(L"Ixo", L"defaultLanguage", 4);
    EXPECT_TRUE(config.save());
    EXPECT_EQ(readFileBytes(userFile(CONFIGURATION)), config.toText());
    EXPECT_EQ(caught.text(), line + "\n");
    EXPECT_FALSE(doesFileExist(utf8ToWide(userFile(CONFIGURATION) + ".unread.2")));

    writeFileBytes(userFile(CONFIGURATION) + ".part", "[Ixo]\ndefaultLanguage=6\n");
    ASSERT_EQ(std::rename((userFile(CONFIGURATION) + ".part").c_str(), userFile(CONFIGURATION).c_str()), 0);
    StderrCapture caughtLater;
    EXPECT_TRUE(config.save());
    EXPECT_EQ(caughtLater.text(),
              keptLine("save", CONFIGURATION, userFile(CONFIGURATION) + ".unread.2") + "\n");
    EXPECT_EQ(readFileBytes(userFile(CONFIGURATION) + ".unread.2"), "[Ixo]\ndefaultLanguage=6\n");
    EXPECT_EQ(readFileBytes(userFile(CONFIGURATION)), config.toText());
}
