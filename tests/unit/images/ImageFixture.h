#ifndef IMAGEFIXTURE_H
#define IMAGEFIXTURE_H

// Shared pieces of the image tests: an engine without parts whose FileManager reads a private
// folder (with the fatal-report death test macro, from FileManagerFixture.h) and TGA and JPEG
// files made in memory.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <cstring>

#include <jpeglib.h>
#include <sys/mman.h>
#include <unistd.h>

#include "FileManagerFixture.h"

// A TGA as the data builder writes it (type 2, 32 bits, descriptor 0x08 unless given), from
// top-down R, G, B, A pixels.
inline Bytes tgaOf(int width, int height, const Bytes& rgba, uint8_t descriptor = 0x08)
{
    // clang-format off
    Bytes out = { 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8), uint8_t(height),
                  uint8_t(height >> 8), 32, descriptor };
    // clang-format on
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x)
        {
            const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
            out.insert(out.end(), {p[2], p[1], p[0], p[3]});
        }
    return out;
}

// Pixels whose every byte tells its position: R = x, G = y, B = x + y, A = 255 - x.
inline Bytes patternPixels(int width, int height)
{
    Bytes rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {uint8_t(x), uint8_t(y), uint8_t(x + y), uint8_t(255 - x)});
    return rgba;
}

struct JpegOptions
{
    int components = 3; // 3 (RGB) or 1 (greyscale)
    bool bProgressive = false;
    int quality = 95;
};

// A JPEG through libjpeg's own memory destination, of a smooth colour ramp.
inline Bytes jpegOf(int width, int height, JpegOptions options = JpegOptions())
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = options.components;
    cinfo.in_color_space = options.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    if (options.bProgressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    Bytes row(size_t(width) * options.components);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < options.components; ++c)
                row[size_t(x) * options.components + c] = uint8_t(40 + c * 60 + x * 2 + cinfo.next_scanline);
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// A copy of bytes that ends exactly where an inaccessible page begins: a read past the end
// faults even in code the address sanitizer does not see (libjpeg).
class GuardedBytes
{
public:
    explicit GuardedBytes(const Bytes& source)
    {
        const size_t page = size_t(sysconf(_SC_PAGESIZE));
        const size_t dataPages = (source.size() + page - 1) / page;
        length = (dataPages + 1) * page;
        base = static_cast<uint8_t*>(
            mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        mprotect(base + dataPages * page, page, PROT_NONE);
        data = base + dataPages * page - source.size();
        if (!source.empty())
            std::memcpy(data, source.data(), source.size());
    }
    ~GuardedBytes() { munmap(base, length); }

    uint8_t* data;

private:
    uint8_t* base;
    size_t length;

    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
};

// Loose files are read from the disk.
class ImageFileTest : public FileManagerFixture
{
protected:
    ImageFileTest() : FileManagerFixture(true) {}
};

#endif
