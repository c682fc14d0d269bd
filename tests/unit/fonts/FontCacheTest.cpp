// The font cache: strips of shared cache textures, reuse after cacheTTLframes frames, chains of
// strips for long texts, pre-rendered images, and dropping everything on a memory warning or a
// lost presentation. Uses a font made in memory ('A' 20 x 20, 'B' 3 x 20, 'W' 300 x 20) and a
// real OpenGL context for the uploads.

#include "FontFixture.h"

using namespace fonttest;

namespace
{
// Fixture with one synthetic font whose cache starts with no textures; tests drive the cache
// directly or through drawTextAt.
class FontCacheTest : public FontDrawTest
{
protected:
    void SetUp() override
    {
        FontDrawTest::SetUp();
        // Returns early after a fatal failure in the base SetUp, whose state makeFont relies on.
        if (HasFatalFailure())
            return;
        font = makeFont(L"synthetic", false);
    }

    // Builds a font from two sheets: the first starts at 'A' with glyphs of 20 x 20 and 3 x 20
    // ('A' and 'B'), the second starts at 'W' with one 300 x 20 glyph. white chooses how the cache
    // clears its strips, checked in the first test.
    FontQuad* makeFont(const std::wstring& name, bool white)
    {
        FontQuad* f = newFont();
        f->fontName = name;
        f->bWhiteCacheBackground = white;
        f->addSourceTexture(makeSheet({{20, 20}, {3, 20}}), 'A', true);
        f->addSourceTexture(makeSheet({{300, 20}}), 'W', true);
        f->createFontCache();
        return f;
    }

    // Counts the strips over all cache textures of the fixture font.
    int strips() const { return font->pFontCache->getEntryCount(); }

    FontQuad* font = nullptr;
};

// The font cache's strip pixels of the cache texture's kept image.
const uint8_t* cachePixel(FontCacheEntry* entry, int x, int y)
{
    // The texture's kept source image is RGBA, 4 bytes a pixel in rows of image->width; pixel (10,
    // 10) of a 256-wide image starts at byte (10 * 256 + 10) * 4 = 10280.
    MemoryImageFile* image = entry->pQuad->pTexture->pSavedSourceData;
    return image->pImageData + (y * image->width + x) * 4;
}
} // namespace

TEST_F(FontCacheTest, CacheTextureIsCutIntoStripsOfTheLineHeight)
{
    FontCache* cache = font->pFontCache;
    EXPECT_EQ(std::wstring(cache->getClass()->name), L"FontCache");
    EXPECT_EQ(cache->name, L"synthetic20px");
    // The 20-pixel glyphs give the name its 20px suffix and a line height of 21.
    EXPECT_EQ(cache->lineHeight, 21);
    EXPECT_EQ(cache->cacheTextureSize, 256);
    // The chunk width is 254, two columns less than the 256-wide texture; the image test shows the
    // column before and after each chunk filled.
    EXPECT_EQ(cache->maxImageChunkWidth, 254);
    EXPECT_EQ(cache->getTextureCount(), 0);

    FontCacheEntry* first = cache->createCacheTexture();
    ASSERT_EQ(cache->getTextureCount(), 1);
    // 256 / 21 is 12 strips covering 252 rows, so the last 4 rows belong to no strip.
    ASSERT_EQ(cache->getEntryCount(), 12); // 256 / 21; the last 4 rows stay empty
    EXPECT_EQ(first, cache->entries.firstChild);
    Texture* texture = static_cast<Texture*>(cache->textures.firstChild);
    EXPECT_EQ(texture->name, L"FontCacheTexsynthetic20px[0]");
    int i = 0;
    // Walks the strips in list order: strip i covers rows 21i to 21(i + 1) across the full width,
    // with margin 1, primary, and marked unused with frame -999.
    for (BasicLink* node = cache->entries.firstChild; node; node = node->next, ++i)
    {
        FontCacheEntry* entry = static_cast<FontCacheEntry*>(node);
        EXPECT_EQ(std::wstring(entry->getClass()->name), L"FontCacheEntry");
        EXPECT_EQ(entry->cacheBounds.left, 0);
        EXPECT_EQ(entry->cacheBounds.top, i * 21);
        EXPECT_EQ(entry->cacheBounds.bottom, (i + 1) * 21);
        EXPECT_EQ(entry->cacheBounds.right, 256);
        EXPECT_EQ(entry->margin, 1);
        EXPECT_TRUE(entry->bPrimaryLine);
        EXPECT_EQ(entry->lastUsedFrame, -999);
        EXPECT_EQ(entry->pQuad->pTexture, texture);
    }
    // Cleared to transparent black (the font's choice).
    const uint8_t* p = cachePixel(first, 10, 10);
    EXPECT_EQ(p[0] | p[1] | p[2] | p[3], 0);

    FontQuad* white = makeFont(L"white", true);
    FontCacheEntry* whiteFirst = white->pFontCache->createCacheTexture();
    p = cachePixel(whiteFirst, 10, 10);
    // The white background is RGB 255 with alpha 0, still invisible when drawn.
    EXPECT_EQ(p[0] & p[1] & p[2], 255);
    EXPECT_EQ(p[3], 0);
}

TEST_F(FontCacheTest, StripIsReusedOnlyAfterTheTimeToLive)
{
    // 2 is the value taken when nothing is configured, and the check after it shows the
    // constructor stores it in the user config.
    ASSERT_EQ(font->pFontCache->cacheTTLframes, 2);
    EXPECT_TRUE(engine->userConfig->hasKey(L"FontCache", L"cacheTTLframes")); // the default written

    engine->frameNumber = 10;
    // addText stamps the strip with the current frame and records the text so findText can match
    // it.
    FontCacheEntry* a = font->pFontCache->addText(L"AAAA", font);
    EXPECT_EQ(a->lastUsedFrame, 10);
    EXPECT_EQ(a->cachedText, L"AAAA");
    engine->frameNumber = 11;
    FontCacheEntry* b = font->pFontCache->addText(L"BBBB", font);
    // At frame 11 strip a was used 1 frame ago, less than the TTL of 2, so a new strip is taken.
    EXPECT_NE(b, a); // frame f + 1: still in place
    engine->frameNumber = 12;
    FontCacheEntry* c = font->pFontCache->addText(L"ABAB", font);
    // At frame 12 the age 12 - 10 = 2 reaches the TTL; a is the first reusable strip in list order
    // and its old text no longer matches.
    EXPECT_EQ(c, a); // frame f + 2: reused, first fit
    EXPECT_EQ(font->pFontCache->findText(L"AAAA"), nullptr);
    EXPECT_EQ(font->pFontCache->findText(L"ABAB"), a);
    EXPECT_EQ(font->pFontCache->findText(L"BBBB"), b);

    // Drawing stamps the strip; finding does not.
    engine->frameNumber = 20;
    // findText alone leaves lastUsedFrame at 11, so a lookup does not keep a strip alive; only
    // draw stamps it.
    font->pFontCache->findText(L"BBBB");
    EXPECT_EQ(b->lastUsedFrame, 11);
    Renderable at;
    b->draw(at);
    EXPECT_EQ(b->lastUsedFrame, 20);
}

TEST_F(FontCacheTest, TimeToLiveOutsideItsRangeIsTheDefaultAndTheShortestKeepsAChainWhole)
{
    // Zero, a negative and a very large value each fall back to 2, and the 2 is written back to
    // the config.
    for (int configured : {0, -5, 100000})
    {
        engine->userConfig->setInt(L"FontCache", L"cacheTTLframes", configured);
        FontCache cache(L"ttl", 21, false);
        EXPECT_EQ(cache.cacheTTLframes, 2);
        EXPECT_EQ(engine->userConfig->getString(L"FontCache", L"cacheTTLframes"), L"2") << "written back";
    }
    // With the shortest life a strip just filled is not reusable while the rest of its text is
    // still being placed: a chain never takes its own head.
    engine->userConfig->setInt(L"FontCache", L"cacheTTLframes", 1);
    FontCache cache(L"ttl1", 21, false);
    EXPECT_EQ(cache.cacheTTLframes, 1);
    engine->frameNumber = 30;
    // 30 'A's at 12 a strip give 12 + 12 + 6, three strips, all stamped at frame 30.
    FontCacheEntry* a = cache.addText(L"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", font); // a chain of 3
    ASSERT_NE(a->pNext, nullptr);
    ASSERT_NE(a->pNext->pNext, nullptr);
    EXPECT_NE(a->pNext, a);
    EXPECT_NE(a->pNext->pNext, a);
    FontCacheEntry* b = cache.addText(L"BBBB", font);
    // With TTL 1 the strips filled at frame 30 have age 0, so b needs a fourth strip.
    EXPECT_TRUE(b != a && b != a->pNext && b != a->pNext->pNext);
    engine->frameNumber = 31;
    // At frame 31 a's age reaches 1 and it is the first reusable strip, so the new text is placed
    // in a.
    EXPECT_EQ(cache.addText(L"ABBB", font), a);
    engine->userConfig->setInt(L"FontCache", L"cacheTTLframes", 5);
    FontCache five(L"ttl5", 21, false);
    EXPECT_EQ(five.cacheTTLframes, 5);
}

TEST_F(FontCacheTest, LongTextBecomesAChainThatOnlyItsHeadFinds)
{
    // 'A' advances 21 pixels; a strip takes characters while x + advance < 255 from x = 1: 12.
    const std::wstring text(30, L'A');
    // After 12 characters x is 1 + 12 * 21 = 253, and 253 + 21 is not below 255, so the 13th
    // character starts the next strip.
    FontCacheEntry* head = font->pFontCache->addText(text, font);
    ASSERT_NE(head, nullptr);
    FontCacheEntry* second = head->pNext;
    ASSERT_NE(second, nullptr);
    FontCacheEntry* third = second->pNext;
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->pNext, nullptr);
    // Only the head is primary and holds the text; continuations have empty cachedText, so
    // findText never matches them.
    EXPECT_TRUE(head->bPrimaryLine);
    EXPECT_FALSE(second->bPrimaryLine);
    EXPECT_FALSE(third->bPrimaryLine);
    EXPECT_EQ(head->cachedText, text);
    EXPECT_TRUE(second->cachedText.empty());
    // A strip's quad width is its characters times the 21-pixel advance: 252, 252 and 126, all 20
    // rows high.
    EXPECT_FLOAT_EQ(head->pQuad->width, 12 * 21.0f);
    EXPECT_FLOAT_EQ(second->pQuad->width, 12 * 21.0f);
    EXPECT_FLOAT_EQ(third->pQuad->width, 6 * 21.0f);
    EXPECT_FLOAT_EQ(head->pQuad->height, 20.0f);
    EXPECT_EQ(font->pFontCache->findText(text), head);
    // The text of one strip alone does not match: the key is the whole text, held by the head.
    EXPECT_EQ(font->pFontCache->findText(std::wstring(12, L'A')), nullptr);
    EXPECT_EQ(font->pFontCache->findText(L""), nullptr);

    // The glyph pixels are copied to the strip after the margin; the rest stays clear.
    const int32_t top = head->cacheBounds.top;
    // Column 0 is the margin, columns 1 to 20 the first 'A', column 21 the gap left by its
    // 21-pixel advance, and column 22 the second 'A'.
    const uint8_t* glyph = cachePixel(head, 1, top + 5);
    EXPECT_EQ(glyph[3], 255);
    EXPECT_EQ(cachePixel(head, 0, top + 5)[3], 0);
    EXPECT_EQ(cachePixel(head, 21, top + 5)[3], 0); // the spacing column
    EXPECT_EQ(cachePixel(head, 22, top + 5)[3], 255);

    // Releasing the head frees the whole chain, cleared to transparent white.
    engine->frameNumber += 5;
    // releaseChain follows pNext from the head and resets each strip: primary again, unlinked,
    // unused, without text, and cleared to transparent white although this font's cache cleared
    // its strips to black when created.
    head->releaseChain();
    for (FontCacheEntry* e : {head, second, third})
    {
        EXPECT_TRUE(e->bPrimaryLine);
        EXPECT_EQ(e->pNext, nullptr);
        EXPECT_EQ(e->lastUsedFrame, -999);
        EXPECT_TRUE(e->cachedText.empty());
        const uint8_t* p = cachePixel(e, 5, e->cacheBounds.top + 5);
        EXPECT_EQ(p[0] & p[1] & p[2], 255);
        EXPECT_EQ(p[3], 0);
    }
}

TEST_F(FontCacheTest, TextsLongerThanAnyScreenTakeABoundedChain)
{
    // Counts strips by following pNext from the head; a null head counts 0.
    const auto chainLength = [](FontCacheEntry* head)
    {
        int n = 0;
        for (; head; head = head->pNext)
            ++n;
        return n;
    };
    // 12 'A's a strip: the longest chain ends there, and the text's rest is not rendered.
    const int most = FontCache::MAX_STRIPS_PER_TEXT;
    // 12 * most characters fill the bound exactly, one fewer still needs most strips, and 12 more
    // are cut off at the bound.
    EXPECT_EQ(chainLength(font->pFontCache->addText(std::wstring(12 * most, L'A'), font)), most);
    EXPECT_EQ(chainLength(font->pFontCache->addText(std::wstring(12 * most - 1, L'A'), font)), most);
    ASSERT_EQ(chainLength(font->pFontCache->addText(std::wstring(12 * most + 12, L'A'), font)), most);

    // A reply of one megabyte on one line, drawn as it is: the same bound, and cache
    // textures for no more strips than that.
    const std::wstring megabyte(1 << 20, L'A');
    const uint8_t white[4] = {255, 255, 255, 255};
    // With flags 0 and more than three characters drawTextAt goes through the cache, so the
    // megabyte text becomes one chain found by its whole text.
    font->drawTextAt(0, 0, 0, white, 0, megabyte);
    FontCacheEntry* head = font->pFontCache->findText(megabyte);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(chainLength(head), most);
    // Four chains of at most most strips have been placed so far, and the margin allows at most
    // one texture's 12 strips beyond them.
    EXPECT_LE(strips(), 4 * most + 12) << "four chains and at most one texture's strips to spare";

    // An image as wide: its chunks are bounded alike.
    FontCache cache(L"<bitmap>1px", 2, true);
    // At 254 columns a chunk this width would need most + 10 chunks without the bound.
    const int width = 254 * (most + 10);
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * 4, 255);
    EXPECT_EQ(chainLength(cache.addImage(L"wide", pixels.data(), width, 1)), most);
}

TEST_F(FontCacheTest, ImageIsCutIntoChunksWithFilteringColumns)
{
    const int width = 600;
    const int height = 9;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Each pixel records its own position: red and green hold the low and high byte of x,
            // blue holds y, so a copied pixel tells which source column and row it came from.
            uint8_t* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(x >> 8);
            p[2] = static_cast<uint8_t>(y);
            p[3] = 255;
        }
    // A line height of 10 leaves room for the 9-row image in each strip.
    FontCache cache(L"<bitmap>9px", 10, true);
    FontCacheEntry* head = cache.addImage(L"picture", pixels.data(), width, height);
    ASSERT_NE(head, nullptr);
    FontCacheEntry* chunks[3] = {head, head->pNext, head->pNext ? head->pNext->pNext : nullptr};
    ASSERT_NE(chunks[2], nullptr);
    EXPECT_EQ(chunks[2]->pNext, nullptr);
    // 600 = 254 + 254 + 92.
    const int shown[3] = {254, 254, 92};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(chunks[i]->pQuad->width, static_cast<float>(shown[i])) << i;
        EXPECT_FLOAT_EQ(chunks[i]->pQuad->height, 9.0f) << i;
        // Source column x0 + k lands at margin + k; the column before x0 at the margin - 1.
        const int x0 = 254 * i;
        for (int k : {0, 1, shown[i] - 1})
        {
            const uint8_t* p = cachePixel(chunks[i], 1 + k, chunks[i]->cacheBounds.top + 4);
            // Rebuilds x from red and green; the pixel at margin + k must come from source column
            // 254i + k, row 4.
            EXPECT_EQ(p[0] | p[1] << 8, x0 + k) << i << " " << k;
            EXPECT_EQ(p[2], 4);
        }
        if (i > 0)
        {
            // The margin column of a later chunk holds source column x0 - 1, the last column of
            // the chunk before, compared on its low byte.
            EXPECT_EQ(cachePixel(chunks[i], 0, chunks[i]->cacheBounds.top)[0], static_cast<uint8_t>(x0 - 1));
        }
        if (i < 2)
        {
            // The column after a chunk holds source column x0 + shown[i], the first column of the
            // next chunk.
            const uint8_t* after = cachePixel(chunks[i], 1 + shown[i], chunks[i]->cacheBounds.top);
            EXPECT_EQ(after[0] | after[1] << 8, x0 + shown[i]) << i;
        }
    }
    EXPECT_EQ(cache.findText(L"picture"), head);
}

TEST_F(FontCacheTest, OnlyTextsOfMoreThanThreeCharactersUseTheCache)
{
    const uint8_t white[4] = {255, 255, 255, 255};
    // Three characters are too few for the cache, so no strip is made.
    font->drawTextAt(0, 0, 0, white, 0, L"ABA");
    EXPECT_EQ(font->pFontCache->getEntryCount(), 0);
    // NO_CACHE, the device's bEnableFontCache and the font's bCacheAllowed each keep the text out
    // of the cache on their own.
    font->drawTextAt(0, 0, 0, white, FontQuad::NO_CACHE, L"ABAB");
    EXPECT_EQ(font->pFontCache->getEntryCount(), 0);
    device->bEnableFontCache = false;
    font->drawTextAt(0, 0, 0, white, 0, L"ABAB");
    EXPECT_EQ(font->pFontCache->getEntryCount(), 0);
    device->bEnableFontCache = true;
    font->bCacheAllowed = false;
    font->drawTextAt(0, 0, 0, white, 0, L"ABAB");
    EXPECT_EQ(font->pFontCache->getEntryCount(), 0);
    font->bCacheAllowed = true;
    font->drawTextAt(0, 0, 0, white, 0, L"ABAB");
    // The first cached text creates a whole texture, so the count is its 12 strips, not 1.
    EXPECT_EQ(font->pFontCache->getEntryCount(), 12);
    FontCacheEntry* entry = font->pFontCache->findText(L"ABAB");
    ASSERT_NE(entry, nullptr);
    // The second draw finds the existing strip instead of adding one, and getCachedText gives that
    // same entry.
    font->drawTextAt(0, 0, 0, white, 0, L"ABAB"); // found again, not added
    EXPECT_EQ(font->getCachedText(L"ABAB"), entry);
}

TEST_F(FontCacheTest, MemoryWarningAndLostPresentationDropEverything)
{
    const uint8_t white[4] = {255, 255, 255, 255};
    FontQuad* other = makeFont(L"other", true);
    // Each font has its own cache, so each text lands in a different texture.
    EXPECT_NE(other->pFontCache, font->pFontCache);
    font->drawTextAt(0, 0, 0, white, 0, L"ABABAB");
    other->drawTextAt(0, 0, 0, white, 0, L"ABABAB");
    EXPECT_EQ(font->pFontCache->getTextureCount(), 1);
    EXPECT_EQ(other->pFontCache->getTextureCount(), 1);
    EXPECT_NE(font->pFontCache->findText(L"ABABAB"), other->pFontCache->findText(L"ABABAB"));

    // Going inactive keeps the textures; only the change to presentation lost drops them.
    font->pFontCache->onIXOmodeChange(IXO_MODE_OK, IXO_MODE_INACTIVE);
    EXPECT_EQ(font->pFontCache->getTextureCount(), 1);
    font->pFontCache->onIXOmodeChange(IXO_MODE_INACTIVE, IXO_MODE_PRESENTATION_LOST);
    // Both the textures and their strips are gone, in this cache only.
    EXPECT_EQ(font->pFontCache->getTextureCount(), 0);
    EXPECT_EQ(font->pFontCache->getEntryCount(), 0);
    EXPECT_EQ(other->pFontCache->getTextureCount(), 1);

    // A memory warning empties the other cache too: no textures and no text found.
    other->pFontCache->onMemoryWarning();
    EXPECT_EQ(other->pFontCache->getTextureCount(), 0);
    EXPECT_EQ(other->pFontCache->findText(L"ABABAB"), nullptr);

    // The next draw renders the text again into a new texture.
    font->drawTextAt(0, 0, 0, white, 0, L"ABABAB");
    EXPECT_EQ(font->pFontCache->getTextureCount(), 1);
    EXPECT_NE(font->pFontCache->findText(L"ABABAB"), nullptr);
}

TEST_F(FontCacheTest, FullCacheGrowsANewTexture)
{
    // All 13 distinct texts are added in frame 1, so under the TTL of 2 no strip is reusable and
    // the 13th needs a second texture: 2 * 12 = 24 strips.
    engine->frameNumber = 1;
    for (int i = 0; i < 13; ++i)
        font->pFontCache->addText(std::wstring(4, L'A') + std::wstring(static_cast<size_t>(i), L'B'), font);
    EXPECT_EQ(font->pFontCache->getTextureCount(), 2);
    EXPECT_EQ(font->pFontCache->getEntryCount(), 24);
    Texture* second = static_cast<Texture*>(font->pFontCache->textures.lastChild);
    // Texture names carry the cache name and a running index from 0.
    EXPECT_EQ(second->name, L"FontCacheTexsynthetic20px[1]");
}

namespace
{
// The cache's fatal checks, on strips made by hand (no upload happens before the checks).
class FontCacheDeathTest : public FontTest
{
protected:
    // Reads the crash log below the test's home folder, where the fatal checks leave their text,
    // converted from UTF-8.
    std::wstring crashLog() const
    {
        return utf8ToWide(
            readFileBytes(home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/crash.BrenqWelkodemo.log"));
    }

    // A strip on a 256 x 256 texture that keeps its source image, both held by resourceRoot and
    // outside any cache.
    FontCacheEntry* handMadeStrip(int lineHeight)
    {
        Texture* texture = new Texture(256, 256, Texture::FLAG_KEEP_SOURCE);
        resourceRoot->appendChild(texture);
        FontCacheEntry* entry = new FontCacheEntry(texture, 0, 0, lineHeight, 256, 1);
        resourceRoot->appendChild(entry);
        return entry;
    }
};
} // namespace

TEST_F(FontCacheDeathTest, FatalChecksOfTheStrips)
{
    ::testing::FLAGS_gtest_death_test_style = "fast";
    struct Case
    {
        const char* what;
        std::function<void()> run;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"glyph wider than a strip",
         [&]
         {
             FontQuad* font = newFont();
             font->addSourceTexture(makeSheet({{300, 20}}), 'W', true);
             // The only glyph is 300 wide, wider than the 256-wide strip, so not one character can
             // be placed.
             handMadeStrip(21)->fillCacheFromFontQuad(L"W", font);
         },
         L"numCharsBlitted>0"},
        {"image block wider than a strip",
         [&]
         {
             std::vector<uint8_t> pixels(300 * 9 * 4);
             // A block of 300 columns is wider than the 256-wide strip.
             handMadeStrip(10)->fillCacheFromGDI(pixels.data(), 300, 9, 0, 0, 9, 300);
         },
         L"loopWidth<=cacheBounds.width()"},
        {"image block taller than a strip",
         [&]
         {
             std::vector<uint8_t> pixels(100 * 12 * 4);
             // A block of 12 rows is taller than the 10-row strip.
             handMadeStrip(10)->fillCacheFromGDI(pixels.data(), 100, 12, 0, 0, 12, 100);
         },
         L"loopHeight<=cacheBounds.height()"},
        {"a search that matches a continuation",
         [&]
         {
             FontCache cache(L"broken", 21, false);
             FontCacheEntry* entry = handMadeStrip(21);
             // Moves the strip from resourceRoot into the cache's list, then marks it as a
             // continuation that holds text, which findText treats as fatal when it matches.
             entry->unlink();
             cache.entries.addChild(entry);
             entry->bPrimaryLine = false;
             entry->cachedText = L"lost";
             cache.findText(L"lost");
         },
         L"_o->bPrimaryLine"},
    };
    for (const Case& c : cases)
    {
        // Each case must exit with code 255 and leave the failed check's text in the crash log.
        EXPECT_EXIT(c.run(), ::testing::ExitedWithCode(255), "") << c.what;
        EXPECT_NE(crashLog().find(c.message), std::wstring::npos) << c.what << "\n" << wideToUtf8(crashLog());
    }
}
