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
    std::string error;
    // The piecewise path of the FileManager: header first, then the records it announced.
    if (size >= WadArchive::kHeaderBytes)
    {
        int32_t version = 0;
        int32_t count = 0;
        if (WadArchive::parseHeader(data, size, &version, &count, &error))
        {
            if (WadArchive::kHeaderBytes + uint64_t(count) * WadArchive::kEntryBytes > size)
                __builtin_trap();   // the header check let a directory past the end through
            WadArchive::parseRecords(data + WadArchive::kHeaderBytes, count, size, entries, &error);
        }
    }
    if (!WadArchive::parseDirectory(data, size, entries, &error))
        return 0;
    std::vector<uint8_t> contents;
    for (const WadDirectoryEntry& entry : entries)
        if (WadArchive::extract(data, size, entry, contents, &error) && contents.size() != size_t(entry.size))
            __builtin_trap();
    return 0;
}
