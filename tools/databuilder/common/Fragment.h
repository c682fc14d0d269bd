#pragma once
// A fragment: everything one group of producers made, for both resolutions, encoded and
// ready to be packed. Each producer group runs in its own builder process and writes its
// fragment file; the packer merges the fragments into the archives. A group is rerun
// only when its code changed, so a slow group (music) is not rendered again for a change
// elsewhere.
//
// Fragment file (little-endian):
//   0   4   magic "VKDF"
//   4   4   version, 1
//   8   4   entry count N
//   12  ... N entries, each:
//           1  pass: 1 (normal set) or 2 (double-resolution set)
//           1  kind: 0 file, 1 image or sprite-sheet record
//           2  reserved, 0
//           4  archive key length A, then A bytes (DataSink archive key)
//           4  path length P, then P bytes (UTF-8 entry name)
//           4  size: the file's length in bytes
//           4  stored length S, then S bytes (the file, or its zlib stream when S != size)
// The reader checks every length against what is left and refuses trailing bytes; a
// damaged fragment fails the pack with a message instead of producing archives.
#include <cstdint>
#include <string>
#include <vector>

namespace databuilder
{

struct FragmentEntry
{
    std::string archive;         // DataSink archive key ("main", "font.1252", "disk", ...)
    std::string path;            // entry name inside the archive, or file name for "disk"
    uint8_t pass = 1;            // 1 normal, 2 double resolution
    bool bImage = false;         // an image or its sprite-sheet record, drawn per resolution
    int32_t size = 0;            // bytes of the file
    std::vector<uint8_t> stored; // the file, or its zlib stream when its length != size
};

class Fragment
{
public:
    std::vector<FragmentEntry> entries;

    std::vector<uint8_t> serialize() const;
    static bool parse(const std::vector<uint8_t>& bytes, Fragment& out, std::string* error);

    bool writeFile(const std::string& path, std::string* error) const;
    static bool readFile(const std::string& path, Fragment& out, std::string* error);
};

// Reads and writes whole files. writeWholeFile writes a temporary file beside the target
// and renames it over the target, so a reader never sees half a file.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& out);
bool writeWholeFile(const std::string& path, const std::vector<uint8_t>& bytes);
void makeDirectories(const std::string& path);

} // namespace databuilder
