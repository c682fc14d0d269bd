#ifndef TESTFONT_H
#define TESTFONT_H

// A FontQuad of known metrics for the text tests. Without a sheet texture (measuring only) every
// letter and digit is an untextured 5 x 10 glyph with spacing 1 (advance 6) and a space
// advances 4; with a sheet (drawing) the glyphs 'A' to 'H' are solid white 6 x 10 blocks.

#include <algorithm>
#include <cwctype>
#include <memory>
#include <vector>

#include "FontQuad.h"
#include "MemoryImageFile.h"
#include "MenuTestApp.h"
#include "Quad.h"
#include "Texture.h"

class MeasuringFont
{
public:
    static const int GLYPH_WIDTH = 5;
    static const int SPACING = 1;
    static const int ADVANCE = GLYPH_WIDTH + SPACING;
    static const int SPACE = 4;

    explicit MeasuringFont(int height = 20)
    {
        font.missingSymbolWidth = SPACE;
        font.fontHeightRaw = height;
        font.fontHeight = height;
        for (int c = '0'; c <= 'z'; ++c)
        {
            if (!std::iswalnum(static_cast<wint_t>(c)))
                continue;
            Quad* quad = new Quad();
            quad->setSize(static_cast<float>(GLYPH_WIDTH), 10.0f);
            glyphs.emplace_back(quad);
            FontSymbol* symbol = font.getSymbol(c);
            symbol->pBaseQuad = quad;
            symbol->spacing = SPACING;
        }
    }

    FontQuad font;
    std::vector<std::unique_ptr<Quad>> glyphs;
};

// 'A' to 'H' from a sheet texture of solid white blocks of 6 x 10 pixels, 8 pixels apart;
// spacing 1, space 4, line height 10 (at hq2x 1). The cache is created, so both drawing paths
// work. Needs the video device.
class SheetFont
{
public:
    SheetFont()
    {
        MemoryImageFile image(64, 16);
        image.clear(nullptr, false);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 64; ++x)
                if (x % 8 < 6)
                    std::fill(image.pImageData + (y * 64 + x) * 4, image.pImageData + (y * 64 + x) * 4 + 4,
                              255);
        sheet = new Texture(&image, 0);
        menuapp::clearSkins(sheet);
        for (int i = 0; i < 8; ++i)
            menuapp::appendSkin(sheet, menuapp::pixelRect(i * 8, 0, i * 8 + 6, 10));
        font.missingSymbolWidth = 4;
        font.letterSpacing = 1;
        font.fontName = L"testSheet";
        font.addSourceTexture(sheet, 'A', true);
        font.createFontCache();
    }

    ~SheetFont() { delete sheet; }

    FontQuad font;
    Texture* sheet = nullptr;
};

#endif
