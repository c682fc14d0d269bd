#ifndef FONTCACHE_H
#define FONTCACHE_H

#include <cstdint>
#include <string>

#include "IxoBase.h"

class FontCacheEntry;
class FontQuad;

// Whole text lines rendered once into horizontal strips of shared square textures and then
// drawn as one quad per strip. Each font (every FontQuad and the debug font) owns one cache.
// A text longer than one strip occupies a chain of strips (FontCacheEntry), at most
// MAX_STRIPS_PER_TEXT of them: the rest of a text that long lies beyond any screen and is not
// drawn, so no text, however long, takes more cache than that. A chain head that
// has not been filled or drawn for cacheTTLframes frames is taken for the next new text; reuse
// is first-fit in creation order.
//
// User configuration: section "FontCache", key "cacheTTLframes" (default 2); a value outside
// 1..600 is replaced by the default (and so written back), since with 0 a strip just filled for
// a text would be taken again while the rest of that text is still being placed.
//
// All cached content (strips and textures) is dropped on a memory warning and when the
// presentation is lost; the next draw of any text creates new textures.
class FontCache : public IxoBase
{
public:
    // name is used in the texture names; lineHeight is the strip height in pixels;
    // whiteBackground clears new strips to white with alpha 0 instead of black with alpha 0.
    FontCache(const std::wstring& name, int32_t lineHeight, bool whiteBackground);
    // Fatal: caches cannot be created by name.
    FontCache();
    ClassInfo* getClass() const override;
    ~FontCache() override;

    static ClassInfo* staticClass();

    // Strips of one text: 16 strips of 254 design units span five screens of 800.
    static constexpr int32_t MAX_STRIPS_PER_TEXT = 16;

    // The chain head that shows exactly text, or null (always for the empty text, which free
    // strips and continuations also hold). Does not count as a use.
    FontCacheEntry* findText(const std::wstring& text);
    // Renders text with the font's glyphs into as many strips as it needs, at most
    // MAX_STRIPS_PER_TEXT; the chain head.
    FontCacheEntry* addText(const std::wstring& text, FontQuad* font);
    // Copies a pre-rendered RGBA image of text (width x height pixels, row-major, 4 bytes a
    // pixel, top row first) into as many strips as it needs, at most MAX_STRIPS_PER_TEXT; the
    // chain head.
    FontCacheEntry* addImage(const std::wstring& text, const uint8_t* pixels, int32_t width, int32_t height);
    // A new cleared cache texture cut into strips; its first strip.
    FontCacheEntry* createCacheTexture();
    // A reusable strip (released) or the first strip of a new texture.
    FontCacheEntry* getFreeEntry();

    // Both drop all cached content (the presentation lost: mode 2 to 1).
    void onMemoryWarning() override;
    void onIXOmodeChange(int oldMode, int newMode) override;

    // Number of cache textures and strips (for tests and statistics).
    int getTextureCount() const;
    int getEntryCount() const;

    int32_t cacheTextureSize;   // side of every cache texture, pixels (256 x hq2x)
    int32_t hq2x;               // the engine's pixel scale, 1 or 2
    int32_t maxImageChunkWidth; // widest image block one strip takes, pixels (254 x hq2x)
    std::wstring name;          // used in the texture names "FontCacheTex<name>[n]"
    int32_t lineHeight;         // strip height, pixels
    bool bWhiteBackground;      // new textures cleared to transparent white, else transparent black
    int32_t cacheTTLframes;     // frames a strip stays undrawn before it may be reused; >= 1
    IxoBase textures;           // list holder: children are the cache Textures, in creation order
    IxoBase entries;            // list holder: children are all FontCacheEntrys, in creation order

private:
    // Takes a strip for a new text part and links it behind previous (head when first is null).
    FontCacheEntry* takeEntry(const std::wstring& text, FontCacheEntry*& first, FontCacheEntry* previous);
    void dropAll();

    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
};

#endif
