// Vertex buffers and rectangles: the interleaved vertex layout OpenGL reads, the buffer's
// counting and colouring, empty buffers, and (with a real OpenGL context under a private Xvfb
// display) rectangles filled in the world plane whatever world transform was loaded before.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <GL/gl.h>

#include "ClassInfo.h"
#include "GLTestDisplay.h"
#include "ImageFixture.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Logger.h"
#include "MemoryImageFile.h"
#include "ScreenRect.h"
#include "Texture.h"
#include "VertexBuffer.h"

TEST(VertexBuffer, VerticesAreTheInterleavedT2fC4ubV3fLayout)
{
    Vertex v;
    v.u = 0.25f;
    v.v = 0.5f;
    v.r = 1;
    v.g = 2;
    v.b = 3;
    v.a = 4;
    v.x = 10.0f;
    v.y = 20.0f;
    v.z = 30.0f;
    uint8_t raw[24];
    std::memcpy(raw, &v, 24);
    float f;
    std::memcpy(&f, raw + 4, 4);
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(raw[8], 1);
    EXPECT_EQ(raw[11], 4);
    std::memcpy(&f, raw + 12, 4);
    EXPECT_EQ(f, 10.0f);
    std::memcpy(&f, raw + 20, 4);
    EXPECT_EQ(f, 30.0f);
}

TEST(VertexBuffer, CountsSizesAndColoursAsItsOwnerWritesIt)
{
    Ixo engine{Ixo::WithoutParts()};
    {
        VertexBuffer empty(0);
        EXPECT_EQ(empty.data, nullptr);
        VertexBuffer negative(-3);
        EXPECT_EQ(negative.numVertices, -3);
        EXPECT_EQ(negative.data, nullptr);
        // Empty buffers return before any OpenGL call (there is no context here) and count nothing.
        empty.draw(nullptr, VertexBuffer::TRIANGLE_STRIP, 0, -1);
        negative.draw(nullptr, 9, 0, -1);
        negative.draw(0, -1);
        EXPECT_EQ(engine.statVertices, 0);

        VertexBuffer buffer(4);
        ASSERT_NE(buffer.data, nullptr);
        buffer.setColor(0x80FF2001u); // bytes 01 20 FF 80 in memory: R, G, B, A
        EXPECT_EQ(engine.statVBufferWrites, 1);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(buffer.data[i].r, 0x01);
            EXPECT_EQ(buffer.data[i].g, 0x20);
            EXPECT_EQ(buffer.data[i].b, 0xFF);
            EXPECT_EQ(buffer.data[i].a, 0x80);
        }
        buffer.markWritten();
        EXPECT_EQ(engine.statVBufferWrites, 2);

        Vertex* before = buffer.data;
        buffer.resize(4);
        EXPECT_EQ(buffer.data, before) << "an unchanged count keeps the vertices";
        buffer.resize(6);
        EXPECT_EQ(buffer.numVertices, 6);
        ASSERT_NE(buffer.data, nullptr);
        buffer.resize(0);
        EXPECT_EQ(buffer.data, nullptr);

        // Made by name through the class registry, empty.
        EXPECT_STREQ(VertexBuffer::staticClass()->isKindOf(IxoBase::staticClass()) ? "kind" : "", "kind");
        VertexBuffer* made = static_cast<VertexBuffer*>(VertexBuffer::staticClass()->create());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->numVertices, 0);
        delete made;
    }
    setIXO(nullptr);
}

TEST(ScreenRect, ClampPointMovesThePointIntoTheRectangle)
{
    ScreenRect visible;
    visible.left = -400;
    visible.top = 240;
    visible.right = 400;
    visible.bottom = -240;
    const Vector3 p = visible.clampPoint(500, -500, 3);
    EXPECT_EQ(p.x, 400);
    EXPECT_EQ(p.y, -240);
    EXPECT_EQ(p.z, 3);
    const Vector3 inside = visible.clampPoint(-12.5f, 7, 0);
    EXPECT_EQ(inside.x, -12.5f);
    EXPECT_EQ(inside.y, 7);
    ScreenRect backwards = visible;
    backwards.left = 50;
    backwards.right = -50;
    EXPECT_EQ(backwards.clampPoint(-300, 0, 0).x, -50);
    EXPECT_EQ(backwards.clampPoint(300, 0, 0).x, -50);
}

namespace
{
// An engine without parts with a video device on an 800 x 480 window of the test display.
class RectangleDrawingTest : public GLTestDisplay<>
{
protected:
    RectangleDrawingTest() : homeScope("HOME", home.path().c_str()) {}

    void SetUp() override
    {
        engine = new Ixo(Ixo::WithoutParts());
        engine->logger = new Logger();
        openWindow(engine);
    }

    void TearDown() override
    {
        if (!engine)
            return;
        closeWindow(engine);
        delete engine;
        engine = nullptr;
    }

    // The back buffer's pixel at a design point (origin bottom left, y up) as R, G, B.
    uint32_t probe(int x, int y)
    {
        return readPixel(device->viewport.left + x, device->windowHeight - device->viewport.bottom + y);
    }

    TempFolder home;
    EnvironmentScope homeScope;
    Ixo* engine = nullptr;
};
}

TEST_F(RectangleDrawingTest, FillCoversItsSquareOnPlaneZeroWhateverWorldTransformWasLoaded)
{
    static const uint8_t BLACK[4] = {0, 0, 0, 255};
    device->clearDevice(BLACK);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(150.0f, 90.0f, 0.0f); // left behind by some earlier draw
    glScalef(3.0f, 3.0f, 1.0f);

    ScreenRect square;
    square.left = -10;
    square.top = 10;
    square.right = 10;
    square.bottom = -10;
    const int32_t writesBefore = engine->statVBufferWrites;
    square.fill(0xFF0000FFu); // bytes FF 00 00 FF: opaque red
    EXPECT_EQ(engine->statVBufferWrites, writesBefore + 1);
    EXPECT_EQ(engine->statVertices, 4);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D)) << "an untextured draw leaves texturing on";

    // World (0, 0) is design (400, 240).
    EXPECT_EQ(probe(400, 240), 0xFF0000u);
    EXPECT_EQ(probe(391, 231), 0xFF0000u);
    EXPECT_EQ(probe(408, 248), 0xFF0000u);
    EXPECT_EQ(probe(388, 240), 0u);
    EXPECT_EQ(probe(412, 240), 0u);
    EXPECT_EQ(probe(400, 252), 0u);
    EXPECT_EQ(probe(400 + 150 + 5, 240 + 90 + 5), 0u) << "not drawn under the old transform";
    EXPECT_EQ(device->latchedGLError, 0u);
}

TEST_F(RectangleDrawingTest, OutlineAndLineDrawTheirEdgesOnly)
{
    static const uint8_t BLACK[4] = {0, 0, 0, 255};
    device->clearDevice(BLACK);
    ScreenRect box;
    box.left = -50.5f;
    box.top = 40.5f;
    box.right = 50.5f;
    box.bottom = -40.5f;
    box.drawOutline(0xFF00FF00u); // opaque green
    EXPECT_EQ(probe(400, 240), 0u) << "the inside stays empty";
    EXPECT_EQ(probe(400, 240 + 40), 0x00FF00u);
    EXPECT_EQ(probe(400 - 51, 240), 0x00FF00u); // x -50.5 is the middle of column 349

    ScreenRect line;
    line.left = -100.5f;
    line.top = -100.5f;
    line.right = 100.5f;
    line.bottom = -100.5f;
    line.drawLine(0xFFFF0000u, 0); // second colour 0: the whole line in the first
    EXPECT_EQ(probe(300, 139), 0x0000FFu);
    EXPECT_EQ(probe(499, 139), 0x0000FFu);
    EXPECT_EQ(probe(400, 141), 0u);
    EXPECT_EQ(device->latchedGLError, 0u);
}

TEST_F(RectangleDrawingTest, AKindAboveFiveIsFatal)
{
    VertexBuffer buffer(3);
    std::memset(buffer.data, 0, sizeof(Vertex) * 3);
    EXPECT_FATAL(buffer.draw(nullptr, 6, 0, -1), "Unknown primitive type 6");
}

// An opaque texture replaces the vertex colour and draws without blending; the engine's state
// between draws (blending on, GL_MODULATE) is back afterwards, even when blending was off before.
TEST_F(RectangleDrawingTest, AnOpaqueTextureDrawsWithoutBlendingAndRestoresTheEngineState)
{
    static const uint8_t BLACK[4] = {0, 0, 0, 255};
    device->clearDevice(BLACK);
    Texture* texture = new Texture(16, 16, Texture::FLAG_KEEP_SOURCE);
    MemoryImageFile* canvas = texture->getSavedSourceData();
    for (int i = 0; i < canvas->width * canvas->height; ++i)
        std::memcpy(canvas->pImageData + i * 4, "\x20\x60\xC0\x00", 4); // alpha 0: blending would hide it
    texture->bHasAlpha = false;

    VertexBuffer quad(4);
    const float corners[4][2] = {{-8, 8}, {8, 8}, {-8, -8}, {8, -8}};
    for (int i = 0; i < 4; ++i)
    {
        quad.data[i].u = (i & 1) ? 0.5f : 0.0f;
        quad.data[i].v = (i & 2) ? 0.5f : 0.0f;
        quad.data[i].x = corners[i][0];
        quad.data[i].y = corners[i][1];
        quad.data[i].z = 0.0f;
    }
    quad.setColor(0x80FF0000u); // half-transparent blue, replaced by the texture
    device->useAlphaBlend(false);
    glLoadIdentity();
    engine->frameNumber = 1; // a texture counts once per ticked frame
    quad.draw(texture, VertexBuffer::TRIANGLE_STRIP, 0, -1);

    EXPECT_EQ(probe(400, 240), 0x2060C0u);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    EXPECT_EQ(engine->statTexturesUsed, 1);
    EXPECT_EQ(device->latchedGLError, 0u);
    delete texture;
}

// The debug overlays of textured draws: a white veil at alpha 64 drawn over the same range
// (the vertex colours restored afterwards), and the outline as a line strip.
TEST_F(RectangleDrawingTest, TexturedDebugOverlaysDrawAgainAndRestoreTheColours)
{
    Texture* texture = new Texture(8, 8, Texture::FLAG_KEEP_SOURCE);
    MemoryImageFile* canvas = texture->getSavedSourceData();
    canvas->clear(nullptr, true);
    VertexBuffer quad(4);
    std::memset(quad.data, 0, sizeof(Vertex) * 4);
    quad.setColor(0xFF123456u);

    engine->debugLevel = 0x40 | 0x08;
    const int32_t writes = engine->statVBufferWrites;
    quad.draw(texture, VertexBuffer::TRIANGLE_STRIP, 0, -1);
    EXPECT_EQ(engine->statVertices, 4 + 4 + 4) << "the draw, the veil and the outline";
    EXPECT_EQ(engine->statVBufferWrites, writes + 2);
    for (int i = 0; i < 4; ++i)
    {
        uint32_t color;
        std::memcpy(&color, &quad.data[i].r, 4);
        EXPECT_EQ(color, 0xFF123456u);
    }
    engine->debugLevel = 0;
    EXPECT_EQ(device->latchedGLError, 0u);
    delete texture;
}
