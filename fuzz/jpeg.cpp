// The JPEG decoder on arbitrary bytes, through the engine's own memory source and error exit.
// Whatever the bytes, it must return (never end the process from inside the library), read
// nothing past the input (the address sanitizer sees the input's exact end), leak nothing on a
// failure, and give a buffer of width x height pixels with alpha 255 on success.
//
// libjpeg itself is not instrumented, so the address sanitizer would not see it read past the
// input; each input is therefore copied to the very end of a mapping followed by an inaccessible
// page, where any such read faults.
//
// Images above 2^20 pixels are refused through the decoder's own size limit, so that a header
// announcing a huge image costs no allocation here; the engine's limit is the 32-bit byte count.
//
// Seed corpus: run once with VK_FUZZ_SEED_DIR=<folder> to have JPEG files written there
// (baseline 4:2:0 and 4:4:4, progressive, with restart markers, greyscale, odd sizes).
#include "FuzzSeeds.h"
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <sys/mman.h>
#include <unistd.h>

#include "MemoryImageFile.h"

namespace
{
const int64_t FUZZ_MAX_PIXELS = 1 << 20;

struct SeedOptions
{
    int width, height, quality;
    bool bGrey, bProgressive, bFullChroma;
    int restartRows;
};

// Seeds are written with the library's defaults; an encoder failure only loses that seed.
std::vector<uint8_t> encode(const SeedOptions& o)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    jpeg_mem_dest(&cinfo, &buffer, &bufferSize);
    cinfo.image_width = JDIMENSION(o.width);
    cinfo.image_height = JDIMENSION(o.height);
    cinfo.input_components = o.bGrey ? 1 : 3;
    cinfo.in_color_space = o.bGrey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, o.quality, TRUE);
    if (o.bProgressive)
        jpeg_simple_progression(&cinfo);
    if (o.bFullChroma && !o.bGrey)
        for (int c = 0; c < 3; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    cinfo.restart_in_rows = o.restartRows;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(o.width) * 3);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        for (int x = 0; x < o.width * cinfo.input_components; ++x)
            row[x] = uint8_t(x * 7 + cinfo.next_scanline * 13);
        JSAMPROW rows[1] = { row.data() };
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::vector<uint8_t> out(buffer, buffer + bufferSize);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// size bytes ending exactly where an inaccessible page begins.
class GuardedCopy
{
public:
    GuardedCopy(const uint8_t* data, size_t size)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t dataPages = (size + page - 1) / page;
        length = (dataPages + 1) * page;
        void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            __builtin_trap();
        base = static_cast<uint8_t*>(mapped);
        mprotect(base + dataPages * page, page, PROT_NONE);
        bytes = base + dataPages * page - size;
        if (size)
            std::memcpy(bytes, data, size);
    }
    ~GuardedCopy() { munmap(base, length); }

    uint8_t* bytes;

private:
    uint8_t* base;
    size_t length;
};

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("VK_FUZZ_SEED_DIR");
    if (folder && *folder)
    {
        writeSeed(folder, "jpg_baseline", encode({ 16, 16, 75, false, false, false, 0 }));
        writeSeed(folder, "jpg_odd_444", encode({ 13, 7, 90, false, false, true, 0 }));
        writeSeed(folder, "jpg_progressive", encode({ 24, 17, 60, false, true, false, 0 }));
        writeSeed(folder, "jpg_restart", encode({ 32, 32, 50, false, false, false, 1 }));
        writeSeed(folder, "jpg_grey", encode({ 9, 9, 80, true, false, false, 0 }));
        writeSeed(folder, "jpg_1x1", encode({ 1, 1, 100, false, false, false, 0 }));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryImageFile::DecodedImage image;
    std::wstring error;
    GuardedCopy copy(data, size);
    if (!MemoryImageFile::decodeJPG(copy.bytes, size, FUZZ_MAX_PIXELS, image, error))
    {
        if (image.pixels || image.width != 0 || image.height != 0 || error.empty())
            __builtin_trap();
        return 0;
    }
    if (!image.pixels || image.width <= 0 || image.height <= 0 ||
        int64_t(image.width) * image.height > FUZZ_MAX_PIXELS)
        __builtin_trap();
    for (size_t i = 3; i < size_t(image.width) * image.height * 4; i += 4)
        if (image.pixels[i] != 255)
            __builtin_trap();
    return 0;
}
