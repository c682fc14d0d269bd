// The ini file on disk: read through the FileManager, saved whole and atomically, read back
// unchanged; and a writer killed mid-save leaves the old or the new configuration whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

#include "FileManager.h"
#include "Ixo.h"
#include "KilledWriter.h"
#include "MemoryIniFile.h"
#include "OddFiles.h"
#include "Platform.h"
#include "TempFolder.h"

namespace
{
class IniFileTest : public ::testing::Test
{
protected:
    IniFileTest() : engine(Ixo::WithoutParts()), files(new FileManager())
    {
        engine.fileManager = files;
        files->bReadFromDisk = true; // as the engine reads its configuration files
    }
    ~IniFileTest() override
    {
        engine.fileManager = nullptr;
        delete files;
        setIXO(nullptr);
    }

    std::wstring path(const std::string& name) const { return utf8ToWide(folder.file(name)); }

    std::vector<std::string> listing() const { return folderNames(folder.path()); }

    TempFolder folder;
    Ixo engine;
    FileManager* files;
};

// A configuration of many keys whose every value names its generation.
void fillGeneration(MemoryIniFile& ini, int generation)
{
    for (int s = 0; s < 20; ++s)
        for (int k = 0; k < 200; ++k)
            ini.setString(
                formatString(L"Section%d", s), formatString(L"key%d", k),
                formatString(L"generation %d, a value long enough to take some writing", generation));
}

// The generation every value of the file names, or -1 when the file is not one whole generation.
int generationOf(MemoryIniFile& ini)
{
    int generation = -2;
    size_t keys = 0;
    for (auto& section : ini.sections)
        for (auto& entry : section.second)
        {
            int value = -1;
            if (std::swscanf(entry.second.c_str(), L"generation %d,", &value) != 1)
                return -1;
            if (generation != -2 && value != generation)
                return -1;
            generation = value;
            ++keys;
        }
    return keys == 20 * 200 ? generation : -1;
}
}

TEST_F(IniFileTest, SavedFileReadsBackTheSameEntries)
{
    MemoryIniFile ini(path("user.cfg"));
    EXPECT_TRUE(ini.sections.empty()) << "a missing file gives an empty ini file";
    ini.setString(L"Ixo", L"warning",
                  L"Do NOT modify this file unless you are explicitly instructed to do so!");
    ini.setDouble(L"Ixo", L"maxFrameDuration", 0.05);
    ini.setBool(L"Ixo", L"bTickWhilePaused", true);
    ini.setInt(L"Ixo", L"defaultLanguage", -2);
    ini.setString(L"", L"top", L"before any section");
    ini.setString(L"Gr\u00FC\u00DFe", L"k e y", L" a = b");
    ini.getSection(L"Empty");
    ASSERT_TRUE(ini.save());

    std::string bytes = readFileBytes(folder.file("user.cfg"));
    EXPECT_EQ(bytes.substr(0, 4), "\xEF\xBB\xBF[");
    EXPECT_NE(bytes.find("\nmaxFrameDuration=0.05000000\n"), std::string::npos);
    EXPECT_NE(bytes.find("[Empty]\n\n"), std::string::npos);
    EXPECT_EQ(bytes.find('\r'), std::string::npos);

    // A section without keys is written as its header but, having no key line, not read back.
    MemoryIniFile again(path("user.cfg"));
    ini.sections.erase(L"Empty");
    EXPECT_EQ(again.sections, ini.sections);
    EXPECT_EQ(again.fileName, path("user.cfg"));
    EXPECT_EQ(listing(), std::vector<std::string>{"user.cfg"}) << "no temporary file is left";
}

TEST_F(IniFileTest, LinesLongerThanTheFormatterKeepEveryKeyInItsSection)
{
    // The user configuration is written at every exit: a key, value or section name of 100,000
    // characters must come back whole, and the keys after it in the same section.
    const std::wstring longText(100000, L'\u00E9');
    MemoryIniFile ini(path("user.cfg"));
    ini.setString(L"Ixo", L"before", L"1");
    ini.setString(L"Ixo", L"long", longText);
    ini.setString(L"Ixo", longText, L"long key");
    ini.setString(longText, L"inside", L"2");
    ini.setString(L"Audio", L"after", L"3");
    ASSERT_TRUE(ini.save());

    MemoryIniFile again(path("user.cfg"));
    EXPECT_EQ(again.sections, ini.sections);
    EXPECT_EQ(again.sections.count(L"XXX"), 0u);
    EXPECT_EQ(again.getString(L"Ixo", L"long").size(), longText.size());
}

TEST_F(IniFileTest, FailedSaveKeepsTheOldFileAndTheContents)
{
    writeFileBytes(folder.file("user.cfg"), "[old]\nk=v\n");
    MemoryIniFile ini(path("user.cfg"));
    ini.setString(L"new", L"k", L"w");

    ini.fileName = path("missing-folder/user.cfg");
    EXPECT_FALSE(ini.save());
    ASSERT_EQ(mkdir(folder.file("folder.cfg").c_str(), 0755), 0);
    ini.fileName = path("folder.cfg");
    EXPECT_FALSE(ini.save()) << "a folder in the way";
    EXPECT_EQ(ini.getString(L"new", L"k"), L"w");
    EXPECT_EQ(readFileBytes(folder.file("user.cfg")), "[old]\nk=v\n");
    EXPECT_EQ(listing(), (std::vector<std::string>{"folder.cfg", "user.cfg"}));

    ini.fileName = path("user.cfg");
    EXPECT_TRUE(ini.save());
    MemoryIniFile again(path("user.cfg"));
    EXPECT_EQ(again.getString(L"old", L"k"), L"v");
    EXPECT_EQ(again.getString(L"new", L"k"), L"w");
}

TEST_F(IniFileTest, FileIsReadFromTheArchivesUnlessReadingFromDisk)
{
    writeFileBytes(folder.file("sheet.ini"), "[Skin 0]\nx=1\n");
    files->bReadFromDisk = false;
    MemoryIniFile notMounted(path("sheet.ini"));
    EXPECT_TRUE(notMounted.sections.empty()) << "not in any archive: empty, without a message";
    files->bReadFromDisk = true;
    MemoryIniFile fromDisk(path("sheet.ini"));
    EXPECT_EQ(fromDisk.getInt(L"Skin 0", L"x"), 1);
}

TEST_F(IniFileTest, OddFilesInPlaceOfAConfigurationAreRefusedAtOnce)
{
    // Each odd thing where a configuration is read: the reader must not wait for a FIFO's
    // writer, nor take memory by a folder's or a huge file's length. It reads nothing and says
    // why, so that the engine can keep the file aside (a user configuration) or stop (the static
    // one).
    ASSERT_TRUE(makeFolder(folder.file("folder.cfg")));
    ASSERT_TRUE(makeFifo(folder.file("fifo.cfg")));
    ASSERT_TRUE(makeSparseFile(folder.file("sparse.cfg"), 3LL << 30));
    // Real text, a little above the limit: a long run of key lines.
    std::string tooLong = "[Ixo]\n";
    while (tooLong.size() <= static_cast<size_t>(MemoryIniFile::kMostFileBytes))
        tooLong += "key" + std::to_string(tooLong.size()) + "=value\n";
    writeFileBytes(folder.file("long.cfg"), tooLong);
    struct Case
    {
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"folder.cfg", "a folder, not a regular file"},
        {"fifo.cfg", "a FIFO, not a regular file"},
        {"sparse.cfg", "3221225472 bytes, more than 4194304"},
        {"long.cfg", " bytes, more than 4194304"},
    };
    for (const Case& c : cases)
    {
        MemoryIniFile* ini = nullptr;
        long long growth = 0;
        EXPECT_TRUE(
            endsPromptly([&] { growth = residentPeakGrowth([&] { ini = new MemoryIniFile(path(c.name)); }); },
                         folder.file("fifo.cfg")))
            << c.name << ": the reader waited";
        ASSERT_NE(ini, nullptr);
        EXPECT_LT(growth, 64LL << 20) << c.name << ": memory taken by the reported length";
        EXPECT_TRUE(ini->sections.empty()) << c.name;
        EXPECT_NE(ini->unreadable.find(utf8ToWide(c.why)), std::wstring::npos)
            << c.name << ": " << wideToUtf8(ini->unreadable);
        delete ini;
    }
    EXPECT_EQ(listing(), (std::vector<std::string>{"fifo.cfg", "folder.cfg", "long.cfg", "sparse.cfg"}))
        << "the reader moves nothing";

    // Below the limit a large file is read as before; a missing one is no fault.
    writeFileBytes(folder.file("large.cfg"), tooLong.substr(0, tooLong.rfind('\n', 3 << 20) + 1));
    MemoryIniFile large(path("large.cfg"));
    EXPECT_EQ(large.getString(L"Ixo", L"key6"), L"value");
    EXPECT_TRUE(large.unreadable.empty());
    MemoryIniFile missing(path("missing.cfg"));
    EXPECT_TRUE(missing.unreadable.empty());
}

TEST_F(IniFileTest, KilledWriterLeavesTheOldOrTheNewConfigurationWhole)
{
    const std::wstring name = path("BrenqWelkodemo.cfg");
    MemoryIniFile first(name);
    fillGeneration(first, 0);
    ASSERT_TRUE(first.save());

    int seen[2] = {0, 0};
    int killed = killWriterRepeatedly(
        [&](const std::function<void()>& saved)
        {
            MemoryIniFile writer(name);
            for (int generation = 1;; generation ^= 1)
            {
                fillGeneration(writer, generation);
                writer.save();
                saved();
            }
        },
        [&](int round)
        {
            MemoryIniFile reader(name);
            int generation = generationOf(reader);
            ASSERT_GE(generation, 0) << "round " << round << ": the configuration is damaged";
            ++seen[generation];
        },
        40, 20000);
    EXPECT_EQ(killed, 40);
    EXPECT_EQ(seen[0] + seen[1], 40);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}
