// The frame statistics (rates, busy time, history rings) and the text lines and graph scale of
// the debug overlays, computed without a window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteBuffer.h"
#include "DebugOverlay.h"
#include "FrameStatistics.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "MemoryIniFile.h"
#include "ResidentMemory.h"
#include "Touch.h"
#include "WideString.h"

namespace
{
// Sets the five resident byte counters for the length of a scope.
class ResidentScope
{
public:
    // The current values are copied in the initialiser list before the body overwrites them, and
    // the destructor writes them back, so later tests see the globals as they were.
    ResidentScope(int64_t textures, int64_t images, int64_t sounds, int64_t streams, int64_t files)
        : saved{residentTextureBytes, residentMemoryImageFileBytes, residentSoundBytes, residentStreamBytes,
                residentMemoryFileBytes}
    {
        residentTextureBytes = textures;
        residentMemoryImageFileBytes = images;
        residentSoundBytes = sounds;
        residentStreamBytes = streams;
        residentMemoryFileBytes = files;
    }
    ~ResidentScope()
    {
        residentTextureBytes = saved[0];
        residentMemoryImageFileBytes = saved[1];
        residentSoundBytes = saved[2];
        residentStreamBytes = saved[3];
        residentMemoryFileBytes = saved[4];
    }

private:
    int64_t saved[5];
};

class FrameStatisticsTest : public ::testing::Test
{
protected:
    // The engine starts without input; addInput gives it a configuration with joystick tracking
    // off and then an input object, for the tests that need the input lines.
    FrameStatisticsTest() : engine(new Ixo(Ixo::WithoutParts())) {}
    ~FrameStatisticsTest() override { delete engine; }

    void addInput()
    {
        const std::string settings = "[IxoInput]\nbTrackJoystick=No\n";
        engine->userConfig =
            new MemoryIniFile(ByteBuffer(settings.data(), static_cast<int32_t>(settings.size())));
        engine->input = new IxoInput();
    }

    Ixo* engine;
};

TEST_F(FrameStatisticsTest, TheFirstFrameMeasuresItsIntervalFromItsBusyStartSoBothRatesAgree)
{
    ResidentScope resident(4096, 2048, 1024, 512, 256);
    FrameStatistics& stats = engine->statistics;
    engine->frameNumber = 1;
    stats.busyStart = 10.0;
    // Here the interval and the busy time are both 10.004 - 10.0 = 0.004 s, so frameRate and
    // potentialRate are both 250; frame 1 writes ring index 1.
    engine->previousFrameEndTime = stats.busyStart; // what the frame loop does on its first frame
    stats.takeFrame(*engine, 10.004);

    EXPECT_NEAR(engine->frameRate, 250.0, 1e-6);
    EXPECT_DOUBLE_EQ(stats.potentialRate, engine->frameRate);
    EXPECT_DOUBLE_EQ(engine->previousFrameEndTime, 10.004);
    EXPECT_NEAR(engine->totalBusyTime, 0.004, 1e-12);
    EXPECT_EQ(stats.history[FrameStatistics::RING_BUSY_MS][1], 3) << "4 ms of float time truncates";
    EXPECT_EQ(stats.history[FrameStatistics::RING_TEXTURES][1], 4096);
    EXPECT_EQ(stats.history[FrameStatistics::RING_IMAGES][1], 2048);
    EXPECT_EQ(stats.history[FrameStatistics::RING_SOUNDS][1], 1024);
    EXPECT_EQ(stats.history[FrameStatistics::RING_STREAMS][1], 512);
}

TEST_F(FrameStatisticsTest, LaterFramesMeasureTheIntervalBetweenRenderEnds)
{
    FrameStatistics& stats = engine->statistics;
    // The interval 2.0255 - 2.0 = 0.0255 s gives a frameRate of about 39.2; the busy time 2.0255 -
    // 2.015 = 0.0105 s gives a potentialRate of about 95.2 and 10 ms; 513 modulo 512 is 1.
    engine->frameNumber = 513;
    engine->previousFrameEndTime = 2.0;
    stats.busyStart = 2.015;
    stats.takeFrame(*engine, 2.0255);
    EXPECT_NEAR(engine->frameRate, 1.0 / 0.0255, 1e-6);
    EXPECT_NEAR(stats.potentialRate, 1.0 / 0.0105, 1e-6);
    EXPECT_EQ(stats.history[FrameStatistics::RING_BUSY_MS][1], 10) << "frame 513 writes index 1";
}

TEST_F(FrameStatisticsTest, IntervalsTooShortToMeasureShowTheRateLimit)
{
    FrameStatistics& stats = engine->statistics;
    engine->frameNumber = 7;
    engine->previousFrameEndTime = 5.0;
    stats.busyStart = 5.0;
    // A stale 99 is planted at index 7 to show that frame 7 overwrites it.
    stats.history[FrameStatistics::RING_BUSY_MS][7] = 99;
    stats.takeFrame(*engine, 5.000001);
    // The raw interval of 0.000001 s would give 1000000, yet both rates come out just under
    // 100000, and the busy time writes 0 ms.
    EXPECT_DOUBLE_EQ(engine->frameRate, 99999.99999999999);
    EXPECT_DOUBLE_EQ(stats.potentialRate, 99999.99999999999);
    EXPECT_EQ(stats.history[FrameStatistics::RING_BUSY_MS][7], 0);
}

TEST_F(FrameStatisticsTest, TheRingIndexIsTheFrameCounterModulo512)
{
    // 1025 is twice 512 plus 1.
    const int32_t cases[][2] = {{0, 0}, {1, 1}, {511, 511}, {512, 0}, {1025, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(FrameStatistics::newestIndex(c[0]), c[1]) << c[0];
}

TEST_F(FrameStatisticsTest, EndOfFrameKeepsTheDurationsTheNextOverlayShows)
{
    FrameStatistics& stats = engine->statistics;
    stats.renderEnd = 1.0;
    // hud runs from renderEnd to the first time, 1.002 - 1.0 = 2 ms; present is 1.0055 - 1.002 =
    // 3.5 ms; wait is 1.033 - 1.0055 = 27.5 ms; the last time is kept as waitEnd.
    stats.endFrame(1.002, 1.0055, 1.033);
    EXPECT_NEAR(stats.hudSeconds, 0.002, 1e-12);
    EXPECT_NEAR(stats.presentSeconds, 0.0035, 1e-12);
    EXPECT_NEAR(stats.waitSeconds, 0.0275, 1e-12);
    EXPECT_DOUBLE_EQ(stats.waitEnd, 1.033);
}

TEST_F(FrameStatisticsTest, MemoryGraphScaleIsTheLargestHalvingOf16ThatFits)
{
    // The scale halves from 16 until megabytes times scale fit the 480 units: 30 x 16 = 480 fits
    // exactly; 30.5 x 16 = 488 does not, so 8; 100 needs 4 (400); and 1000 needs 0.25 (250, where
    // 0.5 would give 500).
    struct Case
    {
        double megabytes;
        float scale;
    } const cases[] = {{0.0, 16.0f}, {20.0, 16.0f}, {30.0, 16.0f},
                       {30.5, 8.0f}, {100.0, 4.0f}, {1000.0, 0.25f}};
    // Bottom -240, top 240: 480 units of room; a graph reaching exactly the top fits.
    for (const Case& c : cases)
        EXPECT_EQ(DebugOverlay::memoryGraphScale(c.megabytes, 240.0f, -240.0f), c.scale)
            << c.megabytes << " MB";
}

TEST_F(FrameStatisticsTest, DebugLevelBitsSelectTheTextLines)
{
    addInput();
    // Bit 1 gives the clock, timings, counters, resident memory, pointer, 4 buttons, 4 joysticks.
    const int32_t cases[][2] = {{0, 0}, {1, 1}, {2, 13}, {3, 14}, {4, 0}, {5, 1}, {8, 0}, {9, 1}, {15, 14}};
    // Bit 0 adds the frame line and bit 1 the 13 others, so 3 gives 14; bits 2 and 3 add no text
    // line, as 4, 8 and 15 show.
    for (const auto& c : cases)
        EXPECT_EQ(DebugOverlay::textLines(*engine, c[0]).size(), static_cast<size_t>(c[1]))
            << "debugLevel " << c[0];
    const std::vector<std::wstring> lines = DebugOverlay::textLines(*engine, 3);
    // rfind with position 0 can only match at the start, so a result of 0 checks the prefix.
    EXPECT_EQ(lines[0].rfind(L"frame: fps=", 0), 0u);
    EXPECT_EQ(lines[1].rfind(L"global clock: ", 0), 0u);
}

TEST_F(FrameStatisticsTest, TextLinesShowTheCountersTimingsAndResidentMemory)
{
    // 3 MiB shows as 3072K; 10 x 1024 + 1023 bytes shows as 10K and 5000 as 4K, both truncated;
    // 65536 texels show as 256K.
    ResidentScope resident(3 * 1024 * 1024, 10 * 1024 + 1023, 2048, 0, 5000);
    engine->frameNumber = 4;
    engine->totalBusyTime = 0.05;
    engine->frameRate = 30.0;
    engine->frameTimer.lag = 0.0021;
    engine->frameTimer.previousDeadline = 1.0;
    engine->frameTimer.nextDeadline = 1.25;
    FrameStatistics& stats = engine->statistics;
    stats.potentialRate = 80.0;
    // Every duration lies half a millisecond past a whole one: each must truncate.
    stats.waitEnd = 0.9895;
    stats.tickStart = 1.0;
    stats.busyStart = 1.0;
    stats.tickEnd = 1.0055;
    stats.consoleEnd = 1.007;
    stats.renderEnd = 1.0265;
    stats.hudSeconds = 0.0015;
    stats.presentSeconds = 0.0045;
    stats.waitSeconds = 0.0125;
    engine->statRenderablesVisible = 3;
    engine->statRenderablesConsidered = 5;
    engine->statVertices = 100;
    engine->statVBufferWrites = 7;
    engine->statUpdateVisuals = 2;
    engine->statInvXforms = 1;
    engine->statCollisions = 9;
    engine->statTexturesUsed = 2;
    engine->statTexelsUsed = 256 * 256;

    // avg matches totalBusyTime over frameNumber, 0.05 / 4 = 12.5 ms; fps shows potentialRate with
    // frameRate as forced, and accuracy shows the 2.1 ms lag. The clock is nextDeadline, and delta
    // is next minus previous, 0.25. tick 1.0055 - 1.0 = 5.5 shows 5, console 1.5 shows 1, render
    // 19.5 shows 19, and misc's 10 matches tickStart - waitEnd = 10.5 ms.
    const std::vector<std::wstring> lines = DebugOverlay::textLines(*engine, 3);
    ASSERT_EQ(lines.size(), 5u) << "no input: the input lines are left out";
    EXPECT_EQ(lines[0], L"frame: fps=80.0(forced=30.0), avg=12.5ms, accuracy=2.1ms, 0 audio channels");
    EXPECT_EQ(lines[1], L"global clock: 1.250 , delta 0.250");
    EXPECT_EQ(
        lines[2],
        L"tick( 5ms), console( 1ms), render(19ms), hud( 1ms), present( 4ms), timerwait(12ms), misc(10ms)");
    EXPECT_EQ(
        lines[3],
        L"3/5 renderables, 100 vertices, 7 vbuffer writes, 2 update visuals, 1 invXforms, 9 collisions");
    EXPECT_EQ(lines[4], L"resident: 3072K textures (2 used: 256K), 10K memoryimagefiles, 2K sounds, 0K "
                        L"streams, 4K memoryfiles.");
}

TEST_F(FrameStatisticsTest, InputLinesShowButtonsJoysticksAndLiveTouches)
{
    addInput();
    IxoInput* input = engine->input;
    input->inputMode = 2;
    input->pointerPosition = Vector3(400.0f, 240.5f, 0.0f);

    // Three touch records are appended: a live dragging one with tag -1, a dead one, and a live
    // one with tag 0. The tag prints as eight hex digits, so -1 shows as ffffffff, and DRAG
    // appears only for the dragging one; state is read from each object as created.
    Touch* touch = new Touch();
    touch->tag = -1;
    touch->usage = 3;
    touch->position = Vector3(12.3f, 7.0f, 0.0f);
    touch->bDragging = true;
    input->touches.appendChild(touch);
    Touch* dead = new Touch();
    dead->bDead = true;
    input->touches.appendChild(dead);
    Touch* second = new Touch();
    second->tag = 0;
    input->touches.appendChild(second);

    const std::vector<std::wstring> lines = DebugOverlay::textLines(*engine, 2);
    // Level 2 gives 13 lines plus one per live touch: the clock, timings, counters and resident
    // memory, then the pointer line at index 4, buttons at 5 to 8, joysticks at 9 to 12 and
    // touches from 13.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[4], L"inputMode 2. mouse: 400.000,240.500,0.000");
    EXPECT_EQ(lines[5], L"button:    |   ") << "nothing pressed";
    EXPECT_EQ(lines[9], L"joystick 0: analogue=(0.000,0.000) pad=(0.000,0.000) buttonPresses: ");
    EXPECT_EQ(lines[13], formatString(L"touch:0 tag:ffffffff state:%d pos:12.3, 7.0 DRAG usage:3 handled:0",
                                      touch->state));
    EXPECT_EQ(lines[14],
              formatString(L"touch:1 tag:00000000 state:%d pos:0.0, 0.0  usage:0 handled:0", second->state))
        << "the dead record is skipped and not numbered";
}
}
