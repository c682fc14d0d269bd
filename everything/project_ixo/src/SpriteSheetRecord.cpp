/*
 * Reads, builds, checks and writes sprite-sheet records. read picks the packed archive form, or
 * the disk form of the decoded image plus an optional ini. parse and fromIni build a record from
 * either form, and wholeImage gives the fallback. fits checks a record against an image size, and
 * pack writes the same layout that parse reads. Both builders reset their output first; parse
 * leaves a default record when it fails.
 */
#include "SpriteSheetRecord.h"

#include "ByteBuffer.h"
#include "ByteOrder.h"
#include "ErrorManager.h"
#include "FileManager.h"
#include "Ixo.h"
#include "MemoryFile.h"
#include "MemoryImageFile.h"
#include "MemoryIniFile.h"
#include "WideString.h"

namespace
{
void appendLittle32(ByteBuffer& out, int32_t value)
{
    uint8_t bytes[4];
    // Each value becomes four bytes in the order parse reads back with readLE32s.
    writeLE32(bytes, static_cast<uint32_t>(value));
    out.append(bytes, 4);
}

// The value of a key that is there, or null.
const std::wstring* findValue(const MemoryIniFile& ini, const std::wstring& section, const wchar_t* key)
{
    // A missing section and a missing key both give null.
    auto keys = ini.sections.find(section);
    if (keys == ini.sections.end())
        return nullptr;
    auto value = keys->second.find(key);
    return value == keys->second.end() ? nullptr : &value->second;
}
}

SpriteSheetRecord SpriteSheetRecord::read(const std::wstring& fileName)
{
    Ixo* ixo = getIXO();
    ASSERT(ixo && ixo->fileManager);
    FileManager* files = ixo->fileManager;
    const std::wstring iniName = fileName + L".ini";
    SpriteSheetRecord record;

    // Archive reads take the packed form only; the image file is not opened on this path.
    if (!files->bReadFromDisk)
    {
        // The archives carry the packed form, so the image need not be decoded now.
        const std::wstring packedName = iniName + L".preload";
        MemoryFile packed(packedName, 0);
        std::wstring error;
        // Passing the header's own size makes fits check only that this size is possible and that
        // the skins lie inside it.
        if (!parse(packed.bytes.bytes, static_cast<size_t>(packed.bytes.size), record, error) ||
            !record.fits(record.header.width, record.header.height, error))
            FATAL_ERROR(L"Sprite-sheet description %s is damaged: %s", packedName.c_str(), error.c_str());
        return record;
    }

    int32_t width = 0;
    int32_t height = 0;
    bool bAlpha = false;
    {
        MemoryImageFile image(fileName, 0);
        width = image.width;
        height = image.height;
        bAlpha = image.bHasAlpha;
    }
    if (!files->fileExists(iniName))
        return wholeImage(width, height, bAlpha);

    // The ini is read from disk for this one call whatever the flag says; the flag is then
    // restored.
    const bool bWasReadingFromDisk = files->bReadFromDisk;
    files->bReadFromDisk = true;
    MemoryIniFile ini(iniName);
    files->bReadFromDisk = bWasReadingFromDisk;
    std::wstring section;
    std::wstring key;
    if (!fromIni(ini, width, height, bAlpha, record, &section, &key))
        ini.getInt(section, key); // the ini file's own fatal report of the missing key
    std::wstring error;
    // Here the size checked is the one the image decoded to, not the one the record states.
    if (!record.fits(width, height, error))
        FATAL_ERROR(L"Sprite-sheet description %s is damaged: %s", iniName.c_str(), error.c_str());
    return record;
}

bool SpriteSheetRecord::parse(const uint8_t* data, size_t size, SpriteSheetRecord& out, std::wstring& error)
{
    out = SpriteSheetRecord();
    // Null data is reported the same way as data that is too short.
    if (!data || size < static_cast<size_t>(HEADER_BYTES))
    {
        error = formatString(L"%llu bytes, shorter than the %d-byte header",
                             static_cast<unsigned long long>(size), HEADER_BYTES);
        return false;
    }
    SpriteSheetRecord record;
    record.header.version = readLE32s(data);
    record.header.width = readLE32s(data + 4);
    record.header.height = readLE32s(data + 8);
    record.header.alpha = readLE32s(data + 12);
    record.header.count = readLE32s(data + 16);
    // At most 2^31 skins of 24 bytes: the product stays far inside 64 bits.
    const uint64_t count = record.header.count > 0 ? static_cast<uint64_t>(record.header.count) : 0;
    if (HEADER_BYTES + count * SKIN_BYTES > size)
    {
        error = formatString(L"%llu bytes, too short for %d skins", static_cast<unsigned long long>(size),
                             record.header.count);
        return false;
    }
    record.skins.resize(static_cast<size_t>(count));
    const uint8_t* at = data + HEADER_BYTES;
    for (Skin& skin : record.skins)
    {
        skin.left = readLE32s(at);
        skin.top = readLE32s(at + 4);
        skin.width = readLE32s(at + 8);
        skin.height = readLE32s(at + 12);
        skin.originAdjustX = readLE32s(at + 16);
        skin.originAdjustY = readLE32s(at + 20);
        at += SKIN_BYTES;
    }
    // out receives the record only after every field has been read.
    out = std::move(record);
    return true;
}

bool SpriteSheetRecord::fromIni(const MemoryIniFile& ini, int32_t width, int32_t height, bool bAlpha,
                                SpriteSheetRecord& out, std::wstring* missingSection,
                                std::wstring* missingKey)
{
    out = SpriteSheetRecord();
    out.header.width = width;
    out.header.height = height;
    out.header.alpha = bAlpha ? 1 : 0;
    // Only sections that hold keys exist once the file is read.
    out.header.count = static_cast<int32_t>(ini.sections.size());
    static const wchar_t* const required[4] = {L"left", L"top", L"width", L"height"};
    out.skins.reserve(ini.sections.size());
    for (int32_t i = 0; i < out.header.count; ++i)
    {
        const std::wstring section = formatString(L"Skin %d", i);
        int32_t values[6] = {0, 0, 0, 0, 0, 0};
        for (int k = 0; k < 4; ++k)
        {
            const std::wstring* value = findValue(ini, section, required[k]);
            if (!value)
            {
                if (missingSection)
                    *missingSection = section;
                if (missingKey)
                    *missingKey = required[k];
                return false;
            }
            values[k] = parseInt(*value);
        }
        if (const std::wstring* value = findValue(ini, section, L"origin_adjust_x"))
            values[4] = parseInt(*value);
        if (const std::wstring* value = findValue(ini, section, L"origin_adjust_y"))
            values[5] = parseInt(*value);
        // The values go in the field order of Skin: rectangle first, then the two origin
        // adjustments.
        out.skins.push_back({values[0], values[1], values[2], values[3], values[4], values[5]});
    }
    return true;
}

SpriteSheetRecord SpriteSheetRecord::wholeImage(int32_t width, int32_t height, bool bAlpha)
{
    SpriteSheetRecord record;
    record.header.width = width;
    record.header.height = height;
    record.header.alpha = bAlpha ? 1 : 0;
    record.header.count = 1;
    // The skin spans the whole image with no origin adjustment.
    record.skins.push_back({0, 0, width, height, 0, 0});
    return record;
}

bool SpriteSheetRecord::fits(int64_t imageWidth, int64_t imageHeight, std::wstring& error) const
{
    // Every sum in 64 bits: the fields are any 32-bit values a damaged file holds.
    if (imageWidth < 1 || imageHeight < 1 || imageWidth > MAX_SIDE || imageHeight > MAX_SIDE ||
        imageWidth * imageHeight > MemoryImageFile::MAX_PIXELS)
    {
        error = formatString(L"%lldx%lld is no image size", static_cast<long long>(imageWidth),
                             static_cast<long long>(imageHeight));
        return false;
    }
    // The header is compared only once the image size is known to be possible.
    if (header.width != imageWidth || header.height != imageHeight)
    {
        error =
            formatString(L"it describes a %dx%d image, the image is %lldx%lld", header.width, header.height,
                         static_cast<long long>(imageWidth), static_cast<long long>(imageHeight));
        return false;
    }
    for (size_t i = 0; i < skins.size(); ++i)
    {
        const Skin& skin = skins[i];
        const int64_t left = skin.left;
        const int64_t top = skin.top;
        const int64_t width = skin.width;
        const int64_t height = skin.height;
        // For a 64 by 64 image, a skin at left 60 with width 8 reaches 68 and fails, while left 56
        // with width 8 reaches exactly 64 and passes.
        if (left < 0 || top < 0 || width < 0 || height < 0 || left + width > imageWidth ||
            top + height > imageHeight)
        {
            error = formatString(L"skin %d (%d, %d, %d x %d) lies outside the %lldx%lld image",
                                 static_cast<int>(i), skin.left, skin.top, skin.width, skin.height,
                                 static_cast<long long>(imageWidth), static_cast<long long>(imageHeight));
            return false;
        }
    }
    return true;
}

void SpriteSheetRecord::pack(ByteBuffer& out) const
{
    // The buffer is cleared first, then filled with the header and one 24-byte entry per element
    // of skins.
    out.clear();
    appendLittle32(out, header.version);
    appendLittle32(out, header.width);
    appendLittle32(out, header.height);
    appendLittle32(out, header.alpha);
    appendLittle32(out, header.count);
    for (const Skin& skin : skins)
    {
        appendLittle32(out, skin.left);
        appendLittle32(out, skin.top);
        appendLittle32(out, skin.width);
        appendLittle32(out, skin.height);
        appendLittle32(out, skin.originAdjustX);
        appendLittle32(out, skin.originAdjustY);
    }
}
