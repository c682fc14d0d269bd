#pragma once
// Test-side readers of the built data in the program's folder: whole archives through the
// WAD format code, image headers and packed sprite-sheet records. Every reader checks
// lengths and reports what is wrong as text instead of trusting the data.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace datacheck
{

using Bytes = std::vector<uint8_t>;

// The program's folder from VK_BIN_DIR (set by CTest), ending in "/"; empty when unset.
std::string programFolder();

bool readFile(const std::string& path, Bytes& out);

// One archive read whole: entry name -> contents (inflated). The first entry of a name
// wins, as in the program.
struct Archive
{
    bool bLoaded = false;
    std::string error;              // why it could not be read
    std::vector<std::string> names; // in directory order
    std::map<std::string, Bytes> files;

    bool has(const std::string& name) const { return files.count(name) != 0; }
};
Archive loadArchive(const std::string& path);

// An image's size and whether it carries alpha, from its TGA or JPEG header.
struct ImageInfo
{
    int width = 0;
    int height = 0;
    bool bAlpha = false;
};
// False with a reason when the bytes are not an image the program decodes (a TGA of type
// 2, 32 bits, bottom-up, with all its pixels; a JPEG with 3 components).
bool readImageInfo(const std::string& name, const Bytes& bytes, ImageInfo& out, std::string& why);

struct Skin
{
    int32_t left, top, width, height, originAdjustX, originAdjustY;
};
struct SpriteSheet
{
    int32_t version = 0, width = 0, height = 0, alpha = 0;
    std::vector<Skin> skins;
};
// False with a reason when the record's length disagrees with its count.
bool readSpriteSheet(const Bytes& bytes, SpriteSheet& out, std::string& why);

bool endsWith(const std::string& s, const std::string& suffix);

} // namespace datacheck
