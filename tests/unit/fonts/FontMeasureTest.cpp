// Measuring text with a FontQuad: widths with and without the last spacing, missing glyphs and
// the space, the fitting count, the scale, and colour markup (which measures nothing). The font
// is made in memory: 'A' 5 wide, 'B' 6, 'C' 7, spacing 1, missing-glyph advance 4.

#include "FontFixture.h"

using namespace fonttest;

namespace
{
class FontMeasure : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        font = newFont();
        font->addSourceTexture(makeSheet({{5, 10}, {6, 10}, {7, 12}}), 'A', true);
    }

    FontQuad* font = nullptr;
};

std::wstring markup(const wchar_t* colour)
{
    return std::wstring(1, FontQuad::MARKUP_CHAR) + colour;
}
} // namespace

TEST_F(FontMeasure, WidthIsTheSumOfAdvances)
{
    struct Case
    {
        const wchar_t* text;
        bool countLastSpacing;
        int width;
    };
    const Case cases[] = {
        {L"", false, 0},        {L"A", false, 5},    {L"A", true, 6}, {L"AB", false, 12}, // 5 + 1 + 6
        {L"AB", true, 13},      {L"A B", false, 16}, // the space advances by 4 with no spacing
        {L"A ", false, 10},     {L"A ", true, 10},   // a missing glyph has no spacing to leave out
        {L"ABC", false, 20},    {L"Z", true, 4},     // no glyph
        {L"\u3042A", false, 9},
    };
    for (const Case& c : cases)
    {
        const PixelPoint e = font->getTextExtentsRaw(c.text, c.countLastSpacing, nullptr);
        EXPECT_EQ(e.x, c.width) << wideToUtf8(c.text) << " " << c.countLastSpacing;
        EXPECT_EQ(e.y, 12) << wideToUtf8(c.text);
    }
}

TEST_F(FontMeasure, MaxWidthGivesTheNumberOfCharactersThatFit)
{
    struct Case
    {
        const wchar_t* text;
        bool countLastSpacing;
        int maxWidth;
        int fit;
        int width;
    };
    const Case cases[] = {
        {L"ABC", false, 4, 0, 0}, // smaller than the first character
        {L"ABC", false, 5, 0, 0}, // A with its spacing (6) exceeds 5
        {L"A", false, 5, 1, 5},   // ... but not as the last character
        {L"ABC", true, 5, 0, 0},    {L"ABC", false, 6, 1, 6},
        {L"ABC", false, 12, 1, 6}, // A + B with spacing = 13
        {L"ABC", false, 13, 2, 13}, {L"ABC", false, 19, 2, 13},
        {L"ABC", false, 20, 3, 20}, // the last character without its spacing fits
        {L"ABC", true, 20, 2, 13},  {L"ABC", false, 1000, 3, 20},
        {L"", false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        int fit = c.maxWidth;
        const PixelPoint e = font->getTextExtentsRaw(c.text, c.countLastSpacing, &fit);
        EXPECT_EQ(fit, c.fit) << c.maxWidth << " " << c.countLastSpacing;
        EXPECT_EQ(e.x, c.width) << c.maxWidth << " " << c.countLastSpacing;
    }
}

TEST_F(FontMeasure, WidthOfALongTextInWideGlyphsSaturates)
{
    // A hostile sheet's glyph can be as wide as a TGA (65,535): 40,000 of them, with spacing,
    // measure more than 32 bits hold, and the measure stops at the largest width instead.
    Quad* wide = font->getSymbol('A')->pBaseQuad;
    ASSERT_TRUE(wide);
    wide->width = 65535.0f;
    const std::wstring text(40000, L'A');
    EXPECT_EQ(font->getTextExtentsRaw(text, true, nullptr).x, INT32_MAX);
    EXPECT_EQ(font->getTextExtentsRaw(text, false, nullptr).x, INT32_MAX);

    // The fitting count still finds the last character that fits: 32,767 advances of 65,536.
    int fit = INT32_MAX;
    const PixelPoint e = font->getTextExtentsRaw(text, true, &fit);
    EXPECT_EQ(fit, 32767);
    EXPECT_EQ(e.x, 32767 * 65536);
}

TEST_F(FontMeasure, ScaledExtentsAndScaledMaxWidth)
{
    font->scale = Vector3(2.0f, 3.0f, 1.0f);
    Vector3 e = font->getTextExtents(L"AB", false, nullptr);
    EXPECT_FLOAT_EQ(e.x, 24.0f);
    EXPECT_FLOAT_EQ(e.y, 36.0f);
    int fit = 27; // 13.5 raw units, truncated to 13
    e = font->getTextExtents(L"ABC", false, &fit);
    EXPECT_EQ(fit, 2);
    EXPECT_FLOAT_EQ(e.x, 26.0f);
}

TEST_F(FontMeasure, ColourMarkupMeasuresNothing)
{
    struct Case
    {
        std::wstring text;
        float width;
    };
    const Case cases[] = {
        {L"AB", 13.0f}, // each part counts its last spacing
        {L"A" + markup(L"ff00ff00") + L"B", 13.0f},
        {markup(L"00000001") + L"AB" + markup(L"ffffffff"), 13.0f},
        {L"A" + markup(L"ff00ff00") + markup(L"ff00ff00") + L"C", 14.0f},
        {L"A" + markup(L"ff0"), 6.0f}, // short markup still measures nothing
        {L"A" + markup(L""), 6.0f},
        {markup(L"1234567"), 0.0f},
    };
    for (const Case& c : cases)
    {
        const Vector3 e = font->getMarkupTextExtents(c.text);
        EXPECT_FLOAT_EQ(e.x, c.width) << c.text.size();
        EXPECT_FLOAT_EQ(e.y, 12.0f) << c.text.size();
    }
    // Markup is unscaled.
    font->scale = Vector3(2.0f, 2.0f, 1.0f);
    EXPECT_FLOAT_EQ(font->getMarkupTextExtents(L"A" + markup(L"ff00ff00") + L"B").x, 13.0f);
}

TEST_F(FontMeasure, CreateFontCacheDerivesTheBaselineAndScaledMetrics)
{
    font->fontUppercaseLineRaw = 2;
    font->fontLowercaseLineRaw = 5;
    font->fontName = L"measure";
    font->createFontCache();
    EXPECT_EQ(font->fontBaselineRaw, 10); // the height of 'A'
    EXPECT_EQ(font->fontHeight, 12);
    EXPECT_EQ(font->fontBaseline, 10);
    EXPECT_EQ(font->fontUppercaseLine, 2);
    EXPECT_EQ(font->fontLowercaseLine, 5);
    ASSERT_NE(font->pFontCache, nullptr);
    EXPECT_EQ(font->pFontCache->name, L"measure12px");
    EXPECT_EQ(font->pFontCache->lineHeight, 13);
    EXPECT_FALSE(font->pFontCache->bWhiteBackground);

    // Without 'A' the baseline comes from 'a', then '0'; without any it stays.
    FontQuad* digits = newFont();
    digits->addSourceTexture(makeSheet({{4, 7}}), '0', true);
    digits->fontBaselineRaw = 3;
    digits->createFontCache();
    EXPECT_EQ(digits->fontBaselineRaw, 7);
    FontQuad* none = newFont();
    none->addSourceTexture(makeSheet({{4, 7}}), '1', true);
    none->fontBaselineRaw = 3;
    none->createFontCache();
    EXPECT_EQ(none->fontBaselineRaw, 3);
}

TEST_F(FontMeasure, DisplayScalingStaysOffWhileTheEngineLocksIt)
{
    font->enableDisplayScaling();
    EXPECT_FALSE(font->bDisplayScaling);
    font->createFontCache();
    EXPECT_FLOAT_EQ(font->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(font->scale.y, 1.0f);
}

TEST_F(FontMeasure, DoubleResolutionDoublesTheCacheInPixels)
{
    engine->hq2x = 2;
    FontCache cache(L"double", 25, false);
    EXPECT_EQ(cache.hq2x, 2);
    EXPECT_EQ(cache.cacheTextureSize, 512);
    EXPECT_EQ(cache.maxImageChunkWidth, 508);
    font->createFontCache();
    EXPECT_EQ(font->pFontCache->lineHeight, 2 * 12 + 1);
    engine->hq2x = 0;
}
