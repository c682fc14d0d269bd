// Sprite-sheet descriptions: the packed record from the archives (as the data builder writes it)
// and the text form beside images on disk, and what short, damaged or incomplete descriptions get.

#include <gtest/gtest.h>

#include <string>

#include "ByteBuffer.h"
#include "ImageFixture.h"
#include "MemoryIniFile.h"
#include "MemoryImageFile.h"
#include "SpriteSheetRecord.h"
#include "Texture.h"

namespace
{
// Writes lowest byte first. Negatives go through uint32_t, so −1 gives four bytes of 0xFF.
void put32(Bytes& out, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(uint32_t(value) >> (8 * i)));
}

// The builder's layout: {1, width, height, alpha, count}, then six integers per skin.
Bytes packed(int32_t width, int32_t height, int32_t alpha, int32_t count,
             const std::vector<SpriteSheetRecord::Skin>& skins)
{
    // The header is version 1, width, height, alpha and count: 20 bytes. Each skin adds 24 more.
    Bytes out;
    for (int32_t v : {1, width, height, alpha, count})
        put32(out, v);
    // Skins are written as given, whatever count says, so a test can make the count and the skins
    // disagree.
    for (const auto& s : skins)
        for (int32_t v : {s.left, s.top, s.width, s.height, s.originAdjustX, s.originAdjustY})
            put32(out, v);
    return out;
}

// Parse sees a buffer holding exactly these bytes. Its message is handed back only when a string
// is passed for it.
bool parses(const Bytes& bytes, SpriteSheetRecord& record, std::wstring* error = nullptr)
{
    GuardedBytes exact(bytes);
    std::wstring why;
    const bool bOk = SpriteSheetRecord::parse(exact.data, bytes.size(), record, why);
    if (error)
        *error = why;
    return bOk;
}

// Shortens a record. Resize would pad with zeros if length were larger.
Bytes cut(Bytes bytes, size_t length)
{
    bytes.resize(length);
    return bytes;
}

// Holds no terminating zero, like a file on disk.
Bytes text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}
}

typedef ImageFileTest SpriteSheetRecordTest;
typedef ImageFileTest SpriteSheetRecordDeathTest;

TEST(SpriteSheetPackedForm, ReadsEveryFieldLittleEndianAndOnlyTheLowAlphaByte)
{
    SpriteSheetRecord record;
    // −1 and 70000 set the sign and the high bytes, showing that all four bytes of a field are
    // read.
    ASSERT_TRUE(parses(packed(300, 200, 1, 2, {{250, 0, 10, 20, 2, 3}, {-1, 70000, 13, 8, -2, -3}}), record));
    EXPECT_EQ(record.header.version, 1);
    EXPECT_EQ(record.header.width, 300);
    EXPECT_EQ(record.header.height, 200);
    EXPECT_TRUE(record.hasAlpha());
    ASSERT_EQ(record.skins.size(), 2u);
    EXPECT_EQ(record.skins[0].left, 250);
    EXPECT_EQ(record.skins[0].height, 20);
    EXPECT_EQ(record.skins[0].originAdjustY, 3);
    EXPECT_EQ(record.skins[1].left, -1);
    EXPECT_EQ(record.skins[1].top, 70000);
    EXPECT_EQ(record.skins[1].originAdjustX, -2);

    // 0x100 has a zero low byte, so it gives no alpha. 0x2FF has a low byte of 0xFF and gives
    // alpha.
    ASSERT_TRUE(parses(packed(4, 4, 0x100, 0, {}), record));
    EXPECT_FALSE(record.hasAlpha()) << "only the lowest byte of the alpha field counts";
    ASSERT_TRUE(parses(packed(4, 4, 0x2FF, 0, {}), record));
    EXPECT_TRUE(record.hasAlpha());

    // Packing gives back the builder's bytes.
    const Bytes original = packed(64, 32, 1, 1, {{1, 2, 3, 4, 5, 6}});
    ASSERT_TRUE(parses(original, record));
    ByteBuffer again;
    // Repacking the parsed record must give back exactly the builder's bytes.
    record.pack(again);
    EXPECT_EQ(Bytes(again.bytes, again.bytes + again.size), original);
}

TEST(SpriteSheetPackedForm, ShortRecordsAreRejectedAndCountsBelowOneMeanNoSkins)
{
    // Each skin is 24 bytes, so two skins need 20 + 48 = 68 bytes.
    const std::vector<SpriteSheetRecord::Skin> two = {{0, 0, 1, 1, 0, 0}, {1, 0, 1, 1, 0, 0}};
    const struct
    {
        const char* what;
        Bytes bytes;
        bool bTaken;
        size_t skins;
        const wchar_t* error;
    } cases[] = {
        {"empty", Bytes(), false, 0, L"0 bytes, shorter than the 20-byte header"},
        {"half a header", cut(packed(1, 1, 0, 0, {}), 12), false, 0,
         L"12 bytes, shorter than the 20-byte header"},
        {"count 0", packed(1, 1, 0, 0, {}), true, 0, L""},
        {"count 2 with one skin", packed(2, 1, 0, 2, {two[0]}), false, 0, L"44 bytes, too short for 2 skins"},
        {"count 2 one byte short", cut(packed(2, 1, 0, 2, two), 20 + 48 - 1), false, 0,
         L"67 bytes, too short for 2 skins"},
        {"count 2", packed(2, 1, 0, 2, two), true, 2, L""},
        {"count 1 with a trailing skin", packed(2, 1, 0, 1, two), true, 1, L""},
        {"negative count", packed(2, 1, 0, -5, {}), true, 0, L""},
        {"huge count", packed(2, 1, 0, 0x7FFFFFFF, two), false, 0,
         L"68 bytes, too short for 2147483647 skins"},
    };
    // Taken records read exactly count skins. 44 bytes fall 24 short for a count of 2, and 67 fall
    // one byte short. A count of 1 ignores a trailing skin, and a negative count is accepted as
    // none.
    for (const auto& c : cases)
    {
        // A refused record leaves nothing of itself behind, not even its header.
        SpriteSheetRecord record = SpriteSheetRecord::wholeImage(5, 5, true);
        std::wstring error;
        EXPECT_EQ(parses(c.bytes, record, &error), c.bTaken) << c.what;
        EXPECT_EQ(record.skins.size(), c.skins) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        if (!c.bTaken)
        {
            EXPECT_EQ(record.header.width, 0) << c.what;
        }
    }
}

TEST_F(SpriteSheetRecordTest, ArchivesGiveThePackedRecordWithoutDecodingTheImage)
{
    // The archive holds only the description: the image is not read in this mode.
    const Bytes record = packed(300, 200, 1, 1, {{250, 0, 10, 20, 2, 3}});
    // Only the description goes into the archive, under the image path plus ".ini.preload".
    const std::string wad = folder.file("main.dat");
    writeBytes(wad, archiveOf({{"gfx/ship.tga.ini.preload", record}}));
    files->useWad(utf8ToWide(wad));
    // Reading comes from the archive, not the folder.
    files->bReadFromDisk = false;

    // Read takes the image path and finds the description beside it. No image entry exists, so
    // success shows the image is not decoded.
    const SpriteSheetRecord read = SpriteSheetRecord::read(L"gfx/ship.tga");
    EXPECT_EQ(read.header.width, 300);
    EXPECT_EQ(read.header.height, 200);
    EXPECT_TRUE(read.hasAlpha());
    ASSERT_EQ(read.skins.size(), 1u);
    EXPECT_EQ(read.skins[0].originAdjustX, 2);
}

TEST_F(SpriteSheetRecordDeathTest, AMissingOrShortPackedRecordIsFatalAndNamed)
{
    // Count 3 with one skin gives 20 + 24 = 44 bytes, short of the 92 that three skins need.
    Bytes cut = packed(8, 8, 1, 3, {{0, 0, 8, 8, 0, 0}});
    const std::string wad = folder.file("main.dat");
    writeBytes(wad, archiveOf({{"gfx/cut.tga.ini.preload", cut}}));
    files->useWad(utf8ToWide(wad));
    files->bReadFromDisk = false;
    // The fatal message names the archive entry and adds parse's own reason.
    EXPECT_FATAL(
        SpriteSheetRecord::read(L"gfx/cut.tga"),
        "Sprite-sheet description gfx/cut\\.tga\\.ini\\.preload is damaged: 44 bytes, too short for 3 skins");
    // A missing entry fails in the archive lookup with that lookup's own message.
    EXPECT_FATAL(SpriteSheetRecord::read(L"gfx/none.tga"),
                 "WAD entry gfx/none\\.tga\\.ini\\.preload not found\\.");
}

TEST_F(SpriteSheetRecordTest, OnDiskAnImageWithoutIniHasOneSkinOverTheWholeImage)
{
    // With no sheet .ini beside the image, the record is built from the decoded image itself.
    const std::wstring image = write("plain.tga", tgaOf(13, 7, patternPixels(13, 7)));
    const SpriteSheetRecord record = SpriteSheetRecord::read(image);
    EXPECT_EQ(record.header.width, 13);
    EXPECT_EQ(record.header.height, 7);
    // The TGA here carries alpha; the JPEG below gives none.
    EXPECT_TRUE(record.hasAlpha());
    EXPECT_EQ(record.header.count, 1);
    ASSERT_EQ(record.skins.size(), 1u);
    EXPECT_EQ(record.skins[0].width, 13);
    EXPECT_EQ(record.skins[0].height, 7);
    EXPECT_EQ(record.skins[0].originAdjustX, 0);

    const std::wstring photo = write("photo.jpg", jpegOf(9, 5));
    EXPECT_FALSE(SpriteSheetRecord::read(photo).hasAlpha());
}

TEST_F(SpriteSheetRecordTest, OnDiskSkinsComeInIndexOrderWithOptionalOriginShifts)
{
    const std::wstring image = write("sheet.tga", tgaOf(26, 8, patternPixels(26, 8)));
    // Sections may come in any order, because skin i is read from the section "Skin i". Origin
    // shifts default to 0.
    write("sheet.tga.ini",
          text("[Skin 1]\nleft=13\ntop=0\nwidth=13\nheight=8\n"
               "[Skin 0]\nleft=0\ntop=1\nwidth=12\nheight=7\norigin_adjust_x=2\norigin_adjust_y=3\n"
               "[Empty header]\n"));
    const SpriteSheetRecord record = SpriteSheetRecord::read(image);
    // The count is the number of sections holding keys, so the keyless section at the end does not
    // count.
    EXPECT_EQ(record.header.count, 2) << "a header without keys is no section";
    ASSERT_EQ(record.skins.size(), 2u);
    EXPECT_EQ(record.skins[0].left, 0);
    EXPECT_EQ(record.skins[0].top, 1);
    EXPECT_EQ(record.skins[0].width, 12);
    EXPECT_EQ(record.skins[0].originAdjustX, 2);
    EXPECT_EQ(record.skins[0].originAdjustY, 3);
    EXPECT_EQ(record.skins[1].left, 13);
    EXPECT_EQ(record.skins[1].originAdjustX, 0);
    EXPECT_EQ(record.skins[1].originAdjustY, 0);
}

TEST_F(SpriteSheetRecordDeathTest, OnDiskAMissingKeyOrAStraySectionIsTheIniFilesMissingKeyError)
{
    const std::wstring image = write("sheet.tga", tgaOf(4, 4, patternPixels(4, 4)));
    // The height key is missing.
    write("sheet.tga.ini", text("[Skin 0]\nleft=0\ntop=0\nwidth=4\n"));
    EXPECT_FATAL(SpriteSheetRecord::read(image), "Key 'height' could not be found in section 'Skin 0'\\.");

    // Two sections with keys ask for "Skin 0" and "Skin 1"; the second is not there.
    write("sheet.tga.ini", text("[Skin 0]\nleft=0\ntop=0\nwidth=4\nheight=4\n[Notes]\nby=hand\n"));
    EXPECT_FATAL(SpriteSheetRecord::read(image), "Key 'left' could not be found in section 'Skin 1'\\.");
}

TEST(SpriteSheetTextForm, ReportsTheMissingKeyWithoutChangingTheIniFile)
{
    const std::string source = "[Skin 0]\nleft=1\ntop=2\nwidth=3\nheight=4\n[Skin 2]\nleft=1\n";
    // Skin 0 and Skin 2 make a count of 2, so Skin 1 is needed and is missing.
    MemoryIniFile ini(ByteBuffer(source.data(), int32_t(source.size())));
    SpriteSheetRecord record;
    std::wstring section;
    std::wstring key;
    // fromIni returns false and reports the section and key instead of failing fatally.
    EXPECT_FALSE(SpriteSheetRecord::fromIni(ini, 10, 10, false, record, &section, &key));
    EXPECT_EQ(section, L"Skin 1");
    EXPECT_EQ(key, L"left");
    // Looking up a missing section adds none to the file.
    EXPECT_EQ(ini.sections.size(), 2u);
}

TEST(SpriteSheetCheck, SkinsMustLieInsideAnImageOfTheDescribedSize)
{
    struct Case
    {
        const char* what;
        int32_t width, height; // the header's size
        SpriteSheetRecord::Skin skin;
        int64_t imageWidth, imageHeight; // the decoded image's size
        bool bFits;
    };
    // BIG + 1 wraps a 32-bit int, so the sums of left and width must be checked without wrapping.
    const int32_t BIG = 0x7FFFFFFF;
    const Case cases[] = {
        {"whole image", 8, 8, {0, 0, 8, 8, 0, 0}, 8, 8, true},
        {"empty skin at the far corner", 8, 8, {8, 8, 0, 0, 0, 0}, 8, 8, true},
        {"origin shifts are free", 8, 8, {1, 1, 2, 2, BIG, -BIG}, 8, 8, true},
        {"font-cache overrun", 8, 8, {4, 4, 16, 20, 0, 0}, 8, 8, false},
        {"one column too many", 8, 8, {1, 0, 8, 8, 0, 0}, 8, 8, false},
        {"negative left", 8, 8, {-4, 0, 4, 4, 0, 0}, 8, 8, false},
        {"negative height", 8, 8, {0, 4, 4, -4, 0, 0}, 8, 8, false},
        {"left plus width wraps in 32 bits", 8, 8, {BIG, 0, 1, 1, 0, 0}, 8, 8, false},
        {"width plus left wraps in 32 bits", 8, 8, {1, 0, BIG, 1, 0, 0}, 8, 8, false},
        {"header wider than any image", BIG, 8, {0, 0, 1, 1, 0, 0}, BIG, 8, false},
        {"header of no size", 0, 0, {0, 0, 0, 0, 0, 0}, 0, 0, false},
        {"more pixels than 32-bit byte counts hold", 65535, 65535, {0, 0, 1, 1, 0, 0}, 65535, 65535, false},
        {"header of another size than the image", 16, 16, {0, 0, 16, 16, 0, 0}, 8, 8, false},
        {"largest side", 65535, 1, {65534, 0, 1, 1, 0, 0}, 65535, 1, true},
    };
    // An empty skin whose left equals the width fits, and origin shifts are never checked. 65535 ×
    // 65535 × 4 bytes exceeds 32 bits while 65535 × 1 fits. The header must equal the image size,
    // and 0 × 0 counts as no size.
    for (const Case& c : cases)
    {
        // The skin under test goes first so it becomes skin 0, ahead of the whole-image skin; a
        // count of 2 covers both.
        SpriteSheetRecord record = SpriteSheetRecord::wholeImage(c.width, c.height, true);
        record.skins.insert(record.skins.begin(), c.skin);
        record.header.count = 2;
        std::wstring error;
        EXPECT_EQ(record.fits(c.imageWidth, c.imageHeight, error), c.bFits) << c.what;
        // An error text is given exactly when the check fails.
        EXPECT_EQ(error.empty(), c.bFits) << c.what;
    }
}

TEST_F(SpriteSheetRecordDeathTest, ADescriptionReachingOutsideItsImageIsFatalAndNamed)
{
    const std::string wad = folder.file("main.dat");
    // Each entry fails a different way: a skin past the 8 × 8 image, a negative left, and a width
    // too large for any image.
    writeBytes(wad,
               archiveOf({{"font/a.tga.ini.preload", packed(8, 8, 1, 1, {{4, 4, 16, 20, 0, 0}})},
                          {"font/b.tga.ini.preload", packed(8, 8, 1, 1, {{-1, 0, 2, 2, 0, 0}})},
                          {"font/c.tga.ini.preload", packed(0x7FFFFFFF, 8, 1, 1, {{0, 0, 1, 1, 0, 0}})}}));
    files->useWad(utf8ToWide(wad));
    files->bReadFromDisk = false;
    EXPECT_FATAL(
        SpriteSheetRecord::read(L"font/a.tga"),
        "Sprite-sheet description font/a\\.tga\\.ini\\.preload is damaged: skin 0 \\(4, 4, 16 x 20\\) lies "
        "outside the 8x8 image");
    // The negative left is reported as skin 0 as well.
    EXPECT_FATAL(SpriteSheetRecord::read(L"font/b.tga"), "font/b\\.tga\\.ini\\.preload is damaged: skin 0");
    EXPECT_FATAL(SpriteSheetRecord::read(L"font/c.tga"),
                 "font/c\\.tga\\.ini\\.preload is damaged: 2147483647x8 is no image size");

    // On disk the skins are checked against the decoded image itself.
    const std::wstring image = write("sheet.tga", tgaOf(8, 8, patternPixels(8, 8)));
    write("sheet.tga.ini", text("[Skin 0]\nleft=4\ntop=4\nwidth=16\nheight=20\n"));
    // On disk the message names the .ini file instead of an archive entry.
    files->bReadFromDisk = true;
    EXPECT_FATAL(SpriteSheetRecord::read(image),
                 "sheet\\.tga\\.ini is damaged: skin 0 \\(4, 4, 16 x 20\\) lies outside");
}

TEST_F(SpriteSheetRecordDeathTest, APackedDescriptionOfAnotherSizeIsFatalWhenTheImageIsDecoded)
{
    // The description fits its own header, but the image in the archive is smaller: the font
    // cache's copies from the kept pixels would read past them.
    const std::string wad = folder.file("main.dat");
    // The archive holds an 8 × 8 image and a description of a 16 × 16 one. The description fits
    // its own header, so reading it alone would accept it.
    writeBytes(wad,
               archiveOf({{"font/sheet.tga", tgaOf(8, 8, patternPixels(8, 8))},
                          {"font/sheet.tga.ini.preload", packed(16, 16, 1, 1, {{4, 4, 12, 12, 0, 0}})}}));
    files->useWad(utf8ToWide(wad));
    files->bReadFromDisk = false;
    // The mismatch shows when a texture that keeps its source decodes the image and its saved data
    // is asked for.
    EXPECT_FATAL(
        {
            Texture sheet(L"font/sheet.tga", Texture::FLAG_KEEP_SOURCE);
            sheet.getSavedSourceData();
        },
        "Sprite-sheet description of font/sheet\\.tga is damaged: it describes a 16x16 image, the image is "
        "8x8");

    // A rectangle outside an image is refused by the copy itself as well.
    MemoryImageFile small(8, 8);
    MemoryImageFile canvas(32, 32);
    PixelRect outside;
    outside.left = 4;
    outside.top = 4;
    outside.right = 20;
    outside.bottom = 24;
    // The rectangle (4, 4)-(20, 24) lies past the 8 × 8 source, so the copy refuses it, even
    // though its 16 × 20 size would fit the 32 × 32 canvas at (0, 0).
    EXPECT_FATAL(canvas.blit(&small, &outside, nullptr),
                 "Rectangle \\(4, 4\\)-\\(20, 24\\) lies outside the 8x8 image");
}
