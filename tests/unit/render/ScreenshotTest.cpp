// Back-buffer capture and screenshots: the rows turned top first through a row buffer of the
// image's own width (any width), the capture of a window smaller than the requested mode, JPEG
// files written by extension, and quiet failures that leave no file.

#include "RenderFixture.h"

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

#include "ScreenRect.h"

using render_test::RenderFixture;
using render_test::Rgba;

namespace
{
bool fileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// An image whose row r holds the byte r in every channel.
MemoryImageFile* rowNumbered(int32_t width, int32_t height)
{
    MemoryImageFile* image = new MemoryImageFile(width, height);
    for (int32_t r = 0; r < height; ++r)
        std::memset(image->pImageData + static_cast<size_t>(r) * width * 4, r,
                    static_cast<size_t>(width) * 4);
    return image;
}
}

TEST(Capture, FlipExchangesRowsOfAnyWidth)
{
    struct Case
    {
        int32_t width, height;
        std::vector<int> rows; // the row numbers top to bottom after the flip
    };
    const Case cases[] = {{5000, 3, {2, 1, 0}}, {4096, 4, {3, 2, 1, 0}}, {7, 1, {0}}, {1, 2, {1, 0}}};
    for (const Case& c : cases)
    {
        MemoryImageFile* image = rowNumbered(c.width, c.height);
        IxoGraphics::flipRows(image);
        for (int32_t r = 0; r < c.height; ++r)
        {
            const uint8_t* row = image->pImageData + static_cast<size_t>(r) * c.width * 4;
            EXPECT_EQ(row[0], c.rows[static_cast<size_t>(r)]) << c.width << "x" << c.height << " row " << r;
            EXPECT_EQ(row[c.width * 4 - 1], c.rows[static_cast<size_t>(r)]);
        }
        delete image;
    }
}

class ScreenshotTest : public RenderFixture
{
protected:
    // Red over the top 40 design units, the rest cleared black.
    void drawRedBand()
    {
        beginFrame();
        ScreenRect band;
        band.left = -400;
        band.right = 400;
        band.top = 240;
        band.bottom = 200;
        band.fill(0xFF0000FFu);
    }
};

TEST_F(ScreenshotTest, CaptureIsTheWindowWithTheTopRowFirst)
{
    drawRedBand();
    bool success = false;
    MemoryImageFile* image = device->getBackBufferAsImage(&success);
    EXPECT_TRUE(success);
    ASSERT_EQ(image->width, 800);
    ASSERT_EQ(image->height, 480);
    EXPECT_EQ(image->pImageData[0], 255);                   // top left red
    EXPECT_EQ(image->pImageData[(479 * 800 + 799) * 4], 0); // bottom right black
    delete image;
}

TEST_F(ScreenshotTest, WindowSmallerThanTheModeIsCapturedAsShown)
{
    // 1200 x 720 does not fit the 1024 x 768 desktop: the window shrinks, the mode stays.
    device->bFullScreen = false;
    device->videoModeWidth = 1200;
    device->videoModeHeight = 720;
    ASSERT_TRUE(device->restorePresentation(true));
    ASSERT_EQ(device->videoModeWidth, 1200);
    ASSERT_LT(device->windowWidth, 1200);
    beginFrame();
    MemoryImageFile* image = device->getBackBufferAsImage();
    EXPECT_EQ(image->width, device->windowWidth);
    EXPECT_EQ(image->height, device->windowHeight);
    delete image;
}

TEST_F(ScreenshotTest, JpegByExtensionAndNothingOtherwise)
{
    drawRedBand();
    EXPECT_TRUE(device->saveScreenshot(widePath("shot 1.000.jpg")));
    MemoryImageFile written(widePath("shot 1.000.jpg"), 0);
    ASSERT_EQ(written.width, 800);
    ASSERT_EQ(written.height, 480);
    EXPECT_GT(written.pImageData[0], 240);
    EXPECT_LT(written.pImageData[1], 16);
    EXPECT_LT(written.pImageData[(479 * 800) * 4], 16);

    EXPECT_FALSE(device->saveScreenshot(widePath("shot.png")));
    EXPECT_FALSE(fileExists(path("shot.png")));
    EXPECT_FALSE(device->saveScreenshot(widePath("missing/shot.jpg")));
    EXPECT_FALSE(fileExists(path("missing/shot.jpg")));
}

TEST_F(ScreenshotTest, WriteErrorIsQuietAndLeavesNoFile)
{
    drawRedBand();
    // A file-size limit makes libjpeg's writes fail part-way (the signal would end the test).
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous = {};
    sigaction(SIGXFSZ, &ignore, &previous);
    struct rlimit oldLimit = {};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    struct rlimit limit = oldLimit;
    limit.rlim_cur = 2000;
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool bWritten = device->saveScreenshot(widePath("partial.jpg"));
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_FALSE(bWritten);
    EXPECT_FALSE(fileExists(path("partial.jpg")));
}
