#ifndef FILEMANAGERFIXTURE_H
#define FILEMANAGERFIXTURE_H

// The fixture of the tests that read files through the engine: an engine without parts whose
// FileManager serves archives (made in memory by the project's own writer) and files written
// into a private folder, named by their full paths; and the death test of a fatal report.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "FileManager.h"
#include "Ixo.h"
#include "TempFolder.h"
#include "WadWriter.h"
#include "WideString.h"

typedef std::vector<uint8_t> Bytes;

// An archive as the data builder writes it, of (name, contents) entries.
inline Bytes archiveOf(const std::vector<std::pair<std::string, Bytes>>& files)
{
    WadWriter writer;
    for (const auto& file : files)
    {
        std::string error;
        EXPECT_TRUE(writer.addFile(file.first, file.second, &error)) << error;
    }
    Bytes archive;
    EXPECT_TRUE(writer.build(archive));
    return archive;
}

inline void writeBytes(const std::string& path, const Bytes& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// Delayed loading is on, as in the program. bReadFromDisk: loose files are read from the disk
// rather than only from the mounted archives.
class FileManagerFixture : public ::testing::Test
{
protected:
    explicit FileManagerFixture(bool bReadFromDisk = false)
        : engine(Ixo::WithoutParts()), files(new FileManager())
    {
        engine.fileManager = files;
        engine.bEnableDelayedLoad = true;
        if (bReadFromDisk)
            files->bReadFromDisk = true;
    }
    ~FileManagerFixture() override
    {
        engine.fileManager = nullptr;
        delete files;
        setIXO(nullptr);
    }

    // Writes a file into the private folder; its full path.
    std::wstring write(const std::string& name, const Bytes& bytes)
    {
        writeBytes(folder.file(name), bytes);
        return utf8ToWide(folder.file(name));
    }

    TempFolder folder;
    Ixo engine;
    FileManager* files;
};

// Runs the statement in a death test with the fatal report (printed on standard output) sent to
// standard error, where the death test matches it.
#define EXPECT_FATAL(statement, pattern)                                                                     \
    EXPECT_EXIT(                                                                                             \
        {                                                                                                    \
            dup2(STDERR_FILENO, STDOUT_FILENO);                                                              \
            statement;                                                                                       \
        },                                                                                                   \
        ::testing::ExitedWithCode(255), pattern)

#endif
