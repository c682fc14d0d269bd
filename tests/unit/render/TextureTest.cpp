// Textures with a real OpenGL context: skins from the sprite-sheet description on disk and in
// the archives, the size rules, halving and tiles for oversized images, giving up the OpenGL
// object on a lost presentation or a memory warning and restoring it on the next use.

#include "RenderFixture.h"

#include <cstdlib>
#include <memory>

#include <GL/gl.h>
#include <unistd.h>

#include <GL/gl.h>

#include "Quad.h"
#include "Renderable.h"
#include "ResidentMemory.h"
#include "SpriteSheetRecord.h"
#include "Texture.h"
#include "TiledQuadSkin.h"
#include "WadWriter.h"
#include "ByteBuffer.h"

using render_test::makeTga;
using render_test::RenderFixture;
using render_test::Rgba;
using render_test::writeFile;
using render_test::writeText;

namespace
{
Rgba grey(int, int)
{
    return {128, 128, 128, 255};
}

// Not grey, so kept as four bytes a texel.
Rgba tinted(int, int)
{
    return {128, 96, 160, 255};
}

const Quad* quadAt(const Texture& texture, int index)
{
    return dynamic_cast<const Quad*>(texture.getSkin(index));
}
}

class TextureTest : public RenderFixture
{
};

// The sections are listed as Skin 1 then Skin 0, yet each skin lands at its section's index. For
// Skin 0 (13 x 8, adjust 2, 3), the odd width adds a half-pixel shift to the subtracted x adjust,
// giving -2 - 0.5 = -2.5. The even height adds no shift, so y is the adjust, 3.
TEST_F(TextureTest, IniSectionsGiveSkinsInIndexOrderWithOriginShifts)
{
    writeFile(path("sheet.tga"), makeTga(64, 32, tinted));
    writeText(path("sheet.tga.ini"),
              "[Skin 1]\nleft=32\ntop=0\nwidth=32\nheight=32\n"
              "[Skin 0]\nleft=0\ntop=4\nwidth=13\nheight=8\norigin_adjust_x=2\norigin_adjust_y=3\n");
    // Taken before construction so that the difference below is exactly what this texture's upload
    // counted.
    const int64_t before = residentTextureBytes;
    Texture texture(widePath("sheet.tga"), 0);
    ASSERT_EQ(texture.skins.size(), 2u);
    const Quad* first = quadAt(texture, 0);
    const Quad* second = quadAt(texture, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->pixelRect.left, 0);
    EXPECT_EQ(first->pixelRect.top, 4);
    EXPECT_EQ(first->pixelRect.bottom, 12);
    EXPECT_EQ(first->pixelRect.right, 13);
    EXPECT_EQ(first->origin, Vector3(-2.5f, 3.0f, 0.0f));
    EXPECT_EQ(first->width, 13.0f);
    EXPECT_EQ(first->height, 8.0f);
    EXPECT_EQ(second->pixelRect.left, 32);
    EXPECT_EQ(second->origin, Vector3(0.0f, 0.0f, 0.0f));
    // The uv values are fractions of the padded 256-wide texture, not of the 64 x 32 image: left
    // 32 / 256, and bottom is top 0 plus height 32, over 256.
    EXPECT_FLOAT_EQ(second->uvLeft, 32.0f / 256.0f);
    EXPECT_FLOAT_EQ(second->uvBottom, 32.0f / 256.0f);
    // Without delayed loading the texture is uploaded at once, in a 256 x 256 texture.
    EXPECT_TRUE(texture.hasGLTexture());
    EXPECT_EQ(texture.realWidth, 256);
    // Four bytes a texel because the tinted image is not grey; the 256 x 256 padding is counted in
    // full.
    EXPECT_EQ(residentTextureBytes - before, 256 * 256 * 4);
    EXPECT_TRUE(texture.bHasAlpha);
}

// A 13 x 7 image has odd sides, so the lone skin gets both half-pixel shifts: x -0.5 and y +0.5.
TEST_F(TextureTest, WithoutIniOneSkinCoversTheImage)
{
    writeFile(path("odd.tga"), makeTga(13, 7, grey));
    Texture texture(widePath("odd.tga"), 0);
    ASSERT_EQ(texture.skins.size(), 1u);
    const Quad* quad = quadAt(texture, 0);
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->pixelRect.right, 13);
    EXPECT_EQ(quad->pixelRect.bottom, 7);
    EXPECT_EQ(quad->origin, Vector3(-0.5f, 0.5f, 0.0f)); // only the half-pixel shifts
}

// With the simulation, every side here ends up 256 except the flags-4 case, whose height 300
// becomes 512. Without it, sides round up to a power of two: 300 x 200 gives 512 x 256, and 0 x 0
// gives 1 x 1.
TEST_F(TextureTest, SizeRulesWithAndWithoutTheSimulation)
{
    struct Case
    {
        bool bSimulate;
        int w, h, flags;
        int realWidth, realHeight;
    };
    const Case cases[] = {
        {true, 256, 256, 0, 256, 256},  {true, 0, 0, 0, 256, 256},     {false, 0, 0, 0, 1, 1},
        {false, 300, 200, 0, 512, 256}, {true, 100, 300, 4, 256, 512}, {true, 300, 10, 0, 256, 256},
    };
    for (const Case& c : cases)
    {
        // Set before each Texture is built, so each case's createEmptyTexture sees its own
        // setting.
        device->bSimulate256x256TextureHW = c.bSimulate;
        Texture texture(1, 1, 0);
        texture.createEmptyTexture(c.w, c.h, c.flags, true);
        EXPECT_EQ(texture.realWidth, c.realWidth) << c.w << "x" << c.h;
        EXPECT_EQ(texture.realHeight, c.realHeight) << c.w << "x" << c.h;
        // After createEmptyTexture the reported width is the real, padded width.
        EXPECT_EQ(texture.width, c.realWidth);
    }
}

// A 300 x 200 image does not fit one 256 texture, so it is split over two tiles; the second tile
// starts at x 254, as its name shows.
TEST_F(TextureTest, OversizedImageIsSplitOverTilesWithTiledSkins)
{
    writeFile(path("wide.tga"), makeTga(300, 200, grey));
    writeText(path("wide.tga.ini"), "[Skin 0]\nleft=250\ntop=0\nwidth=10\nheight=20\n"
                                    "[Skin 1]\nleft=10\ntop=10\nwidth=20\nheight=20\norigin_adjust_x=4\n");
    Texture texture(widePath("wide.tga"), 0);
    ASSERT_EQ(texture.tileHolder->countChildren(), 2);
    EXPECT_FALSE(texture.hasGLTexture()) << "a tiled texture has no OpenGL object of its own";
    Texture* tile0 = static_cast<Texture*>(texture.tileHolder->childAt(0));
    Texture* tile1 = static_cast<Texture*>(texture.tileHolder->childAt(1));
    EXPECT_EQ(tile0->name, widePath("wide.tga") + L"@(0,0)");
    EXPECT_EQ(tile1->name, widePath("wide.tga") + L"@(254,0)");
    EXPECT_TRUE(tile0->hasGLTexture());
    EXPECT_TRUE(tile1->hasGLTexture());

    // Skin 0 spans x 250 to 260 and so crosses the tile boundary. It becomes a TiledQuadSkin with
    // one cell per tile, each cell's rectangle in its own tile's pixels and its pTexture pointing
    // at that tile.
    TiledQuadSkin* across = dynamic_cast<TiledQuadSkin*>(texture.getSkin(0));
    ASSERT_NE(across, nullptr);
    ASSERT_EQ(across->numTiles, 2);
    const PixelRect a = across->tiles[0]->pixelRect;
    const PixelRect b = across->tiles[1]->pixelRect;
    EXPECT_EQ((std::vector<int>{a.left, a.top, a.bottom, a.right}), (std::vector<int>{251, 0, 20, 255}));
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.bottom, b.right}), (std::vector<int>{1, 0, 20, 7}));
    EXPECT_EQ(across->tiles[0]->pTexture, tile0);
    EXPECT_EQ(across->tiles[1]->pTexture, tile1);
    // Over both cells, the tiled skin keeps the 10-pixel width given in the description.
    EXPECT_EQ(across->width, 10.0f);

    // Skin 1 lies wholly inside the first tile, yet it is still a TiledQuadSkin, with one cell.
    // Its origin is -4, from origin_adjust_x; the even width 20 adds no half-pixel shift.
    TiledQuadSkin* inside = dynamic_cast<TiledQuadSkin*>(texture.getSkin(1));
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->numTiles, 1);
    EXPECT_EQ(inside->origin, Vector3(-4.0f, 0.0f, 0.0f)) << "the sprite-sheet origin carries over";
}

// Halved, 300 x 200 becomes 150 x 100, which fits one 256 texture, so no tiles are made. width and
// height come out at design scale, 256 x 2 = 512, and the quad keeps the image's 300 x 200.
TEST_F(TextureTest, HalvingFlagKeepsTheDesignSize)
{
    writeFile(path("big.tga"), makeTga(300, 200, grey));
    Texture texture(widePath("big.tga"), Texture::FLAG_HALVE);
    EXPECT_EQ(texture.tileHolder->countChildren(), 0);
    EXPECT_EQ(texture.scaleFactor, 2);
    EXPECT_EQ(texture.width, 512);
    EXPECT_EQ(texture.height, 512);
    const Quad* quad = quadAt(texture, 0);
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->width, 300.0f);
    EXPECT_EQ(quad->height, 200.0f);
    EXPECT_TRUE(texture.hasGLTexture());
}

// Only the change into the lost presentation purges. The skins outlive the purge, and useTexture
// uploads again, counting the same 256 x 256 x 4 bytes back.
TEST_F(TextureTest, LostPresentationPurgesAndTheNextUseRestores)
{
    writeFile(path("a.tga"), makeTga(32, 32, tinted));
    Texture texture(widePath("a.tga"), 0);
    ASSERT_TRUE(texture.hasGLTexture());
    const int64_t resident = residentTextureBytes;

    texture.onIXOmodeChange(IXO_MODE_OK, IXO_MODE_INACTIVE);
    EXPECT_TRUE(texture.hasGLTexture()) << "3 to 2 keeps it";
    texture.onIXOmodeChange(IXO_MODE_INACTIVE, IXO_MODE_PRESENTATION_LOST);
    EXPECT_FALSE(texture.hasGLTexture());
    EXPECT_EQ(residentTextureBytes, resident - 256 * 256 * 4);
    ASSERT_EQ(texture.skins.size(), 1u) << "skins stay";

    texture.useTexture();
    EXPECT_TRUE(texture.hasGLTexture());
    EXPECT_EQ(residentTextureBytes, resident);
}

TEST_F(TextureTest, ResidentBytesFollowATextureWhoseNameOpenGLForgot)
{
    // OpenGL can forget a texture's name behind the texture's back (a lost context, or no context
    // at all): the bytes counted for it must still come back, and a re-creation counts them once.
    writeFile(path("a.tga"), makeTga(32, 32, tinted));
    const int64_t before = residentTextureBytes;
    {
        Texture texture(widePath("a.tga"), 0);
        ASSERT_TRUE(texture.hasGLTexture());
        GLuint handle = texture.glTexHandle;
        // Deleting the name behind the texture's back makes hasGLTexture false, while the bytes
        // counted for it stay counted.
        glDeleteTextures(1, &handle);
        ASSERT_FALSE(texture.hasGLTexture());

        texture.useTexture();
        EXPECT_TRUE(texture.hasGLTexture());
        EXPECT_EQ(residentTextureBytes - before, 256 * 256 * 4) << "the re-created texture counts once";

        handle = texture.glTexHandle;
        glDeleteTextures(1, &handle);
        // Purging after the name is already dead must still subtract its bytes and clear the
        // handle to 0.
        texture.purge();
        EXPECT_EQ(residentTextureBytes, before) << "a purge gives back what the dead name counted";
        EXPECT_EQ(texture.glTexHandle, 0u);
        texture.useTexture();
        EXPECT_EQ(residentTextureBytes - before, 256 * 256 * 4);
        handle = texture.glTexHandle;
        // The name is killed again so that the destructor, at the closing brace, also meets a dead
        // name.
        glDeleteTextures(1, &handle);
    }
    EXPECT_EQ(residentTextureBytes, before) << "so does the destructor";
}

// The broadcast purges both tiles of the split image, and using either tile alone must bring both
// back.
TEST_F(TextureTest, UsingOneTileRestoresEveryTile)
{
    writeFile(path("wide.tga"), makeTga(300, 200, grey));
    Texture texture(widePath("wide.tga"), 0);
    Texture* tile0 = static_cast<Texture*>(texture.tileHolder->childAt(0));
    Texture* tile1 = static_cast<Texture*>(texture.tileHolder->childAt(1));
    // The same mode change is sent to every registered object, so both tiles, and not just the
    // parent, hear of it.
    engine->forEachRegistered([](IxoBase* object) { object->onIXOmodeChange(2, 1); });
    EXPECT_FALSE(tile0->hasGLTexture());
    EXPECT_FALSE(tile1->hasGLTexture());
    tile1->useTexture();
    EXPECT_TRUE(tile0->hasGLTexture());
    EXPECT_TRUE(tile1->hasGLTexture());
}

// The texture is used in frame 10. A memory warning in frame 11 spares it, but one in frame 12
// purges it.
TEST_F(TextureTest, MemoryWarningSparesTexturesUsedInTheLastTwoFrames)
{
    writeFile(path("a.tga"), makeTga(8, 8, grey));
    Texture texture(widePath("a.tga"), 0);
    engine->frameNumber = 10;
    texture.useTexture();
    texture.useTexture();
    // Two uses within one frame count as one texture, and the texel count is the padded 256 x 256,
    // not 8 x 8.
    EXPECT_EQ(engine->statTexturesUsed, 1) << "counted once per frame";
    EXPECT_EQ(engine->statTexelsUsed, 256 * 256);
    engine->frameNumber = 11;
    texture.onMemoryWarning();
    EXPECT_TRUE(texture.hasGLTexture());
    engine->frameNumber = 12;
    texture.onMemoryWarning();
    EXPECT_FALSE(texture.hasGLTexture());
}

// The image entry is 64 bytes of 0xEE, not a TGA, so anything but the packed description would
// fail. The description declares a 40 x 20 sheet with two skins.
TEST_F(TextureTest, ArchiveModeTakesThePackedDescriptionWithoutDecoding)
{
    // The image entry is not an image at all: building the texture must not decode it.
    SpriteSheetRecord record;
    record.header.width = 40;
    record.header.height = 20;
    record.header.alpha = 1;
    record.header.count = 2;
    record.skins.push_back({0, 0, 20, 20, 0, 0});
    record.skins.push_back({20, 0, 20, 20, 1, 0});
    ByteBuffer packed;
    record.pack(packed);
    WadWriter writer;
    ASSERT_TRUE(writer.addFile("gfx/ship.tga", std::vector<uint8_t>(64, 0xEE)));
    ASSERT_TRUE(writer.addFile("gfx/ship.tga.ini.preload",
                               std::vector<uint8_t>(packed.bytes, packed.bytes + packed.size)));
    std::vector<uint8_t> archive;
    ASSERT_TRUE(writer.build(archive));
    writeFile(path("test.dat"), archive);
    engine->fileManager->useWad(widePath("test.dat"));
    engine->fileManager->bReadFromDisk = false;
    // With delayed loading on, the constructor only reads the description; the upload waits for
    // the first use.
    engine->bEnableDelayedLoad = true;

    Texture texture(L"gfx/ship.tga", 0);
    ASSERT_EQ(texture.skins.size(), 2u);
    EXPECT_EQ(texture.requestedWidth, 40);
    EXPECT_FALSE(texture.hasGLTexture()) << "nothing uploaded before the first use";
    const Quad* second = quadAt(texture, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->pixelRect.left, 20);
    // The second skin is 20 wide, an even width with no half-pixel shift, so its -1 comes from the
    // record's 1.
    EXPECT_EQ(second->origin.x, -1.0f);
    EXPECT_FALSE(texture.bReadFromDisk);
}

namespace
{
// The texels of the texture's level 0, realWidth x realHeight, rows from the top.
std::vector<Rgba> texelsOf(Texture& texture)
{
    // useTexture binds the texture, restoring it if it was purged; glGetTexImage then reads
    // whatever texture is bound.
    texture.useTexture();
    std::vector<Rgba> texels(static_cast<size_t>(texture.realWidth) *
                             static_cast<size_t>(texture.realHeight));
    // Pack alignment 1, so OpenGL writes each row with no padding at its end and the vector's
    // indexing holds.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return texels;
}

// Each channel depends on x or y, so a texel read from the wrong place shows up as a mismatch.
Rgba pattern(int x, int y)
{
    return {static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 7), static_cast<uint8_t>(x ^ y),
            static_cast<uint8_t>(255 - x - y)};
}
}

// A texture from an archive keeps no decoded copy once it is in OpenGL; a presentation reset, in
// which the context and every texture in it are lost, brings back the very same texels, decoded
// again from the archive.
TEST_F(TextureTest, PresentationResetRestoresTheSameTexelsFromTheArchive)
{
    struct Case
    {
        const char* name;
        int width, height, flags;
    };
    const Case cases[] = {
        {"gfx/padded.tga", 40, 21, 0},                       // padded to 256 x 256
        {"gfx/exact.tga", 256, 256, 0},                      // the real size itself
        {"gfx/halved.tga", 300, 200, Texture::FLAG_HALVE},   // halved to fit, then padded
        {"gfx/font.tga", 64, 16, Texture::FLAG_KEEP_SOURCE}, // a font sheet, with its source
    };
    WadWriter writer;
    for (const Case& c : cases)
    {
        SpriteSheetRecord record;
        record.header.width = c.width;
        record.header.height = c.height;
        record.header.alpha = 1;
        record.header.count = 1;
        record.skins.push_back({0, 0, c.width, c.height, 0, 0});
        ByteBuffer packed;
        record.pack(packed);
        ASSERT_TRUE(writer.addFile(c.name, makeTga(c.width, c.height, pattern)));
        ASSERT_TRUE(writer.addFile(std::string(c.name) + ".ini.preload",
                                   std::vector<uint8_t>(packed.bytes, packed.bytes + packed.size)));
    }
    std::vector<uint8_t> archive;
    ASSERT_TRUE(writer.build(archive));
    writeFile(path("test.dat"), archive);
    engine->fileManager->useWad(widePath("test.dat"));
    engine->fileManager->bReadFromDisk = false;
    // Delayed loading is off, so every case is uploaded while the Texture is being built.
    engine->bEnableDelayedLoad = false;

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The count of decoded image bytes held in memory. It shows whether the texture kept a
        // decoded copy after the upload.
        const int32_t decodedBefore = residentMemoryImageFileBytes;
        Texture texture(utf8ToWide(c.name), c.flags);
        ASSERT_TRUE(texture.hasGLTexture());
        const std::vector<Rgba> before = texelsOf(texture);
        if (c.flags & Texture::FLAG_KEEP_SOURCE)
        {
            // FLAG_KEEP_SOURCE keeps the whole decoded image, width x height x 4 bytes; here 64 x
            // 16 x 4.
            EXPECT_EQ(residentMemoryImageFileBytes - decodedBefore, c.width * c.height * 4)
                << "a font sheet keeps its source for the glyph cache";
        }
        else
        {
            EXPECT_EQ(residentMemoryImageFileBytes, decodedBefore) << "no decoded copy once in OpenGL";
        }
        // Halved texels are downscaled, so they cannot be compared with the source pattern at the
        // same coordinates.
        if (!(c.flags & Texture::FLAG_HALVE))
        {
            const int shown = c.width - 1;
            // Rows run from the top, so the image's last texel, (width - 1, height - 1), sits at
            // (height - 1) x realWidth + width - 1.
            EXPECT_EQ(before[static_cast<size_t>((c.height - 1) * texture.realWidth + shown)],
                      pattern(shown, c.height - 1));
        }
        if (c.width < texture.realWidth)
        {
            // Index width in row 0 is the first texel right of the image, and height x realWidth
            // starts the first row below it; both must be transparent black.
            EXPECT_EQ(before[static_cast<size_t>(c.width)], (Rgba{0, 0, 0, 0})) << "padding right";
        }
        if (c.height < texture.realHeight)
        {
            EXPECT_EQ(before[static_cast<size_t>(c.height * texture.realWidth)], (Rgba{0, 0, 0, 0}))
                << "padding below";
        }
        // Recorded so the restored texture can be checked for the same halving and design width.
        const int32_t scale = texture.scaleFactor;
        const int32_t designWidth = texture.width;

        // The reset as the engine goes through it: every object hears of the lost presentation,
        // then the device makes its window and context again.
        engine->changeIXOmode(IXO_MODE_INACTIVE);
        engine->changeIXOmode(IXO_MODE_PRESENTATION_LOST);
        EXPECT_FALSE(texture.hasGLTexture());
        // The window and context are made again before the mode returns to OK, as in the engine's
        // own reset.
        ASSERT_TRUE(device->restorePresentation(true));
        engine->changeIXOmode(IXO_MODE_OK);

        const std::vector<Rgba> after = texelsOf(texture);
        // The whole vector is compared, so even the padding must come back as zeros.
        EXPECT_TRUE(after == before) << "every texel, padding included, comes back";
        EXPECT_EQ(texture.scaleFactor, scale);
        EXPECT_EQ(texture.width, designWidth);
        if (!(c.flags & Texture::FLAG_KEEP_SOURCE))
        {
            EXPECT_EQ(residentMemoryImageFileBytes, decodedBefore) << "nor after restoring";
        }
    }
}

namespace
{
Rgba greyRamp(int x, int y)
{
    const uint8_t v = static_cast<uint8_t>(x * 9 + y * 5);
    return {v, v, v, static_cast<uint8_t>(255 - x - y)};
}

// Grey but one pixel, whose green is one step off.
Rgba almostGrey(int x, int y)
{
    Rgba pixel = greyRamp(x, y);
    if (x == 3 && y == 2)
        pixel.g = static_cast<uint8_t>(pixel.g + 1);
    return pixel;
}

// Binds the texture, leaving it bound, and asks OpenGL for level 0's internal format.
GLint internalFormatOf(const Texture& texture)
{
    glBindTexture(GL_TEXTURE_2D, texture.glTexHandle);
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    return format;
}
}

// An image whose every pixel is grey is kept by OpenGL in two bytes a texel, and OpenGL gives the
// very same RGBA texels back, padding included, before and after a lost presentation; one
// coloured pixel keeps the image in four.
TEST_F(TextureTest, GreyImagesAreKeptInTwoBytesATexelWithTheSameTexels)
{
    struct Case
    {
        const char* name;
        int width, height, flags;
        Rgba (*pixels)(int, int);
        bool bGrey;
    };
    const Case cases[] = {
        {"grey.tga", 40, 21, 0, greyRamp, true},                          // padded
        {"sheet.tga", 64, 16, Texture::FLAG_KEEP_SOURCE, greyRamp, true}, // a font sheet
        {"almost.tga", 40, 21, 0, almostGrey, false},
        {"colour.tga", 40, 21, 0, pattern, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeFile(path(c.name), makeTga(c.width, c.height, c.pixels));
        const int64_t before = residentTextureBytes;
        Texture texture(widePath(c.name), c.flags);
        ASSERT_TRUE(texture.hasGLTexture());
        EXPECT_EQ(internalFormatOf(texture), c.bGrey ? GL_LUMINANCE8_ALPHA8 : GL_RGBA8);
        // The grey cases count 256 x 256 x 2 bytes, the others x 4, padding included in both.
        EXPECT_EQ(residentTextureBytes - before, 256 * 256 * (c.bGrey ? 2 : 4));

        // Pass 0 checks the texture as made and pass 1 checks it after a purge; each pass ends by
        // purging, which must give back every counted byte.
        for (int pass = 0; pass < 2; ++pass)
        {
            SCOPED_TRACE(pass ? "after a lost presentation" : "as made");
            // OpenGL reads luminance back into red alone; texturing gives it on all three.
            std::vector<Rgba> texels = texelsOf(texture);
            if (c.bGrey)
                for (Rgba& texel : texels)
                    texel.g = texel.b = texel.r;
            for (int y = 0; y < texture.realHeight; ++y)
                for (int x = 0; x < texture.realWidth; ++x)
                {
                    // Outside the image, in the padding, every texel must be transparent black.
                    const Rgba expected = x < c.width && y < c.height ? c.pixels(x, y) : Rgba{0, 0, 0, 0};
                    ASSERT_EQ(texels[static_cast<size_t>(y * texture.realWidth + x)], expected)
                        << "texel " << x << ", " << y;
                }
            texture.onIXOmodeChange(IXO_MODE_INACTIVE, IXO_MODE_PRESENTATION_LOST);
            EXPECT_EQ(residentTextureBytes, before);
        }
        texture.useTexture();
        // Restored after the second purge, the texture still uses the format that matches its
        // greyness.
        EXPECT_EQ(internalFormatOf(texture), c.bGrey ? GL_LUMINANCE8_ALPHA8 : GL_RGBA8);
    }

    // Every tile of a grey image that is split over tiles.
    writeFile(path("wide.tga"), makeTga(300, 200, greyRamp));
    Texture wide(widePath("wide.tga"), 0);
    ASSERT_GT(wide.tileHolder->countChildren(), 1);
    // tileHolder's children form a linked list of tile textures, and each one must be grey.
    for (BasicLink* node = wide.tileHolder->firstChild; node; node = node->next)
        EXPECT_EQ(internalFormatOf(*static_cast<Texture*>(node)), GL_LUMINANCE8_ALPHA8);
}

// A 20-pixel skin at x 290 reaches 310, past the 300-pixel image.
TEST_F(TextureTest, TiledSkinOutsideTheImageIsRefusedNotIndexed)
{
    // Its cells would name a third tile column that does not exist.
    writeFile(path("wide.tga"), makeTga(300, 200, grey));
    writeText(path("wide.tga.ini"), "[Skin 0]\nleft=290\ntop=0\nwidth=20\nheight=20\n");
    // EXPECT_EXIT runs the block in a child process and matches the pattern against that child's
    // standard error. dup2(2, 1) points standard output at standard error, so the report can be
    // matched.
    EXPECT_EXIT(
        {
            dup2(2, 1);                 // the report goes to standard output
            engine->graphics = nullptr; // no crash screenshot from the forked test
            Texture texture(widePath("wide.tga"), 0);
        },
        ::testing::ExitedWithCode(255),
        "Sprite-sheet description .*wide.tga.ini is damaged: skin 0 \\(290, 0, 20 x 20\\) lies outside the "
        "300x200 image");
}

// Skipped unless VK_BIN_DIR names a directory with the built archive in it. Each texture is
// checked against its packed description and then drawn.
TEST_F(TextureTest, BuiltArchiveTexturesLoadFromTheirPackedDescriptions)
{
    const char* bin = std::getenv("VK_BIN_DIR");
    const std::string archive = bin ? std::string(bin) + "/BrenqWelkodemo.dat" : std::string();
    FILE* probe = archive.empty() ? nullptr : std::fopen(archive.c_str(), "rb");
    if (!probe)
        GTEST_SKIP() << "no built archive in VK_BIN_DIR";
    std::fclose(probe);
    engine->fileManager->useWad(utf8ToWide(archive));
    engine->fileManager->bReadFromDisk = false;

    const std::wstring suffix = L".ini.preload";
    int loaded = 0;
    for (const auto& entry : engine->fileManager->directory)
    {
        const std::wstring& name = entry.first;
        // Only names longer than the suffix and ending in it are kept; the image name is what
        // remains once the suffix is cut.
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::wstring image = name.substr(0, name.size() - suffix.size());
        SCOPED_TRACE(wideToUtf8(image));
        const SpriteSheetRecord record = SpriteSheetRecord::read(image);
        Texture texture(image, 0);
        EXPECT_EQ(texture.skins.size(), record.skins.size());
        EXPECT_EQ(texture.requestedWidth, record.header.width);
        // Cleared before each texture, so an OpenGL error that is latched belongs to this
        // texture's draws.
        device->latchedGLError = 0;
        for (Skin* skin : texture.skins)
        {
            Renderable r;
            r.pSkin = skin;
            r.updateVisuals();
            r.render();
        }
        EXPECT_EQ(device->latchedGLError, 0u);
        // At most 40 textures are loaded, which keeps the test short on a large archive.
        if (++loaded == 40)
            break;
    }
    EXPECT_GT(loaded, 0);
}
