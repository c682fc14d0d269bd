#ifndef FONTFIXTURE_H
#define FONTFIXTURE_H

// Fixtures of the font tests.
//
// FontTest: an engine without parts with a resource manager and the eight languages; no display.
// Sheets are made in memory (synthetic glyph cells of chosen sizes), which needs no OpenGL as
// long as nothing is drawn.
//
// FontDrawTest: the same with a video device on a private Xvfb display (an 800 x 480 window, so
// one design unit is one pixel) and the file manager, which mounts the built font archives of
// the program's folder (VK_BIN_DIR) and loads the real glyph sheets the way the application's
// loader registers them. Tests that need built data skip without it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BuiltData.h"
#include "ClassInfo.h"
#include "FileManager.h"
#include "FontCache.h"
#include "FontCacheEntry.h"
#include "FontQuad.h"
#include "GLTestDisplay.h"
#include "EngineLanguageHost.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Language.h"
#include "Logger.h"
#include "MemoryFile.h"
#include "MemoryImageFile.h"
#include "MemoryIniFile.h"
#include "MenuTestApp.h"
#include "Quad.h"
#include "Renderable.h"
#include "ResourceManager.h"
#include "TempFolder.h"
#include "Texture.h"
#include "WideString.h"

namespace fonttest
{

// Language indices of the built-in languages.
enum
{
    ENGLISH = 0,
    GERMAN = 2,
    JAPANESE = 5,
    KOREAN = 6,
    POLISH = 7
};

// One synthetic glyph cell: its size in pixels (design units at hq2x 1).
struct Cell
{
    int width;
    int height;
};

using testdata::binDir;

inline bool builtFontArchive(const std::string& codePage)
{
    return testdata::builtFile("BrenqWelkodemo.dat." + codePage);
}

class FontTest : public ::testing::Test
{
protected:
    FontTest() : homeScope("HOME", home.path().c_str()) {}

    void SetUp() override
    {
        engine = new Ixo(Ixo::WithoutParts());
        engine->logger = new Logger();
        engine->resourceManager = new ResourceManager();
        ByteBuffer noSettings;
        engine->userConfig = new MemoryIniFile(noSettings);
        languageHost.mask = &languageMask;
        languageHost.keyNames = keyNames;
        language = new Language(languageHost);
        engine->language = language;
        setLanguage(ENGLISH);
        resourceRoot = new IxoBase();
    }

    void TearDown() override { closeEngine(); }

    virtual void closeEngine()
    {
        if (!engine)
            return;
        delete resourceRoot;
        resourceRoot = nullptr;
        // The user configuration lives in memory only.
        delete engine->userConfig;
        engine->userConfig = nullptr;
        delete engine;
        engine = nullptr;
    }

    void setLanguage(int index) { language->setLanguage(index); }

    // Overrides a text of the current language (a static literal, as the table holds).
    void setText(int id, const wchar_t* text) { language->texts[language->currentLanguage][id] = text; }

    // A sheet texture whose skins are cells of the given sizes, laid out in rows of at most 512
    // pixels with 1-pixel gaps, each cell filled with its own opaque colour. Owned by the fixture.
    Texture* makeSheet(const std::vector<Cell>& cells)
    {
        const int maxWidth = 512;
        std::vector<PixelRect> rects;
        int x = 1;
        int top = 0;
        int rowHeight = 0;
        int width = 1;
        for (const Cell& c : cells)
        {
            if (x + c.width > maxWidth)
            {
                x = 1;
                top += rowHeight + 1;
                rowHeight = 0;
            }
            PixelRect r;
            r.left = x;
            r.top = top;
            r.bottom = top + c.height;
            r.right = x + c.width;
            rects.push_back(r);
            x += c.width + 1;
            width = std::max(width, r.right);
            rowHeight = std::max(rowHeight, c.height);
        }
        const int height = std::max(1, top + rowHeight);
        Texture* sheet = new Texture(width, height, Texture::FLAG_KEEP_SOURCE | Texture::FLAG_LARGE_CAP);
        resourceRoot->appendChild(sheet);
        menuapp::clearSkins(sheet);
        MemoryImageFile* image = sheet->pSavedSourceData;
        image->clear(nullptr, false);
        for (size_t i = 0; i < rects.size(); ++i)
        {
            const PixelRect& r = rects[i];
            menuapp::appendSkin(sheet, r);
            for (int py = r.top; py < r.bottom; ++py)
                for (int px = r.left; px < r.right; ++px)
                {
                    uint8_t* p = image->pImageData + (py * image->width + px) * 4;
                    p[0] = static_cast<uint8_t>(40 + 20 * i);
                    p[1] = static_cast<uint8_t>(255 - 10 * i);
                    p[2] = static_cast<uint8_t>((py - r.top) * 8);
                    p[3] = 255;
                }
        }
        return sheet;
    }

    // n cells of one size.
    Texture* makeUniformSheet(int n, int width, int height)
    {
        return makeSheet(std::vector<Cell>(static_cast<size_t>(n), Cell{width, height}));
    }

    FontQuad* newFont()
    {
        FontQuad* font = new FontQuad();
        resourceRoot->appendChild(font);
        return font;
    }

    TempFolder home;
    EnvironmentScope homeScope;
    Ixo* engine = nullptr;
    Language* language = nullptr;
    IxoBase* resourceRoot = nullptr; // owns the sheets and fonts of a test
    std::wstring languageMask;
    std::wstring keyNames[Language::KEY_NAME_COUNT];
    EngineLanguageHost languageHost; // the store sees the fixture's mask and names
};

// RGBA pixels of the window, rows from the bottom (as OpenGL reads them).
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    const uint8_t* at(int x, int yFromTop) const
    {
        return &pixels[((height - 1 - yFromTop) * width + x) * 4];
    }
    bool lit(int x, int yFromTop) const
    {
        const uint8_t* p = at(x, yFromTop);
        return p[0] > 16 || p[1] > 16 || p[2] > 16;
    }
    // The box of lit pixels in window coordinates (y down); empty (right < left) when none.
    struct Box
    {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        bool empty() const { return right < left; }
        int width() const { return right - left + 1; }
    };
    // The box of the pixels (x, y) for which pick holds, in the window rectangle x left..right-1,
    // y top..bottom-1 (clipped to the picture).
    template <class Pick> Box boxWhere(int left, int top, int right, int bottom, Pick pick) const
    {
        Box box;
        for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width); ++x)
                if (pick(x, y))
                {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }
    Box litBox() const { return litBoxIn(0, 0, width, height); }
    // The lit box inside the window rectangle x left..right-1, y top..bottom-1.
    Box litBoxIn(int left, int top, int right, int bottom) const
    {
        return boxWhere(left, top, right, bottom, [this](int x, int y) { return lit(x, y); });
    }
    // The box of the pixels whose colour differs in other (same size), within columns
    // left..right-1.
    Box changedBox(const Picture& other, int left = 0, int right = 1 << 30) const
    {
        return boxWhere(left, 0, right, height,
                        [&](int x, int y)
                        {
                            const uint8_t* p = at(x, y);
                            const uint8_t* q = other.at(x, y);
                            return p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
                        });
    }
    int differingPixels(const Picture& other) const
    {
        int n = 0;
        for (size_t i = 0; i + 3 < pixels.size() && i + 3 < other.pixels.size(); i += 4)
            if (pixels[i] != other.pixels[i] || pixels[i + 1] != other.pixels[i + 1] ||
                pixels[i + 2] != other.pixels[i + 2])
                ++n;
        return n;
    }
};

// With VK_KEEP_TEMP=1 a picture is kept as "<TMPDIR>/<name>.ppm" (named on the test's output)
// for a look.
inline void keepPicture(const Picture& picture, const std::string& name)
{
    const char* keep = std::getenv("VK_KEEP_TEMP");
    if (!keep || std::string(keep) != "1")
        return;
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name + ".ppm";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    std::fprintf(file, "P6\n%d %d\n255\n", picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            std::fwrite(picture.at(x, y), 1, 3, file);
    std::fclose(file);
    std::printf("picture: %s\n", path.c_str());
}

class FontDrawTest : public GLTestDisplay<FontTest>
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        gltest::WindowOptions window;
        window.bBilinearFilter = true;
        window.bEnableFontCache = true;
        ASSERT_NO_FATAL_FAILURE(openWindow(engine, window));
        engine->fileManager = new FileManager();
    }

    void closeEngine() override
    {
        if (!engine)
            return;
        delete resourceRoot;
        resourceRoot = nullptr;
        closeWindow(engine);
        FontTest::closeEngine();
    }

    // Mounts the font archive of a code page and registers a font's sheets and the code page's
    // code-point table under the names the application's loader gives them.
    void loadSheets(const std::wstring& codePage, const std::wstring& baseName, const std::wstring& prefix,
                    const std::wstring& fileName)
    {
        FileManager* files = engine->fileManager;
        files->useWad(utf8ToWide(binDir()) + L"BrenqWelkodemo.dat." + codePage);
        for (int n = 1;; ++n)
        {
            const std::wstring path = formatString(L"%sgfx/font/%s/%s-%d.tga", prefix.c_str(),
                                                   codePage.c_str(), fileName.c_str(), n);
            if (!files->fileExists(path))
                break;
            Texture* sheet =
                new Texture(path, Texture::FLAG_HALVE | Texture::FLAG_LARGE_CAP | Texture::FLAG_KEEP_SOURCE);
            resourceRoot->appendChild(sheet);
            engine->resourceManager->addResource(formatString(L"%s%d", baseName.c_str(), n), sheet);
        }
        for (int n = 1;; ++n)
        {
            const std::wstring path = formatString(L"%sgfx/font/%s/extra-%s-%d.tga", prefix.c_str(),
                                                   codePage.c_str(), fileName.c_str(), n);
            if (!files->fileExists(path))
                break;
            Texture* sheet = new Texture(path, Texture::FLAG_HALVE | Texture::FLAG_KEEP_SOURCE);
            resourceRoot->appendChild(sheet);
            engine->resourceManager->addResource(formatString(L"%sExtra%d", baseName.c_str(), n), sheet);
        }
        const std::wstring lutName = codePage + L".codepointLUT";
        const std::wstring lutPath = formatString(L"%sgfx/font/%s/%s.codepointLUT.bin", prefix.c_str(),
                                                  codePage.c_str(), codePage.c_str());
        if (!engine->resourceManager->find(lutName, false) && files->fileExists(lutPath))
        {
            MemoryFile* lut = new MemoryFile(lutPath, 0);
            resourceRoot->appendChild(lut);
            engine->resourceManager->addResource(lutName, lut);
        }
    }

    // The program's four fonts, with the settings the application's loader gives them, built
    // for the current language's code page.
    enum FontKind
    {
        TINY,
        SMALL,
        MEDIUM,
        LARGE
    };

    FontQuad* loadFont(FontKind kind)
    {
        static const struct
        {
            const wchar_t* base;
            const wchar_t* prefix;
            const wchar_t* file;
            const wchar_t* name;
            int missing, upper, lower;
            bool cache, white;
        } table[] = {
            {L"fontTinyTex", L"", L"font-tiny", L"fontTiny", 3, 0, 0, true, true},
            {L"fontSmallTex", L"", L"font-small", L"fontSmall", 3, 2, 4, true, true},
            {L"fontMediumTex", L"", L"font-medium", L"fontMedium", 6, 2, 8, true, true},
            {L"fontLargeTex", L"welko-edition/", L"font-large", L"fontLarge", 16, 10, 21, false, false},
        };
        const auto& row = table[kind];
        const std::wstring codePage = language->getText(TXT_LANGUAGECODEPAGE);
        loadSheets(codePage, row.base, row.prefix, row.file);
        FontQuad* font = newFont();
        font->missingSymbolWidth = row.missing;
        font->letterSpacing = 1;
        font->fontUppercaseLineRaw = row.upper;
        font->fontLowercaseLineRaw = row.lower;
        font->bCacheAllowed = row.cache;
        font->bWhiteCacheBackground = row.white;
        if (kind == TINY)
        {
            font->addSourceTexture(
                static_cast<Texture*>(engine->resourceManager->find(std::wstring(row.base) + L"1", true)), 33,
                false);
        }
        else
        {
            font->loadSourceTextures(row.base);
            font->addLanguageCompositeChars();
            font->postLoad();
        }
        font->createFontCache();
        return font;
    }

    // Clears the frame, runs draw, and reads the back buffer.
    Picture capture(const std::function<void()>& draw)
    {
        device->setInitialFrameRenderState();
        draw();
        Picture picture;
        picture.width = device->windowWidth;
        picture.height = device->windowHeight;
        picture.pixels = readWindowPixels();
        return picture;
    }

    // Design point (x, y) (origin bottom-left) as a world point on the plane z = 0.
    static Vector3 world(float x, float y) { return Vector3(x - 400.0f, y - 240.0f, 0.0f); }
};

} // namespace fonttest

#endif
