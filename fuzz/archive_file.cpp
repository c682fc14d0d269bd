// Mounting and opening archives from a real file, as the program reads its data: the input is
// written to a file, and when the in-memory checks (WadArchive::parseDirectory) take it, the
// FileManager mounts that file and opens every entry through its streams (read in place, or
// inflated into memory). Each entry must come back byte for byte as WadArchive::extract gives it
// from memory, and no read may go past the file (the streams read exactly an entry's size). An
// archive the checks refuse is one the FileManager ends the program on, with a report naming it;
// an entry that does not inflate likewise: both are left out here.
//
// Seed corpus: run once with VK_FUZZ_SEED_DIR=<folder> to have small archives written there.
#include "FuzzSeeds.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "FileManager.h"
#include "Ixo.h"
#include "Stream.h"
#include "WadArchive.h"
#include "WadWriter.h"
#include "WideString.h"

namespace
{
std::string archivePath;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    archivePath = makePrivateHome("archive") + "/data.dat";
    const char* seeds = std::getenv("VK_FUZZ_SEED_DIR");
    if (seeds && *seeds)
    {
        WadWriter writer;
        writer.addFile("gfx/a.tga", std::vector<uint8_t>(300, 7)); // compresses
        writer.addFile("text/b.txt", {'h', 'i'});
        writer.addFile("empty", {});
        std::vector<uint8_t> archive;
        if (writer.build(archive))
            writeSeed(seeds, "archive_three", archive);
        // Two records of one name and offset but different sizes: only the first is served.
        WadWriter pair;
        pair.addFile("dup", {'o', 'n', 'e'});
        pair.addFile("dvp", {'t', 'w', 'o'});
        if (pair.build(archive))
        {
            const size_t first = 8;
            const size_t second = first + sizeof(WadEntryRecord);
            std::copy(archive.begin() + first, archive.begin() + first + 84, archive.begin() + second);
            archive[second + 84] = 2; // size and stored size 2 instead of 3
            archive[second + 88] = 2;
            writeSeed(seeds, "archive_duplicate_name", archive);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<WadDirectoryEntry> entries;
    std::wstring error;
    if (!WadArchive::parseDirectory(data, size, entries, error))
        return 0;
    FILE* file = std::fopen(archivePath.c_str(), "wb");
    if (!file)
        std::abort();
    if (size)
        std::fwrite(data, 1, size, file);
    std::fclose(file);

    {
        Ixo engine{Ixo::WithoutParts()};
        FileManager* files = new FileManager();
        engine.fileManager = files;
        files->useWad(utf8ToWide(archivePath));
        std::set<std::wstring> listed;
        for (const WadDirectoryEntry& entry : entries)
        {
            // The first entry that lists a name serves it; a later one of that name is never
            // reached, even when it shares the offset (its sizes can differ).
            const std::wstring name = utf8ToWide(entry.name);
            if (!listed.insert(name).second)
                continue;
            auto served = files->directory.find(name);
            if (served == files->directory.end())
                __builtin_trap();
            // A name that is the archive's own path finds the mark that the archive is mounted.
            if (served->second.archive == name)
                continue;
            if (served->second.offset != entry.offset || served->second.size != entry.size ||
                served->second.storedSize != entry.storedSize)
                __builtin_trap();
            std::vector<uint8_t> expected;
            if (!WadArchive::extract(data, size, entry, expected, error))
                continue;
            int32_t length = -1;
            Stream* stream = files->open(name, &length);
            if (!stream || length != int32_t(expected.size()))
                __builtin_trap();
            std::vector<uint8_t> got(expected.size() + 1);
            const int32_t read = length > 0 ? stream->read(got.data(), length) : 0;
            if (read != length || !std::equal(expected.begin(), expected.end(), got.begin()))
                __builtin_trap();
            delete stream;
        }
        engine.fileManager = nullptr;
        delete files;
    }
    setIXO(nullptr);
    return 0;
}
