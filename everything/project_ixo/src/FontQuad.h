#ifndef FONTQUAD_H
#define FONTQUAD_H

#include <cstdint>
#include <string>
#include <vector>

#include "FontSymbol.h"
#include "IxoBase.h"
#include "PixelPoint.h"
#include "Vector3.h"

class FontCache;
class FontCacheEntry;
class Renderable;
class Texture;

// The engine's text font: glyphs are the skins (Quads) of glyph-sheet textures, mapped to
// Unicode through a code-page table (CodePage), with accented letters composed from a base
// glyph and an accent glyph. It measures text, shortens it with "..." and draws it, glyph by
// glyph or through its own FontCache (whole lines as cached strips).
//
// Units: raw units are the glyph quads' units, i.e. design units (a sheet's pixels over the
// pixel scale hq2x). The y axis points up; a glyph cell hangs down from its origin, the top-left
// corner of the cell. Scaled values are raw values times scale, truncated toward zero.
//
// Loading, in this order: constructor (then the caller sets missingSymbolWidth, letterSpacing,
// the capital and lower-case lines and the cache switches), loadSourceTextures or
// addSourceTexture, addLanguageCompositeChars, postLoad, optionally enableDisplayScaling, and
// last createFontCache.
//
// Alignment flags of the draw operations (they add up; raw units before scaling):
//   4 x -= width / 2; 8 x -= width (width without the last character's spacing);
//   0x10 y += fontHeightRaw / 2; 0x20 y += fontHeightRaw; 0x40 y += (capital line + baseline) / 2;
//   0x80 y += fontBaselineRaw; 0x100 never use the font cache. Flags 1 and 2 do nothing. With no
//   flag the point is the top-left corner of the first glyph cell.
class FontQuad : public IxoBase
{
public:
    enum
    {
        ALIGN_HCENTER = 4,
        ALIGN_RIGHT = 8,
        ALIGN_VCENTER = 0x10,
        ALIGN_BOTTOM = 0x20,
        ALIGN_CAPITAL_MIDDLE = 0x40,
        ALIGN_BASELINE = 0x80,
        NO_CACHE = 0x100
    };

    // The character that starts colour markup; the eight characters after it are the colour.
    static const wchar_t MARKUP_CHAR = 30;
    static const int MARKUP_LENGTH = 9;

    FontQuad();
    ClassInfo* getClass() const override;
    ~FontQuad() override;

    static ClassInfo* staticClass();

    // Glyphs and code pages.
    // Adds every skin of sheet as the next symbols; firstSymbol sets nextSymbolToLoad unless it
    // is 0xffff (continue after the last sheet). noCodepage maps indices to themselves;
    // otherwise through the current language's code page.
    void addSourceTexture(Texture* sheet, int firstSymbol, bool noCodepage);
    // Sets fontName and adds the registered sheets "<base>1", "<base>2", ... then
    // "<base>Extra1", ... (each run ends at the first missing number).
    void loadSourceTextures(const std::wstring& baseName);
    // composite draws as base with accent over it; -999 in an offset computes it.
    void setCompositeChar(int composite, int base, int accent, int accentOffsetX, int accentOffsetY);
    // The composite set of the current language (only when its LANGUAGECOMPOSITECHARS is "Yes").
    void addLanguageCompositeChars();
    void postLoad();
    // The record of a character (its low 16 bits), allocating its page.
    FontSymbol* getSymbol(int code);
    // (truncated base-quad width, height), or (missingSymbolWidth, 0) without a base quad.
    PixelPoint getSymbolSize(int code);

    // Scale and cache set-up.
    // Derives fontBaselineRaw, creates the cache and applies the scale.
    void createFontCache();
    // Sets bDisplayScaling while the engine's font scaling switch is 0 (it never is).
    void enableDisplayScaling();
    // Recomputes scale and the scaled metrics (after every change of the video mode).
    void onPresentationRestored() override;

    // Measuring. Raw (width, height), integers. With maxWidth (in/out): a raw width in, the
    // number of leading characters that fit out.
    PixelPoint getTextExtentsRaw(const std::wstring& text, bool countLastSpacing, int* maxWidth);
    // Scaled (x width, y height, z 0). With maxWidth (in/out): a scaled width in, the number of
    // leading characters that fit out.
    Vector3 getTextExtents(const std::wstring& text, bool countLastSpacing, int* maxWidth);
    // Unscaled extents of a text with colour markup (which measures nothing).
    Vector3 getMarkupTextExtents(const std::wstring& text);

    // Drawing. In the frame (Xform) and colour of at.
    void drawText(Renderable& at, int flags, const std::wstring& text);
    // Through a temporary Renderable at (x, y, z); colour bytes R, G, B, A.
    void drawTextAt(float x, float y, float z, const uint8_t colour[4], int flags, const std::wstring& text);
    // With a shadow first (only with the video device's bHighDetail), offset by (dx, dy, dz).
    void drawTextWithShadow(Renderable& at, int flags, const std::wstring& text, float dx, float dy, float dz,
                            const uint8_t shadowColour[4]);
    void drawTextWithShadowAt(float x, float y, float z, const uint8_t colour[4], int flags,
                              const std::wstring& text, float dx, float dy, float dz,
                              const uint8_t shadowColour[4]);
    // text, or when it is wider than maxWidth (in drawn units when scaled, else in the font's own)
    // as many leading characters as fit followed by "...".
    std::wstring fitWithEllipsis(const std::wstring& text, int maxWidth, bool scaled);
    // Draws fitWithEllipsis(text, maxWidth, true).
    void drawTextWithEllipsis(Renderable& at, int flags, const std::wstring& text, int maxWidth);
    // The cache chain head for text: found, else added. Not used by the drawing code.
    FontCacheEntry* getCachedText(const std::wstring& text);
    FontCacheEntry* cacheText(const std::wstring& text);

    // Draws every accent quad of text through a renderable whose postXform is glyphs's Xform.
    void drawAccents(Renderable& glyphs, const Renderable& at, const std::wstring& text);

    int32_t missingSymbolWidth;   // raw advance of a character without a glyph (and of a space)
    int32_t letterSpacing;        // spacing given to every symbol a sheet loads, raw units
    int32_t fontHeightRaw;        // line height, raw units
    int32_t fontBaselineRaw;      // depth of the baseline below the top of the line
    int32_t fontUppercaseLineRaw; // depth of the capital top line
    int32_t fontLowercaseLineRaw; // depth of the lower-case top line
    int32_t fontHeight;           // the four metrics times scale.y, truncated
    int32_t fontBaseline;
    int32_t fontUppercaseLine;
    int32_t fontLowercaseLine;
    bool bCacheAllowed;         // drawing may use the font cache
    bool bWhiteCacheBackground; // cache strips cleared to transparent white, else black
    FontCache* pFontCache;      // owned; null until createFontCache
    std::wstring fontName;      // base name of the sheets
    FontSymbol* pages[256];     // owned; each 256 records, allocated zero-filled on first touch
    int32_t nextSymbolToLoad;   // code-page index the next sheet skin fills
    Vector3 scale;              // (1, 1, 1) unless bDisplayScaling
    bool bDisplayScaling;       // scale by the display's detail scale and snap to pixels

private:
    // The symbol table of the current language's code page (fatal for an unknown one).
    void currentCodePageTable(std::vector<uint32_t>& table);
    // Raw advance of one character: truncated base width or missingSymbolWidth, plus spacing
    // unless the character has no glyph.
    int32_t rawWidthOf(const FontSymbol* symbol) const;
    // The origin of an aligned text, raw units.
    Vector3 alignedOrigin(int flags, const std::wstring& text);

    FontQuad(const FontQuad&) = delete;
    FontQuad& operator=(const FontQuad&) = delete;
};

#endif
