// The built-in debug font: its glyph tables, measuring and rasterising without a window, and
// drawing through its cache with a real OpenGL context (Mesa under a private Xvfb display),
// where the console's camera shows one world unit per window pixel.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ByteBuffer.h"
#include "Camera.h"
#include "Console.h"
#include "FontCache.h"
#include "FontCacheEntry.h"
#include "FontGDI.h"
#include "GLTestDisplay.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Logger.h"
#include "MemoryImageFile.h"
#include "MemoryIniFile.h"
#include "TempFolder.h"

namespace
{
using Pixels = std::set<std::pair<int, int>>; // lit (x, y), y down from the text's top

// The lit pixels of an image: opaque white, everything else transparent black.
Pixels litPixels(const MemoryImageFile& image)
{
    // Images are four bytes a pixel, row by row from the top; any pixel that is neither fully
    // white nor fully clear fails the test, so the rasteriser must produce only those two values.
    Pixels lit;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            const uint8_t* p = image.pImageData + (y * image.width + x) * 4;
            const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
            const bool clear = p[0] == 0 && p[1] == 0 && p[2] == 0 && p[3] == 0;
            EXPECT_TRUE(white || clear) << "pixel " << x << "," << y;
            if (white)
                lit.insert({x, y});
        }
    return lit;
}

Pixels rasterized(const std::wstring& text)
{
    // rasterize hands back an image the caller deletes, or null when nothing in the text is
    // drawable; null becomes an empty set.
    MemoryImageFile* image = FontGDI::rasterize(text);
    if (!image)
        return Pixels();
    Pixels lit = litPixels(*image);
    delete image;
    return lit;
}

TEST(FontGDIGlyphs, WidthsFollowTheCharacterClasses)
{
    const struct
    {
        const char* characters;
        int width;
    } classes[] = {
        {"!.:Ii|", 1},
        {" '(),;[]`fjlt", 2},
        {"<>@KNQq~", 4},
        {"#$%&*/MW\\^mw", 5},
        {"\"+-0123456789=?ABCDEFGHJLOPRSTUVXYZ_abcdeghknoprsuvxyz{}", 3},
    };
    // The five class strings hold 95 characters, one for each printable code from 32 to 126, so
    // the count shows that every one is classified exactly once.
    int classified = 0;
    for (const auto& c : classes)
        for (const char* p = c.characters; *p; ++p, ++classified)
            EXPECT_EQ(FontGDI::glyphWidths[static_cast<int>(*p)], c.width) << "'" << *p << "'";
    EXPECT_EQ(classified, 95) << "every printable character is in one class";
    // Control codes 0 to 31 are one pixel wide, and 127 is four.
    for (int code = 0; code < 32; ++code)
        EXPECT_EQ(FontGDI::glyphWidths[code], 1) << "control " << code;
    EXPECT_EQ(FontGDI::glyphWidths[127], 4);
}

TEST(FontGDIGlyphs, TellingGlyphsHaveTheirStoredRows)
{
    const struct
    {
        int code;
        uint8_t rows[9]; // bottom row first
    } glyphs[] = {
        {'A', {0x00, 0x00, 0xa0, 0xa0, 0xa0, 0xe0, 0xa0, 0xa0, 0x40}},
        {'g', {0xe0, 0x20, 0xe0, 0xa0, 0xa0, 0xa0, 0xe0, 0x00, 0x00}},
        {',', {0x80, 0x40, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {' ', {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0, {0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00}},
        {31, {0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00}},
    };
    // After the named glyphs, each row of all 128 glyphs is masked with 0xFF shifted right by the
    // glyph's width. For width 3 the mask is 0x1F, so only the three highest bits, the leftmost
    // columns, may be set.
    for (const auto& g : glyphs)
        for (int r = 0; r < 9; ++r)
            EXPECT_EQ(FontGDI::glyphBitmaps[g.code][r], g.rows[r]) << "code " << g.code << " row " << r;
    // No glyph lights a column beyond its width.
    for (int code = 0; code < 128; ++code)
        for (int r = 0; r < 9; ++r)
            EXPECT_EQ(FontGDI::glyphBitmaps[code][r] & (0xFF >> FontGDI::glyphWidths[code]), 0)
                << "code " << code << " row " << r;
}

TEST(FontGDIRaster, GlyphsLandBottomRowLastAndAdvanceByWidthPlusOne)
{
    // 'A' is three pixels wide, so the second copy starts 4 to the right: its width plus one blank
    // column.
    Pixels expectedA = {{1, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}, {0, 3}, {1, 3},
                        {2, 3}, {0, 4}, {2, 4}, {0, 5}, {2, 5}, {0, 6}, {2, 6}};
    EXPECT_EQ(rasterized(L"A"), expectedA);
    Pixels expectedAA = expectedA;
    for (const auto& p : expectedA)
        expectedAA.insert({p.first + 4, p.second});
    EXPECT_EQ(rasterized(L"AA"), expectedAA);
    EXPECT_EQ(rasterized(L"\x01"), (Pixels{{0, 4}})) << "a control character is one dot at mid-height";
    // 127 is the 4-pixel block of the top 7 rows.
    Pixels block;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 4; ++x)
            block.insert({x, y});
    EXPECT_EQ(rasterized(L"\x7f"), block);
    // Characters above 127 take no room and draw nothing.
    EXPECT_EQ(rasterized(L"\x00e9"
                         L"A\x20ac"),
              expectedA);
}

TEST(FontGDIRaster, ImagesAreTheMeasuredWidthByNineRows)
{
    const struct
    {
        const wchar_t* text;
        int width;
    } cases[] = {{L"AB", 8}, {L"", 0}, {L"\x00e9\x4e2d", 0}, {L"Il", 5}, {L"MW", 12}, {L"\x7f", 5}};
    for (const auto& c : cases)
    {
        MemoryImageFile* image = FontGDI::rasterize(c.text);
        if (c.width == 0)
        {
            EXPECT_EQ(image, nullptr);
            continue;
        }
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, 9);
        delete image;
    }
}

// An engine without parts and, for the drawing tests, a video device with an 800 x 480 window.
class FontGDITest : public GLTestDisplay<>
{
protected:
    // As in the console tests, HOME points at a temporary folder; the engine gets an empty
    // configuration and hq2x set to 1 before any window is opened.
    FontGDITest() : homeScope("HOME", home.path().c_str())
    {
        engine = new Ixo(Ixo::WithoutParts());
        engine->hq2x = 1;
        engine->userConfig = new MemoryIniFile(ByteBuffer());
    }

    // The console and the font are deleted and their pointers cleared before the window is closed,
    // and the engine is deleted last.
    ~FontGDITest() override
    {
        delete engine->console;
        engine->console = nullptr;
        delete engine->fontGDI;
        engine->fontGDI = nullptr;
        closeWindow(engine);
        delete engine;
    }

    // The logger comes first, then a window with bilinear filtering, then the font and the
    // console, whose camera drawAndRead uses.
    void openDevice()
    {
        engine->logger = new Logger();
        gltest::WindowOptions window;
        window.bBilinearFilter = true;
        ASSERT_NO_FATAL_FAILURE(openWindow(engine, window));
        engine->fontGDI = new FontGDI();
        engine->console = new Console();
    }

    // One frame with text drawn at world (x, y) of the console's camera; the lit window pixels,
    // as (x, y) offsets from the window point that world (x, y) maps to, y down.
    Pixels drawAndRead(float x, float y, int flags, const std::wstring& text)
    {
        // Each call counts as a new frame; the console's camera is ticked and rendered so that
        // world coordinates map one unit to one window pixel around the window centre.
        ++engine->frameNumber;
        device->setInitialFrameRenderState();
        Camera* camera = engine->console->pCamera;
        camera->tick(0.0, 0.0);
        camera->render();
        engine->fontGDI->drawTextAt(x, y, 0.0f, 0xFFFFFFFFu, flags, text);
        const std::vector<uint8_t> pixels = readWindowPixels();
        Pixels lit;
        for (int row = 0; row < 480; ++row)
            for (int column = 0; column < 800; ++column)
            {
                // Pixels are read four bytes each, with row 0 at the bottom. For a draw at (-123,
                // 57), window column 277 gives x offset 277 - 400 + 123 = 0 and window row 296
                // gives y offset 57 + 239 - 296 = 0, the text's top-left; row 288 gives y offset
                // 8.
                const uint8_t* p = &pixels[static_cast<size_t>(row * 800 + column) * 4];
                if (p[0] == 0 && p[1] == 0 && p[2] == 0)
                    continue;
                // With bilinear filtering on, any grey pixel fails, so the drawn text must match
                // the raster pixel for pixel.
                EXPECT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255)
                    << "a partly lit pixel at " << column << "," << row << ": " << int(p[0]);
                // Window column = world x + 400; a row from the bottom covers world y - 240 .. - 239.
                lit.insert({column - 400 - static_cast<int>(x), static_cast<int>(y) + 239 - row});
            }
        return lit;
    }

    static Pixels shifted(const Pixels& pixels, int dx, int dy)
    {
        Pixels moved;
        for (const auto& p : pixels)
            moved.insert({p.first + dx, p.second + dy});
        return moved;
    }

    TempFolder home;
    EnvironmentScope homeScope;
    Ixo* engine = nullptr;
};

TEST_F(FontGDITest, ConstructionSetsTheMetricsAndATenPixelCacheOnTransparentWhite)
{
    FontGDI font;
    EXPECT_EQ(font.pixelHeight, 9);
    EXPECT_EQ(font.fontHeightRaw, 9);
    EXPECT_EQ(font.fontBaselineRaw, 7);
    EXPECT_EQ(font.fontUppercaseLineRaw, 0);
    EXPECT_EQ(font.fontLowercaseLineRaw, 2);
    ASSERT_NE(font.pFontCache, nullptr);
    EXPECT_EQ(font.pFontCache->name, L"<bitmap>9px");
    // The cache line is 10, one more than the 9-pixel height; "AB" measures 3+1+3+1 = 8 wide by 9
    // high.
    EXPECT_EQ(font.pFontCache->lineHeight, 10);
    EXPECT_TRUE(font.pFontCache->bWhiteBackground);
    const PixelPoint extents = font.getTextExtentsRaw(L"AB");
    EXPECT_EQ(extents.x, 8);
    EXPECT_EQ(extents.y, 9);
    // Text made only of characters above 127 measures zero wide, and adding it to the cache
    // returns null without creating an entry.
    EXPECT_EQ(font.getTextExtentsRaw(L"\x00e9\x00e8").x, 0);
    EXPECT_EQ(font.addTextToCache(L"\x00e9\x00e8"), nullptr) << "nothing drawable, nothing cached";
    EXPECT_EQ(font.pFontCache->getEntryCount(), 0);
}

TEST_F(FontGDITest, DrawnTextShowsExactlyTheRasterisedGlyphs)
{
    openDevice();
    // Drawn at (-123, 57), each text's lit pixels must equal its rasterised image once they are
    // mapped back to offsets.
    const wchar_t* texts[] = {L"AB", L"Unknown command: hello", L"g,j|\x01\x7f~", L"frame: fps=30.0"};
    for (const wchar_t* text : texts)
        EXPECT_EQ(drawAndRead(-123.0f, 57.0f, 0, text), rasterized(text))
            << std::string(text, text + wcslen(text));
}

TEST_F(FontGDITest, AlignmentFlagsMoveTheTextByTheFontsMetrics)
{
    openDevice();
    const Pixels plain = rasterized(L"AB");
    const struct
    {
        int flags;
        int dx; // window pixels, right
        int dy; // window pixels, down
    } cases[] = {
        {0, 0, 0},     {4, -4, 0},    {8, -8, 0},     {0x10, 0, -4}, {0x20, 0, -9},
        {0x40, 0, -3}, {0x80, 0, -7}, {0x28, -8, -9}, {9, -8, 0},    {0x100, 0, 0},
    };
    // "AB" is 8 wide and 9 high. Flag 4 moves it left by 4 and flag 8 by the whole 8; 0x20 moves
    // it up by the full 9 and 0x80 by 7, the baseline; 0x10 and 0x40 move it up by 4 and 3. 0x28
    // adds the shifts of 0x20 and 0x08, while bit 1 in 9 and 0x100 add nothing.
    for (const auto& c : cases)
        EXPECT_EQ(drawAndRead(10.0f, -20.0f, c.flags, L"AB"), shifted(plain, c.dx, c.dy))
            << "flags " << c.flags;
}

TEST_F(FontGDITest, TextWiderThanOneStripIsDrawnFromAChainOfStrips)
{
    openDevice();
    std::wstring text;
    for (int i = 0; i < 70; ++i)
        text += (i % 2) ? L"MW" : L"Il";
    // Alternating "Il" (5) and "MW" (12), 35 times each, gives 595 pixels, more than twice 254, so
    // three strips. Drawn from x -390, the text starts at column 10 and ends at 605, inside the
    // 800-pixel window.
    ASSERT_GT(engine->fontGDI->getTextExtentsRaw(text).x, 2 * 254);
    EXPECT_EQ(drawAndRead(-390.0f, 0.0f, 0, text), rasterized(text));
    // The strips hang off the head entry through pNext, and looking the text up again returns that
    // same head.
    FontCacheEntry* head = engine->fontGDI->pFontCache->findText(text);
    ASSERT_NE(head, nullptr);
    int strips = 0;
    for (FontCacheEntry* entry = head; entry; entry = entry->pNext)
        ++strips;
    EXPECT_EQ(strips, 3);
    EXPECT_EQ(engine->fontGDI->getCachedText(text), head) << "drawn again from the same strips";
}
}
