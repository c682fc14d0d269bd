#pragma once
// WAD data archives: the byte layout shared by the engine's reader and the data builder's
// writer (WadWriter), and a checked parser of an archive's directory.
//
// Layout (all integers little-endian, 32-bit signed):
//
//   offset  size     field
//   0       4        version, always 2 (WadArchive::kVersion)
//   4       4        entry count N (0 or less: no entries)
//   8       92 x N   the directory, one WadEntryRecord per entry
//   after            the entries' stored data, each at its own offset
//
// One directory record (92 bytes):
//
//   offset  size  field
//   0       80    name: UTF-8 bytes ended by a zero byte (at most 79 bytes of name),
//                 possibly scrambled (below)
//   80      4     offset of the stored data from the start of the archive file
//   84      4     size: the file's length in bytes
//   88      4     stored size: the number of bytes stored at the offset
//
// Name scramble: when the first stored byte of the name field has its top bit set, the 80
// bytes are 20 little-endian 32-bit words, each XORed with kNameMask. The mask's low byte
// has its top bit set, so a scrambled name that begins with an ASCII byte always starts
// with a byte of 0x80 or more; an unscrambled name must begin with a byte below 0x80. The
// mask is frozen: every archive the program reads was written with it.
//
// Stored data: when stored size equals size the stored bytes are the file itself;
// otherwise they are one zlib stream (zlib's compress) that inflates to exactly size
// bytes.
//
// A reader takes the first entry of a name and ignores later ones. The parser below never
// trusts a count, offset or size. Reported as damage, with the record's index:
//   - a header shorter than 8 bytes or a version other than 2;
//   - a directory that runs past the end of the archive (count x 92 compared in 64 bits);
//   - directory bytes that are no whole number of records (when taken piece by piece);
//   - a name field without a zero byte within its 80 bytes, or an empty name;
//   - a negative offset, size or stored size; stored bytes that lie outside the archive;
//   - a compressed entry (stored size differs from size) of size 0, or one whose size is
//     more than deflate can produce from its stored bytes (kMaxInflateRatio), so that a
//     damaged size never makes a reader allocate gigabytes for a few stored bytes.
// A stream that then does not inflate to exactly size bytes is refused by extract (and by
// the engine's FileManager when it opens the entry).
//
// The directory can be checked from the whole archive in memory (parseDirectory), or piece
// by piece as a reader takes it from a file: the 8 header bytes (parseHeader), then the
// count x 92 directory bytes (parseRecords); only the archive's length is needed besides.
// Each parser takes its bytes and their length, gives its result, and on damage answers
// false with an English text naming the failed check (and the record's index) and no result.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WadEntryRecord
{
    uint8_t name[80];   // UTF-8, zero-ended, possibly scrambled
    int32_t offset;     // bytes from the start of the archive file
    int32_t size;       // bytes of the file
    int32_t storedSize; // bytes stored at offset; differs from size when zlib-compressed
};
static_assert(sizeof(WadEntryRecord) == 92, "WAD directory records are 92 bytes");
static_assert(offsetof(WadEntryRecord, offset) == 80, "offset field at byte 80");
static_assert(offsetof(WadEntryRecord, size) == 84, "size field at byte 84");
static_assert(offsetof(WadEntryRecord, storedSize) == 88, "stored size field at byte 88");

// One decoded directory entry.
struct WadDirectoryEntry
{
    std::string name; // UTF-8, unscrambled, without the terminator
    int32_t offset = 0;
    int32_t size = 0;
    int32_t storedSize = 0;

    bool isCompressed() const { return storedSize != size; }
};

class WadArchive
{
public:
    static constexpr int32_t kVersion = 2;
    static constexpr size_t kHeaderBytes = 8;
    static constexpr size_t kEntryBytes = 92;
    static constexpr size_t kNameBytes = 80;
    static constexpr size_t kMaxNameLength = kNameBytes - 1; // bytes of UTF-8, terminator excluded
    static constexpr uint32_t kNameMask = 0x6B1F29D3u;       // frozen: see the header comment
    // Deflate codes a run of 258 bytes in no less than two bits, so no zlib stream inflates
    // to more than 1032 times its own length; a larger stated size is damage.
    static constexpr uint64_t kMaxInflateRatio = 1032;

    // XORs the 80-byte name field word by word with kNameMask (the operation is its own
    // inverse).
    static void scrambleName(uint8_t name[kNameBytes]);

    // Unscrambles the field when its first byte has the top bit set, then returns the bytes
    // up to the first zero byte (all 80 when there is none).
    static std::string decodeName(const uint8_t name[kNameBytes]);

    // Why a name cannot be stored (empty, too long, a zero byte inside, or a first byte of
    // 0x80 or more, which a reader would take for a scrambled name), or empty when it can.
    static std::string checkName(const std::string& name);

    // Serialises and deserialises one 92-byte record (little-endian whatever the host).
    static void encodeRecord(const WadEntryRecord& record, uint8_t out[kEntryBytes]);
    static WadEntryRecord decodeRecord(const uint8_t in[kEntryBytes]);

    // Checks the header bytes (data holds size bytes, the first 8 of an archive of archiveSize
    // bytes): the version must be 2 and the directory must fit. Sets count (0 when the stored
    // count is 0 or less, and on failure).
    static bool parseHeader(const uint8_t* data, size_t size, uint64_t archiveSize, int32_t& count,
                            std::wstring& error);

    // Decodes and checks the directory records (size bytes, a whole number of 92-byte
    // records) against the archive's size. On damage out is left empty.
    static bool parseRecords(const uint8_t* data, size_t size, uint64_t archiveSize,
                             std::vector<WadDirectoryEntry>& out, std::wstring& error);

    // Reads the header and directory of a whole archive held in memory and checks every
    // entry against the archive's size. On damage out is left empty.
    static bool parseDirectory(const uint8_t* data, size_t size, std::vector<WadDirectoryEntry>& out,
                               std::wstring& error);

    // The entry's file contents from the archive bytes (inflated when compressed). Returns
    // false with a message, and out empty, when the stored bytes are out of range or do not
    // inflate to exactly size bytes.
    static bool extract(const uint8_t* data, size_t size, const WadDirectoryEntry& entry,
                        std::vector<uint8_t>& out, std::wstring& error);
};
