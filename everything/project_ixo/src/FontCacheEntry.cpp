/*
 * Manages one strip of a font cache texture: the strip owns a Quad that looks into the cache
 * texture at cacheBounds. It fills that rectangle either from a FontQuad's glyph sheets or from a
 * caller's RGBA pixel block, and then draws it. Both fill paths write into the texture's saved
 * source image and end in showRect, which narrows the quad to the written pixels and copies the
 * strip into the texture. Every fill and draw stamps lastUsedFrame with the engine frame number.
 * releaseChain follows pNext to clear every strip of a chain and then unlink them.
 */
#include "FontCacheEntry.h"

#include <algorithm>

#include "ClassInfo.h"
#include "FontQuad.h"
#include "Ixo.h"
#include "IxoAssert.h"
#include "MemoryImageFile.h"
#include "Quad.h"
#include "Renderable.h"
#include "Texture.h"

static ClassInfo fontCacheEntryClass(L"FontCacheEntry", IxoBase::staticClass(), nullptr);

namespace
{
// Gives the engine's frame number, or 0 when getIXO returns null, so the frame stamps never
// dereference a missing engine.
int32_t frameCounter()
{
    Ixo* ixo = getIXO();
    return ixo ? ixo->frameNumber : 0;
}

// Gives the hq2x factor when it exceeds 1 and 1 otherwise, so a hq2x of 0 or less can never shrink
// a width or flip its sign.
int32_t pixelScale()
{
    Ixo* ixo = getIXO();
    return ixo && ixo->hq2x > 1 ? ixo->hq2x : 1;
}
} // namespace

ClassInfo* FontCacheEntry::staticClass()
{
    return &fontCacheEntryClass;
}

ClassInfo* FontCacheEntry::getClass() const
{
    return &fontCacheEntryClass;
}

// Every field gets a defined value before FATAL_ERROR reports the call, and pQuad is null, so the
// destructor's delete has nothing to free.
FontCacheEntry::FontCacheEntry()
    : bPrimaryLine(true), pNext(nullptr), lastUsedFrame(-999), pQuad(nullptr), margin(0)
{
    FATAL_ERROR(L"Empty constructor called (tried to serialize?)");
}

// The quad is pointed at the texture and shows the whole strip at first; lastUsedFrame -999 marks
// the strip as unused.
FontCacheEntry::FontCacheEntry(Texture* texture, int32_t left, int32_t top, int32_t bottom, int32_t right,
                               int32_t newMargin)
    : bPrimaryLine(true), pNext(nullptr), lastUsedFrame(-999), pQuad(new Quad()), margin(newMargin)
{
    cacheBounds.left = left;
    cacheBounds.top = top;
    cacheBounds.bottom = bottom;
    cacheBounds.right = right;
    pQuad->pTexture = texture;
    pQuad->showPixels(cacheBounds);
}

// Only the quad is deleted; the texture it points at is not deleted here.
FontCacheEntry::~FontCacheEntry()
{
    delete pQuad;
}

Texture* FontCacheEntry::cacheTexture() const
{
    return pQuad->pTexture;
}

// Narrows the quad to the written pixels (arguments in the order left, top, bottom, right) and
// anchors it with anchor 7. It then copies the whole cacheBounds region of the saved source image
// into the texture, not just the shown part, so the cleared pixels past the text are uploaded too.
void FontCacheEntry::showRect(int32_t left, int32_t top, int32_t bottom, int32_t right)
{
    Texture* texture = cacheTexture();
    PixelRect shown;
    shown.left = left;
    shown.top = top;
    shown.bottom = bottom;
    shown.right = right;
    pQuad->showPixels(shown);
    pQuad->setOriginByAnchor(7);
    texture->copyImageData(texture->pSavedSourceData, &cacheBounds, nullptr);
}

// Walks the text left to right and blits each glyph's pixel rectangle from its sheet's saved
// image, starting margin pixels in; x advances by (width + spacing) * hq2x, clamped at 0, so with
// hq2x 2, width 5 and spacing 1 a glyph takes 12 pixels. The loop stops at the first later
// character whose advance would reach right - margin, but the first character is always placed. An
// empty text places nothing and returns 0.
int FontCacheEntry::fillCacheFromFontQuad(const std::wstring& text, FontQuad* font)
{
    lastUsedFrame = frameCounter();
    Texture* texture = cacheTexture();
    MemoryImageFile* dest = texture->getSavedSourceData();
    // The whole strip is cleared first so that pixels of a longer earlier text do not show past
    // the new one.
    dest->clear(&cacheBounds, font->bWhiteCacheBackground);

    const int32_t hq2x = pixelScale();
    int32_t x = cacheBounds.left + margin;
    const int32_t y = cacheBounds.top;
    const int32_t limit = cacheBounds.right - margin;
    int numCharsBlitted = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const int code = static_cast<int>(text[i]);
        FontSymbol* symbol = font->getSymbol(code);
        const PixelPoint size = font->getSymbolSize(code);
        const int32_t advance = std::max(0, (size.x + symbol->spacing) * hq2x);
        // The test is >=, so a glyph that would end exactly on the limit is left out as well.
        if (x + advance >= limit)
        {
            if (i > 0)
                break;
            // clang-format off
            ASSERT(numCharsBlitted>0);
            // clang-format on
        }
        // A character without a glyph only advances x, by missingSymbolWidth from getSymbolSize
        // plus its spacing.
        if (symbol->pBaseQuad)
        {
            Quad* glyph = symbol->pBaseQuad;
            ASSERT(glyph->pTexture != nullptr);
            MemoryImageFile* sheet = glyph->pTexture->getSavedSourceData();
            PixelPoint at;
            at.x = x;
            at.y = y;
            // Accents are not copied: the font draws them over the strip itself.
            dest->blit(sheet, &glyph->pixelRect, &at);
        }
        x += advance;
        ++numCharsBlitted;
    }
    // The shown rectangle runs from the left margin to the final x and is hq2x times the raw font
    // height tall.
    showRect(cacheBounds.left + margin, cacheBounds.top, cacheBounds.top + hq2x * font->fontHeightRaw, x);
    return numCharsBlitted;
}

// Copies the requested rows and columns row by row into the strip, 4 bytes a pixel, starting at
// cacheBounds.top and margin pixels in. Example: width 100, x0 10, x1 40: columns 9..40 (32
// pixels) are copied starting one pixel left of the margin, while the quad still shows 30 pixels.
void FontCacheEntry::fillCacheFromGDI(const uint8_t* pixels, int32_t width, int32_t height, int32_t x0,
                                      int32_t y0, int32_t y1, int32_t x1)
{
    lastUsedFrame = frameCounter();
    // The requested columns are saved before they are widened, so the shown rectangle leaves out
    // the context columns.
    const int32_t shownX0 = x0;
    const int32_t shownX1 = x1;
    int32_t d = cacheBounds.left + margin;
    // One column of context on each side feeds texture filtering at the quad's edges.
    if (x0 > 0)
    {
        --x0;
        --d;
    }
    // x1 is exclusive, so x1 < width means a column x1 exists to take as right-hand context.
    if (x1 < width)
        ++x1;
    MemoryImageFile* pDestMIF = cacheTexture()->pSavedSourceData;
    // clang-format off
    ASSERT(pDestMIF!=NULL);
    // clang-format on
    pDestMIF = cacheTexture()->getSavedSourceData();
    const int32_t loopWidth = x1 - x0;
    const int32_t loopHeight = y1 - y0;
    // clang-format off
    ASSERT(loopWidth<=cacheBounds.width());
    // clang-format on
    // clang-format off
    ASSERT(loopHeight<=cacheBounds.height());
    // clang-format on
    // The source block must lie inside the source image.
    ASSERT(x0 >= 0 && y0 >= 0 && x1 <= width && y1 <= height && loopWidth >= 0 && loopHeight >= 0);
    for (int32_t row = 0; row < loopHeight; ++row)
    {
        // Offsets are taken in size_t: the source rows are width pixels long, while the cache rows
        // are pDestMIF->width pixels long.
        const uint8_t* from = pixels + (static_cast<size_t>(y0 + row) * static_cast<size_t>(width) + x0) * 4;
        uint8_t* to =
            pDestMIF->pImageData +
            (static_cast<size_t>(cacheBounds.top + row) * static_cast<size_t>(pDestMIF->width) + d) * 4;
        std::copy(from, from + static_cast<size_t>(loopWidth) * 4, to);
    }
    showRect(cacheBounds.left + margin, cacheBounds.top, cacheBounds.top + loopHeight,
             cacheBounds.left + margin + shownX1 - shownX0);
}

// Builds a throwaway Renderable that takes at's four colours and uses at.Xform as its
// post-transform, so the strip follows the caller's position and scale; the frame stamp is taken
// after the render.
void FontCacheEntry::draw(Renderable& at)
{
    Renderable strip;
    strip.bSkipVisibility = true;
    for (int i = 0; i < 4; ++i)
        strip.color[i] = at.color[i];
    strip.pSkin = pQuad;
    strip.setPostXform(&at.Xform);
    strip.updateVisuals();
    strip.render();
    lastUsedFrame = frameCounter();
}

// The first pass follows pNext while the links still exist; it clears each strip's pixels (when
// the image has data), text, head flag and stamp. The second pass reads each pNext before
// resetting it, since resetting first would cut off the rest of the chain.
void FontCacheEntry::releaseChain()
{
    for (FontCacheEntry* entry = this; entry; entry = entry->pNext)
    {
        MemoryImageFile* image = entry->cacheTexture()->pSavedSourceData;
        if (image && image->pImageData)
            image->clear(&entry->cacheBounds, true);
        entry->cachedText.clear();
        entry->bPrimaryLine = true;
        entry->lastUsedFrame = -999;
    }
    FontCacheEntry* entry = this;
    while (entry)
    {
        FontCacheEntry* following = entry->pNext;
        entry->pNext = nullptr;
        entry = following;
    }
}
