// Drawing text with the program's real fonts (the glyph sheets and code-point tables that the
// data builder packs into the font archives of the program's folder) in an 800 x 480 window,
// where one design unit is one pixel: the same picture through the font cache and glyph by
// glyph, alignment, shortening with "...", shadows, composed accents, and the code-point tables
// of Japanese and Korean. Skipped when the program's folder holds no built data.

#include "FontFixture.h"

using namespace fonttest;

namespace
{
const uint8_t WHITE[4] = {255, 255, 255, 255};
const uint8_t AMBER[4] = {255, 190, 40, 255};

class FontDraw : public FontDrawTest
{
protected:
    void SetUp() override
    {
        FontDrawTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!builtFontArchive("1252"))
            GTEST_SKIP() << "no built font archives in VK_BIN_DIR";
    }

    // The picture of text drawn at design point (x, y) with flags.
    Picture drawn(FontQuad* font, const std::wstring& text, int flags, float x = 40.0f, float y = 300.0f,
                  const uint8_t* colour = WHITE)
    {
        return capture(
            [&]
            {
                const Vector3 p = world(x, y);
                font->drawTextAt(p.x, p.y, p.z, colour, flags, text);
            });
    }

    // A text of the current language with at least minLength characters, one of which is at or
    // above minCode.
    std::wstring languageText(size_t minLength, wchar_t minCode)
    {
        for (int id = 0; id < TEXT_COUNT; ++id)
        {
            const std::wstring text = language->getText(id);
            if (text.size() < minLength || text.size() > 40 || text.find(L'|') != std::wstring::npos)
                continue;
            for (wchar_t c : text)
                if (c >= minCode)
                    return text;
        }
        return std::wstring();
    }
};
} // namespace

TEST_F(FontDraw, CachedAndGlyphByGlyphPicturesAreTheSame)
{
    const std::wstring texts[] = {
        L"Vantorra KLD",
        L"Größe, Ärger & Übermut: àéîõü ÇçÑñ ÿÝ", // composed accents over the strips
        L"A much longer line that cannot fit into a single strip of the cache texture at all, "
        L"so it is drawn from a chain of strips one after the other",
        L"Tab\there, euro \u20AC, missing \u3042 and spaces   end",
    };
    for (FontKind kind : {SMALL, MEDIUM, LARGE})
    {
        FontQuad* font = loadFont(kind);
        font->bCacheAllowed = true; // the large font does not use it in the program
        for (const std::wstring& text : texts)
        {
            for (const uint8_t* colour : {WHITE, AMBER})
            {
                const Picture direct = drawn(font, text, FontQuad::NO_CACHE, 10.0f, 300.0f, colour);
                const Picture cached = drawn(font, text, 0, 10.0f, 300.0f, colour);
                ASSERT_NE(font->pFontCache->findText(text), nullptr);
                EXPECT_FALSE(direct.litBox().empty());
                EXPECT_EQ(cached.differingPixels(direct), 0) << "font " << kind << ": " << wideToUtf8(text);
            }
        }
        EXPECT_NE(font->pFontCache->findText(texts[2])->pNext, nullptr) << kind;
        // The comparison sees a one-pixel shift.
        EXPECT_GT(drawn(font, texts[0], 0, 11.0f).differingPixels(drawn(font, texts[0], 0, 10.0f)), 0)
            << kind;
    }
}

TEST_F(FontDraw, RealSheetsLoadThroughCodePage1252)
{
    FontQuad* small = loadFont(SMALL);
    EXPECT_EQ(small->fontName, L"fontSmallTex");
    EXPECT_GT(small->fontHeightRaw, 0);
    EXPECT_GT(small->fontBaselineRaw, 0);
    EXPECT_LT(small->fontBaselineRaw, small->fontHeightRaw);
    EXPECT_EQ(small->getSymbol(' ')->pBaseQuad, nullptr);
    for (int c : {int('A'), int('z'), int('0'), 0x20AC, 0x00E9, 0x00A8})
        EXPECT_NE(small->getSymbol(c)->pBaseQuad, nullptr) << std::hex << c;
    // German composes its accented letters.
    const FontSymbol* umlaut = small->getSymbol(0x00C4);
    EXPECT_EQ(umlaut->pBaseQuad, small->getSymbol('A')->pBaseQuad);
    EXPECT_EQ(umlaut->pAccentQuad, small->getSymbol(0x00A8)->pBaseQuad);
    EXPECT_EQ(small->pFontCache->name, formatString(L"fontSmallTex%dpx", small->fontHeightRaw));
    EXPECT_TRUE(small->pFontCache->bWhiteBackground);

    FontQuad* tiny = loadFont(TINY);
    EXPECT_EQ(tiny->getSymbol('!')->pBaseQuad,
              static_cast<Texture*>(engine->resourceManager->find(L"fontTinyTex1", true))->skins[0]);
    EXPECT_FALSE(drawn(tiny, L"Tiny 123", 0).litBox().empty());
}

TEST_F(FontDraw, ComposedAccentSitsAboveTheLetter)
{
    FontQuad* font = loadFont(MEDIUM);
    for (const wchar_t* pair : {L"A\u00C4", L"a\u00E4", L"E\u00C9", L"o\u00F4", L"\u007F\u00EF"})
    {
        const Picture base = drawn(font, std::wstring(1, pair[0]), 0);
        const Picture accented = drawn(font, std::wstring(1, pair[1]), 0);
        const Picture::Box b = base.litBox();
        const Picture::Box a = accented.litBox();
        ASSERT_FALSE(b.empty());
        EXPECT_LT(a.top, b.top) << wideToUtf8(pair);       // the accent rises above the letter
        EXPECT_EQ(a.bottom, b.bottom) << wideToUtf8(pair); // over the same letter
        // The accent's lowest row is clear of the letter by at least one row.
        int accentBottom = -1;
        for (int y = a.top; y < b.top; ++y)
            for (int x = a.left; x <= a.right; ++x)
                if (accented.lit(x, y))
                    accentBottom = y;
        EXPECT_GE(accentBottom, a.top) << wideToUtf8(pair);
    }
}

TEST_F(FontDraw, AlignmentFlagsMoveTheText)
{
    FontQuad* font = loadFont(MEDIUM);
    const std::wstring text = L"Hamburg";
    const int width = font->getTextExtentsRaw(text, false, nullptr).x;
    const Picture::Box plain = drawn(font, text, 0, 400.0f).litBox();
    ASSERT_FALSE(plain.empty());
    struct Case
    {
        int flags;
        int dx; // right
        int dy; // up
    };
    const Case cases[] = {
        {1, 0, 0},
        {2, 0, 0},
        {4, -(width / 2), 0},
        {8, -width, 0},
        {12, -(width / 2) - width, 0},
        {0x10, 0, font->fontHeightRaw / 2},
        {0x20, 0, font->fontHeightRaw},
        {0x40, 0, (font->fontUppercaseLineRaw + font->fontBaselineRaw) / 2},
        {0x80, 0, font->fontBaselineRaw},
        {0xA0, 0, font->fontHeightRaw + font->fontBaselineRaw},
        {0x88, -width, font->fontBaselineRaw},
    };
    for (const Case& c : cases)
    {
        const Picture::Box box = drawn(font, text, c.flags, 400.0f).litBox();
        EXPECT_EQ(box.left, plain.left + c.dx) << std::hex << c.flags;
        EXPECT_EQ(box.top, plain.top - c.dy) << std::hex << c.flags;
        EXPECT_EQ(box.width(), plain.width()) << std::hex << c.flags;
    }
    // With 0x80 the baseline lies on the point: capitals end on the row just above it.
    const Picture::Box onBaseline = drawn(font, L"HEX", 0x80, 40.0f, 300.0f).litBox();
    EXPECT_EQ(onBaseline.bottom, 480 - 300 - 1);
}

TEST_F(FontDraw, SpaceAdvancesByTheMissingSymbolWidth)
{
    FontQuad* font = loadFont(SMALL);
    const Picture::Box one = drawn(font, L"I I", FontQuad::NO_CACHE).litBox();
    const Picture::Box two = drawn(font, L"I  I", FontQuad::NO_CACHE).litBox();
    EXPECT_EQ(two.width() - one.width(), font->missingSymbolWidth);
}

TEST_F(FontDraw, EllipsisShortensTextToTheWidth)
{
    FontQuad* font = loadFont(SMALL);
    const std::wstring text = L"Continue the mission in the outer systems";
    const int full = static_cast<int>(font->getTextExtents(text, false, nullptr).x);
    auto ellipsis = [&](int maxWidth)
    {
        return capture(
            [&]
            {
                Renderable at;
                at.position = world(20.0f, 300.0f);
                at.updateVisuals();
                font->drawTextWithEllipsis(at, 0, text, maxWidth);
            });
    };
    // A text that fits is drawn unchanged.
    EXPECT_EQ(ellipsis(full).differingPixels(drawn(font, text, 0, 20.0f, 300.0f)), 0);
    for (int maxWidth : {full - 1, full / 2, 40, 20})
    {
        const Picture shortened = ellipsis(maxWidth);
        const Picture::Box box = shortened.litBox();
        ASSERT_FALSE(box.empty());
        EXPECT_LE(box.right + 1 - 20, maxWidth) << maxWidth;
        // It is the longest fitting prefix followed by the dots.
        int fit = maxWidth - static_cast<int>(font->getTextExtents(L"...", false, nullptr).x);
        font->getTextExtentsRaw(text, true, &fit);
        const std::wstring expected = text.substr(0, static_cast<size_t>(fit)) + L"...";
        EXPECT_LE(font->getTextExtents(expected, false, nullptr).x, static_cast<float>(maxWidth));
        EXPECT_GT(
            font->getTextExtents(text.substr(0, static_cast<size_t>(fit) + 1) + L"...", false, nullptr).x,
            static_cast<float>(maxWidth));
        EXPECT_EQ(shortened.differingPixels(drawn(font, expected, 0, 20.0f, 300.0f)), 0) << maxWidth;
    }
}

TEST_F(FontDraw, ShadowOnlyWithHighDetail)
{
    FontQuad* font = loadFont(MEDIUM);
    const uint8_t black[4] = {0, 0, 200, 255};
    auto shadowed = [&]
    {
        return capture(
            [&]
            {
                const Vector3 p = world(40.0f, 300.0f);
                font->drawTextWithShadowAt(p.x, p.y, p.z, WHITE, 0, L"Shadow", 2.0f, -2.0f, 0.0f, black);
            });
    };
    const Picture plain = drawn(font, L"Shadow", 0);
    device->bHighDetail = false;
    EXPECT_EQ(shadowed().differingPixels(plain), 0);
    device->bHighDetail = true;
    const Picture withShadow = shadowed();
    EXPECT_GT(withShadow.differingPixels(plain), 0);
    const Picture::Box box = withShadow.litBox();
    EXPECT_EQ(box.right, plain.litBox().right + 2);
    EXPECT_EQ(box.bottom, plain.litBox().bottom + 2);
}

TEST_F(FontDraw, DrawTextFollowsTheRenderablesFrameAndColour)
{
    FontQuad* font = loadFont(MEDIUM);
    const Picture reference = drawn(font, L"Frame", 0, 100.0f, 200.0f, AMBER);
    const Picture viaRenderable = capture(
        [&]
        {
            Renderable at;
            at.position = world(100.0f, 200.0f);
            std::memcpy(at.color, AMBER, 4);
            at.updateVisuals();
            font->drawText(at, 0, L"Frame");
        });
    EXPECT_EQ(viaRenderable.differingPixels(reference), 0);
    const Picture::Box box = reference.litBox();
    const uint8_t* p = reference.at((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    EXPECT_LE(p[2], p[0]); // tinted: blue below red
    const Picture empty = drawn(font, L"", 0);
    EXPECT_TRUE(empty.litBox().empty());
}

TEST_F(FontDraw, JapaneseAndKoreanMapThroughTheirCodePointTables)
{
    struct Case
    {
        int language;
        const char* archive;
        wchar_t probe;
    };
    const Case cases[] = {{JAPANESE, "Japanese", 0x3042}, {KOREAN, "Korean", 0xD55C}};
    for (const Case& c : cases)
    {
        if (!builtFontArchive(c.archive))
            continue;
        setLanguage(c.language);
        FontQuad* font = loadFont(MEDIUM);
        ASSERT_NE(engine->resourceManager->find(utf8ToWide(c.archive) + L".codepointLUT", false), nullptr);
        EXPECT_NE(font->getSymbol('A')->pBaseQuad, nullptr);
        const std::wstring text = languageText(6, 0x3000);
        ASSERT_FALSE(text.empty());
        int glyphs = 0;
        for (wchar_t ch : text)
            if (font->getSymbol(ch)->pBaseQuad)
                ++glyphs;
        EXPECT_GE(glyphs, static_cast<int>(text.size()) / 2) << wideToUtf8(text);
        EXPECT_EQ(font->getSymbol(0x00C4)->pAccentQuad, nullptr); // no composites here
        const Picture direct = drawn(font, text, FontQuad::NO_CACHE, 10.0f);
        const Picture cached = drawn(font, text, 0, 10.0f);
        EXPECT_FALSE(direct.litBox().empty());
        EXPECT_EQ(cached.differingPixels(direct), 0) << wideToUtf8(text);
        // The fonts of the next case are new: drop this one's names by starting over.
        delete resourceRoot;
        resourceRoot = new IxoBase();
        delete engine->resourceManager;
        engine->resourceManager = new ResourceManager();
    }
}

TEST_F(FontDraw, DisplayScalingSnapsTheTextToWholePixels)
{
    // The engine keeps display scaling locked; unlocked, the font takes the display's detail
    // scale (one pixel per unit in an 800 x 480 window) and snaps its origin to whole pixels.
    engine->fontScalingSwitch = 0;
    FontQuad* font = loadFont(SMALL);
    font->enableDisplayScaling();
    EXPECT_TRUE(font->bDisplayScaling);
    font->onPresentationRestored();
    EXPECT_FLOAT_EQ(font->scale.x, device->detailScale.x);
    EXPECT_FLOAT_EQ(font->scale.y, device->detailScale.y);
    const Picture whole = drawn(font, L"Snap", 0, 41.0f, 300.0f);
    for (float x : {40.2f, 40.5f, 40.9f})
        EXPECT_EQ(drawn(font, L"Snap", 0, x, 300.0f).differingPixels(whole), 0) << x;
}
