// A scene drawn under Xvfb and probed pixel by pixel from the captured back buffer: textured,
// coloured, rotated and scaled renderables with sprite-sheet skins, blending of translucent
// texels, opaque (JPEG) textures, an image split over tiles, culling and restoring purged
// textures. The window is 800 x 480 with the design space on it, one pixel per design unit.

#include "RenderFixture.h"

#include <cmath>
#include <cstdlib>

#include <GL/gl.h>

#include "MemoryImageFile.h"
#include "Quad.h"
#include "Renderable.h"
#include "Texture.h"

using render_test::makeTga;
using render_test::RenderFixture;
using render_test::Rgba;
using render_test::writeFile;
using render_test::writeText;

namespace
{
const Rgba BLACK = {0, 0, 0, 0};

// Colour channels within tolerance; alpha is not compared (the window's alpha is not shown).
::testing::AssertionResult near(const Rgba& actual, const Rgba& expected, int tolerance = 2)
{
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not near " << expected;
}

// The sheet: three 32 x 32 skins side by side: opaque red, opaque white, white at alpha 128.
Rgba sheetColour(int x, int)
{
    if (x < 32)
        return {255, 0, 0, 255};
    if (x < 64)
        return {255, 255, 255, 255};
    return {255, 255, 255, 128};
}
}

class SceneTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        writeFile(path("sheet.tga"), makeTga(96, 32, sheetColour));
        writeText(path("sheet.tga.ini"), "[Skin 0]\nleft=0\ntop=0\nwidth=32\nheight=32\n"
                                         "[Skin 1]\nleft=32\ntop=0\nwidth=32\nheight=32\n"
                                         "[Skin 2]\nleft=64\ntop=0\nwidth=32\nheight=32\n");
        sheet = new Texture(widePath("sheet.tga"), 0);
    }

    void TearDown() override
    {
        for (Renderable* r : objects)
            delete r;
        delete sheet;
        RenderFixture::TearDown();
    }

    Renderable* add(int skin, float x, float y)
    {
        Renderable* r = new Renderable();
        r->pSkin = sheet->getSkin(skin);
        r->position = Vector3(x, y, 0);
        r->updateVisuals();
        objects.push_back(r);
        return r;
    }

    void drawAll()
    {
        beginFrame();
        for (Renderable* r : objects)
            r->render();
    }

    Texture* sheet = nullptr;
    std::vector<Renderable*> objects;
};

TEST_F(SceneTest, SkinsLandWhereTheyArePlaced)
{
    add(0, -200, 100);
    drawAll();
    const auto pixels = readPixels();
    // The 32 x 32 red skin covers -216..-184 across and 84..116 up.
    EXPECT_TRUE(near(atWorld(pixels, -200, 100), {255, 0, 0, 255}));
    EXPECT_TRUE(near(atWorld(pixels, -215.5f, 115.5f), {255, 0, 0, 255}));
    EXPECT_TRUE(near(atWorld(pixels, -184.5f, 84.5f), {255, 0, 0, 255}));
    EXPECT_TRUE(near(atWorld(pixels, -216.5f, 100), BLACK));
    EXPECT_TRUE(near(atWorld(pixels, -200, 116.5f), BLACK));
    EXPECT_TRUE(near(atWorld(pixels, 0, 0), BLACK));
}

TEST_F(SceneTest, ColourTintsAndOpaqueWhiteReplaces)
{
    add(1, -100, 0)->setColor(0xFFFF0000u); // bytes R 0, G 0, B 255, A 255: blue
    add(1, 0, 0);                           // untinted white
    add(0, 100, 0)->setColor(0xFF00FF00u);  // red texels tinted green: black
    drawAll();
    const auto pixels = readPixels();
    EXPECT_TRUE(near(atWorld(pixels, -100, 0), {0, 0, 255, 255}));
    EXPECT_TRUE(near(atWorld(pixels, 0, 0), {255, 255, 255, 255}));
    EXPECT_TRUE(near(atWorld(pixels, 100, 0), BLACK));
}

TEST_F(SceneTest, TranslucentTexelsAndColoursBlendOverWhatIsDrawn)
{
    Renderable* under = add(0, 0, 0);
    under->setScale(4.0f);                // red, 128 x 128
    add(2, -20, 0);                       // white at alpha 128 over red
    add(1, 30, 0)->setColor(0x8000FF00u); // white tinted green at alpha 128 over red
    drawAll();
    const auto pixels = readPixels();
    EXPECT_TRUE(near(atWorld(pixels, -20, 0), {255, 128, 128, 255}));
    EXPECT_TRUE(near(atWorld(pixels, 30, 0), {127, 128, 0, 255}));
    EXPECT_TRUE(near(atWorld(pixels, 0, 50), {255, 0, 0, 255}));
}

TEST_F(SceneTest, RotationAndScaleTurnTheSkin)
{
    Renderable* turned = add(0, -100, 0);
    turned->rotation.z = static_cast<float>(M_PI / 4.0);
    turned->updateVisuals();
    Renderable* wide = add(0, 100, 0);
    wide->scale = Vector3(2.0f, 0.5f, 1.0f);
    wide->updateVisuals();
    drawAll();
    const auto pixels = readPixels();
    // Turned by 45 degrees the square reaches 22.6 along the axes and no longer fills its corners.
    EXPECT_TRUE(near(atWorld(pixels, -100 + 20, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(atWorld(pixels, -100, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(near(atWorld(pixels, -100 + 15, 15), BLACK));
    // Scaled 2 x 0.5: 64 wide, 16 high.
    EXPECT_TRUE(near(atWorld(pixels, 100 + 30, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(atWorld(pixels, 100, 10), BLACK));
    EXPECT_TRUE(near(atWorld(pixels, 100 + 34, 0), BLACK));
}

TEST_F(SceneTest, CulledAndHiddenObjectsAreNotDrawn)
{
    add(0, 0, 0);
    add(0, 1000, 0);                        // far right of the view
    Renderable* edge = add(0, 400 + 15, 0); // its bounding square still reaches the view
    add(0, -100, 0)->bHidden = true;
    engine->statRenderablesConsidered = 0;
    engine->statRenderablesVisible = 0;
    drawAll();
    EXPECT_EQ(engine->statRenderablesConsidered, 3);
    EXPECT_EQ(engine->statRenderablesVisible, 2);
    EXPECT_TRUE(edge->bVisible);
    const auto pixels = readPixels();
    EXPECT_TRUE(near(atWorld(pixels, -100, 0), BLACK));
    EXPECT_TRUE(near(atWorld(pixels, 399.5f, 0), {255, 0, 0, 255}));
}

TEST_F(SceneTest, OpaqueTextureDrawsWithoutBlendingAndRestoresTheState)
{
    MemoryImageFile canvas(16, 16);
    for (int i = 0; i < 16 * 16; ++i)
    {
        const uint8_t blue[4] = {0, 0, 255, 255};
        std::memcpy(canvas.pImageData + 4 * i, blue, 4);
    }
    ASSERT_TRUE(canvas.saveJPG(widePath("blue.jpg"), 95));
    Texture opaque(widePath("blue.jpg"), 0);
    EXPECT_FALSE(opaque.bHasAlpha);

    Renderable* under = add(1, 0, 0); // white underneath
    (void)under;
    Renderable* r = new Renderable();
    r->pSkin = opaque.getSkin(0);
    r->setColor(0x80FFFFFFu); // half alpha: ignored by an opaque texture
    r->updateVisuals();
    drawAll();
    r->render();
    const auto pixels = readPixels();
    EXPECT_TRUE(near(atWorld(pixels, 0, 0), {0, 0, 255, 255}, 6));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    delete r;
}

TEST_F(SceneTest, TiledImageShowsEveryPixelAcrossTheSeams)
{
    // Red counts the column (mod 256), green the 256-column band, blue the row.
    writeFile(path("wide.tga"), makeTga(300, 200,
                                        [](int x, int y)
                                        {
                                            return Rgba{static_cast<uint8_t>(x % 256),
                                                        static_cast<uint8_t>(x / 256 * 100),
                                                        static_cast<uint8_t>(y), 255};
                                        }));
    Texture wide(widePath("wide.tga"), 0);
    ASSERT_EQ(wide.tileHolder->countChildren(), 2);
    Renderable r;
    r.pSkin = wide.getSkin(0);
    r.updateVisuals();
    // Purged first: drawing restores and refills both tiles.
    engine->forEachRegistered([](IxoBase* object) { object->onIXOmodeChange(2, 1); });
    beginFrame();
    r.render();
    const auto pixels = readPixels();
    // The image spans world x -150..150 and y 100..-100; window column 250 + x, row 140 + y.
    for (int x : {0, 1, 100, 252, 253, 254, 255, 256, 257, 298, 299})
    {
        for (int y : {0, 77, 199})
        {
            const Rgba expected = {static_cast<uint8_t>(x % 256), static_cast<uint8_t>(x / 256 * 100),
                                   static_cast<uint8_t>(y), 255};
            EXPECT_TRUE(near(at(pixels, 250 + x, 140 + y), expected, 0)) << "image pixel " << x << "," << y;
        }
    }
}

TEST_F(SceneTest, PurgedTexturesDrawTheSameAfterRestoring)
{
    add(0, -50, 0);
    add(2, 50, 0);
    drawAll();
    const auto first = readPixels();
    engine->forEachRegistered([](IxoBase* object) { object->onIXOmodeChange(2, 1); });
    EXPECT_FALSE(sheet->hasGLTexture());
    drawAll();
    const auto second = readPixels();
    EXPECT_TRUE(sheet->hasGLTexture());
    EXPECT_TRUE(first == second);
}

// A grey image is kept by OpenGL in two bytes a texel. Drawn tinted, translucent, scaled and
// turned (filtering mixes neighbouring texels and the padding) over a white underlay, it gives
// the very pixels of the same image kept as RGBA (a texture made from the image in memory).
TEST_F(SceneTest, GreyImageDrawsTheSamePixelsAsItsRGBACopy)
{
    writeFile(path("grey.tga"), makeTga(40, 30,
                                        [](int x, int y)
                                        {
                                            const uint8_t v = static_cast<uint8_t>(x * 6 + y * 3);
                                            return Rgba{v, v, v, static_cast<uint8_t>(255 - 4 * y)};
                                        }));
    Texture grey(widePath("grey.tga"), 0);
    ASSERT_EQ(grey.glInternalFormat, GL_LUMINANCE8_ALPHA8);
    MemoryImageFile image(widePath("grey.tga"), 0);
    Texture copy(&image, 0);
    copy.useTexture();
    ASSERT_EQ(copy.glInternalFormat, GL_RGBA8);

    add(1, 0, 0); // white underneath
    std::vector<Rgba> shots[2];
    Texture* textures[2] = {&grey, &copy};
    for (int i = 0; i < 2; ++i)
    {
        Renderable r;
        r.pSkin = textures[i]->getSkin(0);
        r.setColor(0xC0FF8040u);
        r.scale = Vector3(3.3f, 2.7f, 1.0f);
        r.rotation = Vector3(0.0f, 0.0f, 0.4f);
        r.updateVisuals();
        drawAll();
        r.render();
        shots[i] = readPixels();
    }
    EXPECT_TRUE(shots[0] == shots[1]);
    EXPECT_FALSE(near(atWorld(shots[0], 20.0f, 10.0f), atWorld(shots[0], 0.0f, 0.0f), 0))
        << "the image was drawn across the underlay's edge";
}

TEST_F(SceneTest, ScaleModesFollowTheViewport)
{
    device->viewportAspectRatio = 720.0f / 1280.0f; // 1280 x 720 stretched, no letterbox
    device->detailScale = Vector3(2.0f, 3.0f, 1.0f);
    Renderable* corrected = add(1, 0, 0);
    corrected->scaleMode = 1;
    corrected->updateVisuals();
    EXPECT_NEAR(corrected->local2world(Vector3(1, 1, 0)).y, 0.6f / 0.5625f, 1e-4f);
    EXPECT_NEAR(corrected->local2world(Vector3(1, 1, 0)).x, 1.0f, 1e-6f);
    Renderable* detailed = add(1, 0, 0);
    detailed->scaleMode = 2;
    detailed->scale = Vector3(2.0f, 1.0f, 1.0f);
    detailed->updateVisuals();
    const Vector3 p = detailed->local2world(Vector3(1, 1, 0));
    EXPECT_FLOAT_EQ(p.x, 4.0f);
    EXPECT_FLOAT_EQ(p.y, 3.0f);
}
