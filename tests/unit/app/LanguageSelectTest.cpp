// The start-up's language detection from LANG among the enabled languages, and the flag skins
// of the language selection screen.

#include "AppFixture.h"

#include "ContextLanguageSelect.h"
#include "EngineLanguageHost.h"
#include "Language.h"

namespace
{

class LanguageDetection : public AppFixture
{
protected:
    // The detection tests install a Language on the fixture's engine first; the flag tests further
    // down use plain TEST and build no engine.
    LanguageDetection() { engine->language = new Language(EngineLanguageHost::engine()); }
};

TEST_F(LanguageDetection, FirstTwoLettersOfLangAmongEnabledLanguages)
{
    // Expected values are language indices: en 0, fr 1, de 2, it 3, es 4, ja 5, ko 6, pl 7.
    // Anything unmatched, unset or upper case falls back to 0. The mask has one character per
    // index, so "11011111" turns off index 2 and "00001000" leaves only index 4 on.
    struct Case
    {
        const char* lang;
        const wchar_t* mask;
        int expected;
    };
    // clang-format off
    const Case cases[] = {
        { "de_DE.UTF-8", L"", 2 }, { "fr_CA", L"", 1 }, { "ja_JP.eucJP", L"", 5 }, { "pl", L"", 7 },
        { "ko_KR.UTF-8", L"", 6 }, { "en_GB", L"", 0 },
        { "xx_YY", L"", 0 }, { "C", L"", 0 }, { "", L"", 0 }, { nullptr, L"", 0 },
        { "de_DE.UTF-8", L"11011111", 0 },  // German disabled
        { "es_ES", L"00001000", 4 },
        { "DE_de", L"", 0 },                // codes are lower case
    };
    // clang-format on
    for (const Case& test : cases)
    {
        // Each case sets its own mask, since the mask is engine state that would otherwise carry
        // over from the previous case.
        engine->languageMask = test.mask;
        EXPECT_EQ(test.expected, ContextLanguageSelect::autodetectLanguageFrom(test.lang))
            << (test.lang ? test.lang : "(unset)");
    }
}

TEST_F(LanguageDetection, ReadsLangFromTheEnvironment)
{
    EnvironmentScope lang("LANG", "it_IT.UTF-8");
    EXPECT_EQ(3, ContextLanguageSelect::autodetectLanguage());
}

TEST(LanguageFlags, IsoCodesMapToFlagSkins)
{
    const wchar_t* codes[] = {L"en", L"fr", L"de", L"it", L"es", L"ru", L"he", L"el",
                              L"pl", L"ro", L"pt", L"ja", L"ko", L"cs", L"nl"};
    // Skin indices follow this list's order, which differs from the language indices above: pl is
    // 7 as a language but 8 as a flag.
    for (int index = 0; index < 15; ++index)
        EXPECT_EQ(index, ContextLanguageSelect::isoCode2skinIndex(codes[index])) << index;
}

TEST(LanguageFlags, UnknownIsoCodeIsFatal)
{
    // An unknown code ends the process with exit code 255 instead of returning an index.
    EXPECT_EXIT(ContextLanguageSelect::isoCode2skinIndex(L"xx"), ::testing::ExitedWithCode(255), "");
}

}
