#ifndef CODEPAGE_H
#define CODEPAGE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The tables that map a glyph sheet's symbol index (a code-page index) to a Unicode code point.
//
// Built in: the Windows code pages "1250", "1251", "1252", "1253" and "1255", 256 entries each,
// as their published Unicode mappings; every byte those leave undefined maps to the code point
// of the same value, except these private-use additions: in 1253, 0xAA -> U+F8F9,
// 0xD2 -> U+F8FA, 0xFF -> U+F8FB; in 1255, 0xCA -> U+05BA, 0xD9..0xDF -> U+F88D..U+F893,
// 0xFB -> U+F894, 0xFC -> U+F895, 0xFF -> U+F896. And the identity table (index = code point),
// used for sheets added without a code page.
//
// Other code pages ("Korean", "Japanese") come as a code-point table file, loaded as the data
// resource "<code page>.codepointLUT". Its layout, all values little-endian:
//
//   offset  size       content
//   0       4          not interpreted (the data builder writes a format version, 1)
//   4       4          count N of entries, int32
//   8       4 x N      the code point of index 0, 1, ... N-1, uint32 each
//
// Checks: the file must hold the 8 header bytes; N must not be negative and the file must hold
// all N entries (bytes past them are ignored). A file that fails a check gives no table and a
// message that says what was wrong; the font treats that as fatal.
class CodePage
{
public:
    static const int BUILT_IN_ENTRIES = 256;

    // The built-in table of a Windows code page name ("1250", "1251", "1252", "1253", "1255"),
    // 256 entries; null for any other name.
    static const uint32_t* builtInTable(const std::wstring& codePage);
    // index -> index, 256 entries.
    static const uint32_t* identityTable();

    // Parses a code-point table file from bytes (layout above). On success fills table and
    // returns true; otherwise leaves table empty and says which check failed in error.
    static bool parseCodePointTable(const uint8_t* data, size_t size, std::vector<uint32_t>& table,
                                    std::wstring& error);
};

#endif
