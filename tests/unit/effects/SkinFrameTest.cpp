// The nine-slice frame: its inner rectangle and mesh without a display, and the stretched
// picture under Xvfb (corners keep their size, edges stretch one way, the centre both ways).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "EffectsDisplay.h"
#include "Ixo.h"
#include "Quad.h"
#include "Renderable.h"
#include "SkinFrame.h"
#include "Texture.h"

namespace
{
// An engine without parts at a chosen pixel scale, and a 64 x 32 pixel texture (sizes only, no
// OpenGL) whose whole-area quad is the frames' source.
class SkinFrameMeshTest : public ::testing::TestWithParam<int>
{
protected:
    SkinFrameMeshTest() : engine(new Ixo(Ixo::WithoutParts()))
    {
        engine->hq2x = GetParam();
        texture = new Texture(64 * GetParam(), 32 * GetParam(), 0);
        source = static_cast<Quad*>(texture->getSkin(0));
    }
    ~SkinFrameMeshTest() override
    {
        delete texture;
        delete engine;
    }

    // The texture coordinates of a pixel rectangle of the source texture.
    void uv(int left, int top, int bottom, int right, float out[4]) const
    {
        texture->getUVRect(left, top, bottom, right, out);
    }

    Ixo* engine;
    Texture* texture;
    Quad* source;
};

// The vertex of a band's column (0..3) and row (0 upper, 1 lower).
const Vertex& vertexOf(const SkinFrame& frame, int band, int column, int row)
{
    return frame.vertexBuffer.data[band * 8 + column * 2 + row];
}
}

TEST_P(SkinFrameMeshTest, MarginsBecomeAnInnerRectangleInImagePixels)
{
    const int p = GetParam();
    ASSERT_NE(source, nullptr);
    const PixelRect r = source->pixelRect;

    SkinFrame frame(source);
    frame.setMargins(25, 0, 0, 25);
    float expected[4];
    uv(r.left + 25 * p, r.top, r.bottom, r.right - 25 * p, expected);
    EXPECT_FLOAT_EQ(frame.innerLeft, expected[0]);
    EXPECT_FLOAT_EQ(frame.innerTop, expected[1]);
    EXPECT_FLOAT_EQ(frame.innerRight, expected[2]);
    EXPECT_FLOAT_EQ(frame.innerBottom, expected[3]);
    // The inner rectangle starts 25 x hq2x pixels inside the source's left edge.
    EXPECT_NEAR((frame.innerLeft - source->uvLeft) * static_cast<float>(p * texture->width), 25.0f * p, 1e-3);
    EXPECT_NEAR((source->uvRight - frame.innerRight) * static_cast<float>(p * texture->width), 25.0f * p,
                1e-3);

    frame.setMargins(10, 6, 4, 12);
    uv(r.left + 10 * p, r.top + 6 * p, r.bottom - 4 * p, r.right - 12 * p, expected);
    EXPECT_FLOAT_EQ(frame.innerLeft, expected[0]);
    EXPECT_FLOAT_EQ(frame.innerTop, expected[1]);
    EXPECT_FLOAT_EQ(frame.innerRight, expected[2]);
    EXPECT_FLOAT_EQ(frame.innerBottom, expected[3]);
    EXPECT_EQ(frame.marginLeft, 10);
    EXPECT_EQ(frame.marginTop, 6);
    EXPECT_EQ(frame.marginBottom, 4);
    EXPECT_EQ(frame.marginRight, 12);
}

TEST_P(SkinFrameMeshTest, SettingMarginsSizesTheFrameToTheSource)
{
    SkinFrame frame(source);
    frame.setMargins(5, 5, 5, 5);
    const float naturalWidth = static_cast<float>(texture->width) * (source->uvRight - source->uvLeft);
    const float naturalHeight =
        std::fabs(source->uvTop - source->uvBottom) * static_cast<float>(texture->height);
    EXPECT_FLOAT_EQ(frame.width, naturalWidth);
    EXPECT_FLOAT_EQ(frame.height, naturalHeight);

    frame.resize(300.0f, 90.0f);
    frame.setMargins(4, 4, 4, 4); // new margins size it back
    EXPECT_FLOAT_EQ(frame.width, naturalWidth);
    EXPECT_FLOAT_EQ(frame.height, naturalHeight);
}

TEST_P(SkinFrameMeshTest, ResizeKeepsTheSourceHeightForNonPositiveHeights)
{
    SkinFrame frame(source);
    frame.setMargins(5, 5, 5, 5);
    const float h = source->height;
    const float cases[][3] = {
        // width asked, height asked, height expected (-1: the source quad's height)
        {256.0f, -1.0f, -1.0f},
        {256.0f, 0.0f, -1.0f},
        {0.0f, 40.0f, 40.0f},
        {-30.0f, -5.0f, -1.0f},
    };
    for (const auto& c : cases)
    {
        frame.resize(c[0], c[1]);
        EXPECT_EQ(frame.width, c[0]); // stored unchanged, even 0 or negative
        EXPECT_EQ(frame.height, c[2] < 0.0f ? h : c[2]) << "asked " << c[0] << " x " << c[1];
    }
}

TEST_P(SkinFrameMeshTest, MeshIsThreeZigZagBands)
{
    SkinFrame frame(source);
    frame.setMargins(25, 20, 10, 15);
    frame.resize(300.0f, 100.0f);
    ASSERT_EQ(frame.vertexBuffer.numVertices, 24);

    const float xs[4] = {-150.0f, -125.0f, 135.0f, 150.0f};
    const float us[4] = {source->uvLeft, frame.innerLeft, frame.innerRight, source->uvRight};
    const float ys[4] = {50.0f, 30.0f, -40.0f, -50.0f};
    const float vs[4] = {source->uvTop, frame.innerTop, frame.innerBottom, source->uvBottom};
    for (int band = 0; band < 3; ++band)
    {
        for (int column = 0; column < 4; ++column)
        {
            for (int row = 0; row < 2; ++row)
            {
                const Vertex& v = vertexOf(frame, band, column, row);
                SCOPED_TRACE(testing::Message() << "band " << band << " column " << column << " row " << row);
                EXPECT_FLOAT_EQ(v.x, xs[column]);
                EXPECT_FLOAT_EQ(v.y, ys[band + row]);
                EXPECT_FLOAT_EQ(v.z, 0.0f);
                EXPECT_FLOAT_EQ(v.u, us[column]);
                EXPECT_FLOAT_EQ(v.v, vs[band + row]);
                EXPECT_EQ(v.r & v.g & v.b & v.a, 255);
            }
        }
    }
}

TEST_P(SkinFrameMeshTest, ZeroTopMarginGivesAFlatTopBand)
{
    SkinFrame frame(source);
    frame.setMargins(8, 0, 10, 8);
    frame.resize(100.0f, 60.0f);
    for (int column = 0; column < 4; ++column)
        EXPECT_FLOAT_EQ(vertexOf(frame, 0, column, 0).y, vertexOf(frame, 0, column, 1).y);
    EXPECT_FLOAT_EQ(vertexOf(frame, 2, 0, 0).y, -20.0f);
}

INSTANTIATE_TEST_SUITE_P(PixelScales, SkinFrameMeshTest, ::testing::Values(1, 2));

// The picture: a 32 x 32 source whose 8-pixel border is red around a green centre, framed with
// margins of 8.
class SkinFrameDrawTest : public EffectsDisplayTest
{
protected:
    void SetUp() override
    {
        EffectsDisplayTest::SetUp();
        if (HasFatalFailure())
            return;
        MemoryImageFile* image = solidImage(32, 32, 255, 0, 0);
        fillRect(image, 8, 8, 24, 24, 0, 255, 0, 255);
        texture = new Texture(image, 0);
        delete image;
        source = static_cast<Quad*>(texture->getSkin(0));
    }

    void TearDown() override
    {
        delete texture;
        texture = nullptr;
        EffectsDisplayTest::TearDown();
    }

    // Draws the frame at the origin into a cleared frame and grabs it; returns the vertices
    // counted for the draw.
    int drawFrame(SkinFrame& frame)
    {
        Renderable r;
        r.bSkipVisibility = true;
        r.pSkin = &frame;
        r.updateVisuals();
        beginFrame();
        const int before = engine->statVertices;
        r.render();
        const int vertices = engine->statVertices - before;
        r.pSkin = nullptr;
        grab();
        return vertices;
    }

    Texture* texture = nullptr;
    Quad* source = nullptr;
};

TEST_F(SkinFrameDrawTest, NineSliceStretchesToAnySize)
{
    SkinFrame frame(source);
    frame.setMargins(8, 8, 8, 8);

    const float sizes[][2] = {{200.0f, 100.0f}, {600.0f, 40.0f}, {40.0f, 300.0f}};
    for (const auto& size : sizes)
    {
        const float w = size[0];
        const float h = size[1];
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        frame.resize(w, h);
        EXPECT_EQ(drawFrame(frame), 24); // three bands of eight

        const float l = -w / 2.0f;
        const float t = h / 2.0f;
        // Corners and edges keep their 8 units; the centre fills the rest.
        EXPECT_PIXEL(pixelAt(l + 4.0f, t - 4.0f), 255, 0, 0);   // top-left corner
        EXPECT_PIXEL(pixelAt(-l - 4.0f, -t + 4.0f), 255, 0, 0); // bottom-right corner
        EXPECT_PIXEL(pixelAt(l + 4.0f, 0.0f), 255, 0, 0);       // left edge
        EXPECT_PIXEL(pixelAt(0.0f, t - 4.0f), 255, 0, 0);       // top edge
        EXPECT_PIXEL(pixelAt(0.0f, -t + 4.0f), 255, 0, 0);      // bottom edge
        EXPECT_PIXEL(pixelAt(l + 12.0f, t - 12.0f), 0, 255, 0); // centre, just inside
        EXPECT_PIXEL(pixelAt(-l - 12.0f, -t + 12.0f), 0, 255, 0);
        EXPECT_PIXEL(pixelAt(0.0f, 0.0f), 0, 255, 0);
        EXPECT_PIXEL(pixelAt(l - 4.0f, 0.0f), 0, 0, 0); // nothing outside
        EXPECT_PIXEL(pixelAt(0.0f, t + 4.0f), 0, 0, 0);
    }
}

TEST_F(SkinFrameDrawTest, SideMarginsOnlyDrawAThreeSliceStrip)
{
    SkinFrame frame(source);
    frame.setMargins(8, 0, 0, 8);
    frame.resize(300.0f, -1.0f);    // keeps the source's 32 units of height
    EXPECT_EQ(drawFrame(frame), 8); // the middle band only

    EXPECT_PIXEL(pixelAt(-146.0f, 0.0f), 255, 0, 0); // left end keeps its width
    EXPECT_PIXEL(pixelAt(146.0f, 0.0f), 255, 0, 0);
    EXPECT_PIXEL(pixelAt(-138.0f, 0.0f), 0, 255, 0); // the middle stretches
    EXPECT_PIXEL(pixelAt(138.0f, 0.0f), 0, 255, 0);
    EXPECT_PIXEL(pixelAt(0.0f, 12.0f), 255, 0, 0); // the source's own top rows, unstretched
    EXPECT_PIXEL(pixelAt(0.0f, 6.0f), 0, 255, 0);
    EXPECT_PIXEL(pixelAt(0.0f, 20.0f), 0, 0, 0);
}

TEST_F(SkinFrameDrawTest, FrameTakesTheRenderableColour)
{
    SkinFrame frame(source);
    frame.setMargins(8, 8, 8, 8);
    frame.resize(100.0f, 100.0f);
    Renderable r;
    r.bSkipVisibility = true;
    r.pSkin = &frame;
    const uint8_t halfRed[4] = {128, 255, 255, 255};
    std::memcpy(r.color, halfRed, 4);
    r.updateVisuals();
    beginFrame();
    r.render();
    r.pSkin = nullptr;
    grab();
    EXPECT_PIXEL(pixelAt(-46.0f, 0.0f), 128, 0, 0);
    EXPECT_PIXEL(pixelAt(0.0f, 0.0f), 0, 255, 0);
}
