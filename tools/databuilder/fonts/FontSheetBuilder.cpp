/*
 * Turns a code page's table into the glyph sheets of one font style. The constructor does all the
 * measuring at scale 1: it classifies and renders each cell, derives the baseline and line height,
 * sizes the cells, then layOut places them in rows on the main and extra sheets. build only draws:
 * it multiplies that layout by the scale, reuses the stored bitmaps at scale 1 and re-renders
 * through renderCell otherwise.
 */
#include "FontSheetBuilder.h"

#include <algorithm>

#include "KeySymbols.h"

namespace databuilder
{

namespace
{
constexpr int kLetterSpacing = 1; // the spacing the program adds after every glyph
constexpr int kPad = 1;           // transparent pixels between cells and at the sheet edges
constexpr uint32_t kDotlessI = 0x0131;
constexpr uint32_t kNoBreakSpace = 0x00A0;
} // namespace

std::string FontSheetBuilder::sheetPath(const FontStyle& style, const std::string& codePage, bool bExtra,
                                        int number)
{
    return std::string(style.pathPrefix) + "gfx/font/" + codePage + "/" + (bExtra ? "extra-" : "") +
           style.fileName + "-" + std::to_string(number) + ".tga";
}

const GlyphFace* FontSheetBuilder::faceFor(uint32_t codePoint) const
{
    // Latin text keeps one face in every code page; the CJK face draws the CJK blocks
    // and whatever the Latin face lacks.
    const bool bCjkBlock = codePoint >= 0x2E80;
    // From U+2E80 up the CJK face wins when it has the glyph; below that the Latin face goes first
    // and the CJK face only fills its gaps. Null means no face can draw it.
    if (setup_.cjk && bCjkBlock && setup_.cjk->hasGlyph(codePoint))
        return setup_.cjk;
    if (setup_.latin->hasGlyph(codePoint))
        return setup_.latin;
    if (setup_.cjk && setup_.cjk->hasGlyph(codePoint))
        return setup_.cjk;
    return nullptr;
}

bool FontSheetBuilder::renderCell(const Cell& cell, int scale, GlyphBitmap& out) const
{
    if (cell.kind == Kind::Key)
    {
        // Key symbols are sized from the capital H height, so they stand as tall as capitals at
        // any scale.
        out = KeySymbols::draw(cell.codePoint, double(capHeight_ * scale));
    }
    else if (cell.kind == Kind::Glyph)
    {
        // Under bDotlessI127, index 127 draws U+0131 whatever its table entry says.
        const uint32_t drawn = setup_.bDotlessI127 && cell.index == 127 ? kDotlessI : cell.codePoint;
        const GlyphFace* face = faceFor(drawn);
        if (!face || !face->render(drawn, style_.emPixels * scale, out))
            return false;
    }
    else
    {
        return false;
    }
    out.addOutline(style_.outline * scale);
    return true;
}

FontSheetBuilder::FontSheetBuilder(const FontStyle& style, const CodePageSetup& setup)
    : style_(style), setup_(setup)
{
    GlyphBitmap probe;
    // Rendered without outline, so capHeight_ is the bare H height; it is used only to size key
    // symbols.
    setup_.latin->render('H', style_.emPixels, probe);
    capHeight_ = probe.top;

    // Render every cell at scale 1.
    const size_t count =
        style_.bExtraSheets ? setup_.table.size() : std::min<size_t>(256, setup_.table.size());
    // The loop starts at firstSymbol, so the tiny font has no cells below index 33; without extra
    // sheets the count stops at 256.
    for (size_t i = size_t(style_.firstSymbol); i < count; ++i)
    {
        Cell cell;
        cell.index = uint32_t(i);
        cell.codePoint = setup_.table[i];
        const uint32_t cp = cell.codePoint;
        // Index 32 is consumed whatever code point the table gives it.
        if (i == 32)
        {
            cell.kind = Kind::Consumed;
        }
        else if (KeySymbols::isKeySymbol(cp) && cp == i)
        {
            cell.kind = Kind::Key;
        }
        else if (setup_.bDotlessI127 && i == 127)
        {
            // Checked before the blank test, which would otherwise catch 127 as a control code.
            cell.kind = Kind::Glyph;
        }
        else if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == kNoBreakSpace)
        {
            // Control codes and the no-break space are blank without being reported as missing.
            cell.kind = Kind::Blank;
        }
        else if (faceFor(cp))
        {
            cell.kind = Kind::Glyph;
        }
        else
        {
            cell.kind = Kind::Blank;
            missing_.push_back(cp);
        }
        if (cell.kind == Kind::Glyph || cell.kind == Kind::Key)
            renderCell(cell, 1, cell.glyph);
        cells_.push_back(std::move(cell));
    }

    // The baseline: see the header.
    GlyphBitmap x, capital;
    setup_.latin->render('x', style_.emPixels, x);
    setup_.latin->render('H', style_.emPixels, capital);
    x.addOutline(style_.outline);
    capital.addOutline(style_.outline);
    int tallest = 0;
    for (const Cell& c : cells_)
        if (!c.glyph.empty())
            tallest = std::max(tallest, c.glyph.top);
    if (style_.lowerLine > 0 || style_.upperLine > 0)
    {
        // Example for font-small (upperLine 2, lowerLine 4): if x reaches 7 above the baseline and
        // H reaches 9, the baseline is max(11, 11) = 11 rows below the line top.
        baseline_ = std::max(style_.lowerLine + x.top, style_.upperLine + capital.top);
        if (!setup_.bComposites)
            baseline_ = std::max(baseline_, tallest);
    }
    else
    {
        baseline_ = tallest;
    }

    // Cell sizes.
    int spaceAdvance = 0;
    {
        GlyphBitmap space;
        setup_.latin->render(' ', style_.emPixels, space);
        spaceAdvance = space.advance;
    }
    for (Cell& c : cells_)
    {
        if (c.kind == Kind::Glyph || c.kind == Kind::Key)
        {
            const GlyphBitmap& g = c.glyph;
            // Example: left -1, width 8, advance 7 gives right max(6, 7) = 7, penX 1 and width 8.
            // Height is baseline - top + rows, the distance from the line top to the glyph's
            // lowest row.
            const int left = std::min(0, g.empty() ? 0 : g.left);
            const int right = std::max(g.advance - kLetterSpacing, g.empty() ? 0 : g.left + g.width);
            c.penX = -left;
            c.width = std::max(1, right - left);
            c.height = g.empty() ? 1 : std::max(1, baseline_ + g.bottom());
        }
        else if (c.codePoint == kNoBreakSpace)
        {
            // The no-break space gets the width of a space; other blank cells stay 1 x 1.
            c.width = std::max(1, spaceAdvance - kLetterSpacing);
        }
        lineHeight_ = std::max(lineHeight_, c.height);
    }
    // Index 0 can only be set to the full line once every height is known.
    for (Cell& c : cells_)
        if (c.index == 0)
            c.height = lineHeight_;

    // Sheets: the indices below 256 on main sheets, the rest on extra sheets.
    size_t firstExtra = cells_.size();
    // Cells are in index order, so the first index from 256 splits main from extra; with none, the
    // extra range is empty and no extra sheet is made.
    for (size_t i = 0; i < cells_.size(); ++i)
        if (cells_[i].index >= 256)
        {
            firstExtra = i;
            break;
        }
    layOut(512, false, 0, firstExtra);
    layOut(256, true, firstExtra, cells_.size());
}

void FontSheetBuilder::layOut(int side, bool bExtra, size_t first, size_t last)
{
    auto& sizes = bExtra ? extraSizes_ : mainSizes_;
    int x = kPad, y = kPad, sheet = 0;
    for (size_t i = first; i < last; ++i)
    {
        Cell& c = cells_[i];
        if (sheet == 0 || x + c.width + kPad > side)
        {
            x = kPad;
            y += lineHeight_ + kPad;
            if (sheet == 0 || y + lineHeight_ + kPad > side)
            {
                ++sheet;
                sizes.push_back({0, 0});
                y = kPad;
            }
        }
        c.sheet = sheet;
        c.bExtra = bExtra;
        c.x = x;
        c.y = y;
        x += c.width + kPad;
        auto& size = sizes.back();
        size.first = std::max(size.first, x);
        size.second = std::max(size.second, y + lineHeight_ + kPad);
    }
}

int FontSheetBuilder::sheetCount(bool bExtra) const
{
    return int((bExtra ? extraSizes_ : mainSizes_).size());
}

void FontSheetBuilder::build(DataSink& sink, int scale) const
{
    const bool bOutline = style_.outline > 0;
    const std::string archive = "font." + setup_.codePage;
    for (int extra = 0; extra < 2; ++extra)
    {
        const auto& sizes = extra ? extraSizes_ : mainSizes_;
        for (size_t s = 0; s < sizes.size(); ++s)
        {
            Image image(sizes[s].first * scale, sizes[s].second * scale);
            if (!bOutline) // transparent white: filtering at glyph edges never darkens
                for (size_t p = 0; p < image.rgba.size(); p += 4)
                    image.rgba[p] = image.rgba[p + 1] = image.rgba[p + 2] = 255;
            std::vector<SkinRect> skins;
            for (const Cell& c : cells_)
            {
                if (c.bExtra != bool(extra) || c.sheet != int(s) + 1)
                    continue;
                const int cx = c.x * scale, cy = c.y * scale, cw = c.width * scale, ch = c.height * scale;
                skins.push_back({cx, cy, cw, ch, 0, 0});
                GlyphBitmap g;
                if (scale == 1)
                {
                    // Scale 1 reuses the constructor's bitmap; other scales re-render, and a
                    // failed render leaves the skin without ink.
                    g = c.glyph;
                }
                else if (!renderCell(c, scale, g))
                {
                    continue;
                }
                // Example at scale 2: cell x 10, penX 1 and glyph left -2 give first column 20 + 2
                // - 2 = 20.
                const int ox = cx + c.penX * scale + g.left;   // first column on the sheet
                const int oy = cy + baseline_ * scale - g.top; // first row on the sheet
                for (int gy = 0; gy < g.rows; ++gy)
                {
                    const int py = oy + gy;
                    // Rows and columns outside the cell are dropped, so ink never spills into a
                    // neighbouring cell.
                    if (py < cy || py >= cy + ch)
                        continue;
                    for (int gx = 0; gx < g.width; ++gx)
                    {
                        const int px = ox + gx;
                        if (px < cx || px >= cx + cw)
                            continue;
                        uint8_t* out = &image.rgba[(size_t(py) * size_t(image.width) + size_t(px)) * 4];
                        const size_t k = size_t(gy) * size_t(g.width) + size_t(gx);
                        if (bOutline)
                        {
                            const int alpha = g.outline[k];
                            // The colour is fill divided by total coverage, rounded: fill 255
                            // under outline 255 is white, fill 0 is black outline, and fill 128
                            // under full outline gives 128, a grey edge.
                            const int white =
                                alpha ? std::min(255, (g.fill[k] * 255 + alpha / 2) / alpha) : 0;
                            out[0] = out[1] = out[2] = uint8_t(white);
                            out[3] = uint8_t(alpha);
                        }
                        else
                        {
                            // Only alpha changes here; the colour stays the white set above.
                            out[3] = g.fill[k];
                        }
                    }
                }
            }
            sink.addImage(archive, sheetPath(style_, setup_.codePage, extra != 0, int(s) + 1), image, skins,
                          ImageFormat::Tga);
        }
    }
}

} // namespace databuilder
