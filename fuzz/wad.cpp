// The WAD reader on arbitrary bytes: the header, the directory and every entry's contents,
// through the same checks the FileManager uses when it mounts an archive and opens an entry.
// An archive that passes the checks must give every entry without reading outside the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "WadArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<WadDirectoryEntry> entries;
    std::wstring error;
    // The piecewise path of the FileManager: header first, then the records it announced. Both
    // paths must give one verdict and, when they take the archive, the same entries; a refusal
    // always says why and leaves no entries.
    bool bPieces = false;
    std::vector<WadDirectoryEntry> pieces;
    int32_t count = 0;
    if (WadArchive::parseHeader(data, size, size, count, error))
    {
        if (WadArchive::kHeaderBytes + uint64_t(count) * WadArchive::kEntryBytes > size)
            __builtin_trap(); // the header check let a directory past the end through
        bPieces = WadArchive::parseRecords(data + WadArchive::kHeaderBytes,
                                           size_t(count) * WadArchive::kEntryBytes, size, pieces, error);
    }
    if (!bPieces && (error.empty() || !pieces.empty()))
        __builtin_trap();
    error.clear();
    const bool bWhole = WadArchive::parseDirectory(data, size, entries, error);
    if (bWhole != bPieces || entries.size() != pieces.size() || (!bWhole && error.empty()))
        __builtin_trap();
    if (!bWhole)
        return 0;
    std::vector<uint8_t> contents;
    for (const WadDirectoryEntry& entry : entries)
    {
        const bool bExtracted = WadArchive::extract(data, size, entry, contents, error);
        if (bExtracted ? contents.size() != size_t(entry.size) : !contents.empty())
            __builtin_trap();
    }
    return 0;
}
