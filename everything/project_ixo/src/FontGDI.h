#ifndef FONTGDI_H
#define FONTGDI_H

#include <cstdint>
#include <string>

#include "IxoBase.h"
#include "PixelPoint.h"
#include "Vector3.h"

class FontCache;
class FontCacheEntry;
class MemoryImageFile;
class Renderable;

// The built-in 9-pixel ASCII font of the engine's own text: the console and the debug overlays.
// It needs no data file: its 128 glyphs (codes 0 to 127) are compiled in. A text is rasterised
// once into an image in memory and handed to the font's cache, which cuts it into strips;
// drawing always goes through the cache, whatever the video device's bEnableFontCache says.
// Characters above 127 measure nothing and are not drawn.
//
// Glyph tables: glyphWidths[c] is the pixel width of glyph c, which advances by width + 1.
// glyphBitmaps[c] holds 9 bytes, one a row, the bottom row first; bit 7 (0x80) is the leftmost
// pixel. The top 7 rows hold capitals and digits on the baseline, the bottom 2 the descenders.
class FontGDI : public IxoBase
{
public:
    FontGDI();
    ClassInfo* getClass() const override;
    // Deletes the cache.
    ~FontGDI() override;

    static ClassInfo* staticClass();

    // Draws text at (x, y, z) in colour (bytes R, G, B, A in memory order) with the alignment
    // flags: 4 centres and 8 right-aligns on x; 0x10, 0x20, 0x40 and 0x80 raise the text by 4,
    // 9, 3 and 7 units (half height, height, half-way between capital line and baseline, the
    // baseline). Without flags (x, y) is the top-left corner of the text.
    void drawTextAt(float x, float y, float z, uint32_t colour, int flags, const std::wstring& text);
    // The same in the frame (Xform) and colour of at.
    void drawText(Renderable& at, int flags, const std::wstring& text);
    // Rasterises text into new cache strips; the chain head, or null for a text without drawable
    // characters.
    FontCacheEntry* addTextToCache(const std::wstring& text);
    // (width, height) in pixels: width sums glyph width + 1 over the characters 0 to 127.
    PixelPoint getTextExtentsRaw(const std::wstring& text) const;
    // getTextExtentsRaw times the font's scale.
    Vector3 getTextExtents(const std::wstring& text) const;
    // The cached chain head of text, adding it when it is not cached.
    FontCacheEntry* getCachedText(const std::wstring& text);

    // The text rasterised: an image of width x 9 pixels, opaque white glyph pixels on transparent
    // black; null for a text that measures 0. The caller deletes it.
    static MemoryImageFile* rasterize(const std::wstring& text);

    static const int32_t bitmapFontHeight = 9; // rows of every glyph
    static const int32_t glyphWidths[128];     // pixels
    static const uint8_t glyphBitmaps[128][9]; // rows bottom first, bit 7 leftmost

    int32_t pixelHeight;          // 9
    FontCache* pFontCache;        // owned; strips 10 pixels high, cleared to transparent white
    int32_t fontHeightRaw;        // pixels: 9
    int32_t fontBaselineRaw;      // pixels from the top: 7
    int32_t fontUppercaseLineRaw; // pixels from the top: 0
    int32_t fontLowercaseLineRaw; // pixels from the top: 2
    Vector3 scale;                // design units per pixel on each axis; (1, 1, 1)

private:
    FontGDI(const FontGDI&) = delete;
    FontGDI& operator=(const FontGDI&) = delete;
};

#endif
