// The glyph set of a FontQuad: sheets become glyphs through the code-page tables (the built-in
// ones and a code-point table file), the consumed space cell, the extra sheets, composite
// accented letters, and the fatal checks. Sheets are made in memory; nothing is drawn.

#include "FontFixture.h"

#include "Platform.h"

using namespace fonttest;

namespace
{
class FontGlyphs : public FontTest
{
protected:
    std::string crashLogPath() const
    {
        // Lies under the temporary HOME that the fixture's EnvironmentScope sets, so each test
        // writes and reads its crash log in its own folder.
        return home.path() + "/.QZdata/Tessaly/BrenqWelkodemo/3.06/crash.BrenqWelkodemo.log";
    }

    // The crash log's text after a fatal error in a death test's child.
    std::wstring crashLog() const { return utf8ToWide(readFileBytes(crashLogPath())); }

    // A code-point table resource of a code page (a data file filled in memory).
    void registerCodePointTable(const std::wstring& codePage, const std::vector<uint32_t>& entries)
    {
        // Encodes the table as little-endian 32-bit words: a leading word 1, the entry count, then
        // one word per entry. For example, 0xAC00 becomes the bytes 00 AC 00 00.
        std::vector<uint8_t> bytes;
        auto put = [&bytes](uint32_t v)
        {
            for (int i = 0; i < 4; ++i)
                bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        put(1);
        put(static_cast<uint32_t>(entries.size()));
        for (uint32_t e : entries)
            put(e);
        // The file has an empty path and gets its bytes in memory. resourceRoot owns it, and the
        // resource manager only maps the name to it.
        MemoryFile* file = new MemoryFile(L"", 0);
        file->bytes.assign(bytes.data(), static_cast<int32_t>(bytes.size()));
        resourceRoot->appendChild(file);
        // The font looks up this name for code pages without a built-in table; the missing-table
        // death case expects exactly this name in its message.
        engine->resourceManager->addResource(codePage + L".codepointLUT", file);
    }

    // The sheet is already owned by resourceRoot through makeSheet, so registering it only adds a
    // name such as "kTex1" for loadSourceTextures to find.
    void registerSheet(const std::wstring& name, Texture* sheet)
    {
        engine->resourceManager->addResource(name, sheet);
    }
};

using FontGlyphsDeathTest = FontGlyphs;
} // namespace

// A fresh font has no pages, no cache and no loaded glyphs; fontName stays "<unknown>" until
// sheets are loaded by base name.
TEST_F(FontGlyphs, ConstructorDefaults)
{
    FontQuad* font = newFont();
    EXPECT_EQ(font->missingSymbolWidth, 4);
    EXPECT_EQ(font->letterSpacing, 1);
    EXPECT_EQ(font->fontHeightRaw, 0);
    EXPECT_TRUE(font->bCacheAllowed);
    EXPECT_FALSE(font->bWhiteCacheBackground);
    EXPECT_EQ(font->pFontCache, nullptr);
    EXPECT_EQ(font->fontName, L"<unknown>");
    EXPECT_EQ(font->nextSymbolToLoad, 0);
    for (FontSymbol* page : font->pages)
        EXPECT_EQ(page, nullptr);
    EXPECT_EQ(std::wstring(font->getClass()->name), L"FontQuad");
}

TEST_F(FontGlyphs, SheetFillsCodePageIndicesAndSkipsTheSpaceCell)
{
    // Code page 1252: 224 cells fill indices 0 to 223; the cell at 32 is consumed.
    std::vector<Cell> cells(224, Cell{3, 8});
    cells['A'] = Cell{5, 12};
    Texture* sheet = makeSheet(cells);
    FontQuad* font = newFont();
    font->letterSpacing = 2;
    font->addSourceTexture(sheet, 0, false);

    // The sheet fills 224 code-page indices even though one cell is consumed without a glyph.
    // fontHeightRaw is the tallest cell: 12, from 'A'.
    EXPECT_EQ(font->nextSymbolToLoad, 224);
    EXPECT_EQ(font->fontHeightRaw, 12);
    EXPECT_EQ(font->getSymbol(' ')->pBaseQuad, nullptr);
    // No skin of the sheet ends up on the space, so the consumed cell is not reused elsewhere.
    for (Skin* skin : sheet->skins)
        EXPECT_NE(skin, font->getSymbol(' ')->pBaseQuad);
    EXPECT_EQ(font->getSymbol('A')->pBaseQuad, sheet->skins['A']);
    EXPECT_EQ(font->getSymbol('A')->spacing, 2);
    EXPECT_EQ(font->getSymbol(0x20AC)->pBaseQuad, sheet->skins[0x80]); // 1252's 0x80 is the euro sign
    EXPECT_EQ(font->getSymbol(0x81)->pBaseQuad, sheet->skins[0x81]);   // undefined: the same value
    EXPECT_EQ(font->getSymbol(0xDF)->pBaseQuad, sheet->skins[0xDF]);
    EXPECT_EQ(font->getSymbol(0xE0)->pBaseQuad, nullptr); // past the sheet

    // Glyphs hang from their top-left corner.
    const Quad* a = font->getSymbol('A')->pBaseQuad;
    // An origin of (-w/2, h/2) places the quad's top-left corner at the pen position.
    EXPECT_FLOAT_EQ(a->origin.x, -a->width / 2.0f);
    EXPECT_FLOAT_EQ(a->origin.y, a->height / 2.0f);

    const PixelPoint size = font->getSymbolSize('A');
    EXPECT_EQ(size.x, 5);
    EXPECT_EQ(size.y, 12);
    // A glyphless symbol measures as missingSymbolWidth wide and 0 high.
    const PixelPoint missing = font->getSymbolSize(' ');
    EXPECT_EQ(missing.x, font->missingSymbolWidth);
    EXPECT_EQ(missing.y, 0);
}

TEST_F(FontGlyphs, TinySheetStartsAtTheExclamationMark)
{
    Texture* sheet = makeUniformSheet(10, 4, 6);
    FontQuad* font = newFont();
    // With a start index of 33, cell 0 maps to 33 ('!') and cell 9 maps to 42 ('*').
    // nextSymbolToLoad becomes 33 + 10 = 43.
    font->addSourceTexture(sheet, 33, false);
    EXPECT_EQ(font->getSymbol('!')->pBaseQuad, sheet->skins[0]);
    EXPECT_EQ(font->getSymbol('*')->pBaseQuad, sheet->skins[9]);
    EXPECT_EQ(font->getSymbol(' ')->pBaseQuad, nullptr);
    EXPECT_EQ(font->nextSymbolToLoad, 43);
}

TEST_F(FontGlyphs, CharactersShareTheRecordsOfTheirLow16Bits)
{
    FontQuad* font = newFont();
    // Symbols are paged by the high byte of the low 16 bits. 0x10041 lands on the record of 0x41,
    // and 0x3042 lands on entry 0x42 of page 0x30.
    EXPECT_EQ(font->getSymbol(0x10041), font->getSymbol(0x41));
    FontSymbol* kana = font->getSymbol(0x3042);
    ASSERT_NE(font->pages[0x30], nullptr);
    EXPECT_EQ(kana, &font->pages[0x30][0x42]);
    EXPECT_EQ(font->pages[0x31], nullptr); // pages exist only where touched
}

TEST_F(FontGlyphs, SheetsContinueAndExtraSheetsMapThroughTheCodePointTable)
{
    setLanguage(KOREAN);
    // The table has 259 entries: indices 0 to 255 map to themselves, and indices 256, 257 and 258
    // map to the three code points that the extra sheets provide.
    std::vector<uint32_t> lut(256);
    for (uint32_t i = 0; i < 256; ++i)
        lut[i] = i;
    lut.push_back(0xAC00);
    lut.push_back(0xD55C);
    lut.push_back(0x3131);
    registerCodePointTable(L"Korean", lut);
    registerSheet(L"kTex1", makeUniformSheet(128, 1, 10));
    registerSheet(L"kTex2", makeUniformSheet(128, 1, 9));
    // No "kTex3" is registered, so numbered loading stops after kTex2, which ends at index 256.
    registerSheet(L"kTex4", makeUniformSheet(5, 1, 9)); // after a gap: never loaded
    // The extra sheets' heights of 10, 9 and 10 stay within the line height of 10 set by kTex1. A
    // taller extra glyph is fatal, as the death case shows.
    Texture* extra = makeSheet({{9, 10}, {8, 9}});
    registerSheet(L"kTexExtra1", extra);
    Texture* extra2 = makeSheet({{7, 10}});
    registerSheet(L"kTexExtra2", extra2);

    FontQuad* font = newFont();
    font->loadSourceTextures(L"kTex");
    EXPECT_EQ(font->fontName, L"kTex");
    EXPECT_EQ(font->fontHeightRaw, 10);
    EXPECT_NE(font->getSymbol(255)->pBaseQuad, nullptr);
    EXPECT_EQ(font->getSymbol(0xAC00)->pBaseQuad, extra->skins[0]);
    EXPECT_EQ(font->getSymbol(0xD55C)->pBaseQuad, extra->skins[1]);
    EXPECT_EQ(font->getSymbol(0x3131)->pBaseQuad, extra2->skins[0]);
    // The next index is 256 + 2 + 1 = 259: two numbered sheets of 128 cells, then three extra
    // glyphs.
    EXPECT_EQ(font->nextSymbolToLoad, 259);
}

TEST_F(FontGlyphs, CompositesOfCodePage1252AreComposedFromBaseAndAccent)
{
    setLanguage(GERMAN);
    std::vector<Cell> cells(256, Cell{4, 9});
    cells['A'] = Cell{7, 11};
    cells['I'] = Cell{2, 11};
    cells['a'] = Cell{6, 9};
    cells[127] = Cell{2, 9};   // the dotless i
    cells[0xA8] = Cell{4, 3};  // diaeresis
    cells[0xB4] = Cell{3, 4};  // acute
    cells[0xB8] = Cell{3, 12}; // cedilla
    Texture* sheet = makeSheet(cells);
    FontQuad* font = newFont();
    font->letterSpacing = 1;
    font->fontUppercaseLineRaw = 2;
    font->fontLowercaseLineRaw = 4;
    font->addSourceTexture(sheet, 0, false);
    // Set before the composites are built, so 0x00C4 inherits a spacing of 3 from 'A'. The spacing
    // check below compares each composite with its base.
    font->getSymbol('A')->spacing = 3;
    font->addLanguageCompositeChars();

    struct Case
    {
        int composite;
        int base;
        int accentIndex;
        int dx;
        int dy;
    };
    const Case cases[] = {
        {0x00C4, 'A', 0xA8, 2, 2}, // (7 + 1 - 4) / 2; 3 + 1 - capital line 2
        {0x00E4, 'a', 0xA8, 1, 0}, // (6 + 1 - 4) / 2 = 1.5 -> 1; 3 + 1 - lower-case line 4
        {0x00EF, 127, 0xA8, 0, 0}, // the dotless i takes the lower-case line; (2 + 1 - 4) / 2 -> 0
        {0x00CD, 'I', 0xB4, 0, 3}, // 'I' takes the capital line: 4 + 1 - 2
        {0x00ED, 127, 0xB4, 0, 1}, // 4 + 1 - 4
        {0x00C7, 'C', 0xB8, 0, 0}, // cedilla: dy 0 given; (4 + 1 - 3) / 2 = 1
    };
    for (const Case& c : cases)
    {
        const FontSymbol* s = font->getSymbol(c.composite);
        // For the cedilla, the expected dx is 1, the centring of a 3-pixel accent over a 4-pixel
        // 'C' with a letter spacing of 1. The table's dx field of 0 is not used for that row.
        const int expectedDx = c.composite == 0x00C7 ? 1 : c.dx;
        EXPECT_EQ(s->pBaseQuad, font->getSymbol(c.base)->pBaseQuad) << std::hex << c.composite;
        EXPECT_EQ(s->pAccentQuad, sheet->skins[static_cast<size_t>(c.accentIndex)])
            << std::hex << c.composite;
        EXPECT_EQ(s->accentOffsetX, expectedDx) << std::hex << c.composite;
        EXPECT_EQ(s->accentOffsetY, c.dy) << std::hex << c.composite;
        EXPECT_EQ(s->spacing, font->getSymbol(c.base)->spacing) << std::hex << c.composite;
    }
    // Every pair of the set is composed: 12 + 10 + 12 + 10 + 6 + 2 + 2.
    int composites = 0;
    // The scan up to 0x1FF covers all of Latin-1 and the Latin Extended-A code points such as
    // 0x0178.
    for (int c = 0; c < 0x200; ++c)
        if (font->getSymbol(c)->pAccentQuad)
            ++composites;
    EXPECT_EQ(composites, 54);
    EXPECT_NE(font->getSymbol(0x0178)->pAccentQuad, nullptr); // Y with diaeresis, 0x9F in the code page
}

TEST_F(FontGlyphs, CompositesLoadOnlyWhereTheLanguageAllows)
{
    struct Case
    {
        int language;
        const wchar_t* codePage;  // null: the language's own
        const wchar_t* composite; // null: the language's own
        int probe;
        bool composed;
    };
    // Composites load only when the text equals "Yes" exactly (case matters) and the code page has
    // a composite set. For 1251, the tests see none for either probe.
    const Case cases[] = {
        {POLISH, nullptr, nullptr, 0x0104, false}, // 1250 with "No"
        {POLISH, nullptr, L"Yes", 0x0104, true},   // 1250 composes its own set when allowed
        {GERMAN, nullptr, L"No", 0x00C4, false},   {GERMAN, nullptr, L"yes", 0x00C4, false}, // exactly "Yes"
        {GERMAN, L"1251", L"Yes", 0x00C4, false}, // no set for 1251
        {GERMAN, L"1251", L"Yes", 0x0104, false},
    };
    for (const Case& c : cases)
    {
        setLanguage(c.language);
        if (c.codePage)
            setText(TXT_LANGUAGECODEPAGE, c.codePage);
        if (c.composite)
            setText(TXT_LANGUAGECOMPOSITECHARS, c.composite);
        FontQuad* font = newFont();
        font->addSourceTexture(makeUniformSheet(256, 4, 8), 0, false);
        font->addLanguageCompositeChars();
        int composites = 0;
        // Any composite anywhere below 0x800 counts, so the second check catches stray composites
        // even when the probe letter is absent.
        for (int ch = 0; ch < 0x800; ++ch)
            if (font->getSymbol(ch)->pAccentQuad)
                ++composites;
        EXPECT_EQ(font->getSymbol(c.probe)->pAccentQuad != nullptr, c.composed) << c.language;
        EXPECT_EQ(composites > 0, c.composed) << c.language;
        // Undo the override: the table holds static literals, so a fresh language restores it.
        delete language;
        language = new Language(languageHost);
        engine->language = language;
        setLanguage(ENGLISH);
    }
}

TEST_F(FontGlyphs, CodePage1250OgonekSitsOnTheLine)
{
    setLanguage(POLISH);
    setText(TXT_LANGUAGECOMPOSITECHARS, L"Yes");
    std::vector<Cell> cells(256, Cell{4, 9});
    cells[0xB2] = Cell{3, 12}; // ogonek U+02DB
    cells[0xFF] = Cell{2, 3};  // dot above U+02D9
    cells['Z'] = Cell{6, 11};
    Texture* sheet = makeSheet(cells);
    FontQuad* font = newFont();
    // An uppercase line of 1 gives the dot over 'Z' a dy of 3 + 1 - 1. The ogonek, like the
    // cedilla, keeps a dy of 0.
    font->fontUppercaseLineRaw = 1;
    font->addSourceTexture(sheet, 0, false);
    font->addLanguageCompositeChars();
    EXPECT_EQ(font->getSymbol(0x0104)->pAccentQuad, sheet->skins[0xB2]);
    EXPECT_EQ(font->getSymbol(0x0104)->pBaseQuad, sheet->skins['A']);
    EXPECT_EQ(font->getSymbol(0x0104)->accentOffsetY, 0);
    EXPECT_EQ(font->getSymbol(0x017B)->pAccentQuad, sheet->skins[0xFF]);
    EXPECT_EQ(font->getSymbol(0x017B)->accentOffsetX, 2); // (6 + 1 - 2) / 2
    EXPECT_EQ(font->getSymbol(0x017B)->accentOffsetY, 3); // 3 + 1 - 1
}

TEST_F(FontGlyphs, GivenAccentOffsetsAreKept)
{
    FontQuad* font = newFont();
    font->addSourceTexture(makeUniformSheet(256, 4, 8), 0, true);
    // The explicit offsets 5 and -7 are stored unchanged instead of being derived from the glyph
    // sizes.
    font->setCompositeChar(0x1E00, 'A', '^', 5, -7);
    EXPECT_EQ(font->getSymbol(0x1E00)->accentOffsetX, 5);
    EXPECT_EQ(font->getSymbol(0x1E00)->accentOffsetY, -7);
}

TEST_F(FontGlyphsDeathTest, FatalErrorsOfTheGlyphSet)
{
    ::testing::FLAGS_gtest_death_test_style = "fast";
    struct Case
    {
        const char* what;
        std::function<void()> run;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"sheet past the table",
         [&]
         {
             FontQuad* font = newFont();
             font->addSourceTexture(makeUniformSheet(224, 2, 8), 0, false);
             // The first sheet fills 224 of the 1252 table's indices. A second sheet of 33 cells
             // placed at 0xffff runs past the table's length, which trips the size check.
             font->addSourceTexture(makeUniformSheet(33, 2, 8), 0xffff, false);
         },
         L"nextSymbolToLoad+_pTexture->skins.size()<=codepage2unicodeEntries"},
        {"code point defined twice",
         [&]
         {
             FontQuad* font = newFont();
             font->addSourceTexture(makeUniformSheet(4, 2, 8), 65, false);
             // The first sheet maps 65 to 68 ('A' to 'D'), and the second starts at 66, so 'B'
             // would receive a second glyph.
             font->addSourceTexture(makeUniformSheet(4, 2, 8), 66, false);
         },
         L"sym->pBaseQuad==NULL"},
        {"extra glyph taller than the line",
         [&]
         {
             setLanguage(JAPANESE);
             std::vector<uint32_t> lut(260);
             for (uint32_t i = 0; i < 260; ++i)
                 lut[i] = i < 256 ? i : 0x3040 + i;
             registerCodePointTable(L"Japanese", lut);
             FontQuad* font = newFont();
             font->addSourceTexture(makeUniformSheet(10, 2, 8), 0, false);
             font->addSourceTexture(makeUniformSheet(1, 2, 9), 256, false);
         },
         L"sym->pBaseQuad->height<=fontHeightRaw"},
        {"accent without a glyph",
         [&]
         {
             FontQuad* font = newFont();
             font->addSourceTexture(makeUniformSheet(100, 2, 8), 0, true);
             // The 100-cell sheet covers only indices 0 to 99, so the accent code point 0x2FF has
             // no glyph to attach.
             font->setCompositeChar(0x100, 'A', 0x2FF, -999, -999);
         },
         L"sym->pAccentQuad!=NULL"},
        {"unknown code page",
         [&]
         {
             // English is the current language here, and its code page is overridden with one that
             // has neither a built-in table nor a registered resource.
             setText(TXT_LANGUAGECODEPAGE, L"1254");
             newFont()->addSourceTexture(makeUniformSheet(4, 2, 8), 0, false);
         },
         L"No LUT for codepage '1254'."},
        {"missing code-point table",
         [&]
         {
             setLanguage(KOREAN);
             // Korean needs a code-point table resource, and none is registered in this case.
             newFont()->addSourceTexture(makeUniformSheet(4, 2, 8), 0, false);
         },
         L"Korean.codepointLUT"},
        {"damaged code-point table",
         [&]
         {
             setLanguage(KOREAN);
             MemoryFile* file = new MemoryFile(L"", 0);
             // The header claims 200 entries, but only one entry word follows.
             const uint8_t bytes[] = {1, 0, 0, 0, 200, 0, 0, 0, 65, 0, 0, 0};
             file->bytes.assign(bytes, sizeof bytes);
             resourceRoot->appendChild(file);
             engine->resourceManager->addResource(L"Korean.codepointLUT", file);
             newFont()->addSourceTexture(makeUniformSheet(4, 2, 8), 0, false);
         },
         L"truncated"},
    };
    for (const Case& c : cases)
    {
        // Removing the previous log keeps an earlier case's message from satisfying this case's
        // search.
        std::remove(crashLogPath().c_str());
        EXPECT_EXIT(c.run(), ::testing::ExitedWithCode(255), "") << c.what;
        // On failure, the whole crash log is printed to show what the child actually reported.
        EXPECT_NE(crashLog().find(c.message), std::wstring::npos) << c.what << "\n" << wideToUtf8(crashLog());
    }
}
