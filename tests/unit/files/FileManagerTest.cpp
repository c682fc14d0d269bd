// The FileManager: mounting archives written by the project's own writer, serving their entries
// and loose files, the override folder, memory files, and the fatal ends of damaged archives.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "ByteOrder.h"
#include "FileManager.h"
#include "FileManagerFixture.h"
#include "Ixo.h"
#include "MemoryFile.h"
#include "OddFiles.h"
#include "Platform.h"
#include "ResidentMemory.h"
#include "TempFolder.h"
#include "WadArchive.h"

namespace
{
// Copies each char as one byte, so UTF-8 literals reach the archive writer in their encoded bytes.
Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The inverse of bytesOf, so byte vectors can be compared with the std::string that read returns.
std::string textOf(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// A compressible file (stored compressed by the writer) and a noisy one (stored as it is).
Bytes compressible(size_t size)
{
    // Repeats a ten-character pattern, picked by i % 10: i = 12 gives index 2, 'a'.
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>("spaceship "[i % 10]);
    return bytes;
}

Bytes noise(size_t size, uint32_t seed)
{
    // Same LCG step as sharedRandom, keeping bits 16 to 23 of each new state; seed is a copy, so
    // equal seeds give equal bytes and expectations can be rebuilt.
    Bytes bytes(size);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>((seed = seed * 214013u + 2531011u) >> 16);
    return bytes;
}

// An engine without parts but with a FileManager, as the parts that read files see it.
class FileManagerTest : public FileManagerFixture
{
protected:
    // Reads the whole entry through open, exactly as many bytes as the out size says.
    std::string read(const std::wstring& name)
    {
        int32_t size = -1;
        // open reports the entry's unpacked size through the out parameter, and the string is
        // sized from it before any read.
        Stream* stream = files->open(name, &size);
        std::string bytes(static_cast<size_t>(size), '\0');
        // An empty entry makes no read call, so got is 0 and still matches size.
        int32_t got = size > 0 ? stream->read(&bytes[0], size) : 0;
        // The caller owns the returned stream and must delete it.
        delete stream;
        EXPECT_EQ(got, size);
        return bytes;
    }
};
}

TEST_F(FileManagerTest, ServesEntriesExactlyAsTheWriterStoredThem)
{
    // 20000 bytes of one repeated pattern deflate well, so the writer stores them compressed, as
    // the storedSize check below expects.
    const Bytes big = compressible(20000);
    const Bytes random = noise(3000, 7);
    // Four entries cover each reader path: compressed, stored raw (noise does not compress),
    // empty, and a name with non-ASCII characters.
    std::wstring wad = write("main.dat", archiveOf({{"gfx/big.tga", big},
                                                    {"sfx/noise.ogg", random},
                                                    {"empty.txt", {}},
                                                    {"caf\xC3\xA9/\xE2\x82\xAC.txt", bytesOf("euro")}}));
    files->useWad(wad);
    EXPECT_EQ(files->lastWadName, wad);

    ASSERT_TRUE(files->fileExists(L"gfx/big.tga"));
    EXPECT_TRUE(files->directory.at(L"gfx/big.tga").storedSize < 20000) << "stored compressed";
    EXPECT_EQ(read(L"gfx/big.tga"), textOf(big));
    EXPECT_EQ(read(L"sfx/noise.ogg"), textOf(random));
    EXPECT_EQ(read(L"empty.txt"), "");
    EXPECT_EQ(read(L"caf\u00E9/\u20AC.txt"), "euro") << "names are UTF-8 in the archive";
    // Lookups in directory are case-sensitive, with no folding of letters.
    EXPECT_FALSE(files->fileExists(L"GFX/big.tga")) << "names compare exactly";

    // The archive's own path marks it as mounted and opens as an empty entry.
    EXPECT_TRUE(files->fileExists(wad));
    int32_t size = -1;
    // Opening the mounted archive's own path reports size 0, and the returned stream is deleted
    // unread.
    delete files->openWad(wad, &size);
    EXPECT_EQ(size, 0);
}

TEST_F(FileManagerTest, UncompressedEntryIsTheArchiveStreamAtItsOffset)
{
    const Bytes random = noise(500, 3);
    files->useWad(write("a.dat", archiveOf({{"first", bytesOf("1")}, {"raw", random}})));
    const WadEntry& entry = files->directory.at(L"raw");
    // Noise does not shrink, so the writer stores it as it is and storedSize equals size; the test
    // depends on this.
    ASSERT_EQ(entry.storedSize, entry.size);
    int32_t size = 0;
    // For a stored-raw entry openWad hands back a FileStream over the whole archive, positioned at
    // the entry's offset, while size reports only the entry's 500 bytes.
    Stream* stream = files->openWad(L"raw", &size);
    EXPECT_EQ(size, 500);
    EXPECT_GT(stream->size, 500) << "the stream is the whole archive's";
    EXPECT_EQ(dynamic_cast<FileStream*>(stream) != nullptr, true);
    Bytes got(500);
    // Reading 500 bytes from the current position yields exactly the entry, which shows the stream
    // was left at the entry's offset.
    EXPECT_EQ(stream->read(got.data(), 500), 500);
    EXPECT_EQ(got, random);
    delete stream;

    // The same size variable is overwritten by the next open, here with 1 for the one-byte entry.
    stream = files->openWad(L"first", &size);
    EXPECT_EQ(size, 1);
    delete stream;
}

TEST_F(FileManagerTest, FirstArchiveThatListsANameWins)
{
    std::wstring first =
        write("first.dat", archiveOf({{"shared", bytesOf("from first")}, {"a", bytesOf("A")}}));
    std::wstring second =
        write("second.dat", archiveOf({{"shared", bytesOf("from second")}, {"b", bytesOf("B")}}));
    files->useWad(first);
    // Mount order sets priority: "shared" stays with the first archive, and entries unique to the
    // second are still added.
    files->useWad(second);
    EXPECT_EQ(read(L"shared"), "from first");
    EXPECT_EQ(read(L"a"), "A");
    EXPECT_EQ(read(L"b"), "B");
    // Each WadEntry records the archive path it came from, and openWad reads the entry from that
    // archive.
    EXPECT_EQ(files->directory.at(L"shared").archive, first);

    // Mounting a path again reads nothing: the file may even be gone.
    size_t count = files->directory.size();
    ASSERT_EQ(unlink(folder.file("second.dat").c_str()), 0);
    // The archive file was deleted, yet mounting its path again neither fails nor changes the
    // directory; only lastWadName is updated.
    files->useWad(second);
    EXPECT_EQ(files->directory.size(), count);
    EXPECT_EQ(files->lastWadName, second);
}

TEST_F(FileManagerTest, ScrambledAndPlainNamesAreTheSameEntry)
{
    Bytes wad = archiveOf({{"plain.txt", bytesOf("P")}, {"plain.txt2", bytesOf("Q")}});
    // The writer scrambles every name; store the first one plain, as an archive may.
    WadArchive::scrambleName(&wad[8]);
    ASSERT_EQ(wad[8], 'p');
    files->useWad(write("mixed.dat", wad));
    EXPECT_EQ(read(L"plain.txt"), "P");
    EXPECT_EQ(read(L"plain.txt2"), "Q");

    // Within one archive the first entry of a name wins.
    Bytes twice = archiveOf({{"dup", bytesOf("one")}, {"dvp", bytesOf("two")}});
    // Records are 92 bytes long and begin with an 80-byte name field; this copies the first name
    // ("dup") over the second record's name, so both records carry "dup".
    Bytes field(twice.begin() + 8, twice.begin() + 88);
    std::memcpy(&twice[8 + 92], field.data(), 80);
    files->useWad(write("twice.dat", twice));
    EXPECT_EQ(read(L"dup"), "one");
}

TEST_F(FileManagerTest, DiskFilesAndTheOverrideFolder)
{
    // DirectoryScope makes the temporary folder the working directory, so the relative names below
    // resolve inside it.
    DirectoryScope inside(folder.path());
    writeFileBytes("loose.txt", "plain");
    ASSERT_EQ(mkdir("override.hq2x", 0755), 0);
    writeFileBytes("override.hq2x/loose.txt", "override");

    // With bReadFromDisk set, open reads loose files from the working directory rather than from
    // mounted archives.
    files->bReadFromDisk = true;
    EXPECT_EQ(read(L"loose.txt"), "plain") << "no override outside the double-resolution mode";
    EXPECT_TRUE(files->fileExists(L"loose.txt"));
    EXPECT_FALSE(files->fileExists(L"missing.txt"));

    // Setting hq2x to 2 turns on the override folder: resolvePath gives the override path when
    // that file exists, and returns the name unchanged otherwise.
    engine.hq2x = 2;
    EXPECT_EQ(resolvePath(L"loose.txt"), L"override.hq2x/loose.txt");
    EXPECT_EQ(resolvePath(L"other.txt"), L"other.txt");
    EXPECT_EQ(read(L"loose.txt"), "override");

    // Archives resolve the same way and get ".hq2x" appended; their entries are never
    // overridden.
    writeFileBytes("main.dat.hq2x", textOf(archiveOf({{"loose.txt", bytesOf("archived")}})));
    files->bReadFromDisk = false;
    files->useWad(L"main.dat");
    EXPECT_EQ(files->lastWadName, L"main.dat.hq2x");
    // The archived bytes come back, not override.hq2x/loose.txt, because archive entries never go
    // through the override.
    EXPECT_EQ(read(L"loose.txt"), "archived");
    EXPECT_FALSE(files->existsOnDisk(L"main.dat"));
    EXPECT_TRUE(files->existsOnDisk(L"main.dat.hq2x"));
}

TEST_F(FileManagerTest, MemoryFilesLoadPurgeAndCountTheirBytes)
{
    const Bytes big = compressible(10000);
    files->useWad(write("m.dat", archiveOf({{"big", big}, {"small", bytesOf("tiny")}})));
    // residentMemoryFileBytes is a running total across all memory files, so each check is made
    // against the value taken before this test.
    const int64_t before = residentMemoryFileBytes;
    {
        // Flags 0 load the whole entry at construction and add its 10000 bytes to the total.
        MemoryFile file(L"big", 0);
        ASSERT_EQ(file.bytes.size, 10000);
        EXPECT_EQ(Bytes(file.bytes.bytes, file.bytes.bytes + 10000), big);
        EXPECT_EQ(residentMemoryFileBytes, before + 10000);
        // purge frees the bytes and subtracts them; purge and load each check the current state,
        // so calling either twice counts the bytes only once.
        file.purge();
        EXPECT_EQ(file.bytes.size, 0);
        EXPECT_EQ(residentMemoryFileBytes, before);
        file.purge(); // purging an unloaded file changes nothing
        EXPECT_EQ(residentMemoryFileBytes, before);
        file.load();
        file.load(); // loading a loaded file changes nothing
        EXPECT_EQ(residentMemoryFileBytes, before + 10000);

        // FLAG_DELAYED_LOAD leaves the file empty until load() is called, for as long as
        // engine.bEnableDelayedLoad stays on.
        MemoryFile delayed(L"small", MemoryFile::FLAG_DELAYED_LOAD);
        EXPECT_EQ(delayed.bytes.size, 0);
        EXPECT_EQ(residentMemoryFileBytes, before + 10000);
        delayed.load();
        EXPECT_EQ(std::string(reinterpret_cast<char*>(delayed.bytes.bytes), 4), "tiny");

        engine.bEnableDelayedLoad = false;
        // With bEnableDelayedLoad off, the delayed flag is ignored and the four bytes load at
        // construction.
        MemoryFile immediate(L"small", MemoryFile::FLAG_DELAYED_LOAD);
        EXPECT_EQ(immediate.bytes.size, 4);

        // An empty name loads nothing and is not fatal.
        MemoryFile unnamed(L"", 0);
        EXPECT_EQ(unnamed.bytes.size, 0);
    }
    EXPECT_EQ(residentMemoryFileBytes, before) << "destroyed files give their bytes back";
}

TEST_F(FileManagerTest, ShortReadLeavesNoUninitialisedBytes)
{
    // The archive shrinks after it was mounted: the entry's last bytes are gone from the disk.
    const Bytes random = noise(4000, 11);
    const Bytes wad = archiveOf({{"cut", random}});
    files->useWad(write("shrinking.dat", wad));
    // The archive is rewritten 1000 bytes shorter after it was mounted, while the directory keeps
    // the old sizes, so the noise entry, stored raw, loses its last 1000 bytes on disk.
    write("shrinking.dat", Bytes(wad.begin(), wad.end() - 1000));

    MemoryFile file(L"cut", 0);
    ASSERT_EQ(file.bytes.size, 4000) << "the file keeps its stated size";
    // The 3000 bytes still on disk arrive intact, and the 1000 that are gone read back as zero
    // bytes, not leftover memory.
    EXPECT_EQ(Bytes(file.bytes.bytes, file.bytes.bytes + 3000), Bytes(random.begin(), random.begin() + 3000));
    EXPECT_EQ(Bytes(file.bytes.bytes + 3000, file.bytes.bytes + 4000), Bytes(1000, 0))
        << "the missing end is zero";
}

TEST_F(FileManagerTest, EntriesLargerThanOnePieceInflateWholeIntoTheirMemoryFile)
{
    // Four symbols at random: stored compressed, in more stored bytes than the reader takes at a
    // time, so the stream is inflated across many pieces.
    Bytes large = noise(400000, 3);
    // Taking only the low two bits of each noise byte leaves two bits of content per byte, so the
    // 400000 bytes compress to at best about 100000 stored bytes.
    for (uint8_t& b : large)
        b = static_cast<uint8_t>("ACGT"[b & 3]);
    const Bytes random = noise(70000, 5);
    files->useWad(write("large.dat", archiveOf({{"large", large}, {"random", random}, {"empty", {}}})));
    // More than 64 KiB stored and less than the original size means the entry is compressed and
    // has to be fed to the inflater in several pieces.
    ASSERT_GT(files->directory.at(L"large").storedSize, 64 * 1024);
    ASSERT_LT(files->directory.at(L"large").storedSize, 400000);

    const std::pair<const wchar_t*, const Bytes*> entries[] = {{L"large", &large}, {L"random", &random}};
    for (const auto& expected : entries)
    {
        MemoryFile file(expected.first, 0);
        ASSERT_EQ(file.bytes.size, static_cast<int32_t>(expected.second->size()));
        EXPECT_TRUE(Bytes(file.bytes.bytes, file.bytes.bytes + file.bytes.size) == *expected.second);
        // The stream from open and the memory file must give the same bytes, whichever path
        // inflates the entry.
        EXPECT_EQ(read(expected.first), textOf(*expected.second)) << "the stream gives the same bytes";
    }
    MemoryFile empty(L"empty", 0);
    EXPECT_EQ(empty.bytes.size, 0);
    // An empty entry leaves the memory file with no allocation at all: size 0 and a null pointer.
    EXPECT_EQ(empty.bytes.bytes, nullptr);
}

TEST_F(FileManagerTest, WriterAtMaximumCompressionStaysWithinTheReadersLimit)
{
    // The densest stream zlib makes (all zero bytes) must pass the reader's inflation bound.
    files->useWad(write("zeros.dat", archiveOf({{"zeros", Bytes(8 << 20, 0)}})));
    const WadEntry& entry = files->directory.at(L"zeros");
    // A ratio above 1000 to 1 confirms the test really uses a stream near the densest that zlib
    // produces.
    EXPECT_LT(entry.storedSize * 1000, entry.size);
    EXPECT_EQ(read(L"zeros"), std::string(8 << 20, '\0'));
}

TEST_F(FileManagerTest, SavedDataThatIsNoRegularFileIsRefusedAtOnce)
{
    // The settings and profiles are read with a length the caller knows; a folder, a FIFO or a
    // huge file in their place is refused (and then kept aside by the caller) at once, with
    // nothing allocated by the length it reports.
    ASSERT_TRUE(makeFolder(folder.file("folder.pro")));
    ASSERT_TRUE(makeFifo(folder.file("fifo.pro")));
    ASSERT_TRUE(makeSparseFile(folder.file("sparse.pro"), 3LL << 30));
    struct Case
    {
        const char* name;
        const char* why;
    };
    const Case cases[] = {
        {"folder.pro", "a folder, not a regular file"},
        {"fifo.pro", "a FIFO, not a regular file"},
        {"sparse.pro", "3221225472 bytes are more than a payload of 64 bytes can give"},
    };
    for (const Case& c : cases)
    {
        uint8_t buffer[64];
        // The buffer is filled with 0xA5 first, so the check after the call proves loadData wrote
        // nothing into it.
        std::memset(buffer, 0xA5, sizeof(buffer));
        bool bLoaded = true;
        std::wstring error;
        long long growth = 0;
        // endsPromptly turns a reader that blocks, such as one waiting on the FIFO, into a failed
        // check instead of a hung test; residentPeakGrowth measures how much resident memory the
        // call took.
        EXPECT_TRUE(endsPromptly(
            [&]
            {
                growth = residentPeakGrowth(
                    [&]
                    {
                        bLoaded = files->loadData(utf8ToWide(folder.path()), utf8ToWide(c.name), L"3.06",
                                                  buffer, sizeof(buffer), &error);
                    });
            },
            folder.file("fifo.pro")))
            << c.name << ": the reader waited";
        EXPECT_FALSE(bLoaded) << c.name;
        // 64 MiB is far below the sparse file's 3 GiB, so a buffer sized from the reported length
        // would exceed the bound.
        EXPECT_LT(growth, 64LL << 20) << c.name << ": memory taken by the reported length";
        EXPECT_NE(error.find(utf8ToWide(c.why)), std::wstring::npos) << c.name << ": " << wideToUtf8(error);
        EXPECT_EQ(Bytes(buffer, buffer + sizeof(buffer)), Bytes(sizeof(buffer), 0xA5)) << c.name;
    }
}

TEST_F(FileManagerTest, DiskFilesAreLookedAtWithoutReadingOrWaiting)
{
    writeFileBytes(folder.file("five"), "12345");
    writeFileBytes(folder.file("six"), "123456");
    writeFileBytes(folder.file("empty"), "");
    ASSERT_TRUE(makeFolder(folder.file("folder")));
    ASSERT_TRUE(makeFifo(folder.file("fifo")));
    ASSERT_TRUE(makeSparseFile(folder.file("sparse"), 3LL << 30));
    struct Case
    {
        const char* name;
        FileManager::DiskFile state;
        const char* why;
    };
    // With a limit of 5 bytes, "five" and the empty file are readable and six bytes are one too
    // many; a path below a missing folder is missing (no such entry), while one below a regular
    // file gets errno 20 and counts as unreadable.
    const Case cases[] = {
        {"missing", FileManager::DISK_FILE_MISSING, ""},
        {"missing/below", FileManager::DISK_FILE_MISSING, ""},
        {"five", FileManager::DISK_FILE_READABLE, ""},
        {"empty", FileManager::DISK_FILE_READABLE, ""},
        {"six", FileManager::DISK_FILE_UNREADABLE, "6 bytes, more than 5"},
        {"sparse", FileManager::DISK_FILE_UNREADABLE, "3221225472 bytes, more than 5"},
        {"folder", FileManager::DISK_FILE_UNREADABLE, "a folder, not a regular file"},
        {"fifo", FileManager::DISK_FILE_UNREADABLE, "a FIFO, not a regular file"},
        {"five/below", FileManager::DISK_FILE_UNREADABLE, "errno 20:Not a directory"},
    };
    for (const Case& c : cases)
    {
        // why starts as "old", so the empty expectations prove checkDiskFile clears it for missing
        // and readable files.
        std::wstring why = L"old";
        FileManager::DiskFile state = FileManager::DISK_FILE_READABLE;
        EXPECT_TRUE(endsPromptly([&]
                                 { state = files->checkDiskFile(utf8ToWide(folder.file(c.name)), 5, why); },
                                 folder.file("fifo")))
            << c.name;
        EXPECT_EQ(state, c.state) << c.name;
        EXPECT_EQ(why, utf8ToWide(c.why)) << c.name;
    }
    EXPECT_FALSE(files->existsOnDisk(utf8ToWide(folder.file("folder"))))
        << "only a regular file is there to read";
    EXPECT_FALSE(files->existsOnDisk(utf8ToWide(folder.file("fifo"))));
    // existsOnDisk looks only at the kind of file, so the 3 GiB sparse file counts as present,
    // while the folder and the FIFO do not.
    EXPECT_TRUE(files->existsOnDisk(utf8ToWide(folder.file("sparse"))));
}

// Google Test runs suites whose names end in DeathTest before all others, so the alias reuses the
// fixture under that name.
typedef FileManagerTest FileManagerDeathTest;

TEST_F(FileManagerDeathTest, FoldersAndFifosWhereFilesAreReadAreFatalAndNamed)
{
    // An archive, the static configuration or the icon beside the program that is no file ends
    // the program with a report that names it; a reader that waited would be ended by the alarm,
    // with a status the death test does not take.
    ASSERT_TRUE(makeFolder(folder.file("folder.dat")));
    ASSERT_TRUE(makeFifo(folder.file("fifo.dat")));
    const std::pair<const char*, const char*> cases[] = {{"folder.dat", "a folder"}, {"fifo.dat", "a FIFO"}};
    for (const auto& c : cases)
    {
        const std::string path = folder.file(c.first);
        const std::wstring name = utf8ToWide(path);
        const std::string opening =
            "Failed to open file '" + path + "' \\(" + c.second + ", not a regular file, cwd ";
        // Each report names the function on the failing path: openDisk for useWad, then the
        // verification and memory-file messages below.
        EXPECT_FATAL(alarm(20); files->useWad(name), opening + ".*\n Function: openDisk\\(\\)");
        // bReadFromDisk makes verifyFile and MemoryFile go to the disk for the name, and it is
        // turned off again before the next case.
        files->bReadFromDisk = true;
        EXPECT_FATAL(alarm(20); files->verifyFile(name), "File " + path + " verification failed \\(" +
                                                             c.second + ", not a regular file, cwd ");
        EXPECT_FATAL(alarm(20); MemoryFile(name, 0), opening);
        files->bReadFromDisk = false;
    }
}

TEST_F(FileManagerDeathTest, MissingNamesAndFilesAreFatal)
{
    // An unknown entry is fatal in openWad even with a null size pointer, and the report names the
    // function and FileManager.cpp.
    EXPECT_FATAL(files->openWad(L"gfx/none.tga", nullptr),
                 "WAD entry gfx/none.tga not found\\.\n Function: openWad\\(\\)\n File: FileManager\\.cpp");
    EXPECT_FATAL(files->verifyFile(L"gfx/none.tga"), "File 'gfx/none.tga' does not exist\\.");
    // Even with FLAG_DELAYED_LOAD, a missing file is fatal at construction rather than at the
    // later load.
    EXPECT_FATAL(MemoryFile(L"gfx/none.tga", MemoryFile::FLAG_DELAYED_LOAD),
                 "File 'gfx/none.tga' does not exist\\.");
    std::string missing = folder.file("missing.dat");
    EXPECT_FATAL(files->useWad(utf8ToWide(missing)),
                 "Failed to open file '" + missing + "' \\(errno 2:No such file or directory, cwd ");
}

// Each damage ends the program with a fatal report that names the archive, never a crash.
TEST_F(FileManagerDeathTest, DamagedArchivesAreFatalAndNamed)
{
    // The damages below rely on the layout: an 8-byte header with the version at 0 and the record
    // count at 4, then 92-byte records with the offset at 80, the size at 84 and the stored size
    // at 88.
    const Bytes good = archiveOf({{"one", bytesOf("first entry")}, {"two", compressible(5000)}});
    struct Case
    {
        const char* what;
        void (*damage)(Bytes&);
        const char* report;
    };
    // A count of 3 for two records, or 0x7FFFFFFF, must both be caught as running past the end;
    // 0xFFFFFFF0 as an offset reads as negative, and a size of 0x7FFFFFFF is more than the stored
    // bytes can inflate to.
    const Case cases[] = {
        {"empty file", [](Bytes& b) { b.clear(); }, "shorter than its 8-byte header"},
        {"header cut", [](Bytes& b) { b.resize(5); }, "shorter than its 8-byte header"},
        {"count past the end", [](Bytes& b) { writeLE32(&b[4], 3); }, "runs past the end"},
        {"huge count", [](Bytes& b) { writeLE32(&b[4], 0x7FFFFFFF); }, "runs past the end"},
        {"name without its zero",
         [](Bytes& b)
         {
             uint8_t field[80];
             std::memset(field, 'n', sizeof(field));
             std::memcpy(&b[8], field, 80);
         },
         "no terminating zero"},
        {"offset past the end", [](Bytes& b) { writeLE32(&b[8 + 92 + 80], 0x7FFFFFF0u); },
         "outside the archive"},
        {"negative offset", [](Bytes& b) { writeLE32(&b[8 + 80], 0xFFFFFFF0u); }, "negative offset"},
        {"stored size past the end", [](Bytes& b) { writeLE32(&b[8 + 88], 1 << 20); }, "outside the archive"},
        {"size no stream can give", [](Bytes& b) { writeLE32(&b[8 + 92 + 84], 0x7FFFFFFF); },
         "cannot inflate"},
    };
    for (const Case& c : cases)
    {
        // Each case damages a fresh copy of the good archive and overwrites the same path, so no
        // damage carries over into the next case.
        Bytes bad = good;
        c.damage(bad);
        std::string path = folder.file("damaged.dat");
        writeFileBytes(path, textOf(bad));
        EXPECT_FATAL(files->useWad(utf8ToWide(path)),
                     "WAD archive '" + path + "' is damaged: .*" + c.report + ".*\n Function: useWad\\(\\)")
            << c.what;
    }

    // Another version keeps its assertion, with the file named in the error.
    Bytes version = good;
    // The first header byte holds the version, and the message shows that 2 is the value the
    // reader accepts.
    version[0] = 3;
    std::string path = folder.file("version.dat");
    writeFileBytes(path, textOf(version));
    EXPECT_FATAL(files->useWad(utf8ToWide(path)),
                 "Error: WAD archive '" + path +
                     "' has version 3, not 2\\.\n Statement: wadVersion==WAD_VERSION");
}

TEST_F(FileManagerDeathTest, EntriesThatDoNotInflateToTheirSizeAreFatal)
{
    const Bytes wad = archiveOf({{"packed", compressible(6000)}});
    const std::wstring path = write("packed.dat", wad);
    const std::string pathText = wideToUtf8(path);
    files->useWad(path);
    // The entry is copied by value, so it keeps the true sizes while the directory copy is edited
    // below.
    const WadEntry entry = files->directory.at(L"packed");
    ASSERT_NE(entry.storedSize, entry.size);

    // The stated size is one byte off either way.
    files->directory[L"packed"].size = entry.size + 1;
    EXPECT_FATAL(files->openWad(L"packed", nullptr),
                 "WAD archive '" + pathText +
                     "' is damaged: entry 'packed' inflates to 6000 bytes, not 6001\\.\n"
                     " Statement: correctUncompressedSize==uncompressedSize");
    files->directory[L"packed"].size = entry.size - 1;
    EXPECT_FATAL(files->openWad(L"packed", nullptr),
                 "entry 'packed' does not inflate \\(zlib -5\\)\\.\n Statement: uncompress\\(");
    // A memory file, inflated in place, meets the same checks.
    EXPECT_FATAL(MemoryFile(L"packed", 0), "entry 'packed' does not inflate \\(zlib -5\\)\\.");
    files->directory[L"packed"].size = entry.size + 1;
    EXPECT_FATAL(MemoryFile(L"packed", 0), "entry 'packed' inflates to 6000 bytes, not 6001\\.");

    // The stream itself damaged after mounting; then the archive cut short.
    files->directory[L"packed"].size = entry.size;
    Bytes corrupt = wad;
    // Flipping one byte four bytes into the compressed stream damages the data itself, while the
    // directory read at mount time stays valid.
    corrupt[static_cast<size_t>(entry.offset) + 4] ^= 0x55;
    write("packed.dat", corrupt);
    EXPECT_FATAL(files->openWad(L"packed", nullptr),
                 "WAD archive '" + pathText + "' is damaged: entry 'packed'");
    // Cutting the last 10 bytes removes the end of the only entry's stored data, so it ends before
    // its stored size.
    write("packed.dat", Bytes(wad.begin(), wad.end() - 10));
    EXPECT_FATAL(files->openWad(L"packed", nullptr),
                 "WAD archive '" + pathText + "' is damaged: entry 'packed' ends before its");
    EXPECT_FATAL(MemoryFile(L"packed", 0), "entry 'packed' ends before its");
}

// The FileManager reads an archive piece by piece (header, then the announced directory); the
// verdict must be the one the whole-archive parser gives, for sound and damaged archives alike.
TEST(WadDirectoryPieces, AgreeWithTheWholeArchiveParser)
{
    const Bytes good = archiveOf({{"a", bytesOf("alpha")}, {"b", compressible(3000)}, {"c", {}}});
    // Besides the sound archive and its bare header, every seventh offset yields one copy with
    // that byte flipped and one cut off there; offset 0 gives an empty file.
    std::vector<Bytes> archives = {good, Bytes(good.begin(), good.begin() + 8)};
    for (size_t at = 0; at < good.size(); at += 7)
    {
        Bytes damaged = good;
        damaged[at] ^= 0xA5;
        archives.push_back(damaged);
        archives.push_back(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(at)));
    }
    for (size_t i = 0; i < archives.size(); ++i)
    {
        const Bytes& archive = archives[i];
        std::vector<WadDirectoryEntry> whole;
        std::wstring wholeError;
        bool bWhole = WadArchive::parseDirectory(archive.data(), archive.size(), whole, wholeError);

        // The FileManager's way: the header bytes, then the directory bytes they announce.
        std::vector<WadDirectoryEntry> pieces;
        std::wstring piecesError;
        int32_t count = 0;
        // parseHeader is given the full length as the file size, and because of the && the records
        // are parsed only after the header passes, from kHeaderBytes onward, count * kEntryBytes
        // bytes long.
        const bool bPieces =
            WadArchive::parseHeader(archive.data(), archive.size(), archive.size(), count, piecesError) &&
            WadArchive::parseRecords(archive.data() + WadArchive::kHeaderBytes,
                                     size_t(count) * WadArchive::kEntryBytes, archive.size(), pieces,
                                     piecesError);
        ASSERT_EQ(bPieces, bWhole) << "archive " << i;
        // The error texts must match as well, so a damaged archive reads the same whether it is
        // parsed in pieces or whole.
        EXPECT_EQ(piecesError, wholeError) << "archive " << i;
        ASSERT_EQ(pieces.size(), whole.size()) << "archive " << i;
        for (size_t e = 0; e < whole.size(); ++e)
        {
            EXPECT_EQ(pieces[e].name, whole[e].name);
            EXPECT_EQ(pieces[e].offset, whole[e].offset);
        }
    }
}
