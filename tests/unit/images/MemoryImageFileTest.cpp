// Memory images from files: the TGA and JPEG decoders (through the file service and on their
// own), what short or damaged files get, the JPEG writer and its quiet failures, and dropping
// and restoring the pixels of file-backed images with the resident-memory count.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "ImageFixture.h"
#include "MemoryImageFile.h"
#include "ResidentMemory.h"

namespace
{
const uint8_t* pixelAt(const MemoryImageFile& image, int x, int y)
{
    return image.pImageData + (size_t(y) * image.width + x) * 4;
}

// A decoder's answer: a failure gives no image and says why; a success gives the pixels.
bool decodes(bool bOk, const MemoryImageFile::DecodedImage& image, const std::wstring& error)
{
    if (bOk)
        EXPECT_TRUE(image.pixels != nullptr);
    else
        EXPECT_TRUE(image.pixels == nullptr && image.width == 0 && image.height == 0 && !error.empty());
    return bOk;
}

bool decodesTga(const Bytes& bytes, std::wstring* error = nullptr)
{
    MemoryImageFile::DecodedImage image;
    std::wstring e;
    GuardedBytes exact(bytes);
    const bool bOk = MemoryImageFile::decodeTGA(exact.data, bytes.size(), image, e);
    if (error)
        *error = e;
    return decodes(bOk, image, e);
}

bool decodesJpeg(const Bytes& bytes, std::wstring* error = nullptr,
                 int64_t maxPixels = MemoryImageFile::MAX_PIXELS)
{
    MemoryImageFile::DecodedImage image;
    std::wstring e;
    GuardedBytes exact(bytes);
    const bool bOk = MemoryImageFile::decodeJPG(exact.data, bytes.size(), maxPixels, image, e);
    if (error)
        *error = e;
    return decodes(bOk, image, e);
}

// 60000 x 60000 pixels in the frame header of a small JPEG: 14 GB of pixels.
Bytes hugeJpeg()
{
    Bytes huge = jpegOf(16, 16);
    size_t sof = 0;
    for (size_t i = 2; i + 9 < huge.size() && !sof; ++i)
        if (huge[i] == 0xFF && (huge[i + 1] == 0xC0 || huge[i + 1] == 0xC2))
            sof = i;
    EXPECT_NE(sof, 0u);
    huge[sof + 5] = 0xEA;
    huge[sof + 6] = 0x60;
    huge[sof + 7] = 0xEA;
    huge[sof + 8] = 0x60;
    return huge;
}

bool fileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}
}

typedef ImageFileTest MemoryImageFileTest;
typedef ImageFileTest MemoryImageFileDeathTest;

TEST_F(MemoryImageFileTest, TgaReadsBottomUpFileRowsAsTopDownRgbaWithItsOwnAlpha)
{
    const Bytes rgba = patternPixels(7, 5);
    // Bit 4 (right-to-left) is not consulted: the file reads as if it were clear.
    for (uint8_t descriptor : {uint8_t(0x08), uint8_t(0x18), uint8_t(0x00)})
    {
        MemoryImageFile image(write("sheet.tga", tgaOf(7, 5, rgba, descriptor)), 0);
        ASSERT_NE(image.pImageData, nullptr);
        EXPECT_EQ(image.width, 7);
        EXPECT_EQ(image.height, 5);
        EXPECT_TRUE(image.bHasAlpha);
        EXPECT_EQ(Bytes(image.pImageData, image.pImageData + rgba.size()), rgba) << int(descriptor);
        EXPECT_EQ(image.bytes.bytes, nullptr) << "the file bytes are dropped once decoded";
    }
}

TEST_F(MemoryImageFileTest, TgaHeaderChecksRunInOrderAndShortFilesAreRejectedBeforeAnyPixelIsRead)
{
    const Bytes good = tgaOf(4, 3, patternPixels(4, 3));
    const struct
    {
        const char* what;
        size_t offset; // byte to change, or the length to cut to when cut is set
        uint8_t value;
        bool bCut;
        const wchar_t* message;
    } cases[] = {
        {"run-length encoded", 2, 10, false, L"TGA is compressed."},
        {"colour-mapped", 2, 1, false, L"TGA is compressed."},
        {"24 bits", 16, 24, false, L"TGA depth is not 32 bits"},
        {"top-left origin", 17, 0x28, false, L"TGA is flipped vertically."},
        {"empty", 0, 0, true, L"TGA is truncated."},
        {"half a header", 9, 0, true, L"TGA is truncated."},
        {"header only", 18, 0, true, L"TGA is truncated."},
        {"one byte short", 18 + 4 * 4 * 3 - 1, 0, true, L"TGA is truncated."},
        {"width grown past the data", 12, 5, false, L"TGA is truncated."},
        {"height grown past the data", 15, 1, false, L"TGA is truncated."},
    };
    for (const auto& c : cases)
    {
        Bytes bytes = good;
        if (c.bCut)
            bytes.resize(c.offset);
        else
            bytes[c.offset] = c.value;
        bytes.shrink_to_fit();
        std::wstring error;
        EXPECT_FALSE(decodesTga(bytes, &error)) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
    }
    // A compressed type is reported before a wrong depth, a wrong depth before the origin.
    Bytes all = good;
    all[2] = 10;
    all[16] = 24;
    all[17] = 0x20;
    std::wstring error;
    EXPECT_FALSE(decodesTga(all, &error));
    EXPECT_EQ(error, L"TGA is compressed.");
    // Bytes beyond the pixels (a footer) are harmless, and a 0 x 0 image is only a header.
    Bytes footer = good;
    footer.insert(footer.end(), 26, 0);
    EXPECT_TRUE(decodesTga(footer));
    EXPECT_TRUE(decodesTga(tgaOf(0, 0, Bytes())));
}

TEST_F(MemoryImageFileDeathTest, UndecodableFilesAreFatalWithTheDecodersMessage)
{
    Bytes shortTga = tgaOf(4, 3, patternPixels(4, 3));
    shortTga.resize(30);
    const std::wstring tga = write("short.tga", shortTga);
    EXPECT_FATAL(MemoryImageFile(tga, 0), "TGA is truncated\\..*Function: loadTGA\\(\\)");

    Bytes compressed = tgaOf(2, 2, patternPixels(2, 2));
    compressed[2] = 10;
    const std::wstring rle = write("rle.tga", compressed);
    EXPECT_FATAL(MemoryImageFile(rle, 0), "TGA is compressed\\..*Function: loadTGA\\(\\)");

    const std::wstring grey = write("grey.jpg", jpegOf(8, 8, {1, false, 90}));
    EXPECT_FATAL(MemoryImageFile(grey, 0), "Not implemented\\..*Function: loadJPG\\(\\)");
    const std::wstring huge = write("huge.jpg", hugeJpeg());
    EXPECT_FATAL(MemoryImageFile(huge, 0), "JPEG is too large\\..*Function: loadJPG\\(\\)");

    Bytes cut = jpegOf(32, 32);
    cut.resize(cut.size() / 2);
    const std::wstring truncated = write("cut.jpg", cut);
    EXPECT_FATAL(MemoryImageFile(truncated, 0),
                 "Should not ever be called\\..*Function: kb_fill_input_buffer\\(\\)");

    const std::wstring notJpeg = write("text.jpg", Bytes(64, 'x'));
    EXPECT_FATAL(MemoryImageFile(notJpeg, 0), "Function: my_error_exit\\(\\)");

    const std::wstring png = write("picture.png", tgaOf(1, 1, patternPixels(1, 1)));
    EXPECT_FATAL(MemoryImageFile(png, 0), "Unknown image format \\(.*picture\\.png\\)\\.");

    MemoryImageFile canvas(2, 2);
    EXPECT_FATAL(canvas.saveTGA(utf8ToWide(folder.file("out.tga"))),
                 "Unimplemented.*Function: saveTGA\\(\\)");
}

TEST_F(MemoryImageFileTest, TheDecoderIsChosenByTgaAnywhereInTheNameBeforeJpg)
{
    const Bytes tga = tgaOf(3, 2, patternPixels(3, 2));
    for (const char* name : {"a.jpg.tga", "a.tga.jpg", "b.tga.ini", "c.tgax"})
    {
        MemoryImageFile image(write(name, tga), 0);
        EXPECT_EQ(image.width, 3) << name;
        EXPECT_TRUE(image.bHasAlpha) << name;
    }
}

TEST_F(MemoryImageFileTest, JpegReadsThreeComponentsWithOpaqueAlphaAndNoAlphaFlag)
{
    for (bool bProgressive : {false, true})
    {
        MemoryImageFile image(write("ramp.jpg", jpegOf(13, 9, {3, bProgressive, 100})), 0);
        ASSERT_NE(image.pImageData, nullptr);
        EXPECT_EQ(image.width, 13);
        EXPECT_EQ(image.height, 9);
        EXPECT_FALSE(image.bHasAlpha);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x)
            {
                const uint8_t* p = pixelAt(image, x, y);
                EXPECT_EQ(p[3], 255);
                // The ramp written: channel c is 40 + 60 c + 2 x + y, within JPEG's loss.
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(p[c], 40 + 60 * c + 2 * x + y, 6) << x << "," << y << " channel " << c;
            }
    }
}

TEST_F(MemoryImageFileTest, ShortOrDamagedJpegsAreRejectedWithoutReadingPastTheirData)
{
    const Bytes whole = jpegOf(24, 16, {3, true, 80});
    ASSERT_TRUE(decodesJpeg(whole));
    // Every cut: the decoder stops at the data's end (each copy ends at an inaccessible page)
    // and reports instead of ending the process.
    for (size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(decodesJpeg(Bytes(whole.begin(), whole.begin() + length))) << length;

    // Damage in the middle: reported or decoded, never fatal; a damaged header is reported.
    for (size_t at = 2; at < whole.size(); at += 11)
    {
        Bytes damaged = whole;
        damaged[at] ^= 0x5A;
        decodesJpeg(damaged);
    }
    std::wstring error;
    Bytes badMarker = whole;
    badMarker[1] = 0x00;
    EXPECT_FALSE(decodesJpeg(badMarker, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(MemoryImageFileTest, JpegSizeIsBoundedBeforeAnythingIsAllocated)
{
    std::wstring error;
    EXPECT_FALSE(decodesJpeg(hugeJpeg(), &error));
    EXPECT_EQ(error, L"JPEG is too large.");
    // The limit is the caller's: 16 x 16 is fine up to 256 pixels.
    EXPECT_TRUE(decodesJpeg(jpegOf(16, 16), nullptr, 256));
    EXPECT_FALSE(decodesJpeg(jpegOf(16, 16), nullptr, 255));
}

TEST_F(MemoryImageFileTest, SavedJpegReadsBackAtItsSizeAndColours)
{
    MemoryImageFile canvas(40, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x)
        {
            uint8_t* p = canvas.pImageData + (size_t(y) * 40 + x) * 4;
            p[0] = uint8_t(x * 6);
            p[1] = uint8_t(y * 10);
            p[2] = 128;
            p[3] = 0; // alpha is dropped
        }
    const std::string path = folder.file("shot.jpg");
    ASSERT_TRUE(canvas.saveJPG(utf8ToWide(path), 95));
    MemoryImageFile back(utf8ToWide(path), 0);
    ASSERT_EQ(back.width, 40);
    ASSERT_EQ(back.height, 24);
    for (int y = 2; y < 22; y += 5)
        for (int x = 2; x < 38; x += 5)
        {
            const uint8_t* p = pixelAt(back, x, y);
            EXPECT_NEAR(p[0], x * 6, 8);
            EXPECT_NEAR(p[1], y * 10, 8);
            EXPECT_NEAR(p[2], 128, 8);
            EXPECT_EQ(p[3], 255);
        }
}

TEST_F(MemoryImageFileTest, JpegWriteFailuresAreQuietAndLeaveNoFile)
{
    MemoryImageFile canvas(8, 8);
    canvas.clear(nullptr, false);
    // A folder that does not exist: nothing written, nothing reported.
    const std::string unreachable = folder.file("missing/shot.jpg");
    EXPECT_FALSE(canvas.saveJPG(utf8ToWide(unreachable), 60));
    EXPECT_FALSE(fileExists(unreachable));

    // The library refuses the image after the file was created: the partial file goes.
    MemoryImageFile empty(8, 8);
    empty.halveSize();
    empty.halveSize();
    empty.halveSize();
    empty.halveSize();
    ASSERT_EQ(empty.width, 0);
    const std::string refused = folder.file("empty.jpg");
    EXPECT_FALSE(empty.saveJPG(utf8ToWide(refused), 60));
    EXPECT_FALSE(fileExists(refused));

    // The process goes on and the next write works.
    const std::string good = folder.file("good.jpg");
    EXPECT_TRUE(canvas.saveJPG(utf8ToWide(good), 60));
    EXPECT_TRUE(fileExists(good));
}

TEST_F(MemoryImageFileTest, FileBackedPixelsAreDroppedAndRestoredWithTheResidentCount)
{
    const std::wstring path = write("sprite.tga", tgaOf(6, 4, patternPixels(6, 4)));
    const int64_t before = residentMemoryImageFileBytes;
    MemoryImageFile image(path, 0);
    EXPECT_EQ(residentMemoryImageFileBytes, before + 6 * 4 * 4);

    image.onMemoryWarning();
    EXPECT_EQ(image.pImageData, nullptr);
    EXPECT_EQ(image.width, 6) << "the size is kept";
    EXPECT_TRUE(image.bHasAlpha);
    EXPECT_EQ(residentMemoryImageFileBytes, before);

    image.unpurge();
    ASSERT_NE(image.pImageData, nullptr);
    EXPECT_EQ(residentMemoryImageFileBytes, before + 6 * 4 * 4);
    EXPECT_EQ(pixelAt(image, 5, 3)[0], 5);

    // Only the step from inactive to presentation lost drops the pixels.
    image.onIXOmodeChange(IXO_MODE_OK, IXO_MODE_INACTIVE);
    EXPECT_NE(image.pImageData, nullptr);
    image.onIXOmodeChange(IXO_MODE_INACTIVE, IXO_MODE_PRESENTATION_LOST);
    EXPECT_EQ(image.pImageData, nullptr);

    // A halving is not repeated by the reload: the file's size comes back.
    image.unpurge();
    image.halveSize();
    EXPECT_EQ(image.width, 3);
    image.purge();
    image.unpurge();
    EXPECT_EQ(image.width, 6);

    // An image made from a size never drops its pixels.
    MemoryImageFile canvas(3, 3);
    canvas.onMemoryWarning();
    canvas.onIXOmodeChange(IXO_MODE_INACTIVE, IXO_MODE_PRESENTATION_LOST);
    EXPECT_NE(canvas.pImageData, nullptr);
}

TEST_F(MemoryImageFileTest, DelayedImagesDecodeOnFirstUnpurge)
{
    const std::wstring path = write("later.jpg", jpegOf(5, 5));
    const int64_t before = residentMemoryImageFileBytes;
    {
        MemoryImageFile image(path, MemoryFile::FLAG_DELAYED_LOAD);
        EXPECT_EQ(image.pImageData, nullptr);
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(residentMemoryImageFileBytes, before);
        image.unpurge();
        EXPECT_EQ(image.width, 5);
        EXPECT_EQ(residentMemoryImageFileBytes, before + 5 * 5 * 4);
    }
    EXPECT_EQ(residentMemoryImageFileBytes, before) << "the destructor gives the bytes back";
}

TEST_F(MemoryImageFileTest, ImageBytesHoldTheLargestImages)
{
    // The pixels of a 1 x 1 canvas, measured as if the image had each size: from 2^29 pixels on,
    // the bytes no longer fit 32 bits.
    struct Case
    {
        int32_t width;
        int32_t height;
        int64_t bytes;
    };
    const Case cases[] = {
        {16384, 8192, int64_t(1) << 29},            // 2^27 pixels
        {32768, 16384, int64_t(1) << 31},           // 2^29 pixels
        {65535, 65535, int64_t(65535) * 65535 * 4}, // the largest TGA
    };
    MemoryImageFile canvas(1, 1);
    for (const Case& c : cases)
    {
        canvas.width = c.width;
        canvas.height = c.height;
        EXPECT_EQ(canvas.imageBytes(), c.bytes) << c.width << " x " << c.height;
    }
    // The destructor gives back the canvas's own bytes.
    canvas.width = 1;
    canvas.height = 1;
}
