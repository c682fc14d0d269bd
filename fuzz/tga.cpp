// The TGA decoder on arbitrary bytes. A file is taken exactly when its header passes the checks
// and it holds every pixel the header announces; the decoder must then give the bottom-up
// B, G, R, A pixels as top-down R, G, B, A, and never read past the input (the address
// sanitizer sees the input's exact end).
//
// Seed corpus: run once with VK_FUZZ_SEED_DIR=<folder> to have small TGA files written there.
#include "FuzzSeeds.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ByteOrder.h"
#include "MemoryImageFile.h"

namespace
{
std::vector<uint8_t> tga(int width, int height, uint8_t descriptor)
{
    std::vector<uint8_t> out = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                 uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8),
                                 32, descriptor };
    for (int i = 0; i < width * height * 4; ++i)
        out.push_back(uint8_t(i * 37 + 11));
    return out;
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("VK_FUZZ_SEED_DIR");
    if (folder && *folder)
    {
        writeSeed(folder, "tga_1x1", tga(1, 1, 0x08));
        writeSeed(folder, "tga_3x2", tga(3, 2, 0x08));
        writeSeed(folder, "tga_5x4_rtl", tga(5, 4, 0x18));
        writeSeed(folder, "tga_0x7", tga(0, 7, 0x08));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryImageFile::DecodedImage image;
    std::wstring error;
    const bool bDecoded = MemoryImageFile::decodeTGA(data, size, image, error);

    bool bUsable = size >= 18 && data[2] == 2 && data[16] == 32 && !(data[17] & 0x20);
    if (bUsable)
    {
        const uint64_t w = readLE16(data + 12);
        const uint64_t h = readLE16(data + 14);
        bUsable = 18 + w * h * 4 <= size;
    }
    if (bDecoded != bUsable || bDecoded == (image.pixels == nullptr) || (!bDecoded && error.empty()))
        __builtin_trap();
    if (bDecoded && image.width > 0 && image.height > 0)
    {
        // The file's first pixel is the image's bottom-left one.
        const uint8_t* first = data + 18;
        const uint8_t* bottomLeft = image.pixels.get() + size_t(image.height - 1) * image.width * 4;
        if (bottomLeft[0] != first[2] || bottomLeft[1] != first[1] || bottomLeft[2] != first[0] ||
            bottomLeft[3] != first[3])
            __builtin_trap();
    }
    return 0;
}
