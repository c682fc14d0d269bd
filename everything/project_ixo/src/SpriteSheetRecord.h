#ifndef SPRITESHEETRECORD_H
#define SPRITESHEETRECORD_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ByteBuffer;
class MemoryIniFile;

// The sprite-sheet description of an image used as a texture: the image's size and alpha flag
// and its skins, the sub-images a Texture makes its Quads from (the Texture constructor reads
// it with SpriteSheetRecord::read, then builds one skin per entry in order).
//
// It lies beside image N in one of two forms that give the same record:
//
// Packed form "N.ini.preload" (read while files come from the archives; the data builder
// writes it). All fields are 32-bit signed little-endian integers without padding:
//   byte 0   version   always 1; not checked
//   byte 4   width     image width, pixels
//   byte 8   height    image height, pixels
//   byte 12  alpha     1 when the image has an alpha channel (TGA), else 0; only the lowest byte
//                      is read
//   byte 16  count     number of skin entries
//   byte 20 + 24 i, skin entry i:
//     +0 left, +4 top (image pixels from the top-left corner), +8 width, +12 height (pixels),
//     +16 origin_adjust_x (pixels, positive to the right), +20 origin_adjust_y (positive down)
//   A record with n skins is 20 + 24 n bytes; trailing bytes are ignored. A count below 1
//   means no skins. A record shorter than its header, or shorter than its count says, is
//   rejected (fatal, naming the file): nothing past its end is read.
//
// Both forms are outside data, and the font cache copies skin rectangles out of the decoded
// pixels, so every record is checked before a texture is built from it (fits, 64-bit sums): a
// size no image can have (a side below 1 or above MAX_SIDE, or more than MemoryImageFile's
// MAX_PIXELS), or a skin of negative size or reaching outside the image, is fatal, naming the
// file. The packed form's size is checked against the decoded image when the texture first
// decodes it (upload, or the kept source pixels): a description of another size is fatal too.
//
// Text form "N.ini" (read while files come from the disk, beside an image that is decoded to
// learn its size and alpha): one ini section per skin, named "Skin %d" with the index from 0,
// with the integer keys "left", "top", "width", "height" (required: a missing one is the ini
// file's fatal missing-key error) and "origin_adjust_x", "origin_adjust_y" (default 0). The
// skin count is the number of sections that hold keys, so any other section with keys leaves
// the last index missing, which is fatal. Without "N.ini" the record has one skin over the
// whole image.
class SpriteSheetRecord
{
public:
    struct Header
    {
        int32_t version;
        int32_t width;
        int32_t height;
        int32_t alpha;
        int32_t count;
    };
    struct Skin
    {
        int32_t left;
        int32_t top;
        int32_t width;
        int32_t height;
        int32_t originAdjustX;
        int32_t originAdjustY;
    };

    static const int32_t HEADER_BYTES = 20;
    static const int32_t SKIN_BYTES = 24;

    // The record of image fileName as the Texture constructor needs it: from "N.ini.preload"
    // while the FileManager reads the archives (the image is not read), else from the decoded
    // image and "N.ini". Missing files and damaged records are fatal.
    static SpriteSheetRecord read(const std::wstring& fileName);

    // The packed form. False, with the reason and out left empty, when the bytes are too short
    // for the header or for the skins the count announces. Only the layout is checked here: the
    // sizes are fits' to judge.
    static bool parse(const uint8_t* data, size_t size, SpriteSheetRecord& out, std::wstring& error);
    // The text form for an image of that size and alpha. False, with the section and key that
    // are missing, when a required key is absent; ini is not changed either way.
    static bool fromIni(const MemoryIniFile& ini, int32_t width, int32_t height, bool bAlpha,
                        SpriteSheetRecord& out, std::wstring* missingSection, std::wstring* missingKey);
    // One skin over the whole image.
    static SpriteSheetRecord wholeImage(int32_t width, int32_t height, bool bAlpha);

    // False, with the reason, when imageWidth x imageHeight is no image's size, the header names
    // another size, or a skin has a negative size or reaches outside the image.
    bool fits(int64_t imageWidth, int64_t imageHeight, std::wstring& error) const;
    // The side limit of the program's images: a TGA stores 16-bit sides (JPEG allows fewer).
    static const int32_t MAX_SIDE = 65535;

    // The packed form of this record (20 + 24 x skins bytes).
    void pack(ByteBuffer& out) const;

    bool hasAlpha() const { return (header.alpha & 0xFF) != 0; }

    Header header = {1, 0, 0, 0, 0};
    std::vector<Skin> skins; // header.count entries, or none when the count is below 1
};

static_assert(sizeof(SpriteSheetRecord::Header) == 20, "packed header layout");
static_assert(offsetof(SpriteSheetRecord::Header, count) == 16, "packed header layout");
static_assert(sizeof(SpriteSheetRecord::Skin) == 24, "packed skin layout");
static_assert(offsetof(SpriteSheetRecord::Skin, originAdjustY) == 20, "packed skin layout");

#endif
