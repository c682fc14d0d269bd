// Pixel operations on memory images: blit, clear, halving and the two kinds of dithering.

#include <gtest/gtest.h>

#include <cstring>

#include "ImageFixture.h"
#include "MemoryImageFile.h"
#include "ResidentMemory.h"

namespace
{
// Pixels are four bytes (R, G, B, A) packed row by row with no padding, so pixel (x, y) sits at (y
// × width + x) × 4. The product is formed in size_t rather than int.
uint8_t* pixelAt(MemoryImageFile& image, int x, int y)
{
    return image.pImageData + (size_t(y) * image.width + x) * 4;
}

// Writes the same four bytes into every pixel, giving a known background or a flat colour for the
// dithering tests.
void fill(MemoryImageFile& image, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    for (int i = 0; i < image.width * image.height; ++i)
    {
        uint8_t* p = image.pImageData + size_t(i) * 4;
        p[0] = r;
        p[1] = g;
        p[2] = b;
        p[3] = a;
    }
}

// Copies the shared pattern (R = x, G = y, B = x + y, A = 255 − x, as the halving test relies on)
// over the whole image. The byte count comes from the pattern, so it must equal width × height ×
// 4.
void fillPattern(MemoryImageFile& image)
{
    const Bytes rgba = patternPixels(image.width, image.height);
    std::memcpy(image.pImageData, rgba.data(), rgba.size());
}
}

typedef ImageFileTest PixelOperationsTest;
typedef ImageFileTest PixelOperationsDeathTest;

TEST_F(PixelOperationsTest, BlitCopiesRectanglesRowByRowAlphaIncluded)
{
    MemoryImageFile source(6, 5);
    fillPattern(source);
    MemoryImageFile target(10, 8);
    fill(target, 9, 9, 9, 9);

    // Right and bottom are exclusive, so this is columns 2..4 and rows 1..3, a 3 × 3 block. At (7,
    // 5) it ends exactly on the 10 × 8 target's right and bottom edges, which is why the inside
    // test below needs no upper bound.
    PixelRect rect;
    rect.left = 2;
    rect.top = 1;
    rect.bottom = 4;
    rect.right = 5;
    PixelPoint at;
    at.x = 7;
    at.y = 5;
    target.blit(&source, &rect, &at);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
        {
            const bool bInside = x >= 7 && y >= 5;
            const uint8_t* p = pixelAt(target, x, y);
            if (bInside)
            {
                // Target (x, y) holds source (x − 5, y − 4). For (9, 7) that is source (4, 3), so
                // R = 4, G = 3 and A = 251: the source alpha is copied rather than blended.
                EXPECT_EQ(p[0], x - 7 + 2);
                EXPECT_EQ(p[1], y - 5 + 1);
                EXPECT_EQ(p[3], 255 - (x - 7 + 2));
            }
            else
                EXPECT_EQ(p[0], 9) << x << "," << y;
        }

    // No rectangle and no point: the whole source at the top-left corner.
    target.blit(&source, nullptr, nullptr);
    // Without a rectangle or point the 6 × 5 source lands at (0, 0). Pixel (5, 4) is its last
    // pixel, with G = 4, and column 6 keeps the background 9.
    EXPECT_EQ(pixelAt(target, 5, 4)[1], 4);
    EXPECT_EQ(pixelAt(target, 6, 4)[0], 9);
}

TEST_F(PixelOperationsDeathTest, BlitOutsideTheImageIsAnAssertionFailure)
{
    MemoryImageFile tile(10, 10);
    MemoryImageFile page(100, 100);
    PixelPoint fits;
    fits.x = 90;
    fits.y = 90;
    // 90 + 10 = 100 ends exactly on the page's edge and is allowed.
    page.blit(&tile, nullptr, &fits);
    PixelPoint over;
    over.x = 91;
    over.y = 90;
    // One column further, 91 + 10 = 101 exceeds the width. The plus signs are escaped because the
    // expected text is a regular expression.
    EXPECT_FATAL(
        page.blit(&tile, nullptr, &over),
        "Statement: destPoint->x >= 0 && destPoint->y >= 0 && destPoint->x \\+ rectWidth <= width && "
        "destPoint->y \\+ rectHeight <= height");
    PixelPoint negative;
    negative.x = 0;
    negative.y = -1;
    // A negative coordinate fails the same assertion; only the common prefix of its message is
    // matched.
    EXPECT_FATAL(page.blit(&tile, nullptr, &negative), "Assertion failed");
}

TEST_F(PixelOperationsTest, ClearGivesTransparentBlackOrTransparentWhite)
{
    MemoryImageFile image(4, 3);
    fill(image, 1, 2, 3, 4);
    // With no rectangle the whole image is cleared. True gives white with alpha 0 over all 12
    // pixels.
    image.clear(nullptr, true);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(0, std::memcmp(image.pImageData + i * 4, "\xFF\xFF\xFF\x00", 4));

    PixelRect strip;
    strip.left = 1;
    strip.top = 1;
    strip.bottom = 2;
    strip.right = 3;
    // False writes black with alpha 0 into columns 1..2 of row 1 only, since the rectangle's right
    // and bottom are exclusive. Alpha outside stays 0 from the first clear.
    image.clear(&strip, false);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const bool bInside = y == 1 && x >= 1 && x < 3;
            EXPECT_EQ(pixelAt(image, x, y)[0], bInside ? 0 : 255) << x << "," << y;
            EXPECT_EQ(pixelAt(image, x, y)[3], 0);
        }
}

TEST_F(PixelOperationsTest, HalvingAveragesBlocksDropsOddEdgesAndRecountsResidentBytes)
{
    const struct
    {
        int width, height, halfWidth, halfHeight;
    } sizes[] = {{1, 1, 0, 0}, {5, 3, 2, 1}, {4, 4, 2, 2}, {2, 7, 1, 3}};
    for (const auto& s : sizes)
    {
        const int64_t before = residentMemoryImageFileBytes;
        MemoryImageFile image(s.width, s.height);
        fillPattern(image);
        image.halveSize();
        EXPECT_EQ(image.width, s.halfWidth);
        EXPECT_EQ(image.height, s.halfHeight);
        // Even a 0 × 0 result keeps a buffer.
        ASSERT_NE(image.pImageData, nullptr);
        // The counter is read before the image exists, so after halving only the halved buffer is
        // counted. For 5 × 3 it ends 2 × 1 × 4 = 8 bytes above the start.
        EXPECT_EQ(residentMemoryImageFileBytes, before + s.halfWidth * s.halfHeight * 4);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                // The pattern: R = x, G = y, B = x + y, A = 255 - x, summed over the 2 x 2 block
                // and divided by 4 with the remainder dropped.
                const uint8_t* p = pixelAt(image, x, y);
                EXPECT_EQ(p[0], (2 * (2 * x) + 2 * (2 * x + 1)) / 4);
                EXPECT_EQ(p[1], (2 * (2 * y) + 2 * (2 * y + 1)) / 4);
                // Blue over the block (2x, 2y)..(2x + 1, 2y + 1) sums to 4(2x + 2y) + 4. For x =
                // 1, y = 0 that is 12 / 4 = 3.
                EXPECT_EQ(p[2], (4 * (2 * x + 2 * y) + 4) / 4);
                // Alpha sums 2(255 − 2x) + 2(254 − 2x). At x = 0 that is 1018 / 4 = 254 after
                // dropping the remainder.
                EXPECT_EQ(p[3], (4 * (255 - 2 * x) - 2) / 4);
            }
    }
}

TEST_F(PixelOperationsTest, ErrorDiffusionKeepsTheDepthTheMeanAndTheAlpha)
{
    const struct
    {
        bool b12;
        uint8_t mask;
        uint8_t white;
    } depths[] = {{true, 0xF0, 240}, {false, 0xF8, 248}};
    for (const auto& d : depths)
    {
        MemoryImageFile black(9, 4);
        fill(black, 0, 0, 0, 77);
        MemoryImageFile white(9, 4);
        fill(white, 255, 255, 255, 200);
        if (d.b12)
        {
            black.ditherDiffusion12bpp();
            white.ditherDiffusion12bpp();
        }
        else
        {
            black.ditherDiffusion15bpp();
            white.ditherDiffusion15bpp();
        }
        for (int i = 0; i < 36; ++i)
        {
            // Black stays exact and keeps its alpha 77. White never rounds up past the top level,
            // and its alpha 200 is kept.
            EXPECT_EQ(0, std::memcmp(black.pImageData + i * 4, "\x00\x00\x00\x4D", 4));
            EXPECT_EQ(white.pImageData[i * 4], d.white);
            EXPECT_EQ(white.pImageData[i * 4 + 2], d.white);
            EXPECT_EQ(white.pImageData[i * 4 + 3], 200);
        }

        // A flat grey between two levels: plain truncation would lose the remainder
        // everywhere; diffusion keeps the mean within a level's fraction.
        MemoryImageFile grey(64, 64);
        fill(grey, 100, 30, 201, 5);
        if (d.b12)
            grey.ditherDiffusion12bpp();
        else
            grey.ditherDiffusion15bpp();
        double sum[3] = {0, 0, 0};
        for (int i = 0; i < 64 * 64; ++i)
            for (int c = 0; c < 3; ++c)
            {
                const uint8_t value = grey.pImageData[i * 4 + c];
                // Every colour value is a whole level: no bit below the mask is set.
                EXPECT_EQ(value & ~d.mask, 0);
                sum[c] += value;
            }
        // Truncating 100 alone would give 96 at 12 bits. Spreading the remainder keeps the mean of
        // the 4096 pixels within 1.5 of the input.
        EXPECT_NEAR(sum[0] / 4096, 100, 1.5);
        EXPECT_NEAR(sum[1] / 4096, 30, 1.5);
        EXPECT_NEAR(sum[2] / 4096, 201, 1.5);
        // Alpha is unchanged up to the last pixel.
        EXPECT_EQ(grey.pImageData[4095 * 4 + 3], 5);
    }
}

TEST_F(PixelOperationsTest, OrderedDitherAddsTheThresholdOfEachCellBelowTheTopLevel)
{
    MemoryImageFile image(4, 4);
    fill(image, 100, 239, 250, 33);
    image.ditherOrdered12bpp();
    // Threshold of column x, row y: T[(x mod 4) x 4 + (y mod 4)].
    static const int T[16] = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const uint8_t* p = pixelAt(image, x, y);
            // The threshold is added before masking. At (1, 0), T[4] = 12 gives 112 & 0xF0 = 112;
            // at (0, 0), T[0] = 0 gives 96.
            EXPECT_EQ(p[0], (100 + T[x * 4 + y]) & 0xF0);
            // 239 plus any threshold above 0 reaches 240, while at (0, 0) it masks down to 224.
            EXPECT_EQ(p[1], (239 + T[x * 4 + y]) & 0xF0);
            EXPECT_EQ(p[2], 240) << "values from 240 up are only masked";
            EXPECT_EQ(p[3], 33);
        }
    MemoryImageFile fine(4, 1);
    fill(fine, 247, 248, 0, 0);
    fine.ditherOrdered15bpp();
    // At 15 bits column 1 adds 6 here, and 253 & 0xF8 = 248.
    EXPECT_EQ(pixelAt(fine, 1, 0)[0], (247 + 6) & 0xF8);
    // 248 is already the top 5-bit level, so green is only masked.
    EXPECT_EQ(pixelAt(fine, 1, 0)[1], 248);
}
