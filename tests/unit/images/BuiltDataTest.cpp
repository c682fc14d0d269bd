// The images and sprite-sheet records of the built data archives, as the data builder's encoders
// wrote them: every TGA and JPEG decodes, and its packed record names the decoded size and alpha
// and skins inside the image. Runs when the program's folder (VK_BIN_DIR) holds built data;
// skipped otherwise (a build without the data builder).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ImageFixture.h"
#include "MemoryImageFile.h"
#include "SpriteSheetRecord.h"
#include "WadArchive.h"

namespace
{
// Appends the whole file to out in 64 KiB chunks. It returns false only when the file cannot be
// opened, so a read error partway through leaves a short buffer and still returns true.
bool readWhole(const std::string& path, Bytes& out)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    uint8_t buffer[1 << 16];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    std::fclose(file);
    return true;
}

// The size check keeps the offset from wrapping below zero; for example, "a" tested against ".tga"
// is simply false.
bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}

TEST(BuiltData, EveryArchivedImageDecodesAndAgreesWithItsSpriteSheetRecord)
{
    const char* dir = std::getenv("VK_BIN_DIR");
    // An unset or empty VK_BIN_DIR leaves folder empty, which skips the test below. Otherwise the
    // trailing slash lets archive names be appended directly.
    const std::string folder = dir && *dir ? std::string(dir) + "/" : std::string();
    Bytes probe;
    // Only the base archive decides whether built data exists. The other archives are optional and
    // are passed over one by one.
    if (folder.empty() || !readWhole(folder + "BrenqWelkodemo.dat", probe))
        GTEST_SKIP() << "no built data in VK_BIN_DIR";

    int images = 0;
    for (const char* archiveName : {"BrenqWelkodemo.dat", "BrenqWelkodemo.dat.hq2x",
                                    "BrenqWelkodemo.dat.1252", "BrenqWelkodemo.dat.language.v2"})
    {
        Bytes archive;
        if (!readWhole(folder + archiveName, archive))
            continue;
        std::vector<WadDirectoryEntry> directory;
        std::wstring error;
        ASSERT_TRUE(WadArchive::parseDirectory(archive.data(), archive.size(), directory, error))
            << wideToUtf8(error);
        std::map<std::string, Bytes> files;
        for (const WadDirectoryEntry& entry : directory)
        {
            // A name listed twice in the directory is extracted once, from its first entry; later
            // entries with that name are ignored.
            if (files.count(entry.name))
                continue;
            ASSERT_TRUE(WadArchive::extract(archive.data(), archive.size(), entry, files[entry.name], error))
                << wideToUtf8(error);
        }
        for (const auto& file : files)
        {
            const std::string& name = file.first;
            // ".tga" is searched anywhere in the name, not only at the end. A name holding both
            // ".tga" and ".jpg" therefore goes to the TGA decoder.
            const bool bTga = name.find(".tga") != std::string::npos;
            // Record names such as "x.tga.ini.preload" also contain ".tga", so they must be
            // excluded before the image test.
            if (endsWith(name, ".ini.preload") || (!bTga && name.find(".jpg") == std::string::npos))
                continue;
            MemoryImageFile::DecodedImage image;
            std::wstring decodeError;
            const Bytes& bytes = file.second;
            const bool bDecoded =
                bTga ? MemoryImageFile::decodeTGA(bytes.data(), bytes.size(), image, decodeError)
                     : MemoryImageFile::decodeJPG(bytes.data(), bytes.size(), MemoryImageFile::MAX_PIXELS,
                                                  image, decodeError);
            const int32_t width = image.width;
            const int32_t height = image.height;
            ASSERT_TRUE(bDecoded) << archiveName << ": " << name << ": " << wideToUtf8(decodeError);
            ++images;

            // An image's record is the file with the image's name plus ".ini.preload", looked up
            // in the same archive.
            auto packed = files.find(name + ".ini.preload");
            ASSERT_NE(packed, files.end()) << archiveName << ": " << name << " has no packed description";
            SpriteSheetRecord record;
            std::wstring recordError;
            ASSERT_TRUE(
                SpriteSheetRecord::parse(packed->second.data(), packed->second.size(), record, recordError))
                << name << ": " << wideToUtf8(recordError);
            EXPECT_EQ(record.header.version, 1) << name;
            EXPECT_EQ(record.header.width, width) << name;
            EXPECT_EQ(record.header.height, height) << name;
            // A record claims alpha exactly when its image is a TGA; a JPEG's record must not.
            EXPECT_EQ(record.hasAlpha(), bTga) << name;
            // A record is a 20-byte header plus 24 bytes per skin; two skins, for example, give 68
            // bytes.
            EXPECT_EQ(size_t(packed->second.size()), size_t(20 + 24 * record.skins.size())) << name;
            for (const SpriteSheetRecord::Skin& skin : record.skins)
            {
                // Each skin must be non-empty and lie wholly inside the decoded image. For
                // example, in a 64-pixel-wide image a skin at left 60 may be at most 4 wide.
                EXPECT_TRUE(skin.left >= 0 && skin.top >= 0 && skin.width > 0 && skin.height > 0 &&
                            skin.left + skin.width <= width && skin.top + skin.height <= height)
                    << name << " skin at " << skin.left << "," << skin.top;
            }
        }
    }
    // Fails a run in which no archive held any image, since such a run would otherwise pass
    // without checking anything.
    EXPECT_GT(images, 0);
}
