#ifndef FONTCACHEENTRY_H
#define FONTCACHEENTRY_H

#include <cstdint>
#include <string>

#include "IxoBase.h"
#include "PixelRect.h"

class FontQuad;
class Quad;
class Renderable;
class Texture;

// One horizontal strip of a font cache texture. A cached text occupies a chain of strips: the
// head (bPrimaryLine, cachedText = the whole text) and its continuations through pNext, each
// showing the next part of the line. A strip is free (head, lastUsedFrame -999), a chain head, or
// a continuation (not head, empty text); it becomes free again only through releaseChain of its
// head.
class FontCacheEntry : public IxoBase
{
public:
    // A strip of texture with the pixel bounds given; margin is the left margin in pixels.
    FontCacheEntry(Texture* texture, int32_t left, int32_t top, int32_t bottom, int32_t right,
                   int32_t margin);
    // Fatal: strips cannot be created by name.
    FontCacheEntry();
    ClassInfo* getClass() const override;
    ~FontCacheEntry() override;

    static ClassInfo* staticClass();

    // Renders as many leading characters of text as fit into the strip with the font's glyphs
    // (base glyphs only: the font draws accents itself); returns how many it placed (at least 1).
    int fillCacheFromFontQuad(const std::wstring& text, FontQuad* font);
    // Copies the columns x0 .. x1 - 1 and rows y0 .. y1 - 1 of an RGBA image (width x height,
    // row-major, top row first) into the strip, with one column of context on each side where
    // the source has one.
    void fillCacheFromGDI(const uint8_t* pixels, int32_t width, int32_t height, int32_t x0, int32_t y0,
                          int32_t y1, int32_t x1);
    // Renders the strip's quad in the colour and frame (Xform) of at; stamps lastUsedFrame.
    void draw(Renderable& at);
    // Frees this strip and every strip chained behind it.
    void releaseChain();

    bool bPrimaryLine;       // heads a chain or is free; false for continuations
    FontCacheEntry* pNext;   // next strip of the same text; not owned
    int32_t lastUsedFrame;   // engine frame number of the last fill or draw; -999 free
    std::wstring cachedText; // the whole text for a chain head; empty otherwise
    Quad* pQuad;             // owned; shows the strip's content from the cache texture
    PixelRect cacheBounds;   // the strip in the cache texture's pixels
    int32_t margin;          // left margin, pixels (= hq2x)

private:
    Texture* cacheTexture() const;
    // Shows the pixel rectangle through the quad, anchored top-left, and uploads the strip.
    void showRect(int32_t left, int32_t top, int32_t bottom, int32_t right);

    FontCacheEntry(const FontCacheEntry&) = delete;
    FontCacheEntry& operator=(const FontCacheEntry&) = delete;
};

#endif
