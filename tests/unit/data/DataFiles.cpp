/*
 * Reads the built data for the tests: whole files into bytes, WAD archives through WadArchive's
 * directory and extract calls, and the headers of TGA, JPEG and packed sprite-sheet records. Each
 * reader checks lengths before indexing and reports failure as text, in Archive::error or a why
 * string, instead of throwing. loadArchive reads through readFile, and an archive keeps only the
 * first entry of each name.
 */
#include "DataFiles.h"

#include <cstdio>
#include <cstdlib>

#include "WadArchive.h"
#include "WideString.h"

namespace datacheck
{

namespace
{
// Little-endian: bytes 0x34, 0x12 give 0x1234; the caller must ensure at + 1 is inside b.
uint32_t le16(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8;
}
int32_t le32(const Bytes& b, size_t at)
{
    // The two halves are joined unsigned and then cast, so bytes FF FF FF FF give -1.
    return int32_t(le16(b, at) | le16(b, at + 2) << 16);
}
} // namespace

std::string programFolder()
{
    const char* dir = std::getenv("VK_BIN_DIR");
    // Testing *dir before back() keeps back() off an empty string; an empty result tells callers
    // the variable is unset.
    if (!dir || !*dir)
        return std::string();
    std::string folder = dir;
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool readFile(const std::string& path, Bytes& out)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // Cleared only once the open succeeds, so a missing file leaves out untouched; a read error
    // ends the loop like end of file and still returns true.
    out.clear();
    uint8_t buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

Archive loadArchive(const std::string& path)
{
    Archive archive;
    Bytes bytes;
    if (!readFile(path, bytes))
    {
        archive.error = "cannot read " + path;
        return archive;
    }
    std::vector<WadDirectoryEntry> directory;
    std::wstring error;
    if (!WadArchive::parseDirectory(bytes.data(), bytes.size(), directory, error))
    {
        archive.error = wideToUtf8(error);
        return archive;
    }
    for (const WadDirectoryEntry& entry : directory)
    {
        // Later duplicates are skipped, so the first entry wins and names holds each name once.
        if (archive.files.count(entry.name))
            continue;
        Bytes contents;
        if (!WadArchive::extract(bytes.data(), bytes.size(), entry, contents, error))
        {
            archive.error = wideToUtf8(error);
            return archive;
        }
        archive.names.push_back(entry.name);
        archive.files[entry.name] = std::move(contents);
    }
    // Set only after every entry extracted; any earlier failure returns with error filled and the
    // archive partly populated.
    archive.bLoaded = true;
    return archive;
}

bool readImageInfo(const std::string& name, const Bytes& b, ImageInfo& out, std::string& why)
{
    // The program picks the decoder by the first extension found in the name.
    if (name.find(".tga") != std::string::npos)
    {
        // 18 is the fixed TGA header; type 2 is uncompressed true colour, and descriptor bit 0x20
        // marks a top-down image.
        if (b.size() < 18)
            return why = "TGA shorter than its header", false;
        if (b[2] != 2)
            return why = "TGA image type " + std::to_string(b[2]) + ", not 2", false;
        if (b[16] != 32)
            return why = "TGA depth " + std::to_string(b[16]) + ", not 32", false;
        if (b[17] & 0x20)
            return why = "TGA flipped vertically", false;
        out.width = int(le16(b, 12));
        out.height = int(le16(b, 14));
        out.bAlpha = true;
        // The reader takes the pixels from byte 18: no image id or colour map may precede them.
        if (b[0] != 0 || b[1] != 0)
            return why = "TGA with an image id or colour map", false;
        // A 4x2 image needs 18 + 4*2*4 = 50 bytes.
        if (b.size() < 18 + size_t(out.width) * size_t(out.height) * 4)
            return why = "TGA pixels cut short", false;
        return true;
    }
    if (name.find(".jpg") != std::string::npos)
    {
        if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8)
            return why = "not a JPEG", false;
        size_t at = 2;
        // Each segment is FF, a marker byte and a big-endian length that counts its own two bytes.
        while (at + 4 <= b.size())
        {
            if (b[at] != 0xFF)
                return why = "JPEG marker expected", false;
            const uint8_t marker = b[at + 1];
            const size_t length = size_t(b[at + 2]) << 8 | b[at + 3]; // big-endian, includes itself
            if (length < 2 || at + 2 + length > b.size())
                return why = "JPEG segment runs past the end", false;
            // Frame markers C0-C3 and C5-C7, skipping C4; with length >= 8 the bounds check above
            // guarantees at + 9, the component count, is inside b.
            if ((marker >= 0xC0 && marker <= 0xC3) || (marker >= 0xC5 && marker <= 0xC7))
            {
                if (length < 8)
                    return why = "JPEG frame header too short", false;
                out.height = int(b[at + 5]) << 8 | b[at + 6];
                out.width = int(b[at + 7]) << 8 | b[at + 8];
                out.bAlpha = false;
                if (b[at + 9] != 3)
                    return why = "JPEG with " + std::to_string(b[at + 9]) + " components, not 3", false;
                return true;
            }
            // From at = 2 with length 16 the next marker is read at 20.
            at += 2 + length;
        }
        return why = "JPEG without a frame header", false;
    }
    return why = "neither .tga nor .jpg in the name", false;
}

bool readSpriteSheet(const Bytes& b, SpriteSheet& out, std::string& why)
{
    if (b.size() < 20)
        return why = "record shorter than its 20-byte header", false;
    out.version = le32(b, 0);
    out.width = le32(b, 4);
    out.height = le32(b, 8);
    out.alpha = le32(b, 12);
    const int32_t count = le32(b, 16);
    // A 20-byte header, then six int32 per skin: count 3 needs exactly 92 bytes; a negative count
    // is refused before the size_t conversion.
    if (count < 0 || b.size() != 20 + size_t(count) * 24)
        return why =
                   "record of " + std::to_string(b.size()) + " bytes for " + std::to_string(count) + " skins",
               false;
    out.skins.clear();
    for (int32_t i = 0; i < count; ++i)
    {
        const size_t at = 20 + size_t(i) * 24;
        out.skins.push_back({le32(b, at), le32(b, at + 4), le32(b, at + 8), le32(b, at + 12),
                             le32(b, at + 16), le32(b, at + 20)});
    }
    return true;
}

} // namespace datacheck
