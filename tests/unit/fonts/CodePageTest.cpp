// The code-page tables: the built-in Windows code pages with their private-use additions, the
// identity table, and the parser of code-point table files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CodePage.h"

namespace
{
// One expected lookup: a byte index into the named code page's table and the code point the table
// must hold at that index.
struct Mapping
{
    const wchar_t* codePage;
    int index;
    uint32_t codePoint;
};

// Builds a code-point table file in memory: a 32-bit word, the signed entry count, then the
// entries, each written least significant byte first. The count is written as given and not taken
// from entries.size(), so a case can claim more or fewer entries than the bytes hold.
std::vector<uint8_t> lutFile(uint32_t version, int32_t count, const std::vector<uint32_t>& entries)
{
    std::vector<uint8_t> out;
    auto put = [&out](uint32_t v)
    {
        // Byte i of v is (v >> 8i) cut to 8 bits; for example 0x3042 is written as 42 30 00 00.
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put(version);
    put(static_cast<uint32_t>(count));
    for (uint32_t e : entries)
        put(e);
    return out;
}
} // namespace

TEST(CodePage, BuiltInTablesMapBytesToTheirCodePoints)
{
    const Mapping cases[] = {
        // ASCII is the same everywhere.
        {L"1250", 'A', 'A'},     {L"1251", ' ', ' '},     {L"1255", 127, 127},     {L"1252", 0x80, 0x20AC},
        {L"1252", 0xC4, 0x00C4}, {L"1252", 0x9F, 0x0178}, {L"1252", 0x81, 0x81}, // undefined: the same value
        {L"1250", 0xA5, 0x0104}, {L"1250", 0xB9, 0x0105}, {L"1250", 0xFF, 0x02D9}, {L"1250", 0xB2, 0x02DB},
        {L"1251", 0xC0, 0x0410}, {L"1251", 0xFF, 0x044F}, {L"1251", 0x98, 0x98},   {L"1253", 0xC1, 0x0391},
        {L"1253", 0xAA, 0xF8F9}, {L"1253", 0xD2, 0xF8FA}, {L"1253", 0xFF, 0xF8FB}, {L"1253", 0x81, 0x81},
        {L"1255", 0xE0, 0x05D0}, {L"1255", 0xCA, 0x05BA}, {L"1255", 0xD9, 0xF88D}, {L"1255", 0xDF, 0xF893},
        {L"1255", 0xFB, 0xF894}, {L"1255", 0xFC, 0xF895}, {L"1255", 0xFF, 0xF896}, {L"1255", 0x8A, 0x8A},
    };
    for (const Mapping& c : cases)
    {
        // builtInTable gives nullptr for names it does not know, and the assert stops the loop
        // before that pointer is indexed.
        const uint32_t* table = CodePage::builtInTable(c.codePage);
        ASSERT_NE(table, nullptr);
        // The failure message prints the first four wide characters of the name, which is as long
        // as every name in the cases.
        EXPECT_EQ(table[c.index], c.codePoint)
            << "code page " << c.codePage[0] << c.codePage[1] << c.codePage[2] << c.codePage[3] << " index "
            << std::hex << c.index;
    }
}

TEST(CodePage, OnlyTheFiveWindowsCodePagesAreBuiltIn)
{
    // Names must match exactly: a trailing space, an empty name or an unknown name each give
    // nullptr.
    for (const wchar_t* name : {L"1254", L"Korean", L"Japanese", L"", L"1252 "})
        EXPECT_EQ(CodePage::builtInTable(name), nullptr);
}

TEST(CodePage, IdentityTableMapsEveryIndexToItself)
{
    const uint32_t* table = CodePage::identityTable();
    // Checks every index below BUILT_IN_ENTRIES; ASSERT stops at the first mismatch so one bad
    // table gives one failure, not hundreds.
    for (int i = 0; i < CodePage::BUILT_IN_ENTRIES; ++i)
        ASSERT_EQ(table[i], static_cast<uint32_t>(i));
}

TEST(CodePage, CodePointTableFileGivesItsEntries)
{
    const std::vector<uint8_t> file = lutFile(1, 3, {0x41, 0x3042, 0xAC00});
    std::vector<uint32_t> table;
    std::wstring error;
    // On success the output table holds exactly the counted entries, in file order.
    ASSERT_TRUE(CodePage::parseCodePointTable(file.data(), file.size(), table, error));
    EXPECT_EQ(table, (std::vector<uint32_t>{0x41, 0x3042, 0xAC00}));

    // The first word is not interpreted, and bytes past the entries are ignored.
    std::vector<uint8_t> other = lutFile(0xDEADBEEF, 2, {7, 8, 9});
    // A byte past the counted entries; the count of 2 also leaves the third entry, 9, unread.
    other.push_back(0x55);
    ASSERT_TRUE(CodePage::parseCodePointTable(other.data(), other.size(), table, error));
    EXPECT_EQ(table, (std::vector<uint32_t>{7, 8}));

    // A count of zero with nothing after the header is valid and yields an empty table, replacing
    // the previous contents.
    const std::vector<uint8_t> empty = lutFile(1, 0, {});
    ASSERT_TRUE(CodePage::parseCodePointTable(empty.data(), empty.size(), table, error));
    EXPECT_TRUE(table.empty());
}

TEST(CodePage, DamagedCodePointTableFilesAreRejected)
{
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        const wchar_t* message;
    };
    // Dropping the last byte leaves the third entry with three of its four bytes.
    std::vector<uint8_t> truncated = lutFile(1, 3, {1, 2, 3});
    truncated.pop_back();
    // Each case names the text the error must contain: too short for the header, fewer entry bytes
    // than the count needs (also for a count whose byte size, 0x7FFFFFFF times 4, does not fit in
    // 32 bits), or a negative count.
    const Case cases[] = {
        {"no bytes", {}, L"shorter than its 8-byte header"},
        {"half a header", {1, 0, 0, 0, 3, 0}, L"shorter than its 8-byte header"},
        {"last entry cut", truncated, L"truncated"},
        {"count past the end", lutFile(1, 1000000, {1, 2}), L"truncated"},
        {"count near 2^31", lutFile(1, 0x7FFFFFFF, {1}), L"truncated"},
        {"negative count", lutFile(1, -1, {1}), L"negative"},
    };
    for (const Case& c : cases)
    {
        // Starts non-empty so the check after the call shows that a failed parse empties the
        // output table.
        std::vector<uint32_t> table{99};
        std::wstring error;
        // An empty buffer is passed as a null pointer with size zero, so the parser has to reject
        // it from the size alone.
        EXPECT_FALSE(CodePage::parseCodePointTable(c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size(),
                                                   table, error))
            << c.what;
        EXPECT_TRUE(table.empty()) << c.what;
        EXPECT_NE(error.find(c.message), std::wstring::npos) << c.what;
    }
}
