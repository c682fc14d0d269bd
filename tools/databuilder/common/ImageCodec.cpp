/*
 * Serialises in-memory images and sprite rectangles into the byte formats the program loads: TGA,
 * JPEG through libjpeg, the packed sprite-sheet record and BMP. Every encoder reads Image::rgba as
 * top-down rows of four bytes per pixel (R, G, B, A) and appends little-endian integers through
 * put16 and put32. The TGA and BMP writers walk the rows bottom-up and reorder channels to B, G,
 * R. encodeJpeg uses setjmp and longjmp to get out of libjpeg errors. checkSkins is separate from
 * encodeSpriteSheet, which writes whatever rectangles it is given without checking them.
 */
#include "ImageCodec.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ByteOrder.h"

namespace databuilder
{

namespace
{

// Appends the low 16 bits of v in little-endian order; callers keep v within 0..65535 (encodeTga
// checks the image size first).
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    uint8_t bytes[2];
    writeLE16(bytes, static_cast<uint16_t>(v));
    out.insert(out.end(), bytes, bytes + 2);
}
void put32(std::vector<uint8_t>& out, uint32_t v)
{
    uint8_t bytes[4];
    writeLE32(bytes, v);
    out.insert(out.end(), bytes, bytes + 4);
}

// mgr must stay the first member: libjpeg hands jpegErrorExit a pointer to mgr, and the cast back
// to JpegError relies on it sharing the struct's address.
struct JpegError
{
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which would end the process. It prints the message and
// jumps back to the setjmp in encodeJpeg, which cleans up and returns false.
void jpegErrorExit(j_common_ptr cinfo)
{
    char message[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, message);
    std::fprintf(stderr, "databuilder: JPEG encoder: %s\n", message);
    std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

} // namespace

bool ImageCodec::encodeTga(const Image& image, std::vector<uint8_t>& out)
{
    // The 0xFFFF limit matches the header's 16-bit fields; without it put16 would silently
    // truncate a 70000-pixel width.
    if (image.width <= 0 || image.height <= 0 || image.width > 0xFFFF || image.height > 0xFFFF)
        return false;
    out.clear();
    out.reserve(18 + image.rgba.size());
    out.push_back(0);            // image id length
    out.push_back(0);            // no colour map
    out.push_back(2);            // uncompressed true colour
    out.insert(out.end(), 5, 0); // colour-map description
    put16(out, 0);               // x origin
    put16(out, 0);               // y origin
    put16(out, uint32_t(image.width));
    put16(out, uint32_t(image.height));
    out.push_back(32);   // bits per pixel
    out.push_back(0x08); // 8 alpha bits, bottom-left origin
    // Rows are written from the last to the first because descriptor 0x08 declares a bottom-left
    // origin. For a 2 x 2 image the output is 18 + 16 = 34 bytes.
    for (int y = image.height - 1; y >= 0; --y)
    {
        const uint8_t* row = &image.rgba[size_t(y) * size_t(image.width) * 4];
        for (int x = 0; x < image.width; ++x)
        {
            const uint8_t* p = row + x * 4;
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
            out.push_back(p[3]);
        }
    }
    return true;
}

bool ImageCodec::encodeJpeg(const Image& image, int quality, std::vector<uint8_t>& out)
{
    if (image.width <= 0 || image.height <= 0)
        return false;
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    unsigned char* buffer = nullptr;
    unsigned long bufferSize = 0;
    std::vector<uint8_t> row(size_t(image.width) * 3); // before setjmp: a jump skips no constructor
    // setjmp returns 0 on the first pass; a nonzero return means jpegErrorExit fired during any
    // later libjpeg call. That branch frees the compressor and whatever buffer jpeg_mem_dest had
    // allocated, and out is left untouched.
    if (setjmp(err.jump))
    {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates and grows buffer itself and sets bufferSize; it is released with std::free
    // once its bytes have been copied into out.
    jpeg_mem_dest(&cinfo, &buffer, &bufferSize);
    cinfo.image_width = JDIMENSION(image.width);
    cinfo.image_height = JDIMENSION(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE forces baseline-compatible quantisation tables.
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // next_scanline is advanced by jpeg_write_scanlines, so each pass converts exactly one row
    // from RGBA to packed RGB in the reused row buffer.
    while (cinfo.next_scanline < cinfo.image_height)
    {
        const uint8_t* in = &image.rgba[size_t(cinfo.next_scanline) * size_t(image.width) * 4];
        for (int x = 0; x < image.width; ++x)
        {
            row[size_t(x) * 3 + 0] = in[x * 4 + 0];
            row[size_t(x) * 3 + 1] = in[x * 4 + 1];
            row[size_t(x) * 3 + 2] = in[x * 4 + 2];
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    out.assign(buffer, buffer + bufferSize);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return true;
}

// Negative fields such as originAdjustX are stored as their 32-bit two's-complement pattern, so -1
// becomes 0xFFFFFFFF. Three skins give 20 + 72 = 92 bytes.
std::vector<uint8_t> ImageCodec::encodeSpriteSheet(int width, int height, bool bAlpha,
                                                   const std::vector<SkinRect>& skins)
{
    std::vector<uint8_t> out;
    out.reserve(20 + 24 * skins.size());
    put32(out, 1);
    put32(out, uint32_t(width));
    put32(out, uint32_t(height));
    put32(out, bAlpha ? 1 : 0);
    put32(out, uint32_t(skins.size()));
    for (const SkinRect& s : skins)
    {
        put32(out, uint32_t(s.left));
        put32(out, uint32_t(s.top));
        put32(out, uint32_t(s.width));
        put32(out, uint32_t(s.height));
        put32(out, uint32_t(s.originAdjustX));
        put32(out, uint32_t(s.originAdjustY));
    }
    return out;
}

std::string ImageCodec::checkSkins(int width, int height, const std::vector<SkinRect>& skins)
{
    for (size_t i = 0; i < skins.size(); ++i)
    {
        const SkinRect& s = skins[i];
        // The sums are widened to 64 bits so that a left near INT_MAX plus a width cannot overflow
        // and pass as fitting. Example: left 60, width 10 in a 64-wide image gives 70 > 64 and is
        // rejected.
        if (s.width <= 0 || s.height <= 0 || s.left < 0 || s.top < 0 || int64_t(s.left) + s.width > width ||
            int64_t(s.top) + s.height > height)
        {
            char text[160];
            std::snprintf(text, sizeof text, "skin %zu (%d, %d, %d x %d) does not fit the %d x %d image", i,
                          s.left, s.top, s.width, s.height, width, height);
            // Reports only the first skin that fails; later skins are not examined.
            return text;
        }
    }
    return std::string();
}

std::vector<uint8_t> ImageCodec::encodeBmp(const Image& image)
{
    // Rows are rounded up to a multiple of 4 bytes; width 5 gives 15 + 3 = 18, and 18 & ~3 = 16,
    // so each row gets one zero pad byte.
    const uint32_t rowBytes = (uint32_t(image.width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * uint32_t(image.height);
    std::vector<uint8_t> out;
    out.reserve(54 + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header.
    put32(out, 54 + pixelBytes); // file size
    put32(out, 0);               // reserved
    put32(out, 54);              // pixel data offset
    put32(out, 40);              // BITMAPINFOHEADER size
    put32(out, uint32_t(image.width));
    put32(out, uint32_t(image.height)); // positive: bottom-up
    put16(out, 1);                      // planes
    put16(out, 24);                     // bits per pixel
    put32(out, 0);                      // BI_RGB
    put32(out, pixelBytes);
    // Resolution fields are in pixels per metre.
    put32(out, 2835); // 72 dpi
    put32(out, 2835);
    put32(out, 0); // palette colours
    put32(out, 0); // important colours
    for (int y = image.height - 1; y >= 0; --y)
    {
        const uint8_t* row = &image.rgba[size_t(y) * size_t(image.width) * 4];
        for (int x = 0; x < image.width; ++x)
        {
            out.push_back(row[x * 4 + 2]);
            out.push_back(row[x * 4 + 1]);
            out.push_back(row[x * 4 + 0]);
        }
        for (uint32_t pad = uint32_t(image.width) * 3; pad < rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

} // namespace databuilder
