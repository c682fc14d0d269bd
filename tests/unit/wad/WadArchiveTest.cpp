// The WAD archive format and writer: round trips, the frozen byte layout and name mask,
// and the parser's answers to damaged archives.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "WadArchive.h"
#include "WadWriter.h"
#include "WideString.h"

namespace
{

using Bytes = std::vector<uint8_t>;

// Copies the characters of a string into bytes with no terminator, so bytesOf("hi!") holds exactly
// three bytes.
Bytes bytesOf(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Reads a 32-bit little-endian word whatever the host order; the caller must keep at + 4 within b,
// since operator[] checks nothing.
uint32_t le32(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// A reader written straight from the format description, sharing no code with the
// writer: it catches a writer and a parser that agree with each other but not with the
// format.
struct MinimalEntry
{
    std::string name;
    Bytes contents;
};
// Follows the layout alone: an 8-byte header of version and entry count, then count records of 92
// bytes, each an 80-byte name field followed by offset, size and stored size. Version checks use
// EXPECT, so a wrong version fails the test but reading goes on.
std::vector<MinimalEntry> minimalRead(const Bytes& wad)
{
    const uint8_t mask[4] = {0xD3, 0x29, 0x1F, 0x6B}; // 0x6B1F29D3, little-endian
    std::vector<MinimalEntry> out;
    EXPECT_EQ(le32(wad, 0), 2u);
    const uint32_t count = le32(wad, 4);
    for (uint32_t i = 0; i < count; ++i)
    {
        // Records follow the header back to back: entry 1 starts at 8 + 92 = 100.
        const size_t rec = 8 + size_t(i) * 92;
        uint8_t name[80];
        std::memcpy(name, &wad[rec], 80);
        // A set high bit on the first name byte marks a scrambled name; XOR with the mask, cycling
        // every four bytes, restores all 80 bytes. The mark cannot be confused with a plain name
        // because the writer refuses names whose first byte has that bit.
        if (name[0] & 0x80)
            for (int k = 0; k < 80; ++k)
                name[k] ^= mask[k % 4];
        MinimalEntry e;
        // Stops at the first zero byte, which the writer guarantees by refusing names of 80 bytes
        // or more.
        e.name = reinterpret_cast<const char*>(name);
        const uint32_t offset = le32(wad, rec + 80), size = le32(wad, rec + 84), stored = le32(wad, rec + 88);
        // Equal sizes mean raw bytes; an empty file has both at 0 and lands here too.
        if (stored == size)
        {
            e.contents.assign(wad.begin() + offset, wad.begin() + offset + size);
        }
        else
        {
            e.contents.resize(size);
            // uncompress takes the output capacity in got and hands back the inflated length
            // there, so checking got as well as Z_OK catches a stream that ends short.
            uLongf got = size;
            EXPECT_EQ(uncompress(e.contents.data(), &got, &wad[offset], stored), Z_OK);
            EXPECT_EQ(got, size);
        }
        out.push_back(e);
    }
    return out;
}

// Goes through the real writer and fails the test with the writer's own error text for any refused
// file or failed build.
Bytes buildArchive(const std::vector<std::pair<std::string, Bytes>>& files)
{
    WadWriter writer;
    for (const auto& f : files)
    {
        std::string error;
        EXPECT_TRUE(writer.addFile(f.first, f.second, &error)) << error;
    }
    Bytes out;
    std::string error;
    EXPECT_TRUE(writer.build(out, &error)) << error;
    return out;
}

TEST(WadWriter, RoundTripsThroughAnIndependentReader)
{
    // Bytes cycling 0 to 6 shrink well under zlib, so the writer is expected to store this one
    // compressed.
    Bytes big(5000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = uint8_t(i % 7); // compresses well
    Bytes noise(300);
    // A fixed seed gives the same noise each run, so the "not compressed" expectation for this
    // entry stays stable.
    uint32_t s = 1;
    for (auto& b : noise)
        b = uint8_t((s = s * 214013u + 2531011u) >> 16); // does not
    // Covers a compressed file, a raw file, an empty file and a 79-byte name, the longest that
    // leaves room for the terminator in the 80-byte field.
    const std::vector<std::pair<std::string, Bytes>> files = {
        {"gfx/font/1252/font-small-1.tga", big},
        {"sfx/pop.ogg", noise},
        {"empty.bin", {}},
        {std::string(79, 'x'), bytesOf("longest name")},
    };
    const Bytes wad = buildArchive(files);
    const auto read = minimalRead(wad);
    ASSERT_EQ(read.size(), files.size());
    for (size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ(read[i].name, files[i].first);
        EXPECT_EQ(read[i].contents, files[i].second) << files[i].first;
    }
    // The compressible file is stored compressed, the noise is not.
    std::vector<WadDirectoryEntry> dir;
    std::wstring error;
    // The library's own parser and extractor are then checked against the same bytes, so both
    // readers must agree with the writer.
    ASSERT_TRUE(WadArchive::parseDirectory(wad.data(), wad.size(), dir, error)) << wideToUtf8(error);
    ASSERT_EQ(dir.size(), 4u);
    EXPECT_TRUE(dir[0].isCompressed());
    // A stored size below 5000 shows the compression really saved space, not just that a flag is
    // set.
    EXPECT_LT(dir[0].storedSize, 5000);
    EXPECT_FALSE(dir[1].isCompressed());
    EXPECT_FALSE(dir[2].isCompressed());
    // Directory order matches the order the files were added, so dir[i] pairs with files[i].
    for (size_t i = 0; i < dir.size(); ++i)
    {
        Bytes contents;
        ASSERT_TRUE(WadArchive::extract(wad.data(), wad.size(), dir[i], contents, error))
            << wideToUtf8(error);
        EXPECT_EQ(contents, files[i].second);
    }
}

TEST(WadWriter, SameEntriesGiveIdenticalBytes)
{
    const std::vector<std::pair<std::string, Bytes>> files = {{"a", Bytes(1000, 1)}, {"b", bytesOf("bee")}};
    // Two builds from the same list must match byte for byte, so nothing in the output may vary
    // between runs.
    EXPECT_EQ(buildArchive(files), buildArchive(files));
}

// Freezes the layout and the scramble mask: archives already written must stay readable.
TEST(WadWriter, GoldenBytesOfASmallArchive)
{
    // Three bytes do not shrink, so the entry is raw: 8 header bytes, one 92-byte record and 3
    // data bytes give 103 bytes in all.
    const Bytes wad = buildArchive({{"ab", bytesOf("hi!")}});
    Bytes expected = {
        0x02,
        0x00,
        0x00,
        0x00, // version 2
        0x01,
        0x00,
        0x00,
        0x00, // one entry
        // "ab\0\0" ^ mask, then zero words ^ mask
        0xB2,
        0x4B,
        0x1F,
        0x6B,
    };
    // The rest of the name field is zero bytes, and zero XOR the mask is the mask itself, so 19
    // more mask words complete the 80 bytes.
    for (int w = 1; w < 20; ++w)
        expected.insert(expected.end(), {0xD3, 0x29, 0x1F, 0x6B});
    // Offset 100 puts the data right after the single record.
    expected.insert(expected.end(), {
                                        0x64,
                                        0x00,
                                        0x00,
                                        0x00, // offset 100 = 8 + 92
                                        0x03,
                                        0x00,
                                        0x00,
                                        0x00, // size 3
                                        0x03,
                                        0x00,
                                        0x00,
                                        0x00, // stored size 3: not compressed
                                        'h',
                                        'i',
                                        '!',
                                    });
    EXPECT_EQ(wad, expected);
}

// Both forms of a name must decode to the same string, so readers need not know which form an
// archive uses.
TEST(WadArchive, ScrambledAndPlainNamesDecodeAlike)
{
    // Zero-filled so the name has its terminator.
    uint8_t field[80] = {};
    std::memcpy(field, "gfx/system/crosshair.tga", 24);
    EXPECT_EQ(WadArchive::decodeName(field), "gfx/system/crosshair.tga");
    WadArchive::scrambleName(field);
    EXPECT_TRUE(field[0] & 0x80);
    EXPECT_EQ(WadArchive::decodeName(field), "gfx/system/crosshair.tga");
}

TEST(WadWriter, RefusesNamesAReaderCouldNotGetBack)
{
    const struct
    {
        std::string name;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {std::string(80, 'a'), "80 bytes leave no room for the terminator"},
        {std::string("a\0b", 3), "zero byte inside"},
        {"\xC3\xA9t\xC3\xA9.tga", "first byte would read as a scramble mark"},
    };
    // A fresh writer for each case lets entryCount() show that a refused name adds nothing.
    for (const auto& c : cases)
    {
        WadWriter writer;
        std::string error;
        EXPECT_FALSE(writer.addFile(c.name, bytesOf("x"), &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
        EXPECT_EQ(writer.entryCount(), 0u) << c.why;
    }
    WadWriter writer;
    // Only the first byte's high bit is reserved for the scramble mark, so UTF-8 later in the name
    // is accepted.
    EXPECT_TRUE(writer.addFile("caf\xC3\xA9.tga", bytesOf("x"))); // UTF-8 after the first byte is fine
    std::string error;
    // A second file under the same name is refused, and the error text says so with "twice".
    EXPECT_FALSE(writer.addFile("caf\xC3\xA9.tga", bytesOf("y"), &error)) << "duplicate";
    EXPECT_NE(error.find("twice"), std::string::npos);
}

// Each case damages a valid two-entry archive; the parser must refuse it with a text naming
// the failed check, give no entries, and never read outside the buffer (run under the
// sanitizers in CI).
TEST(WadArchive, ParserRefusesDamagedArchives)
{
    // The second entry of 400 equal bytes is stored compressed, which the cases that damage entry
    // 1's size depend on.
    const Bytes good = buildArchive({{"one", bytesOf("first")}, {"two", Bytes(400, 9)}});
    const struct
    {
        const char* what;
        void (*damage)(Bytes&);
        const wchar_t* error;
    } cases[] = {
        {"truncated header", [](Bytes& b) { b.resize(6); }, L"archive of 6 bytes has no header"},
        {"wrong version", [](Bytes& b) { b[0] = 3; }, L"archive version 3, expected 2"},
        {"count past the end", [](Bytes& b) { writeLE32(&b[4], 1000); },
         L"directory of 1000 entries runs past the end of the archive"},
        {"huge count", [](Bytes& b) { writeLE32(&b[4], 0x7FFFFFFF); },
         L"directory of 2147483647 entries runs past the end of the archive"},
        {"directory cut short", [](Bytes& b) { b.resize(8 + 92 + 50); },
         L"directory of 2 entries runs past the end of the archive"},
        {"offset past the end", [](Bytes& b) { writeLE32(&b[8 + 92 + 80], 0x7FFFFF00); },
         L"entry 1 'two': stored bytes lie outside the archive"},
        {"negative offset", [](Bytes& b) { writeLE32(&b[8 + 80], 0xFFFFFFF0u); },
         L"entry 0 'one': negative offset or size"},
        {"negative size", [](Bytes& b) { writeLE32(&b[8 + 84], 0xFFFFFFFFu); },
         L"entry 0 'one': negative offset or size"},
        {"stored bytes past the end", [](Bytes& b) { writeLE32(&b[8 + 88], 100000); },
         L"entry 0 'one': stored bytes lie outside the archive"},
        {"compressed entry of size 0", [](Bytes& b) { writeLE32(&b[8 + 92 + 84], 0); },
         L"entry 1 'two': compressed entry of size 0"},
        {"size no stream can inflate to", [](Bytes& b) { writeLE32(&b[8 + 92 + 84], 0x7FFFFFFF); },
         L"entry 1 'two': size 2147483647 cannot inflate from"},
        {"name without terminator",
         [](Bytes& b)
         {
             // Eighty 'n' bytes scrambled: the first byte gets the mark, and decoding still finds
             // no zero byte.
             uint8_t field[80];
             std::memset(field, 'n', 80);
             WadArchive::scrambleName(field);
             std::memcpy(&b[8], field, 80);
         },
         L"entry 0: name has no terminating zero byte"},
        {"empty name", [](Bytes& b) { std::memset(&b[8], 0, 80); }, L"entry 0: empty name"},
    };
    for (const auto& c : cases)
    {
        Bytes bad = good;
        c.damage(bad);
        // Starts with one entry so that dir.empty() afterwards shows a failed parse clears its
        // output.
        std::vector<WadDirectoryEntry> dir = {WadDirectoryEntry()};
        std::wstring error;
        EXPECT_FALSE(WadArchive::parseDirectory(bad.data(), bad.size(), dir, error)) << c.what;
        // Only the expected text's length is compared, so the parser may add detail after it, as
        // the "cannot inflate from" case needs.
        EXPECT_EQ(error.compare(0, std::wcslen(c.error), c.error), 0) << c.what << ": " << wideToUtf8(error);
        EXPECT_TRUE(dir.empty()) << c.what << ": no entries decoded before the damage";
    }
    // A count of zero or less is an empty archive, not damage.
    for (uint32_t count : {0u, 0xFFFFFFFFu})
    {
        Bytes empty = good;
        writeLE32(&empty[4], count);
        std::vector<WadDirectoryEntry> dir;
        std::wstring error;
        EXPECT_TRUE(WadArchive::parseDirectory(empty.data(), empty.size(), dir, error));
        EXPECT_TRUE(dir.empty());
    }
}

// The pieces a reader takes from a file: header bytes it could not read whole, and directory
// bytes that are no whole number of records, are refused before anything is decoded.
TEST(WadArchive, PiecewiseParsersCheckTheBytesTheyAreGiven)
{
    const Bytes good = buildArchive({{"one", bytesOf("first")}, {"two", Bytes(400, 9)}});
    int32_t count = -1;
    std::wstring error;
    // Seven header bytes are too few; the message reports the whole archive's size and count is
    // reset to 0.
    EXPECT_FALSE(WadArchive::parseHeader(good.data(), 7, good.size(), count, error));
    EXPECT_EQ(error, L"archive of " + std::to_wstring(good.size()) + L" bytes has no header");
    EXPECT_EQ(count, 0);
    ASSERT_TRUE(WadArchive::parseHeader(good.data(), 8, good.size(), count, error));
    EXPECT_EQ(count, 2);

    std::vector<WadDirectoryEntry> dir = {WadDirectoryEntry()};
    // 183 bytes is not a multiple of 92, so parsing stops before any record and dir is cleared.
    EXPECT_FALSE(WadArchive::parseRecords(good.data() + 8, 2 * 92 - 1, good.size(), dir, error));
    EXPECT_EQ(error, L"directory of 183 bytes is no whole number of 92-byte records");
    EXPECT_TRUE(dir.empty());
    ASSERT_TRUE(WadArchive::parseRecords(good.data() + 8, 2 * 92, good.size(), dir, error));
    ASSERT_EQ(dir.size(), 2u);
    EXPECT_EQ(dir[1].name, "two");
    // A null pointer with length 0 is an empty directory: success, and dir is emptied.
    EXPECT_TRUE(WadArchive::parseRecords(nullptr, 0, good.size(), dir, error));
    EXPECT_TRUE(dir.empty());
}

TEST(WadArchive, ExtractRefusesStreamsThatDoNotInflateToTheSize)
{
    Bytes wad = buildArchive({{"z", Bytes(4000, 0)}});
    std::vector<WadDirectoryEntry> dir;
    std::wstring error;
    ASSERT_TRUE(WadArchive::parseDirectory(wad.data(), wad.size(), dir, error));
    ASSERT_TRUE(dir[0].isCompressed());
    // Filled first so the checks below show that a refused extract leaves out empty.
    Bytes out = {1, 2, 3};

    WadDirectoryEntry wrongSize = dir[0];
    // The stream inflates to 4000 bytes, so a 3999-byte buffer runs out and zlib reports
    // Z_BUF_ERROR.
    wrongSize.size = 3999; // the stream holds one byte more
    EXPECT_FALSE(WadArchive::extract(wad.data(), wad.size(), wrongSize, out, error));
    EXPECT_EQ(error, L"'z': zlib error " + std::to_wstring(Z_BUF_ERROR));
    EXPECT_TRUE(out.empty()) << "nothing of a refused entry is given";
    // With room for 4001 the stream ends early, and the message gives the 4000 bytes actually
    // produced.
    wrongSize.size = 4001; // one byte less
    EXPECT_FALSE(WadArchive::extract(wad.data(), wad.size(), wrongSize, out, error));
    EXPECT_EQ(error, L"'z': inflates to 4000 bytes, expected 4001");

    WadDirectoryEntry outside = dir[0];
    // An offset at the archive's very end leaves no room for the stored bytes.
    outside.offset = int32_t(wad.size());
    EXPECT_FALSE(WadArchive::extract(wad.data(), wad.size(), outside, out, error));
    EXPECT_EQ(error, L"'z': stored bytes lie outside the archive");

    Bytes corrupt = wad;
    // Which zlib error a flipped byte causes depends on the byte, so only the presence of an error
    // is checked.
    corrupt[size_t(dir[0].offset) + 2] ^= 0xFF;
    EXPECT_FALSE(WadArchive::extract(corrupt.data(), corrupt.size(), dir[0], out, error));
    EXPECT_FALSE(error.empty());
}

} // namespace
