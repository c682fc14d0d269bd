// The glyph sheets as the program's fonts read them: index order and count, the cell
// metrics the font derives its baseline and line height from, accent placement against
// the capital and lower-case lines, the key symbols, and the double-resolution sheets.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CodePageTables.h"
#include "DataSink.h"
#include "FontSheetBuilder.h"
#include "GlyphFace.h"
#include "LanguageCharacters.h"

namespace databuilder
{
namespace
{

const char* const kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct Sheet
{
    std::string path;
    Image image;
    std::vector<SkinRect> skins;
};
struct Capture : DataSink
{
    std::vector<Sheet> sheets;
    void addImage(const std::string&, const std::string& path, const Image& image,
                  const std::vector<SkinRect>& skins, ImageFormat) override
    {
        sheets.push_back({path, image, skins});
    }
    void addFile(const std::string&, const std::string&, std::vector<uint8_t>) override {}
};

// A laid-out font: every glyph cell by code-page index, with its sheet.
struct Glyphs
{
    std::map<int, std::pair<const Sheet*, SkinRect>> byIndex;
    Capture capture;
};
void collect(const FontStyle& style, Glyphs& out)
{
    int index = style.firstSymbol;
    bool extraStarted = false;
    for (const Sheet& s : out.capture.sheets)
    {
        if (!extraStarted && s.path.find("/extra-") != std::string::npos)
        {
            extraStarted = true;
            index = 256;
        }
        for (const SkinRect& r : s.skins)
            out.byIndex[index++] = {&s, r};
    }
}

// Rows of a cell (from its top) that hold any ink.
int firstInkRow(const Sheet& s, const SkinRect& r)
{
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
            if (s.image.rgba[(size_t(r.top + y) * size_t(s.image.width) + size_t(r.left + x)) * 4 + 3] > 64)
                return y;
    return -1;
}
int lastInkRow(const Sheet& s, const SkinRect& r)
{
    for (int y = r.height - 1; y >= 0; --y)
        for (int x = 0; x < r.width; ++x)
            if (s.image.rgba[(size_t(r.top + y) * size_t(s.image.width) + size_t(r.left + x)) * 4 + 3] > 0)
                return y;
    return -1;
}

const FontStyle kSmall = {"font-small", "", 11, 0, 2, 4, 0, true};
const FontStyle kMedium = {"font-medium", "", 22, 0, 2, 8, 0, true};
const FontStyle kLarge = {"font-large", "welko-edition/", 40, 2, 10, 21, 0, true};
const FontStyle kTiny = {"font-tiny", "", 8, 0, 0, 0, 33, false};

class LatinFonts : public ::testing::Test
{
protected:
    LatinFonts() : face_(kLatin) {}
    CodePageSetup setup1252()
    {
        return {"1252", CodePageTables::windows("1252"), &face_, nullptr, true, true};
    }
    GlyphFace face_;
};

TEST_F(LatinFonts, MainSheetsHoldEveryIndexInOrder)
{
    ASSERT_TRUE(face_.valid());
    for (const FontStyle& style : {kTiny, kSmall, kMedium, kLarge})
    {
        const FontSheetBuilder builder(style, setup1252());
        Glyphs g;
        builder.build(g.capture, 1);
        size_t skins = 0;
        for (const Sheet& s : g.capture.sheets)
        {
            EXPECT_EQ(s.path.find("/extra-"), std::string::npos)
                << "a 256-entry code page needs no extra sheet";
            EXPECT_LE(s.image.width, 512);
            EXPECT_LE(s.image.height, 512);
            skins += s.skins.size();
        }
        EXPECT_EQ(size_t(style.firstSymbol) + skins, 256u) << style.fileName;
        EXPECT_EQ(g.capture.sheets[0].path,
                  std::string(style.pathPrefix) + "gfx/font/1252/" + style.fileName + "-1.tga");
        EXPECT_TRUE(builder.missing().empty()) << style.fileName;
    }
}

// The font takes its baseline from the cell of 'A', its line height from the tallest
// cell of the main sheets; the composed accents are placed from the accent cell's height
// and the capital and lower-case lines. Check the sheets satisfy all three.
TEST_F(LatinFonts, CellsCarryTheMetricsTheFontMeasures)
{
    for (const FontStyle& style : {kSmall, kMedium, kLarge})
    {
        const FontSheetBuilder builder(style, setup1252());
        Glyphs g;
        builder.build(g.capture, 1);
        collect(style, g);
        const auto& A = g.byIndex.at('A');
        // (the outlined font's baseline is the bottom of its outline)
        EXPECT_EQ(A.second.height, builder.baseline() + style.outline) << style.fileName;
        int tallest = 0;
        for (const auto& e : g.byIndex)
            tallest = std::max(tallest, e.second.second.height);
        EXPECT_EQ(g.byIndex.at(0).second.height, tallest) << "index 0 spans the line";
        EXPECT_EQ(tallest, builder.lineHeight());

        // An accent composed over a lower-case letter ends one unit above the lower-case
        // line, and lower-case letters start on it: the accent clears the letter.
        const auto& acute = g.byIndex.at(0xB4);
        EXPECT_EQ(lastInkRow(*acute.first, acute.second), acute.second.height - 1)
            << "accent cell ends at its ink";
        const int eTop = firstInkRow(*g.byIndex.at('e').first, g.byIndex.at('e').second);
        EXPECT_GE(eTop, style.lowerLine) << style.fileName;
        EXPECT_LE(eTop, style.lowerLine + 1) << style.fileName;
        const int eHat = firstInkRow(*g.byIndex.at('E').first, g.byIndex.at('E').second);
        EXPECT_GE(eHat, style.upperLine) << style.fileName << ": capitals reach above the capital line";
        // The dotless i for composites over 'i' sits at index 127.
        EXPECT_GE(firstInkRow(*g.byIndex.at(127).first, g.byIndex.at(127).second), style.lowerLine);
    }
}

TEST_F(LatinFonts, KeySymbolsAreDrawnAtTheirCodes)
{
    const FontSheetBuilder builder(kMedium, setup1252());
    Glyphs g;
    builder.build(g.capture, 1);
    collect(kMedium, g);
    for (int code = 1; code <= 13; ++code)
    {
        const auto& cell = g.byIndex.at(code);
        const bool bInk = firstInkRow(*cell.first, cell.second) >= 0;
        EXPECT_EQ(bInk, code != 11 && code != 12) << "code " << code;
    }
}

TEST_F(LatinFonts, DoubleResolutionCellsAreExactlyTwice)
{
    const FontSheetBuilder builder(kLarge, setup1252());
    Glyphs one, two;
    builder.build(one.capture, 1);
    builder.build(two.capture, 2);
    ASSERT_EQ(one.capture.sheets.size(), two.capture.sheets.size());
    for (size_t s = 0; s < one.capture.sheets.size(); ++s)
    {
        const Sheet& a = one.capture.sheets[s];
        const Sheet& b = two.capture.sheets[s];
        EXPECT_EQ(a.path, b.path);
        EXPECT_EQ(b.image.width, 2 * a.image.width);
        ASSERT_EQ(a.skins.size(), b.skins.size());
        for (size_t i = 0; i < a.skins.size(); ++i)
        {
            EXPECT_EQ(b.skins[i].left, 2 * a.skins[i].left);
            EXPECT_EQ(b.skins[i].top, 2 * a.skins[i].top);
            EXPECT_EQ(b.skins[i].width, 2 * a.skins[i].width);
            EXPECT_EQ(b.skins[i].height, 2 * a.skins[i].height);
        }
    }
}

// A table past 256 entries fills extra sheets from index 256, none taller than the line
// the main sheets set, each within the 256-pixel limit of extra sheets.
TEST(CjkFonts, ExtraSheetsHoldTheCodePointsPast255)
{
    GlyphFace latin(kLatin);
    GlyphFace cjk("/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf");
    ASSERT_TRUE(cjk.valid());
    CodePageSetup setup{"Korean", CodePageTables::windows("1252"), &latin, &cjk, false, false};
    for (uint32_t c = 0xAC00; c < 0xAC00 + 300; ++c)
        setup.table.push_back(c);
    const FontSheetBuilder builder(kLarge, setup);
    Glyphs g;
    builder.build(g.capture, 1);
    collect(kLarge, g);
    EXPECT_GT(builder.sheetCount(true), 1);
    size_t extra = 0;
    int line = 0;
    for (const Sheet& s : g.capture.sheets)
    {
        const bool bExtra = s.path.find("/extra-font-large-") != std::string::npos;
        for (const SkinRect& r : s.skins)
        {
            if (!bExtra)
                line = std::max(line, r.height);
            if (bExtra)
            {
                EXPECT_LE(r.height, line);
            }
        }
        if (bExtra)
        {
            extra += s.skins.size();
            EXPECT_LE(s.image.width, 256);
            EXPECT_LE(s.image.height, 256);
        }
    }
    EXPECT_EQ(extra, 300u);
    // The tiny font never loads extra sheets, so it gets none.
    const FontSheetBuilder tiny(kTiny, setup);
    EXPECT_EQ(tiny.sheetCount(true), 0);
}

TEST(LanguageCharacters, TakesOnlyTheTextsWithTheirEscapes)
{
    const std::string file = "# comment with \xC3\xA9 that does not count\n"
                             "\n"
                             "448 BACK \"\\x09  Zur\\xFCck\"\n"
                             "1 LANGUAGENAME \"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\"\n"
                             "5 QUOTE \"say \"hi\" \\\\ \\\" \xFF\"\n";
    const std::set<uint32_t> chars = LanguageCharacters::fromTexts(file);
    EXPECT_FALSE(chars.count(0xE9)) << "comments add nothing";
    EXPECT_TRUE(chars.count(0x09));
    EXPECT_TRUE(chars.count(0xFC)) << "\\xFC escape";
    EXPECT_TRUE(chars.count(0x65E5));
    EXPECT_TRUE(chars.count(0x8A9E));
    EXPECT_TRUE(chars.count('\\'));
    EXPECT_TRUE(chars.count('"'));
    EXPECT_FALSE(chars.count('B')) << "identifiers add nothing";
    EXPECT_FALSE(chars.count(0xFF)) << "a stray byte is not a character";
}

TEST(CodePageTables, FollowTheWindowsTables)
{
    const auto t1252 = CodePageTables::windows("1252");
    const auto t1250 = CodePageTables::windows("1250");
    ASSERT_EQ(t1252.size(), 256u);
    EXPECT_EQ(t1252[0x80], 0x20ACu);
    EXPECT_EQ(t1252[0x81], 0x81u); // undefined: same value
    EXPECT_EQ(t1252[0x9F], 0x0178u);
    EXPECT_EQ(t1252[0xE9], 0xE9u);
    EXPECT_EQ(t1250[0xA5], 0x0104u);
    EXPECT_EQ(t1250[0xB9], 0x0105u);
    EXPECT_EQ(t1250[0xFF], 0x02D9u);
    EXPECT_EQ(t1250[0xB2], 0x02DBu);
    for (uint32_t i = 0; i < 128; ++i)
        EXPECT_EQ(t1250[i], i);
}

} // namespace
} // namespace databuilder
