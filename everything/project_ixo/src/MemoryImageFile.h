#ifndef MEMORYIMAGEFILE_H
#define MEMORYIMAGEFILE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "MemoryFile.h"
#include "PixelPoint.h"
#include "PixelRect.h"

// An image held in memory as 32-bit pixels, four bytes R, G, B, A each, rows from the top one
// down, no padding. The decoded form of the program's TGA and JPEG files, the canvas of the font
// cache and the debug font, and the back-buffer capture that screenshots write as JPEG.
//
// A file-backed image (made from a file name) decodes its file, keeps only the pixels and drops
// them on purge, a memory warning or the loss of the presentation; unpurge decodes the file
// again, at the size stored there (a halving or dithering done since is not repeated). An image
// made from a size has no file and keeps its pixels until it is destroyed.
//
// The decoders read from a byte buffer, so tests and fuzzers feed them from memory; they never
// read outside it. The formats and what damaged input gets:
//
// TGA, little-endian; only the fields marked * are consulted:
//   byte 0       image ID length (must be 0 in practice: pixels are read from byte 18)
//   byte 1       colour-map type
//   byte 2     * image type: 2 (uncompressed true colour), else "TGA is compressed."
//   bytes 3-11   colour-map description, x and y origin
//   bytes 12-13* width, unsigned
//   bytes 14-15* height, unsigned
//   byte 16    * pixel depth: 32, else "TGA depth is not 32 bits"
//   byte 17    * descriptor: bit 5 (top-left origin) set gives "TGA is flipped vertically.";
//                the other bits are ignored (bit 4, right-to-left, reads as if clear)
//   byte 18 on * width x height pixels of B, G, R, A, the bottom row of the image first
//   The checks run in the order above. Fewer than 18 header bytes, or fewer pixel bytes than
//   the header announces, give "TGA is truncated." before any pixel is read.
//
// JPEG through libjpeg, read in place from memory (no copy): baseline or progressive, with 3
// output components (stored with alpha 255). Another component count (greyscale, CMYK) gives
// "Not implemented."; an image of more pixels than the caller allows gives "JPEG is too
// large."; any error the library reports (damaged or truncated data) gives the library's own
// message, named my_error_exit; data that ends before the decoder is done gives "Should not ever
// be called.", named kb_fill_input_buffer. The decoder stops at its data's end in every case.
//
// The texts above are the decoders' error texts; a file that fails is fatal, reported from
// loadTGA for every TGA check and from loadJPG, my_error_exit or kb_fill_input_buffer (as named)
// for JPEG.
class MemoryImageFile : public MemoryFile
{
public:
    // What a decoder gives: width x height pixels in the layout above.
    struct DecodedImage
    {
        int32_t width = 0;
        int32_t height = 0;
        std::unique_ptr<uint8_t[]> pixels;
    };

    // An image of that size whose pixels are undefined until written; it keeps them for life.
    MemoryImageFile(int32_t width, int32_t height);
    // A file-backed image: decoded at once, or with flag FLAG_DELAYED_LOAD and the engine's
    // bEnableDelayedLoad only checked for existence (fatal when missing) and decoded on unpurge.
    MemoryImageFile(const std::wstring& fileName, int flags);
    ~MemoryImageFile() override;

    void onIXOmodeChange(int oldMode, int newMode) override;
    void onMemoryWarning() override;

    // Makes the pixels available: decodes the file unless they are loaded (or there is no
    // file). The decoder is chosen by ".tga" anywhere in the name, else ".jpg"; any other name is
    // fatal. Undecodable data is fatal (messages above).
    void unpurge();
    // Drops the pixels of a file-backed image; width, height and bHasAlpha stay.
    void purge();

    void loadTGA(); // decodes the file bytes; fatal when they are no usable TGA
    void loadJPG(); // likewise for JPEG
    // Writes the image as a JPEG of the libjpeg quality (0..100), alpha dropped. True when the
    // file was written whole. A file that cannot be created is not written; any error while
    // writing removes the partial file. Never fatal: the fatal-error path itself saves one.
    bool saveJPG(const std::wstring& path, int quality);
    // Always fatal: "Unimplemented".
    void saveTGA(const std::wstring& path);

    // Copies a rectangle of source (whole source when null) with its top-left corner at destPoint
    // ((0, 0) when null), alpha included, no blending. An empty rectangle copies nothing. A
    // rectangle reaching outside the source is fatal, naming the source's file; the destination
    // must lie inside this image (assertion).
    void blit(const MemoryImageFile* source, const PixelRect* sourceRect, const PixelPoint* destPoint);
    // Transparent black (all bytes 0), or with bTransparentWhite (255, 255, 255, 0), over the
    // rectangle (whole image when null), which must lie inside the image.
    void clear(const PixelRect* rect, bool bTransparentWhite);
    // Halves both sides, rounded down (an odd last row or column is dropped); each new pixel is the
    // mean of its 2 x 2 source block per channel, rounded down.
    void halveSize();
    // Floyd-Steinberg error diffusion down to 4 (12bpp) or 5 (15bpp) bits per colour channel;
    // errors rounded down and pushed forward only. Alpha untouched.
    void ditherDiffusion12bpp();
    void ditherDiffusion15bpp();
    // Ordered 4 x 4 dither to the same depths; nothing in the program calls them.
    void ditherOrdered12bpp();
    void ditherOrdered15bpp();

    // The decoders on their own. On success out holds the image; on failure out is empty and
    // error says which check failed (the texts above).
    static bool decodeTGA(const uint8_t* data, size_t size, DecodedImage& out, std::wstring& error);
    // maxPixels bounds width x height before anything is allocated; the engine allows whatever
    // its 32-bit byte counts can hold (MAX_PIXELS).
    static bool decodeJPG(const uint8_t* data, size_t size, int64_t maxPixels, DecodedImage& out,
                          std::wstring& error);

    static const int64_t MAX_PIXELS = 0x7FFFFFFF / 4;

    // Bytes of width x height pixels, what the image adds to residentMemoryImageFileBytes while its
    // pixels are held; 64 bits, as a TGA can declare up to 65,535 x 65,535 pixels.
    int64_t imageBytes() const { return imageBytes(width, height); }
    static int64_t imageBytes(int32_t width, int32_t height)
    {
        return static_cast<int64_t>(width) * height * 4;
    }

    // A file's format by its name: one that holds ".tga" anywhere is a TGA, else one that holds
    // ".jpg" a JPEG.
    enum Format
    {
        FORMAT_UNKNOWN,
        FORMAT_TGA,
        FORMAT_JPG
    };
    static Format formatOf(const std::wstring& fileName);

    bool bHasAlpha;              // the pixels carry meaningful alpha (a TGA, or made from a size)
    int32_t width;               // pixels
    int32_t height;              // pixels
    uint8_t* pImageData;         // width x height x 4 bytes, owned; null while not loaded
    std::wstring sourceFileName; // the file the pixels are decoded from; empty: never dropped
    bool bForeignData;           // the buffer is borrowed: never freed, never edited; nothing sets it

private:
    // The pixels from the file manager's prefetch, when it decoded this file's mounted entry.
    bool takePrefetched();
    void ditherDiffusion(uint8_t keptMask, uint8_t errorMask);
    void ditherOrdered(const uint8_t* thresholds, uint8_t keptMask, int limit);

    MemoryImageFile(const MemoryImageFile&) = delete;
    MemoryImageFile& operator=(const MemoryImageFile&) = delete;
};

#endif
