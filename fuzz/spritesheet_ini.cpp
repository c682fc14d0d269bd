// The text form of sprite-sheet descriptions ("N.ini") on arbitrary bytes: the ini reader, then
// the record built from its "Skin %d" sections. The record must hold exactly one skin per
// section that has keys, or report the section and key that are missing (a required key of a
// skin index below the section count); and its packed form must read back as the same record,
// since the two forms are interchangeable for the Texture.
//
// Seed corpus: run once with VK_FUZZ_SEED_DIR=<folder> to have description files written there.
#include "FuzzSeeds.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ByteBuffer.h"
#include "MemoryIniFile.h"
#include "SpriteSheetRecord.h"

namespace
{
void writeSeed(const std::string& folder, const char* name, const char* text)
{
    ::writeSeed(folder, name, text, std::strlen(text));
}

bool sameSkins(const SpriteSheetRecord& a, const SpriteSheetRecord& b)
{
    if (a.skins.size() != b.skins.size())
        return false;
    for (size_t i = 0; i < a.skins.size(); ++i)
        if (std::memcmp(&a.skins[i], &b.skins[i], sizeof(SpriteSheetRecord::Skin)) != 0)
            return false;
    return true;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("VK_FUZZ_SEED_DIR");
    if (folder && *folder)
    {
        writeSeed(folder, "ini_two", "[Skin 1]\nleft=13\ntop=0\nwidth=13\nheight=8\n"
                                     "[Skin 0]\nleft=0\ntop=0\nwidth=13\nheight=8\norigin_adjust_x=2\norigin_adjust_y=-3\n");
        writeSeed(folder, "ini_missing", "[Skin 0]\nleft=1\ntop=2\nwidth=3\n");
        writeSeed(folder, "ini_stray", "[Skin 0]\nleft=1\ntop=2\nwidth=3\nheight=4\n[Other]\nkey=1\n");
        writeSeed(folder, "ini_bom", "\xEF\xBB\xBF[Skin 0]\r\nleft=-5\r\ntop=99999999999\r\nwidth=0x10\r\nheight= 7\r\n");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    MemoryIniFile ini(ByteBuffer(data, int32_t(size)));
    const size_t sections = ini.sections.size();
    SpriteSheetRecord record;
    std::wstring section;
    std::wstring key;
    const bool bRead = SpriteSheetRecord::fromIni(ini, 40, 30, true, record, &section, &key);
    if (ini.sections.size() != sections)
        __builtin_trap();   // the reader must not add sections (the count would change)
    if (!bRead)
    {
        if (section.empty() || key.empty() || (ini.sections.count(section) && ini.sections.at(section).count(key)))
            __builtin_trap();
        return 0;
    }
    if (record.skins.size() != sections || record.header.count != int32_t(sections) || !record.hasAlpha())
        __builtin_trap();

    ByteBuffer packed;
    record.pack(packed);
    if (packed.size != SpriteSheetRecord::HEADER_BYTES + SpriteSheetRecord::SKIN_BYTES * int32_t(sections))
        __builtin_trap();
    SpriteSheetRecord again;
    std::wstring error;
    if (!SpriteSheetRecord::parse(packed.bytes, size_t(packed.size), again, error) ||
        !sameSkins(record, again) || again.header.width != 40 || again.header.height != 30 ||
        again.header.count != record.header.count)
        __builtin_trap();
    return 0;
}
