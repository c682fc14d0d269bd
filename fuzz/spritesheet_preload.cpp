// The packed form of sprite-sheet descriptions ("N.ini.preload", from the data archives) on
// arbitrary bytes. A record is taken exactly when it holds its 20-byte header and the 24 bytes
// of every skin its count announces (a count below 1 means none), nothing past the input is read
// (the address sanitizer sees its exact end), and packing the record again gives back the bytes
// it was read from.
//
// Seed corpus: run once with VK_FUZZ_SEED_DIR=<folder> to have packed records written there.
#include "FuzzSeeds.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ByteBuffer.h"
#include "SpriteSheetRecord.h"

namespace
{
void writeSeed(const std::string& folder, const char* name, const SpriteSheetRecord& record)
{
    ByteBuffer bytes;
    record.pack(bytes);
    ::writeSeed(folder, name, bytes.bytes, size_t(bytes.size));
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("VK_FUZZ_SEED_DIR");
    if (folder && *folder)
    {
        writeSeed(folder, "preload_whole", SpriteSheetRecord::wholeImage(64, 32, true));
        SpriteSheetRecord three = SpriteSheetRecord::wholeImage(300, 200, false);
        three.skins.push_back({ 250, 0, 10, 20, 2, 3 });
        three.skins.push_back({ 1, 2, 3, 4, -5, -6 });
        three.header.count = 3;
        writeSeed(folder, "preload_three", three);
        SpriteSheetRecord none = SpriteSheetRecord::wholeImage(8, 8, true);
        none.skins.clear();
        none.header.count = 0;
        writeSeed(folder, "preload_none", none);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SpriteSheetRecord record;
    std::wstring error;
    const bool bRead = SpriteSheetRecord::parse(data, size, record, error);

    bool bComplete = size >= 20;
    int64_t count = 0;
    if (bComplete)
    {
        std::memcpy(&count, data + 16, 4);   // little-endian host, as the build targets
        count = int32_t(count);
        bComplete = 20 + (count > 0 ? count : 0) * 24 <= int64_t(size);
    }
    if (bRead != bComplete ||
        (!bRead && (error.empty() || !record.skins.empty() || record.header.width != 0)))
        __builtin_trap();
    if (!bRead)
        return 0;
    ByteBuffer packed;
    record.pack(packed);
    const size_t used = size_t(20 + (count > 0 ? count : 0) * 24);
    if (size_t(packed.size) != used || std::memcmp(packed.bytes, data, used) != 0)
        __builtin_trap();
    if (record.hasAlpha() != (data[12] != 0))
        __builtin_trap();
    return 0;
}
