// The traffic graph of a connection drawn with the program's real font on a private Xvfb
// display (skipped without the built font archives). With VK_KEEP_TEMP=1 the pictures are kept.

#include "../fonts/FontFixture.h"

#include "IxoNetwork.h"
#include "NetAddress.h"
#include "NetConnection.h"
#include "NetStatsBucket.h"

using namespace fonttest;

namespace
{
class TrafficGraph : public FontDrawTest
{
protected:
    void SetUp() override
    {
        FontDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!builtFontArchive("1252"))
            GTEST_SKIP() << "no built font archives in VK_BIN_DIR";
        font = loadFont(SMALL);
        engine->network = new IxoNetwork();
        connection = new NetConnection(NetAddress(0x7F000001u, 0));
    }

    void closeEngine() override
    {
        delete connection;
        connection = nullptr;
        FontDrawTest::closeEngine();
    }

    // One record a second with these counts of bytes in, oldest first.
    void history(const std::vector<int32_t>& values)
    {
        double start = 100.0;
        for (int32_t v : values)
        {
            NetStatsBucket* record = new NetStatsBucket(start);
            record->bytesIn = v;
            connection->statsHistory.appendChild(record);
            start += 1.0;
        }
    }

    Picture draw()
    {
        return capture(
            [&] {
                connection->drawGraph(font, -300.0f, 150.0f, 300.0f, -150.0f, L"bytes in",
                                      &NetStatsBucket::bytesIn);
            });
    }

    // The pixel showing world point (x, y).
    static const uint8_t* pixel(const Picture& picture, float x, float y)
    {
        return picture.at(static_cast<int>(x + 400.0f), static_cast<int>(240.0f - y));
    }
    static bool yellow(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 60; }
    // Some pixel within two pixels of world point (x, y) is yellow.
    static bool yellowNear(const Picture& picture, float x, float y)
    {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (yellow(pixel(picture, x + dx, y + dy)))
                    return true;
        return false;
    }

    FontQuad* font = nullptr;
    NetConnection* connection = nullptr;
};
}

TEST_F(TrafficGraph, DrawsTheFrameTheLineAndTheTexts)
{
    history({0, 100, 250, 400, 300, 500, 800, 650, 700, 900});
    const Picture picture = draw();
    keepPicture(picture, "traffic-graph");

    // The outline of the rectangle.
    EXPECT_TRUE(yellowNear(picture, -300.0f, 0.0f));
    EXPECT_TRUE(yellowNear(picture, 300.0f, 0.0f));
    EXPECT_TRUE(yellowNear(picture, 0.0f, 150.0f));
    EXPECT_TRUE(yellowNear(picture, 0.0f, -150.0f));
    // The line: the largest value at 1 / 1.25 of the height, each record at its x.
    const float scale = 900.0f * 1.25f;
    const int values[] = {0, 100, 250, 400, 300, 500, 800, 650, 700, 900};
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(yellowNear(picture, -300.0f + i * 600.0f / 9.0f, -150.0f + values[i] / scale * 300.0f))
            << i;
    // Inside the rectangle away from the line nothing is drawn.
    EXPECT_FALSE(picture.lit(400 - 200, 240 - 100));

    // The texts: the largest value at the top left (below the corner), the label at the bottom
    // left (above the corner), the last whole second's value left of its point.
    EXPECT_FALSE(picture.litBoxIn(100, 92, 160, 125).empty());  // "900"
    EXPECT_FALSE(picture.litBoxIn(100, 355, 200, 390).empty()); // "bytes in"
    const float lastY = -150.0f + 700.0f / scale * 300.0f;
    const int lastX = static_cast<int>(400.0f - 300.0f + 8 * 600.0f / 9.0f);
    EXPECT_FALSE(
        picture.litBoxIn(lastX - 40, int(240.0f - lastY) - 25, lastX, int(240.0f - lastY) + 5).empty());
}

TEST_F(TrafficGraph, NeedsTwoRecordsAndScalesSilence)
{
    history({500});
    EXPECT_TRUE(draw().litBox().empty());

    connection->statsHistory.releaseAllChildren();
    history({0, 0, 0});
    const Picture silent = draw();
    keepPicture(silent, "traffic-graph-silent");
    // All zeros: the line lies on the bottom edge and the scale prints as 0.
    EXPECT_TRUE(yellowNear(silent, 0.0f, -150.0f));
    EXPECT_FALSE(yellowNear(silent, 0.0f, -100.0f));
    EXPECT_FALSE(silent.litBoxIn(100, 92, 160, 125).empty());
}
