// Saves that cannot be written: the save container (the settings and profiles files) and the
// user configuration answer false, keep the previous file byte for byte, leave no temporary
// behind, and say so in one line naming the file and the system's reason, in the log and on
// standard error. The failures are made so that they hold for root too (UnwritableFile.h).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "FileManager.h"
#include "Ixo.h"
#include "LogTexts.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "Platform.h"
#include "TempFolder.h"
#include "UnwritableFile.h"

namespace savefailure
{
// One way a save fails. prepare makes the failure for the target in its folder (an old file may
// already be there); during wraps the save call itself. reason is the system's text expected
// in the report.
struct FailureCase
{
    const char* what;
    std::function<void(const std::string& folder, const std::string& target)> prepare;
    bool bDuringSaveOnly; // the failure is a file-size limit held only around the save
    const char* reason;
    bool bOldFileStays; // the target still holds the previous file's bytes
    bool bNeedsUser;    // permissions stop only a process that is not root
};

std::vector<FailureCase> failureCases()
{
    return {
        {"full disk", [](const std::string&, const std::string&) {}, true, "(writing: File too large)", true,
         false},
        {"a folder in the file's place",
         [](const std::string&, const std::string& target)
         {
             ASSERT_EQ(std::remove(target.c_str()), 0);
             ASSERT_EQ(mkdir(target.c_str(), 0755), 0);
             writeFileBytes(target + "/kept", "inside");
         },
         false, "(replacing the file: Is a directory)", false, false},
        {"read-only folder",
         [](const std::string& folder, const std::string&) { chmod(folder.c_str(), 0555); }, false,
         "(creating the temporary file: Permission denied)", true, true},
    };
}

class SaveFailureTest : public ::testing::Test
{
protected:
    SaveFailureTest() : homeScope("HOME", home.path().c_str()) {}

    // The log's texts so far (the logger's buffer is flushed first).
    std::vector<std::string> logTexts()
    {
        saving.flushLog();
        return logTextsOf(
            readFileBytes(home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/BrenqWelkodemo.log"));
    }

    // Runs save under the case's failure and checks what the player is told and what is left.
    void expectReported(const FailureCase& c, const std::string& folder, const std::string& target,
                        const char* function, const std::function<bool()>& save)
    {
        const std::string before = readFileBytes(target);
        c.prepare(folder, target);
        if (HasFatalFailure())
            return;
        StderrCapture caught;
        bool bSaved;
        {
            std::unique_ptr<FileSizeLimitScope> limit(c.bDuringSaveOnly ? new FileSizeLimitScope(64)
                                                                        : nullptr);
            bSaved = save();
        }
        const std::string printed = caught.text();
        chmod(folder.c_str(), 0755);

        EXPECT_FALSE(bSaved) << "a save that did not reach the disk is no success";
        const std::string line = std::string(function) + "(): '" + target + "' could not be saved " +
                                 c.reason + "; the previous file is kept.";
        EXPECT_EQ(printed, line + "\n");
        std::vector<std::string> logged = logTexts();
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(logged.back(), line);
        if (c.bOldFileStays)
            EXPECT_EQ(readFileBytes(target), before) << "the previous file, byte for byte";
        else
            EXPECT_EQ(readFileBytes(target + "/kept"), "inside");
        EXPECT_EQ(countTemporaries(folder), 0);
    }

    static void writeFileBytes(const std::string& path, const std::string& bytes)
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }

    TempFolder home;
    EnvironmentScope homeScope;
    SavingEngine saving;
};

// A payload that compresses badly, so that the container is far over the 64-byte limit.
std::vector<uint8_t> noisyPayload(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (uint8_t& byte : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        byte = static_cast<uint8_t>(seed >> 24);
    }
    return bytes;
}
} // namespace savefailure

using namespace savefailure;

TEST_F(SaveFailureTest, ASaveContainerThatCannotBeWrittenIsReportedAndTheOldFileStays)
{
    for (const FailureCase& c : failureCases())
    {
        SCOPED_TRACE(c.what);
        if (c.bNeedsUser && !canBePrevented())
            continue;
        TempFolder folder;
        const std::string target = folder.file("BrenqWelkodemo.pro");
        const std::vector<uint8_t> old = noisyPayload(300, 1);
        FileManager& files = *saving.engine.fileManager;
        ASSERT_TRUE(
            files.saveData(utf8ToWide(folder.path()), L"BrenqWelkodemo.pro", L"3.06", old.data(), 300));
        const std::vector<uint8_t> fresh = noisyPayload(300, 2);
        expectReported(c, folder.path(), target, "saveData",
                       [&] {
                           return files.saveData(utf8ToWide(folder.path()), L"BrenqWelkodemo.pro", L"3.06",
                                                 fresh.data(), 300);
                       });
    }
}

TEST_F(SaveFailureTest, AFolderThatIsAFileIsReportedWithTheSystemsReason)
{
    TempFolder base;
    const std::string notAFolder = base.file("user");
    writeFileBytes(notAFolder, "a file");
    const std::vector<uint8_t> payload = noisyPayload(100, 3);
    StderrCapture caught;
    EXPECT_FALSE(saving.engine.fileManager->saveData(utf8ToWide(notAFolder), L"BrenqWelkodemo.hst", L"3.06",
                                              payload.data(), 100));
    MemoryIniFile config(utf8ToWide(notAFolder + "/BrenqWelkodemo.cfg"));
    config.setInt(L"Ixo", L"defaultLanguage", 1);
    EXPECT_FALSE(config.save());
    const std::string why =
        " could not be saved (creating the temporary file: Not a directory); the previous "
        "file is kept.\n";
    const std::string expected = "saveData(): '" + notAFolder + "/BrenqWelkodemo.hst'" + why + "save(): '" +
                                 notAFolder + "/BrenqWelkodemo.cfg'" + why;
    EXPECT_EQ(caught.text(), expected);
    EXPECT_EQ(readFileBytes(notAFolder), "a file");
}

TEST_F(SaveFailureTest, AUserConfigurationThatCannotBeWrittenIsReportedAndTheOldFileStays)
{
    for (const FailureCase& c : failureCases())
    {
        SCOPED_TRACE(c.what);
        if (c.bNeedsUser && !canBePrevented())
            continue;
        TempFolder folder;
        const std::string target = folder.file("BrenqWelkodemo.cfg");
        MemoryIniFile config(utf8ToWide(target));
        config.setString(L"Ixo", L"first", std::wstring(100, L'a'));
        ASSERT_TRUE(config.save());
        config.setString(L"Ixo", L"second", std::wstring(100, L'b'));
        expectReported(c, folder.path(), target, "save", [&] { return config.save(); });
        EXPECT_EQ(config.getString(L"Ixo", L"second"), std::wstring(100, L'b')) << "kept in memory";
    }
}

TEST_F(SaveFailureTest, AWrittenSaveSaysNothing)
{
    TempFolder folder;
    const std::vector<uint8_t> payload = noisyPayload(100, 4);
    StderrCapture caught;
    EXPECT_TRUE(saving.engine.fileManager->saveData(utf8ToWide(folder.path()), L"BrenqWelkodemo.hst", L"3.06",
                                             payload.data(), 100));
    MemoryIniFile config(utf8ToWide(folder.file("BrenqWelkodemo.cfg")));
    config.setInt(L"Ixo", L"defaultLanguage", 1);
    EXPECT_TRUE(config.save());
    EXPECT_EQ(caught.text(), "");
    EXPECT_EQ(countTemporaries(folder.path()), 0);
}
