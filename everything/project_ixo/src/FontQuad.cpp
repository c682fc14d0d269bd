/*
 * Implements a bitmap font built from texture sheets: each skin of a sheet becomes the glyph quad
 * of a Unicode code point, reached through a code-page table, and a composite character reuses a
 * base glyph plus an accent quad. The glyph records live in up to 256 lazily allocated pages of
 * 256 FontSymbol each, indexed by the high and low byte of the code. Text is measured by summing
 * glyph widths and spacing, placed by alignment flags, and drawn either glyph by glyph or as
 * FontCache strips filled through FontCacheEntry. Sheets must be loaded before createFontCache,
 * which derives the baseline and sizes the cache; onPresentationRestored recomputes the scaled
 * metrics.
 */
#include "FontQuad.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Camera.h"
#include "ClassInfo.h"
#include "CodePage.h"
#include "Context.h"
#include "FontCache.h"
#include "FontCacheEntry.h"
#include "Ixo.h"
#include "IxoAssert.h"
#include "IxoGraphics.h"
#include "Language.h"
#include "MemoryFile.h"
#include "Quad.h"
#include "Renderable.h"
#include "ResourceManager.h"
#include "Texture.h"
#include "WideString.h"

static ClassInfo fontQuadClass(L"FontQuad", IxoBase::staticClass(), nullptr);

namespace
{
// An accent offset of -999 asks for the computed offset.
const int COMPUTED_OFFSET = -999;
// firstSymbol that continues where the previous sheet ended.
const int CONTINUE_SYMBOLS = 0xffff;

int32_t pixelScale()
{
    Ixo* ixo = getIXO();
    return ixo && ixo->hq2x > 1 ? ixo->hq2x : 1;
}
} // namespace

ClassInfo* FontQuad::staticClass()
{
    return &fontQuadClass;
}

ClassInfo* FontQuad::getClass() const
{
    return &fontQuadClass;
}

// All pages start null; scale starts at 1, so measuring and drawing work before
// onPresentationRestored has run.
FontQuad::FontQuad()
    : missingSymbolWidth(4), letterSpacing(1), fontHeightRaw(0), fontBaselineRaw(0), fontUppercaseLineRaw(0),
      fontLowercaseLineRaw(0), fontHeight(0), fontBaseline(0), fontUppercaseLine(0), fontLowercaseLine(0),
      bCacheAllowed(true), bWhiteCacheBackground(false), pFontCache(nullptr), fontName(L"<unknown>"),
      nextSymbolToLoad(0), scale(1.0f, 1.0f, 1.0f), bDisplayScaling(false)
{
    std::memset(pages, 0, sizeof pages);
}

// The cache is deleted before the pages; the glyph quads that the records point at are not deleted
// here.
FontQuad::~FontQuad()
{
    delete pFontCache;
    pFontCache = nullptr;
    for (FontSymbol*& page : pages)
    {
        delete[] page;
        page = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Glyphs and code pages

FontSymbol* FontQuad::getSymbol(int code)
{
    // Only bits 0..15 of code count: bits 8..15 pick the page and bits 0..7 the slot, so 0x0104
    // gives page 1, slot 4, and larger or negative codes land on lower ones. A missing page is
    // allocated value-initialised, so even a lookup allocates, and the pointer returned is never
    // null.
    const unsigned page = (static_cast<unsigned>(code) >> 8) & 0xff;
    const unsigned index = static_cast<unsigned>(code) & 0xff;
    if (!pages[page])
        pages[page] = new FontSymbol[256]();
    return &pages[page][index];
}

PixelPoint FontQuad::getSymbolSize(int code)
{
    // A code without a glyph measures missingSymbolWidth wide and 0 high.
    const FontSymbol* symbol = getSymbol(code);
    PixelPoint size;
    if (symbol->pBaseQuad)
    {
        size.x = static_cast<int32_t>(symbol->pBaseQuad->width);
        size.y = static_cast<int32_t>(symbol->pBaseQuad->height);
    }
    else
    {
        size.x = missingSymbolWidth;
        size.y = 0;
    }
    return size;
}

void FontQuad::currentCodePageTable(std::vector<uint32_t>& table)
{
    // The code-page text picks the table. A built-in table replaces the vector's contents; Korean
    // and Japanese parse the resource named code page plus .codepointLUT. Any other name, a
    // resource that is not a MemoryFile, or a failed parse is fatal.
    const std::wstring codePage = languageText(TXT_LANGUAGECODEPAGE);
    if (const uint32_t* builtIn = CodePage::builtInTable(codePage))
    {
        table.assign(builtIn, builtIn + CodePage::BUILT_IN_ENTRIES);
        return;
    }
    if (codePage == L"Korean" || codePage == L"Japanese")
    {
        const std::wstring resourceName = codePage + L".codepointLUT";
        IxoBase* resource = getResourceManager()->find(resourceName, true);
        MemoryFile* file = dynamic_cast<MemoryFile*>(resource);
        if (!file)
            FATAL_ERROR(L"Resource '%s' is no data file.", resourceName.c_str());
        file->load();
        std::wstring error;
        if (!CodePage::parseCodePointTable(file->bytes.bytes, static_cast<size_t>(file->bytes.size), table,
                                           error))
            FATAL_ERROR(L"Bad code-point table '%s': %s.", resourceName.c_str(), error.c_str());
        return;
    }
    FATAL_ERROR(L"No LUT for codepage '%s'.", codePage.c_str());
}

// Gives each skin, in order, the next code-page index from nextSymbolToLoad, and maps that index
// to a code point through the table; CONTINUE_SYMBOLS keeps counting from where the last sheet
// stopped. Example: a first sheet of 96 skins fills indices 0..95, so a continued sheet starts at
// 96. The assert requires the table to cover every index the sheet uses.
void FontQuad::addSourceTexture(Texture* _pTexture, int firstSymbol, bool noCodepage)
{
    ASSERT(_pTexture != nullptr);
    if (firstSymbol != CONTINUE_SYMBOLS)
        nextSymbolToLoad = firstSymbol;

    std::vector<uint32_t> codepage2unicode;
    // Without a code page, each index maps to the same code point.
    if (noCodepage)
    {
        const uint32_t* identity = CodePage::identityTable();
        codepage2unicode.assign(identity, identity + CodePage::BUILT_IN_ENTRIES);
    }
    else
    {
        currentCodePageTable(codepage2unicode);
    }
    const size_t codepage2unicodeEntries = codepage2unicode.size();
    ASSERT(nextSymbolToLoad >= 0);
    // clang-format off
    ASSERT(nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries);
    // clang-format on

    for (Skin* skin : _pTexture->skins)
    {
        // The cell at index 32 is consumed without becoming a glyph: a space advances by
        // missingSymbolWidth instead.
        if (nextSymbolToLoad != 32)
        {
            const uint32_t codePoint = codepage2unicode[static_cast<size_t>(nextSymbolToLoad)];
            FontSymbol* sym = getSymbol(static_cast<int>(codePoint));
            // clang-format off
            ASSERT(sym->pBaseQuad==NULL);
            // clang-format on
            Quad* quad = dynamic_cast<Quad*>(skin);
            ASSERT(quad != nullptr);
            sym->pBaseQuad = quad;
            quad->setOriginByAnchor(7);
            sym->spacing = letterSpacing;
            // Only indices up to 255 set the height; the Extra sheets loaded from 256 on are
            // merely checked against it, so they never change the cache strip height.
            if (nextSymbolToLoad <= 255)
                fontHeightRaw = std::max(fontHeightRaw, static_cast<int32_t>(quad->height));
            else
                // clang-format off
                ASSERT(sym->pBaseQuad->height<=fontHeightRaw);
            // clang-format on
        }
        // The index also advances for the skipped cell 32, which keeps later indices aligned with
        // their cells.
        ++nextSymbolToLoad;
    }
}

// Looks up baseName1, baseName2, and so on until a name does not resolve to a Texture, then
// baseNameExtra1 and onward the same way. The first main sheet starts at index 0, the first extra
// sheet at 256, and later sheets continue the count. A gap ends the search: with Font1, Font2 and
// Font4, only the first two load.
void FontQuad::loadSourceTextures(const std::wstring& baseName)
{
    fontName = baseName;
    for (int n = 1;; ++n)
    {
        Texture* sheet = dynamic_cast<Texture*>(
            getResourceManager()->find(formatString(L"%s%d", baseName.c_str(), n), false));
        if (!sheet)
            break;
        addSourceTexture(sheet, n == 1 ? 0 : CONTINUE_SYMBOLS, false);
    }
    for (int n = 1;; ++n)
    {
        Texture* sheet = dynamic_cast<Texture*>(
            getResourceManager()->find(formatString(L"%sExtra%d", baseName.c_str(), n), false));
        if (!sheet)
            break;
        addSourceTexture(sheet, n == 1 ? 256 : CONTINUE_SYMBOLS, false);
    }
}

void FontQuad::setCompositeChar(int composite, int base, int accent, int accentOffsetX, int accentOffsetY)
{
    FontSymbol* compositeSymbol = getSymbol(composite);
    FontSymbol* baseSymbol = getSymbol(base);
    FontSymbol* accentSymbol = getSymbol(accent);
    FontSymbol* sym = compositeSymbol;
    sym->pBaseQuad = baseSymbol->pBaseQuad;
    sym->pAccentQuad = accentSymbol->pBaseQuad;
    // clang-format off
    ASSERT(sym->pAccentQuad!=NULL);
    // clang-format on

    const float accentWidth = sym->pAccentQuad->width;
    const float accentHeight = sym->pAccentQuad->height;
    const float baseWidth = sym->pBaseQuad ? sym->pBaseQuad->width : 0.0f;
    if (accentOffsetX == COMPUTED_OFFSET)
        accentOffsetX = static_cast<int>((baseWidth + 1.0f - accentWidth) * 0.5f);
    if (accentOffsetY == COMPUTED_OFFSET)
    {
        // Lower-case bases (and 127, the dotless i) take the lower-case line.
        const bool lowerCase = (base >= 'a' && base <= 'z') || base == 127;
        const int32_t line = lowerCase ? fontLowercaseLineRaw : fontUppercaseLineRaw;
        accentOffsetY = static_cast<int>(accentHeight + 1.0f - static_cast<float>(line));
    }
    sym->accentOffsetX = accentOffsetX;
    sym->accentOffsetY = accentOffsetY;
    // The composite advances exactly like its base.
    sym->spacing = baseSymbol->spacing;
}

namespace
{
struct CompositePair
{
    int composite;
    int base;
};

// One accent shared by a list of pairs; an offset of 0 places the accent at y 0 instead of
// computing it.
struct CompositeGroup
{
    int accent;
    int accentOffsetY; // -999: computed
    const CompositePair* pairs;
    int count;
};

const CompositePair ogonek1250[] = {{0x0104, 'A'}, {0x0118, 'E'}, {0x0105, 'a'}, {0x0119, 'e'}};
const CompositePair acute1250[] = {{0x0106, 0x0043}, {0x0143, 'N'}, {0x00D3, 'O'}, {0x015A, 'S'},
                                   {0x0179, 'Z'},    {0x0107, 'c'}, {0x0144, 'n'}, {0x00F3, 'o'},
                                   {0x015B, 's'},    {0x017A, 'z'}};
const CompositePair dot1250[] = {{0x017B, 'Z'}, {0x017C, 'z'}};

const CompositePair diaeresis1252[] = {{0x0178, 'Y'}, {0x00C4, 'A'}, {0x00CB, 'E'}, {0x00CF, 'I'},
                                       {0x00D6, 'O'}, {0x00DC, 'U'}, {0x00E4, 'a'}, {0x00EB, 'e'},
                                       {0x00EF, 127}, {0x00F6, 'o'}, {0x00FC, 'u'}, {0x00FF, 'y'}};
const CompositePair grave1252[] = {{0x00C0, 'A'}, {0x00C8, 'E'}, {0x00CC, 'I'}, {0x00D2, 'O'}, {0x00D9, 'U'},
                                   {0x00E0, 'a'}, {0x00E8, 'e'}, {0x00EC, 127}, {0x00F2, 'o'}, {0x00F9, 'u'}};
const CompositePair acute1252[] = {{0x00C1, 'A'}, {0x00C9, 'E'}, {0x00CD, 'I'}, {0x00D3, 'O'},
                                   {0x00DA, 'U'}, {0x00DD, 'Y'}, {0x00E1, 'a'}, {0x00E9, 'e'},
                                   {0x00ED, 127}, {0x00F3, 'o'}, {0x00FA, 'u'}, {0x00FD, 'y'}};
const CompositePair circumflex1252[] = {{0x00C2, 'A'}, {0x00CA, 'E'}, {0x00CE, 'I'}, {0x00D4, 'O'},
                                        {0x00DB, 'U'}, {0x00E2, 'a'}, {0x00EA, 'e'}, {0x00EE, 127},
                                        {0x00F4, 'o'}, {0x00FB, 'u'}};
const CompositePair tilde1252[] = {{0x00C3, 'A'}, {0x00D1, 'N'}, {0x00D5, 'O'},
                                   {0x00E3, 'a'}, {0x00F1, 'n'}, {0x00F5, 'o'}};
const CompositePair ring1252[] = {{0x00C5, 'A'}, {0x00E5, 'a'}};
const CompositePair cedilla1252[] = {{0x00C7, 0x0043}, {0x00E7, 'c'}};

// count comes from sizeof on the array, so pairs must name an array and not a pointer.
#define GROUP(accent, dy, pairs)                                                                             \
    {                                                                                                        \
        accent, dy, pairs, static_cast<int>(sizeof(pairs) / sizeof(pairs[0]))                                \
    }

// Every accent listed here must already have a glyph loaded, since setCompositeChar asserts a
// non-null accent quad.
const CompositeGroup groups1250[] = {
    GROUP(0x02DB, 0, ogonek1250),
    GROUP(0x00B4, COMPUTED_OFFSET, acute1250),
    GROUP(0x02D9, COMPUTED_OFFSET, dot1250),
};

const CompositeGroup groups1252[] = {
    GROUP(0x00A8, COMPUTED_OFFSET, diaeresis1252),
    GROUP(0x0060, COMPUTED_OFFSET, grave1252),
    GROUP(0x00B4, COMPUTED_OFFSET, acute1252),
    GROUP(0x02C6, COMPUTED_OFFSET, circumflex1252),
    GROUP(0x02DC, COMPUTED_OFFSET, tilde1252),
    GROUP(0x00B0, COMPUTED_OFFSET, ring1252),
    GROUP(0x00B8, 0, cedilla1252),
};

#undef GROUP
} // namespace

// Runs only when the language's composite setting is exactly Yes. Any code page other than 1250 or
// 1252 leaves groupCount 0 and adds nothing. Every pair takes a computed x offset and its group's
// y offset; bases and accents are looked up now, so the sheets must be loaded first.
void FontQuad::addLanguageCompositeChars()
{
    if (std::wstring(languageText(TXT_LANGUAGECOMPOSITECHARS)) != L"Yes")
        return;
    const std::wstring codePage = languageText(TXT_LANGUAGECODEPAGE);
    const CompositeGroup* groups = nullptr;
    int groupCount = 0;
    if (codePage == L"1250")
    {
        groups = groups1250;
        groupCount = static_cast<int>(sizeof groups1250 / sizeof groups1250[0]);
    }
    else if (codePage == L"1252")
    {
        groups = groups1252;
        groupCount = static_cast<int>(sizeof groups1252 / sizeof groups1252[0]);
    }
    for (int g = 0; g < groupCount; ++g)
        for (int i = 0; i < groups[g].count; ++i)
            setCompositeChar(groups[g].pairs[i].composite, groups[g].pairs[i].base, groups[g].accent,
                             COMPUTED_OFFSET, groups[g].accentOffsetY);
}

void FontQuad::postLoad() {}

// ---------------------------------------------------------------------------------------------
// Scale and cache set-up

void FontQuad::createFontCache()
{
    // The baseline becomes the height of the first of A, a and 0 that has a glyph; if none has
    // one, fontBaselineRaw keeps its value. The cache strips are pixelScale() * fontHeightRaw + 1
    // pixels high, for example 2 * 16 + 1 = 33. Any earlier cache is deleted, so entries taken
    // from it must not be kept.
    const int references[] = {'A', 'a', '0'};
    for (int code : references)
    {
        const FontSymbol* symbol = getSymbol(code);
        if (symbol->pBaseQuad)
        {
            fontBaselineRaw = static_cast<int32_t>(symbol->pBaseQuad->height);
            break;
        }
    }
    delete pFontCache;
    pFontCache = new FontCache(formatString(L"%s%dpx", fontName.c_str(), fontHeightRaw),
                               pixelScale() * fontHeightRaw + 1, bWhiteCacheBackground);
    onPresentationRestored();
}

// Only turns scaling on, when the engine exists and fontScalingSwitch is 0; the change shows at
// the next onPresentationRestored.
void FontQuad::enableDisplayScaling()
{
    Ixo* ixo = getIXO();
    if (ixo && ixo->fontScalingSwitch == 0)
        bDisplayScaling = true;
}

// The scaled metrics truncate toward zero: height 15 at scale.y 1.5 gives 22.
void FontQuad::onPresentationRestored()
{
    scale = Vector3(1.0f, 1.0f, 1.0f);
    Ixo* ixo = getIXO();
    if (bDisplayScaling && ixo && ixo->graphics)
        scale = ixo->graphics->detailScale;
    fontHeight = static_cast<int32_t>(static_cast<float>(fontHeightRaw) * scale.y);
    fontBaseline = static_cast<int32_t>(static_cast<float>(fontBaselineRaw) * scale.y);
    fontUppercaseLine = static_cast<int32_t>(static_cast<float>(fontUppercaseLineRaw) * scale.y);
    fontLowercaseLine = static_cast<int32_t>(static_cast<float>(fontLowercaseLineRaw) * scale.y);
}

// ---------------------------------------------------------------------------------------------
// Measuring

int32_t FontQuad::rawWidthOf(const FontSymbol* symbol) const
{
    // A record without a glyph has spacing 0, so a space advances by missingSymbolWidth alone.
    const int32_t w = symbol->pBaseQuad ? static_cast<int32_t>(symbol->pBaseQuad->width) : missingSymbolWidth;
    return w + symbol->spacing;
}

// The height is always fontHeightRaw. With countLastSpacing false, only the last character's
// spacing is dropped. With maxWidth, the walk stops at the first character that would push the sum
// past *maxWidth, returns the width before it and writes the count of characters that fit back
// into *maxWidth. Example: advances of 6 and a limit of 14 give x 12 and count 2.
PixelPoint FontQuad::getTextExtentsRaw(const std::wstring& text, bool countLastSpacing, int* maxWidth)
{
    PixelPoint extents;
    extents.y = fontHeightRaw;
    // A glyph of a font sheet can be as wide as its image, and a text from outside can be long:
    // the sum is taken in 64 bits and given back saturated to what a PixelPoint holds.
    const auto saturated = [](int64_t sum)
    { return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(sum, INT32_MIN), INT32_MAX)); };
    int64_t sum = 0;
    const size_t length = text.size();
    for (size_t i = 0; i < length; ++i)
    {
        const FontSymbol* symbol = getSymbol(static_cast<int>(text[i]));
        int64_t w = symbol->pBaseQuad ? static_cast<int32_t>(symbol->pBaseQuad->width) : missingSymbolWidth;
        if (countLastSpacing || i + 1 < length)
            w += symbol->spacing;
        if (maxWidth && sum + w > *maxWidth)
        {
            extents.x = saturated(sum);
            *maxWidth = static_cast<int>(i);
            return extents;
        }
        sum += w;
    }
    extents.x = saturated(sum);
    if (maxWidth)
        *maxWidth = static_cast<int>(length);
    return extents;
}

// maxWidth comes in scaled units and is turned into raw pixels before measuring; what comes back
// in it is a character count, and the extents are scaled.
Vector3 FontQuad::getTextExtents(const std::wstring& text, bool countLastSpacing, int* maxWidth)
{
    if (maxWidth)
        *maxWidth = static_cast<int>(static_cast<float>(*maxWidth) / scale.x);
    const PixelPoint raw = getTextExtentsRaw(text, countLastSpacing, maxWidth);
    return Vector3(static_cast<float>(raw.x) * scale.x, static_cast<float>(raw.y) * scale.y, 0.0f);
}

// Sums the raw, unscaled widths of the plain runs between markup sequences and keeps the tallest
// height. Each sequence starts at MARKUP_CHAR and spans MARKUP_LENGTH characters.
Vector3 FontQuad::getMarkupTextExtents(const std::wstring& text)
{
    // Markup shorter than its full form (fewer than eight characters after the marker) is
    // still markup: it and whatever follows it up to its full length measure nothing.
    Vector3 total(0.0f, 0.0f, 0.0f);
    size_t start = 0;
    for (;;)
    {
        const size_t marker = text.find(MARKUP_CHAR, start);
        const std::wstring part =
            text.substr(start, marker == std::wstring::npos ? std::wstring::npos : marker - start);
        const PixelPoint raw = getTextExtentsRaw(part, true, nullptr);
        total.x += static_cast<float>(raw.x);
        total.y = std::max(total.y, static_cast<float>(raw.y));
        // The loop also stops when a sequence reaches the end of the text, since no plain run can
        // follow it.
        if (marker == std::wstring::npos || marker + MARKUP_LENGTH >= text.size())
            break;
        start = marker + MARKUP_LENGTH;
    }
    return total;
}

// ---------------------------------------------------------------------------------------------
// Drawing

Vector3 FontQuad::alignedOrigin(int flags, const std::wstring& text)
{
    // Works in raw pixels and scales at the end. Horizontal alignment measures without trailing
    // spacing, so a width of 41 centred gives x -20; with both horizontal flags set, both offsets
    // are subtracted. The vertical flags add up when several are set.
    Vector3 origin(0.0f, 0.0f, 0.0f);
    int32_t x = 0;
    int32_t y = 0;
    if (flags & (ALIGN_HCENTER | ALIGN_RIGHT))
    {
        const int32_t width = getTextExtentsRaw(text, false, nullptr).x;
        if (flags & ALIGN_HCENTER)
            x -= width / 2;
        if (flags & ALIGN_RIGHT)
            x -= width;
    }
    if (flags & ALIGN_VCENTER)
        y += fontHeightRaw / 2;
    if (flags & ALIGN_BOTTOM)
        y += fontHeightRaw;
    if (flags & ALIGN_CAPITAL_MIDDLE)
        y += (fontUppercaseLineRaw + fontBaselineRaw) / 2;
    if (flags & ALIGN_BASELINE)
        y += fontBaselineRaw;
    origin.x = static_cast<float>(x) * scale.x;
    origin.y = static_cast<float>(y) * scale.y;
    return origin;
}

// Positions stay in raw pixels because the accent Renderable is post-transformed by glyphs.Xform,
// which carries the origin and scale; it is set up on the first accent only. x advances for every
// character, with or without an accent.
void FontQuad::drawAccents(Renderable& glyphs, const Renderable& at, const std::wstring& text)
{
    Renderable accents;
    bool prepared = false;
    int32_t x = 0;
    for (wchar_t c : text)
    {
        const FontSymbol* symbol = getSymbol(static_cast<int>(c));
        if (symbol->pAccentQuad)
        {
            if (!prepared)
            {
                accents.bSkipVisibility = true;
                std::memcpy(accents.color, at.color, sizeof accents.color);
                accents.setPostXform(&glyphs.Xform);
                prepared = true;
            }
            accents.pSkin = symbol->pAccentQuad;
            accents.position = Vector3(static_cast<float>(x + symbol->accentOffsetX),
                                       static_cast<float>(symbol->accentOffsetY), 0.0f);
            accents.updateVisuals();
            accents.render();
        }
        x += rawWidthOf(symbol);
    }
}

void FontQuad::drawText(Renderable& at, int flags, const std::wstring& text)
{
    if (text.empty())
        return;
    Ixo* ixo = getIXO();
    Vector3 origin = alignedOrigin(flags, text);

    if (bDisplayScaling && ixo && ixo->graphics)
    {
        // Snap the text's origin to whole viewport pixels.
        Vector3 camera(0.0f, 0.0f, 0.0f);
        if (ixo->currentContext && ixo->currentContext->pCamera)
            camera = ixo->currentContext->pCamera->position;
        const Vector3 s = ixo->graphics->getDesignToViewportScale();
        const Vector3 back = ixo->graphics->getViewportToDesignScale();
        const Vector3 w(origin.x + at.position.x - camera.x, origin.y + at.position.y - camera.y,
                        origin.z + at.position.z - camera.z);
        const Vector3 p(static_cast<float>(static_cast<int32_t>(w.x * s.x)),
                        static_cast<float>(static_cast<int32_t>(w.y * s.y)), w.z * s.z);
        origin.x += p.x * back.x - w.x;
        origin.y += p.y * back.y - w.y;
        origin.z += p.z * back.z - w.z;
    }

    Renderable glyphs;
    // Post-transforming by at.Xform puts the glyphs' position and scale in at's frame.
    glyphs.bSkipVisibility = true;
    std::memcpy(glyphs.color, at.color, sizeof glyphs.color);
    glyphs.pSkin = nullptr;
    glyphs.position = origin;
    glyphs.scale = scale;
    glyphs.setPostXform(&at.Xform);
    glyphs.updateVisuals();

    // Accents are rendered before the base glyphs and the cached strips.
    drawAccents(glyphs, at, text);

    // Without engine graphics the cache counts as enabled.
    const bool cacheEnabled = ixo && ixo->graphics ? ixo->graphics->bEnableFontCache : true;
    // Texts of 3 characters or fewer, NO_CACHE, a disabled cache or a missing cache are drawn
    // glyph by glyph.
    if (!bCacheAllowed || !cacheEnabled || (flags & NO_CACHE) || text.size() <= 3 || !pFontCache)
    {
        for (wchar_t c : text)
        {
            const FontSymbol* symbol = getSymbol(static_cast<int>(c));
            if (symbol->pBaseQuad)
            {
                glyphs.pSkin = symbol->pBaseQuad;
                glyphs.updateVisuals();
                glyphs.render();
            }
            // The position advances even for characters without a glyph.
            glyphs.position.x += static_cast<float>(rawWidthOf(symbol)) * scale.x;
        }
        return;
    }

    FontCacheEntry* entry = pFontCache->findText(text);
    if (!entry)
        entry = pFontCache->addText(text, this);
    // Strips are drawn end to end, each advancing by its quad width times scale.x; updateVisuals
    // makes the next strip use the new position.
    for (; entry; entry = entry->pNext)
    {
        entry->draw(glyphs);
        glyphs.position.x += scale.x * entry->pQuad->width;
        glyphs.updateVisuals();
    }
}

// at's Xform, built by updateVisuals from the position, becomes the text's frame.
void FontQuad::drawTextAt(float x, float y, float z, const uint8_t colour[4], int flags,
                          const std::wstring& text)
{
    Renderable at;
    at.bSkipVisibility = true;
    std::memcpy(at.color, colour, sizeof at.color);
    at.position = Vector3(x, y, z);
    at.updateVisuals();
    drawText(at, flags, text);
}

// With high detail, draws the text first moved by (dx, dy, dz) in the shadow colour. It then
// restores at's position, Xform and colour, so the normal draw and the caller see at unchanged;
// without high detail, only the normal draw happens.
void FontQuad::drawTextWithShadow(Renderable& at, int flags, const std::wstring& text, float dx, float dy,
                                  float dz, const uint8_t shadowColour[4])
{
    Ixo* ixo = getIXO();
    if (ixo && ixo->graphics && ixo->graphics->bHighDetail)
    {
        const Vector3 savedPosition = at.position;
        uint8_t savedColour[4];
        std::memcpy(savedColour, at.color, sizeof savedColour);
        at.position = Vector3(savedPosition.x + dx, savedPosition.y + dy, savedPosition.z + dz);
        at.updateVisuals();
        std::memcpy(at.color, shadowColour, sizeof at.color);
        drawText(at, flags, text);
        at.position = savedPosition;
        at.updateVisuals();
        std::memcpy(at.color, savedColour, sizeof at.color);
    }
    drawText(at, flags, text);
}

void FontQuad::drawTextWithShadowAt(float x, float y, float z, const uint8_t colour[4], int flags,
                                    const std::wstring& text, float dx, float dy, float dz,
                                    const uint8_t shadowColour[4])
{
    Renderable at;
    at.bSkipVisibility = true;
    std::memcpy(at.color, colour, sizeof at.color);
    at.position = Vector3(x, y, z);
    at.updateVisuals();
    drawTextWithShadow(at, flags, text, dx, dy, dz, shadowColour);
}

std::wstring FontQuad::fitWithEllipsis(const std::wstring& text, int maxWidth, bool scaled)
{
    const auto width = [this, scaled](const std::wstring& part)
    {
        return scaled ? getTextExtents(part, false, nullptr).x
                      : static_cast<float>(getTextExtentsRaw(part, false, nullptr).x);
    };
    if (width(text) <= static_cast<float>(maxWidth))
        return text;
    const std::wstring dots = L"...";
    const int room = static_cast<int>(static_cast<float>(maxWidth) - width(dots));
    // The leading characters measured with their spacing: the dots start after it.
    int fit = static_cast<int>(static_cast<float>(room) / (scaled ? scale.x : 1.0f));
    getTextExtentsRaw(text, true, &fit);
    return text.substr(0, static_cast<size_t>(std::max(fit, 0))) + dots;
}

void FontQuad::drawTextWithEllipsis(Renderable& at, int flags, const std::wstring& text, int maxWidth)
{
    drawText(at, flags, fitWithEllipsis(text, maxWidth, true));
}

// Needs createFontCache to have run; returns the existing chain head, or the one addText makes.
FontCacheEntry* FontQuad::getCachedText(const std::wstring& text)
{
    ASSERT(pFontCache != nullptr);
    FontCacheEntry* entry = pFontCache->findText(text);
    return entry ? entry : pFontCache->addText(text, this);
}

// Unlike getCachedText, this adds the text without looking it up first.
FontCacheEntry* FontQuad::cacheText(const std::wstring& text)
{
    ASSERT(pFontCache != nullptr);
    return pFontCache->addText(text, this);
}
