#include "FontCache.h"

#include <algorithm>

#include "ClassInfo.h"
#include "FontCacheEntry.h"
#include "FontQuad.h"
#include "Ixo.h"
#include "IxoAssert.h"
#include "MemoryImageFile.h"
#include "MemoryIniFile.h"
#include "Texture.h"
#include "WideString.h"

static ClassInfo fontCacheClass(L"FontCache", IxoBase::staticClass(), nullptr);

namespace
{
// With 0 (or less) the strip just filled for a text would count as reusable while the rest of
// that text is still being placed, and a chain would take its own head; with a long life every
// changing text (a score, a clock) takes new strips for that long, and the frame sum overflows.
const int32_t CACHE_TTL_LOWEST = 1;    // frames
const int32_t CACHE_TTL_HIGHEST = 600; // frames, 20 s at the usual 30 frames a second

int32_t frameCounter()
{
    Ixo* ixo = getIXO();
    return ixo ? ixo->frameNumber : 0;
}
} // namespace

ClassInfo* FontCache::staticClass()
{
    return &fontCacheClass;
}

ClassInfo* FontCache::getClass() const
{
    return &fontCacheClass;
}

FontCache::FontCache()
    : cacheTextureSize(256), hq2x(1), maxImageChunkWidth(254), lineHeight(1), bWhiteBackground(false),
      cacheTTLframes(2)
{
    FATAL_ERROR(L"Empty constructor called (tried to serialize?)");
}

FontCache::FontCache(const std::wstring& newName, int32_t newLineHeight, bool whiteBackground)
    : name(newName), lineHeight(newLineHeight), bWhiteBackground(whiteBackground), cacheTTLframes(2)
{
    Ixo* ixo = getIXO();
    hq2x = ixo && ixo->hq2x > 1 ? ixo->hq2x : 1;
    cacheTextureSize = 256 * hq2x;
    maxImageChunkWidth = 254 * hq2x;
    if (ixo && ixo->userConfig)
        cacheTTLframes = ixo->userConfig->readIntInRange(getClass()->name, L"cacheTTLframes", 2,
                                                         CACHE_TTL_LOWEST, CACHE_TTL_HIGHEST);
}

FontCache::~FontCache()
{
    entries.releaseAllChildren();
    textures.releaseAllChildren();
}

int FontCache::getTextureCount() const
{
    return textures.countChildren();
}

int FontCache::getEntryCount() const
{
    return entries.countChildren();
}

FontCacheEntry* FontCache::createCacheTexture()
{
    const int n = textures.countChildren();
    int flags = Texture::FLAG_KEEP_SOURCE;
    if (cacheTextureSize > 256)
        flags |= Texture::FLAG_LARGE_CAP;
    Texture* texture = new Texture(cacheTextureSize, cacheTextureSize, flags);
    texture->name = formatString(L"FontCacheTex%s[%d]", name.c_str(), n);
    textures.addChild(texture);
    MemoryImageFile* image = texture->getSavedSourceData();
    image->clear(nullptr, bWhiteBackground);
    texture->copyImageData(image, nullptr, nullptr);

    FontCacheEntry* result = nullptr;
    const int32_t strips = lineHeight > 0 ? cacheTextureSize / lineHeight : 0;
    for (int32_t i = 0; i < strips; ++i)
    {
        FontCacheEntry* entry =
            new FontCacheEntry(texture, 0, i * lineHeight, (i + 1) * lineHeight, cacheTextureSize, hq2x);
        entries.addChild(entry);
        if (!result)
            result = entry;
    }
    // clang-format off
    ASSERT(result!=NULL);
    // clang-format on
    return result;
}

FontCacheEntry* FontCache::getFreeEntry()
{
    const int32_t frame = frameCounter();
    for (BasicLink* node = entries.firstChild; node; node = node->next)
    {
        FontCacheEntry* entry = static_cast<FontCacheEntry*>(node);
        // Free strips (-999) always qualify.
        if (entry->bPrimaryLine && frame >= entry->lastUsedFrame + cacheTTLframes)
        {
            entry->releaseChain();
            return entry;
        }
    }
    return createCacheTexture();
}

FontCacheEntry* FontCache::takeEntry(const std::wstring& text, FontCacheEntry*& first,
                                     FontCacheEntry* previous)
{
    FontCacheEntry* entry = getFreeEntry();
    if (previous)
    {
        entry->bPrimaryLine = false;
        previous->pNext = entry;
    }
    if (!first)
    {
        entry->cachedText = text;
        first = entry;
    }
    return entry;
}

FontCacheEntry* FontCache::addText(const std::wstring& text, FontQuad* font)
{
    FontCacheEntry* first = nullptr;
    FontCacheEntry* previous = nullptr;
    // A strip is cacheTextureSize pixels wide and every glyph that advances at all takes a pixel
    // of it, so a window of that many characters is all one strip can take; the window spares
    // copying the rest of a long text for each strip.
    const size_t window = static_cast<size_t>(std::max(cacheTextureSize, 1));
    size_t done = 0;
    for (int32_t strips = 0; done < text.size() && strips < MAX_STRIPS_PER_TEXT; ++strips)
    {
        FontCacheEntry* entry = takeEntry(text, first, previous);
        const int placed = entry->fillCacheFromFontQuad(text.substr(done, window), font);
        done += static_cast<size_t>(std::max(placed, 1));
        previous = entry;
    }
    return first;
}

FontCacheEntry* FontCache::addImage(const std::wstring& text, const uint8_t* pixels, int32_t width,
                                    int32_t height)
{
    FontCacheEntry* first = nullptr;
    FontCacheEntry* previous = nullptr;
    int32_t x = 0;
    int32_t strips = 0;
    do
    {
        const int32_t x1 = std::min(x + maxImageChunkWidth, width);
        FontCacheEntry* entry = takeEntry(text, first, previous);
        entry->fillCacheFromGDI(pixels, width, height, x, 0, height, x1);
        x += maxImageChunkWidth;
        previous = entry;
    } while (x < width && ++strips < MAX_STRIPS_PER_TEXT);
    return first;
}

FontCacheEntry* FontCache::findText(const std::wstring& text)
{
    for (BasicLink* node = entries.firstChild; node; node = node->next)
    {
        FontCacheEntry* _o = static_cast<FontCacheEntry*>(node);
        if (_o->cachedText.size() == text.size() && _o->cachedText == text && !text.empty())
        {
            ASSERT(_o->bPrimaryLine);
            return _o;
        }
    }
    return nullptr;
}

void FontCache::dropAll()
{
    entries.releaseAllChildren();
    textures.releaseAllChildren();
}

void FontCache::onMemoryWarning()
{
    dropAll();
}

void FontCache::onIXOmodeChange(int oldMode, int newMode)
{
    if (oldMode == IXO_MODE_INACTIVE && newMode == IXO_MODE_PRESENTATION_LOST)
        dropAll();
}
