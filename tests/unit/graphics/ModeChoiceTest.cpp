// The video device without a display: the mode list, the choice of mode, window and viewport for
// a request, the detail scale, the coordinate conversions and run-time changes that restart.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Ixo.h"
#include "IxoGraphics.h"
#include "VideoMode.h"

namespace
{
typedef std::vector<std::pair<int, int>> Sizes;

class ModeChoiceTest : public ::testing::Test
{
protected:
    // The engine is created first and deleted in the destructor body, so the member device,
    // destroyed after that body, outlives it.
    ModeChoiceTest() : engine(new Ixo(Ixo::WithoutParts())), device(IxoGraphics::WithoutDisplay()) {}
    ~ModeChoiceTest() override { delete engine; }

    // Replaces the whole mode list; addVideoMode keeps the list sorted and drops duplicates, as
    // ModeListIsSortedWithoutDuplicates checks, so the sizes given here need not be sorted.
    void setModes(const Sizes& sizes)
    {
        device.videoModes.deleteChildren();
        for (const auto& size : sizes)
            device.addVideoMode(size.first, size.second);
    }

    std::vector<std::wstring> modeTexts()
    {
        std::vector<std::wstring> texts;
        // Walks the list from firstChild through next until null, casting each node to VideoMode,
        // so every child must be a VideoMode.
        for (BasicLink* node = device.videoModes.firstChild; node; node = node->next)
            texts.push_back(static_cast<VideoMode*>(node)->toString());
        return texts;
    }

    Ixo* engine;
    IxoGraphics device;
};

// One request and its expected outcome. The viewport keeps the 800 x 480 design ratio: a 1024 x
// 768 mode gives a height of 1024 * 480 / 800 = 614.4, kept as 614, centred with (768 - 614) / 2 =
// 77 rows above, so top 77 and bottom 691.
struct ChoiceCase
{
    const char* name;
    bool bFullScreen;
    int width, height; // the request
    Sizes modes;       // listed full-screen modes
    int desktopWidth, desktopHeight;
    bool bAllowLetterbox;
    int modeWidth, modeHeight; // expected videoModeWidth/Height
    int windowWidth, windowHeight;
    int left, top, right, bottom; // expected viewport
};

// clang-format off
const ChoiceCase CHOICES[] = {
    { "full screen, exact mode", true, 1920, 1080, { { 1024, 768 }, { 1920, 1080 } }, 1920, 1080, true,
      1920, 1080, 1920, 1080, 0, 0, 1920, 1080 },
    { "full screen 4:3 letterboxes", true, 1024, 768, { { 1024, 768 } }, 1024, 768, true,
      1024, 768, 1024, 768, 0, 77, 1024, 691 },
    { "full screen 5:4 letterboxes", true, 1280, 1024, { { 1280, 1024 } }, 1280, 1024, true,
      1280, 1024, 1280, 1024, 0, 128, 1280, 896 },
    { "full screen 21:9 pillarboxes", true, 2560, 1080, { { 2560, 1080 } }, 2560, 1080, true,
      2560, 1080, 2560, 1080, 381, 0, 2179, 1080 },
    { "full screen 640x480", true, 640, 480, { { 640, 480 } }, 640, 480, true,
      640, 480, 640, 480, 0, 48, 640, 432 },
    { "letterbox not allowed stretches", true, 1024, 768, { { 1024, 768 } }, 1024, 768, false,
      1024, 768, 1024, 768, 0, 0, 1024, 768 },
    { "last fitting mode in list order", true, 1280, 768, { { 1024, 768 }, { 1280, 720 } }, 1280, 768, true,
      1280, 720, 1280, 720, 0, 0, 1280, 720 },
    { "a mode too tall is passed over", true, 1280, 800, { { 1024, 768 }, { 1280, 1024 } }, 1280, 1024, true,
      1024, 768, 1024, 768, 0, 77, 1024, 691 },
    // No listed mode fits: the nearest listed one, not a null mode.
    { "below every mode takes the nearest", true, 200, 100, { { 640, 480 }, { 800, 600 }, { 1024, 768 } },
      1024, 768, true, 640, 480, 640, 480, 0, 48, 640, 432 },
    { "nearest is by both sides", true, 1600, 400, { { 640, 480 }, { 1600, 1200 } }, 1600, 1200, true,
      1600, 1200, 1600, 1200, 0, 120, 1600, 1080 },
    { "window ignores the requested height", false, 800, 600, { { 1920, 1080 } }, 1920, 1080, true,
      800, 600, 800, 480, 0, 0, 800, 480 },
    { "window of the desktop width is fitted", false, 1920, 1080, { { 1920, 1080 } }, 1920, 1080, true,
      1920, 1080, 1732, 1040, 0, 0, 1732, 1040 },
    { "window on a small desktop", false, 1024, 768, { { 1024, 768 } }, 1024, 768, true,
      1024, 768, 1004, 602, 0, 0, 1004, 602 },
};
// clang-format on
} // namespace

TEST_F(ModeChoiceTest, ChoosesModeWindowAndViewport)
{
    for (const ChoiceCase& c : CHOICES)
    {
        // Every input is set again for each case, since the one device carries the previous case's
        // list and settings.
        setModes(c.modes);
        device.desktopWidth = c.desktopWidth;
        device.desktopHeight = c.desktopHeight;
        device.bAllowLetterbox = c.bAllowLetterbox;
        device.calcClosestMatchParameters(c.bFullScreen, c.width, c.height);
        // Placed after the call, the trace names the case in every failure reported by the checks
        // that follow.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(device.bFullScreen, c.bFullScreen);
        EXPECT_EQ(device.videoModeWidth, c.modeWidth);
        EXPECT_EQ(device.videoModeHeight, c.modeHeight);
        EXPECT_EQ(device.windowWidth, c.windowWidth);
        EXPECT_EQ(device.windowHeight, c.windowHeight);
        EXPECT_EQ(device.viewport.left, c.left);
        EXPECT_EQ(device.viewport.top, c.top);
        EXPECT_EQ(device.viewport.right, c.right);
        EXPECT_EQ(device.viewport.bottom, c.bottom);
        EXPECT_EQ(device.viewportWidth, c.right - c.left);
        EXPECT_EQ(device.viewportHeight, c.bottom - c.top);
        // The aspect ratio is height over width, e.g. 614 / 1024 for the 4:3 letterbox, compared
        // exactly as a float.
        EXPECT_EQ(device.viewportAspectRatio, static_cast<float>(c.bottom - c.top) / (c.right - c.left));
    }
}

// With an empty list there is nothing to pick the nearest of, and the requested size is kept as
// the mode and the window width.
TEST_F(ModeChoiceTest, FullScreenWithoutAnyListedModeKeepsTheRequest)
{
    setModes({});
    device.bAllowLetterbox = true;
    device.calcClosestMatchParameters(true, 1024, 768);
    EXPECT_EQ(device.videoModeWidth, 1024);
    EXPECT_EQ(device.videoModeHeight, 768);
    EXPECT_EQ(device.windowWidth, 1024);
}

TEST_F(ModeChoiceTest, DetailScaleFollowsTheViewportSize)
{
    // clang-format off
    struct
    {
        int width, height;
        Vector3 scale;
    } cases[] = {
        { 1920, 1080, Vector3(1.0f, 1.0f, 1.0f) },
        { 1024, 768, Vector3(800.0f / 1024, 480.0f / 614, 1.0f) },
        { 640, 480, Vector3(0.625f, 0.625f, 0.5f) },
        { 800, 480, Vector3(1.0f, 1.0f, 1.0f) },
    };
    // clang-format on
    device.bAllowLetterbox = true;
    // Each case lists only its own size, so the full-screen choice lands on it; updateDetailScale
    // is called separately after calcClosestMatchParameters. At 1024 x 768 the viewport is 1024 x
    // 614, and the expected x and y are 800 / 1024 and 480 / 614.
    for (const auto& c : cases)
    {
        setModes({{c.width, c.height}});
        device.calcClosestMatchParameters(true, c.width, c.height);
        device.updateDetailScale();
        EXPECT_FLOAT_EQ(device.detailScale.x, c.scale.x) << c.width;
        EXPECT_FLOAT_EQ(device.detailScale.y, c.scale.y) << c.width;
        EXPECT_FLOAT_EQ(device.detailScale.z, c.scale.z) << c.width;
    }
}

TEST_F(ModeChoiceTest, ModeListIsSortedWithoutDuplicates)
{
    // 1024 x 768 is given twice and listed once; the result is ordered by width, then height, as
    // 1024x600 before 1024x768 shows, and a mode with no named ratio has no suffix.
    setModes({{1024, 768}, {800, 600}, {1024, 768}, {1280, 1024}, {1024, 600}, {640, 480}});
    const std::vector<std::wstring> expected = {L"640x480 (4:3)", L"800x600 (4:3)", L"1024x600",
                                                L"1024x768 (4:3)", L"1280x1024 (5:4)"};
    EXPECT_EQ(modeTexts(), expected);
}

TEST_F(ModeChoiceTest, ModesNameTheirAspectRatio)
{
    // clang-format off
    const struct
    {
        int width, height;
        const wchar_t* text;
        int aspectX, aspectY;
    } cases[] = {
        { 800, 480, L"800x480 (5:3)", 5, 3 },       { 1280, 1024, L"1280x1024 (5:4)", 5, 4 },
        { 1440, 900, L"1440x900 (16:10)", 16, 10 }, { 2048, 1024, L"2048x1024 (2:1)", 2, 1 },
        { 1024, 600, L"1024x600", 1024, 600 },      { 1366, 768, L"1366x768 (16:9)", 16, 9 },
        { 1600, 1200, L"1600x1200 (4:3)", 4, 3 },   { 1920, 1080, L"1920x1080 (16:9)", 16, 9 },
        { 720, 480, L"720x480 (3:2)", 3, 2 },       { 2560, 1080, L"2560x1080", 2560, 1080 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // Named ratios are reduced forms such as 1280 x 1024 to 5:4; 1366 x 768 is named 16:9
        // though 1366 * 9 = 12294 differs from 768 * 16 = 12288, while 1024 x 600 and 2560 x 1080
        // get no name and keep their raw sides as aspectX and aspectY.
        VideoMode mode(c.width, c.height);
        EXPECT_EQ(mode.toString(), c.text);
        EXPECT_EQ(mode.aspectX, c.aspectX) << c.width << "x" << c.height;
        EXPECT_EQ(mode.aspectY, c.aspectY) << c.width << "x" << c.height;
    }
}

TEST_F(ModeChoiceTest, WindowAndDesignConvertBothWays)
{
    setModes({{2560, 1080}});
    device.bAllowLetterbox = true;
    device.calcClosestMatchParameters(true, 2560, 1080); // pillarbox (381,0)-(2179,1080)
    // Window y grows downwards and design y upwards: window (381, 0), the viewport's top left, is
    // design (0, 480), and z passes through unchanged.
    EXPECT_EQ(device.windowToDesign(381.0f, 0.0f, 7.0f), Vector3(0.0f, 480.0f, 7.0f));
    EXPECT_EQ(device.windowToDesign(2179.0f, 1080.0f, 0.0f), Vector3(800.0f, 0.0f, 0.0f));
    EXPECT_EQ(device.windowToDesign(100.0f, 540.0f, 0.0f).x, 0.0f) << "left of the pillarbox";
    // Points outside the viewport are clamped to the design edges, here x 2500 to 800 and y -5,
    // above the top, to 480.
    EXPECT_EQ(device.windowToDesign(2500.0f, -5.0f, 0.0f), Vector3(800.0f, 480.0f, 0.0f));
    EXPECT_EQ(device.designToWindow(0.0f, 0.0f, 3.0f), Vector3(381.0f, 1080.0f, 3.0f));
    EXPECT_EQ(device.designToWindow(800.0f, 480.0f, 0.0f), Vector3(2179.0f, 0.0f, 0.0f));
    EXPECT_EQ(device.designToWindow(-10.0f, 900.0f, 0.0f), Vector3(381.0f, 0.0f, 0.0f)) << "clamped";
    // designToWindow followed by windowToDesign returns each design point within 1e-3 across the
    // design area.
    for (float x : {0.0f, 123.0f, 400.0f, 799.5f})
        for (float y : {0.0f, 240.0f, 479.0f})
        {
            Vector3 window = device.designToWindow(x, y, 0.0f);
            Vector3 back = device.windowToDesign(window.x, window.y, 0.0f);
            EXPECT_NEAR(back.x, x, 1e-3f);
            EXPECT_NEAR(back.y, y, 1e-3f);
        }
    Vector3 toViewport = device.getDesignToViewportScale();
    Vector3 toDesign = device.getViewportToDesignScale();
    // The scales are viewport size over design size and back: 1798 / 800 across, 1080 / 480 down,
    // with z left at 1.
    EXPECT_EQ(toViewport, Vector3(1798.0f / 800, 1080.0f / 480, 1.0f));
    EXPECT_EQ(toDesign, Vector3(800.0f / 1798, 480.0f / 1080, 1.0f));
}

TEST_F(ModeChoiceTest, ChangedSizeOrScreenOrLetterboxRequestsAReset)
{
    // clang-format off
    struct
    {
        const char* name;
        int width, height;
        bool bFullScreen, bAllowLetterbox;
        int expectWidth, expectHeight;
    } cases[] = {
        { "width", 1280, -1, false, true, 1280, 768 },
        { "height", -1, 600, false, true, 1024, 600 },
        { "full screen", -1, -1, true, true, 1024, 768 },
        { "letterbox", 1024, 768, false, false, 1024, 768 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // Each case starts from 1024 x 768 windowed with letterbox allowed and the reset flag
        // cleared, so only its one change can set the flag.
        device.videoModeWidth = 1024;
        device.videoModeHeight = 768;
        device.bFullScreen = false;
        device.bAllowLetterbox = true;
        engine->bResetPresentation = false;
        // A width or height of -1 keeps the current value, as the width and height cases show; the
        // last two arguments set bBilinearFilter and bUseVSync, checked below.
        device.changePresentationParameters(c.width, c.height, c.bFullScreen, c.bAllowLetterbox, false, true);
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(engine->bResetPresentation);
        EXPECT_EQ(device.videoModeWidth, c.expectWidth);
        EXPECT_EQ(device.videoModeHeight, c.expectHeight);
        EXPECT_EQ(device.bFullScreen, c.bFullScreen);
        EXPECT_EQ(device.bAllowLetterbox, c.bAllowLetterbox);
        EXPECT_FALSE(device.bBilinearFilter);
        EXPECT_TRUE(device.bUseVSync);
    }
}
