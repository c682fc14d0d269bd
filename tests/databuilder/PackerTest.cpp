// The data builder's packing: image and sprite-sheet encoding, fragments, and how the
// packer routes the two resolutions into the archives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CollectingSink.h"
#include "Fragment.h"
#include "ImageCodec.h"
#include "Packer.h"
#include "StaticKeys.h"
#include "TempFolder.h"
#include "WadArchive.h"

namespace databuilder
{
namespace
{

using Bytes = std::vector<uint8_t>;

// Reads four bytes starting at at as an unsigned little-endian value, lowest byte first: bytes 2,
// 0, 0, 0 give 2. The caller must keep at + 3 inside b.
uint32_t le32(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// A 2x2 image whose 16 RGBA bytes count 1 to 16, so every channel of every pixel is distinct and
// any reordering by an encoder shows in its output.
Image twoByTwo()
{
    Image image(2, 2);
    const uint8_t pixels[16] = {1, 2,  3,  4,  5,  6,  7,  8, // top row: two RGBA pixels
                                9, 10, 11, 12, 13, 14, 15, 16};
    // Replaces the constructor's pixel bytes; 16 is 2 x 2 pixels x 4 channels, top row first.
    image.rgba.assign(pixels, pixels + 16);
    return image;
}

TEST(ImageCodec, TgaIsUncompressedBottomUpBgra)
{
    Bytes tga;
    ASSERT_TRUE(ImageCodec::encodeTga(twoByTwo(), tga));
    // An 18-byte header and the 16 pixel bytes, with no image id, colour map or footer; any of
    // those would lengthen the file.
    ASSERT_EQ(tga.size(), 18u + 16u);
    EXPECT_EQ(tga[0], 0); // no image id
    EXPECT_EQ(tga[1], 0); // no colour map
    EXPECT_EQ(tga[2], 2); // uncompressed true colour
    // Width at header offsets 12 and 13, height at 14 and 15, both little-endian.
    EXPECT_EQ(tga[12] | tga[13] << 8, 2);
    EXPECT_EQ(tga[14] | tga[15] << 8, 2);
    EXPECT_EQ(tga[16], 32);
    // Bit 5 of the descriptor byte would put the origin at the top-left, so it must be clear.
    EXPECT_EQ(tga[17] & 0x20, 0); // origin bottom-left, as the program requires
    // The bottom row (9..16) comes first, each pixel as B, G, R, A.
    const Bytes pixels(tga.begin() + 18, tga.end());
    // Traced: the bottom-left pixel 9, 10, 11, 12 (R, G, B, A) becomes 11, 10, 9, 12, and the top
    // row follows after the bottom row.
    EXPECT_EQ(pixels, (Bytes{11, 10, 9, 12, 15, 14, 13, 16, 3, 2, 1, 4, 7, 6, 5, 8}));
}

TEST(ImageCodec, JpegHasThreeComponents)
{
    // Filling with i * 7, wrapping at 256, gives the encoder varied content instead of a flat
    // image.
    Image image(16, 8);
    for (size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = uint8_t(i * 7);
    Bytes jpg;
    ASSERT_TRUE(ImageCodec::encodeJpeg(image, 90, jpg));
    ASSERT_GT(jpg.size(), 4u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    // The baseline frame header: height, width, 3 components.
    size_t at = 2;
    // Walks the marker segments. Each is FF, a marker byte and a big-endian length that counts
    // itself but not the marker, so the next segment starts at at + 2 + length. It stops at the
    // baseline frame marker FF C0 or when fewer than ten bytes remain.
    while (at + 9 < jpg.size() && !(jpg[at] == 0xFF && jpg[at + 1] == 0xC0))
        at += 2 + (jpg[at + 2] << 8 | jpg[at + 3]);
    // Fails if no baseline frame header was found, for example when the encoder wrote another
    // frame type.
    ASSERT_LT(at + 9, jpg.size());
    // In the frame header the precision byte is at +4, height at +5, width at +7 and the component
    // count at +9; three components means the alpha channel is not stored.
    EXPECT_EQ(jpg[at + 5] << 8 | jpg[at + 6], 8);
    EXPECT_EQ(jpg[at + 7] << 8 | jpg[at + 8], 16);
    EXPECT_EQ(jpg[at + 9], 3);
}

TEST(ImageCodec, SpriteSheetRecordLayout)
{
    // A 64x32 sheet with the flag set and two skins of six fields each. The record is five 32-bit
    // header words, then six 32-bit words per skin.
    const Bytes record =
        ImageCodec::encodeSpriteSheet(64, 32, true, {{0, 0, 13, 8, 2, -3}, {13, 0, 20, 32, 0, 0}});
    ASSERT_EQ(record.size(), 20u + 2 * 24u);
    // Header words: the first is expected to be 1, then width 64, height 32, the flag stored as 1,
    // and the skin count 2.
    EXPECT_EQ(le32(record, 0), 1u);
    EXPECT_EQ(le32(record, 4), 64u);
    EXPECT_EQ(le32(record, 8), 32u);
    EXPECT_EQ(le32(record, 12), 1u);
    EXPECT_EQ(le32(record, 16), 2u);
    // The first skin starts at offset 20, so its third field (13) is at 28 and its sixth field
    // (-3, two's complement) is at 40.
    EXPECT_EQ(le32(record, 20 + 8), 13u);
    EXPECT_EQ(int32_t(le32(record, 20 + 20)), -3);
    // Offset 44 is 20 + 24, the first field of the second skin.
    EXPECT_EQ(le32(record, 44), 13u);
}

TEST(ImageCodec, SkinsMustLieInsideTheImage)
{
    // checkSkins returns a list of problems, and an empty list means accepted. A skin covering
    // exactly 10x10 passes. Shifting it one pixel right makes it reach 11, a zero width is
    // refused, and so is a negative x.
    EXPECT_TRUE(ImageCodec::checkSkins(10, 10, {{0, 0, 10, 10, 0, 0}}).empty());
    EXPECT_FALSE(ImageCodec::checkSkins(10, 10, {{1, 0, 10, 10, 0, 0}}).empty());
    EXPECT_FALSE(ImageCodec::checkSkins(10, 10, {{0, 0, 0, 5, 0, 0}}).empty());
    EXPECT_FALSE(ImageCodec::checkSkins(10, 10, {{-1, 0, 5, 5, 0, 0}}).empty());
}

TEST(ImageCodec, BmpRowsArePaddedToFourBytes)
{
    Image image(3, 2);
    const Bytes bmp = ImageCodec::encodeBmp(image);
    // Each row is 3 pixels x 3 bytes = 9 bytes, padded to 12. 54 is the 14-byte file header plus
    // the 40-byte info header.
    EXPECT_EQ(bmp.size(), 54u + 2 * 12u); // 9 bytes of pixels padded to 12 per row
    // Offset 28 is the info header's bits per pixel: 24, so alpha is dropped.
    EXPECT_EQ(bmp[28], 24);
}

TEST(Fragment, RoundTripsAndRefusesDamage)
{
    Fragment fragment;
    fragment.entries.push_back({"main", "a.tga", 2, true, 5, {1, 2, 3, 4, 5}});
    fragment.entries.push_back({"disk", "x.cfg", 1, false, 0, {}});
    // The second entry has empty stored bytes, so the round trip also covers an entry without
    // data.
    const Bytes bytes = fragment.serialize();
    Fragment back;
    std::string error;
    ASSERT_TRUE(Fragment::parse(bytes, back, &error)) << error;
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[0].path, "a.tga");
    EXPECT_EQ(back.entries[0].pass, 2);
    EXPECT_TRUE(back.entries[0].bImage);
    EXPECT_EQ(back.entries[0].stored, (Bytes{1, 2, 3, 4, 5}));

    // Cutting inside the header, inside the first entry, or by the final byte must each be
    // refused, so parse has to check the length before every read.
    for (size_t cut : {size_t(3), size_t(12), bytes.size() - 1})
    {
        const Bytes shorter(bytes.begin(), bytes.begin() + long(cut));
        EXPECT_FALSE(Fragment::parse(shorter, back, &error)) << "cut at " << cut;
    }
    Bytes longer = bytes;
    longer.push_back(0);
    // One trailing byte is refused too: parse requires the data to end exactly after the last
    // entry.
    EXPECT_FALSE(Fragment::parse(longer, back, &error));
    Bytes huge = bytes;
    // Byte 8 is overwritten to make the entry count impossible for the data that follows; parse
    // has to reject it from the remaining length.
    huge[8] = 0xFF; // entry count far beyond the data
    EXPECT_FALSE(Fragment::parse(huge, back, &error));
}

// A producer as the art and sound groups write them.
void fakeProducer(DataSink& sink, int scale)
{
    // The picture is 4s x 2s with two square skins of side 2s side by side, so at scale 2 the
    // picture and both skins double.
    Image picture(4 * scale, 2 * scale);
    sink.addImage("main", "gfx/pic.tga", picture,
                  {{0, 0, 2 * scale, 2 * scale, 0, 0}, {2 * scale, 0, 2 * scale, 2 * scale, 0, 0}},
                  ImageFormat::Tga);
    // The sound and the second image are added only in pass 1. The packer therefore sees one file
    // made once, and one image that has no scale-2 version.
    if (scale == 1)
    {
        sink.addFile("main", "sfx/pop.ogg", Bytes(100, 7));
        sink.addImage("main", "gfx/only-normal.tga", Image(2, 2), {}, ImageFormat::Tga);
    }
}

// A missing file leaves bytes empty, and the expectation on parseDirectory then fails with the
// path. A std::map compares two archives by names and contents, whatever the directory order.
std::map<std::string, Bytes> readArchive(const std::string& path)
{
    Bytes bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f)
    {
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(uint8_t(c));
        std::fclose(f);
    }
    std::vector<WadDirectoryEntry> dir;
    std::map<std::string, Bytes> files;
    std::wstring error;
    EXPECT_TRUE(WadArchive::parseDirectory(bytes.data(), bytes.size(), dir, error)) << path;
    for (const auto& e : dir)
    {
        Bytes contents;
        EXPECT_TRUE(WadArchive::extract(bytes.data(), bytes.size(), e, contents, error));
        files[e.name] = contents;
    }
    return files;
}

// Runs the producer once per pass in one sink, passing the pass number as the scale: pass 1 is
// normal and pass 2 is double. The producer must report no errors.
Fragment produce(void (*producer)(DataSink&, int))
{
    CollectingSink sink;
    for (int pass = 1; pass <= 2; ++pass)
    {
        sink.setPass(pass);
        producer(sink, pass);
    }
    EXPECT_TRUE(sink.errors().empty());
    return sink.takeFragment(2);
}

TEST(Packer, RoutesEachResolutionToItsArchive)
{
    TempFolder folder;
    std::vector<std::string> errors, warnings;
    ASSERT_TRUE(Packer::pack({produce(fakeProducer)}, folder.path(), errors, warnings));
    const auto normal = readArchive(folder.file("BrenqWelkodemo.dat"));
    const auto doubled = readArchive(folder.file("BrenqWelkodemo.dat.hq2x"));

    ASSERT_TRUE(normal.count("gfx/pic.tga.ini.preload"));
    // Word 4 of a sheet record is the image width (see SpriteSheetRecordLayout): 4 at scale 1 and
    // 8 at scale 2.
    EXPECT_EQ(le32(normal.at("gfx/pic.tga.ini.preload"), 4), 4u); // width at scale 1
    ASSERT_TRUE(doubled.count("gfx/pic.tga.ini.preload"));
    EXPECT_EQ(le32(doubled.at("gfx/pic.tga.ini.preload"), 4), 8u); // width at scale 2
    // Files made once serve both sets; an image drawn only at scale 1 stays out of the
    // double-resolution set and is reported.
    EXPECT_EQ(normal.at("sfx/pop.ogg"), Bytes(100, 7));
    EXPECT_EQ(doubled.at("sfx/pop.ogg"), Bytes(100, 7));
    EXPECT_TRUE(normal.count("gfx/only-normal.tga"));
    EXPECT_FALSE(doubled.count("gfx/only-normal.tga"));
    // Exactly one warning, and it names the image that lacks its scale-2 version.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("only-normal"), std::string::npos);
    // Every archive the program mounts exists, even when nothing went into it.
    for (const std::string& name : Packer::outputFileNames())
    {
        // Each name the packer lists must exist as a file that opens for reading.
        FILE* f = std::fopen(folder.file(name).c_str(), "rb");
        EXPECT_NE(f, nullptr) << name;
        if (f)
            std::fclose(f);
    }
}

TEST(Packer, OutputDoesNotDependOnFragmentOrder)
{
    // A second producer that adds one image at both scales and sorts before gfx/pic.tga by name.
    auto other = [](DataSink& sink, int scale)
    { sink.addImage("main", "gfx/a-first.tga", Image(2 * scale, 2 * scale), {}, ImageFormat::Tga); };
    TempFolder one, two;
    std::vector<std::string> errors, warnings;
    ASSERT_TRUE(Packer::pack({produce(fakeProducer), produce(other)}, one.path(), errors, warnings));
    ASSERT_TRUE(Packer::pack({produce(other), produce(fakeProducer)}, two.path(), errors, warnings));
    // Compared as maps, so this shows the contents do not depend on fragment order.
    EXPECT_EQ(readArchive(one.file("BrenqWelkodemo.dat")), readArchive(two.file("BrenqWelkodemo.dat")));
    TempFolder three;
    // A third pack in the same order as the second; comparing their raw bytes shows that repacking
    // the same input gives an identical file.
    ASSERT_TRUE(Packer::pack({produce(other), produce(fakeProducer)}, three.path(), errors, warnings));
    Bytes a, b;
    // The pointer selects both the buffer and the folder it is read from.
    for (auto* pair : {&a, &b})
    {
        FILE* f = std::fopen((pair == &a ? two : three).file("BrenqWelkodemo.dat").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        int c;
        while ((c = std::fgetc(f)) != EOF)
            pair->push_back(uint8_t(c));
        std::fclose(f);
    }
    EXPECT_EQ(a, b); // byte for byte
}

TEST(Packer, RefusesClashesAndUnknownArchives)
{
    TempFolder folder;
    std::vector<std::string> errors, warnings;
    EXPECT_FALSE(
        Packer::pack({produce(fakeProducer), produce(fakeProducer)}, folder.path(), errors, warnings));
    EXPECT_FALSE(errors.empty());

    errors.clear();
    Fragment unknown;
    // An entry for an archive name the packer does not know. Errors were cleared just before, so
    // exactly one error must come from it.
    unknown.entries.push_back({"music", "x.ogg", 1, false, 1, {1}});
    EXPECT_FALSE(Packer::pack({unknown}, folder.path(), errors, warnings));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("unknown archive"), std::string::npos);
}

TEST(CollectingSink, ReportsProducerMistakes)
{
    CollectingSink sink;
    sink.setProducer("broken");
    // Each line has one mistake. A .jpg path with the TGA format, a skin 3 wide on a 2-wide image,
    // an image with no pixels, and an 80-character name.
    sink.addImage("main", "gfx/a.jpg", Image(2, 2), {}, ImageFormat::Tga);                   // extension
    sink.addImage("main", "gfx/b.tga", Image(2, 2), {{0, 0, 3, 2, 0, 0}}, ImageFormat::Tga); // skin outside
    sink.addImage("main", "gfx/c.tga", Image(), {}, ImageFormat::Tga);                       // no pixels
    sink.addFile("main", std::string(80, 'n'), Bytes(1));                                    // name too long
    // One error per mistake, each starting with the producer name set above and a colon.
    ASSERT_EQ(sink.errors().size(), 4u);
    for (const std::string& e : sink.errors())
        EXPECT_EQ(e.compare(0, 7, "broken:"), 0) << e;
}

TEST(Packer, StaticConfigurationHasEveryKeyWithAByteOrderMark)
{
    const Bytes cfg = Packer::staticConfiguration();
    const std::string text(cfg.begin(), cfg.end());
    // The file must start with the UTF-8 byte order mark.
    EXPECT_EQ(text.compare(0, 3, "\xEF\xBB\xBF"), 0);
    // For keys that end in "=", only the key's presence is checked, not its value.
    for (const char* line : {"[Language]", "singleLanguage=-1", "languageMask=11111111", "[Edition]",
                             "bHoliday=", "[Graphics]", "ditherDepth=", "hq2x=1", "[Keys]"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // The secrets in the exact decimal form the engine reads, with the values it has always used.
    for (const std::string& line :
         {"\nhighscoreDigestKey=" + std::to_string(statickeys::HIGHSCORE_DIGEST_KEY) + "\n",
          "\nscoreUploadDigestKey=" + std::to_string(statickeys::SCORE_UPLOAD_DIGEST_KEY) + "\n",
          "\ndebugAccessCode=" + std::to_string(statickeys::DEBUG_ACCESS_CODE) + "\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

} // namespace
} // namespace databuilder
