#pragma once
// Lays out and draws the glyph sheets of one font in one code page.
//
// Each glyph is one skin of a sheet, in code-page index order: the main sheets
// ("<prefix>gfx/font/<code page>/<file>-<n>.tga") hold the indices from the font's first
// symbol up to 255, the extra sheets ("extra-<file>-<n>.tga") the indices from 256 on.
// Index 32 gets a skin that the font consumes without making it a glyph (the space
// advances by the font's missing-glyph width instead).
//
// A glyph cell hangs from the top of the text line: its top row is the top of the line
// and it reaches down to the glyph's lowest row. So the cell of 'A' is exactly as tall as
// the baseline is deep (the font takes it for its baseline; with an outline, the bottom of
// the outline), and an accent's cell ends
// where the accent's ink ends, which is what the font's accent placement measures. A
// cell's width is the glyph's advance less the font's letter spacing (or the ink's extent
// where that is wider). The first cell (index 0) is blank and a whole line
// tall, so the font's line height covers every glyph, the extra sheets' included.
//
// The baseline is placed so that the accents the font composes at run time sit one unit
// above the letters: the top of the lower-case letters lies exactly on the font's
// lower-case line, or the top of the capitals on its capital line when that lies lower.
// Code pages without composed accents also keep every glyph's top inside the line.
//
// Layout is computed once from the scale-1 rendering; the scale-2 sheets have exactly
// twice the cells, so the font measures the same in design units in both modes. Sheets
// stay within the sizes the program's textures take without halving: 512 pixels per side
// for main sheets and 256 for extra sheets, times the scale.
#include <cstdint>
#include <string>
#include <vector>

#include "DataSink.h"
#include "GlyphFace.h"

namespace databuilder
{

struct FontStyle
{
    const char* fileName;   // sheet file name, e.g. "font-small"
    const char* pathPrefix; // "" or "welko-edition/"
    int emPixels;           // pixels per em at scale 1
    int outline;            // dark outline around white letters, pixels at scale 1 (0: none)
    int upperLine;          // the capital line the program gives the font (0: none)
    int lowerLine;          // the lower-case line the program gives the font (0: none)
    int firstSymbol;        // first code-page index on the first sheet (33 for the tiny font)
    bool bExtraSheets;      // whether indices from 256 on get extra sheets
};

struct CodePageSetup
{
    std::string codePage;        // "1252", "1250", "Japanese" or "Korean"
    std::vector<uint32_t> table; // code-page index -> code point
    const GlyphFace* latin;      // DejaVu: Latin, Greek, punctuation and symbols
    const GlyphFace* cjk;        // the CJK face, null for the Latin code pages
    bool bComposites;            // accented letters are composed at run time
    bool bDotlessI127;           // index 127 holds the dotless i (code page 1252)
};

class FontSheetBuilder
{
public:
    FontSheetBuilder(const FontStyle& style, const CodePageSetup& setup);

    // Adds the sheets at the given scale to the sink under the code page's font archive.
    void build(DataSink& sink, int scale) const;

    // Layout results, in scale-1 pixels (design units).
    int baseline() const { return baseline_; }
    int lineHeight() const { return lineHeight_; }
    int sheetCount(bool bExtra) const;
    // Code points the faces have no glyph for (their cells stay blank).
    const std::vector<uint32_t>& missing() const { return missing_; }

    static std::string sheetPath(const FontStyle& style, const std::string& codePage, bool bExtra,
                                 int number);

private:
    enum class Kind
    {
        Consumed,
        Blank,
        Glyph,
        Key
    };
    struct Cell
    {
        uint32_t index = 0;
        uint32_t codePoint = 0;
        Kind kind = Kind::Blank;
        GlyphBitmap glyph; // scale-1 rendering
        int penX = 0;      // pen position inside the cell, scale-1 pixels
        int width = 1, height = 1;
        int sheet = 0; // sheet number from 1; extra sheets counted separately
        bool bExtra = false;
        int x = 0, y = 0; // top-left corner on its sheet, scale-1 pixels
    };

    const GlyphFace* faceFor(uint32_t codePoint) const;
    bool renderCell(const Cell& cell, int scale, GlyphBitmap& out) const;
    void layOut(int side, bool bExtra, size_t first, size_t last);

    FontStyle style_;
    CodePageSetup setup_;
    std::vector<Cell> cells_;
    std::vector<uint32_t> missing_;
    int baseline_ = 0;
    int lineHeight_ = 0;
    int capHeight_ = 0; // height of the capital H without outline, scale-1 pixels
    std::vector<std::pair<int, int>> mainSizes_, extraSizes_; // sheet sizes, scale-1 pixels
};

} // namespace databuilder
