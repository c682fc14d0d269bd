// The language store: identifiers and ids, the current language with its fallback, the
// enabled-language mask, look-ups by name and the input key names. Runs without an engine:
// the store is pointed at a mask and a key-name array of the test's own.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <unistd.h>

#include "EngineLanguageHost.h"
#include "Language.h"

namespace
{

// Each test gets a new store bound to host, and SetUp points host at the fixture's own mask and
// key-name array. Assigning mask later is therefore seen by the store with no rebinding, and
// setLanguage writes its names straight into keyNames.
class LanguageStore : public ::testing::Test
{
protected:
    // The store is already built when this runs, so the pointers must be attached before any test
    // calls setLanguage or isLanguageEnabled.
    void SetUp() override
    {
        host.mask = &mask;
        host.keyNames = keyNames;
    }

    // A language whose data file is still missing is built from the English texts; its own
    // properties cannot be checked until its file exists.
    bool hasOwnTable(int index) const
    {
        // A table copied from English carries the ISO code "en", so only index 0 may report "en"
        // and still count as its own; for example, without it.txt, texts[3] reads "en" and this
        // returns false.
        return index == 0 || std::wstring(language.texts[index][TXT_LANGUAGEISOCODE]) != L"en";
    }

    // Declared before language, so host exists when language{host} binds to it.
    EngineLanguageHost host;
    Language language{host};
    // Starts empty, and an empty mask enables every index (see the mask cases below).
    std::wstring mask;
    std::wstring keyNames[Language::KEY_NAME_COUNT];
};

TEST_F(LanguageStore, StartsWithoutLanguageAndWithAllIdentifiers)
{
    // -1 marks that no language has been chosen before the first setLanguage.
    EXPECT_EQ(-1, language.currentLanguage);
    EXPECT_EQ(0, language.bRightToLeft);
    EXPECT_TRUE(language.hasString(L"NULL"));
    EXPECT_FALSE(language.hasString(L"null"));
    // One map entry per text id; the next test shows the entries are also distinct.
    EXPECT_EQ(static_cast<size_t>(TEXT_COUNT), language.idMap.size());
    for (const std::wstring& name : keyNames)
        EXPECT_TRUE(name.empty()); // key names wait for the first setLanguage
}

TEST_F(LanguageStore, IdentifiersHaveTheirFixedIds)
{
    // clang-format off
    const struct { const wchar_t* identifier; int id; } cases[] = {
        {L"NULL", 0},          {L"LANGUAGENAME", 1},   {L"PLACEHOLDER0", 8},
        {L"DIK_NONE", 9},      {L"DIK_MOUSEBUTTON3", 198}, {L"COUNTRYNONE", 199},
        {L"COUNTRYYE", 435},   {L"COUNTRYRS", 436},    {L"COUNTRYME", 437},
        {L"COUNTRYZW", 439},   {L"CONFIRM", 440},      {L"STOP", 459},
        {L"PLAYERS", 462},     {L"THEEND", 610},       {L"INTRO1", 611},
        {L"ENDING16", 639},    {L"VANTORRA", 716},     {L"CREDITS", 719},
        {L"GAMEOVER", 834},    {L"IOS_LOADING", 847},  {L"STEAM_PRESENSESINGLEPLAYER", 896},
    };
    // clang-format on
    for (const auto& c : cases)
    {
        auto it = language.idMap.find(c.identifier);
        // The message narrows each wide character to a char, which is enough for these ASCII
        // identifiers.
        ASSERT_NE(language.idMap.end(), it) << std::string(c.identifier, c.identifier + wcslen(c.identifier));
        EXPECT_EQ(c.id, it->second);
    }
    // The generated constants agree with the map's ids.
    EXPECT_EQ(896, TXT_STEAM_PRESENSESINGLEPLAYER);
    EXPECT_EQ(440, TXT_CONFIRM);
}

TEST_F(LanguageStore, EveryIdentifierMapsToADistinctId)
{
    // TEXT_COUNT distinct ids, all inside [0, TEXT_COUNT), can only be every id from 0 to
    // TEXT_COUNT - 1 once.
    std::set<int32_t> ids;
    for (const auto& entry : language.idMap)
    {
        EXPECT_GE(entry.second, 0);
        EXPECT_LT(entry.second, TEXT_COUNT);
        ids.insert(entry.second);
    }
    EXPECT_EQ(static_cast<size_t>(TEXT_COUNT), ids.size());
}

TEST_F(LanguageStore, EveryTableIsCompleteWithFixedTexts)
{
    // Tables filled from English still have no null entry, and these few texts are identical in
    // every language.
    for (int l = 0; l < LANGUAGE_COUNT; ++l)
    {
        for (int id = 0; id < TEXT_COUNT; ++id)
            ASSERT_NE(nullptr, language.texts[l][id]) << "language " << l << " id " << id;
        EXPECT_STREQ(L"", language.texts[l][TXT_NULL]);
        EXPECT_STREQ(L"", language.texts[l][TXT_DIK_NONE]);
        EXPECT_STREQ(L" ", language.texts[l][TXT_PLACEHOLDER0]);
        EXPECT_STREQ(L"Vantorra", language.texts[l][TXT_VANTORRA]);
        EXPECT_STREQ(L"Orbel", language.texts[l][TXT_ORBEL]);
    }
}

TEST_F(LanguageStore, OutOfRangeLanguagesBecomeEnglish)
{
    // 8 is one past the last language and negatives are below the first; each such index selects
    // English.
    for (int index : {8, -1, 1000, -1000})
    {
        language.setLanguage(index);
        EXPECT_EQ(0, language.currentLanguage) << index;
    }
    for (int index = 0; index < LANGUAGE_COUNT; ++index)
    {
        language.setLanguage(index);
        EXPECT_EQ(index, language.currentLanguage);
    }
}

// The character at the language's index decides: only '1' enables, so '0' and 'Y' disable, and an
// index past the end of a non-empty mask is disabled ("1" with 1). An empty mask enables
// everything, even index 8, and a negative index is disabled by "11111111".
TEST_F(LanguageStore, MaskDecidesWhichLanguagesAreEnabled)
{
    // clang-format off
    const struct { const wchar_t* mask; int language; bool enabled; } cases[] = {
        {L"", 0, true},          {L"", 7, true},          {L"", 8, true},
        {L"1", 0, true},         {L"1", 1, false},        {L"01", 0, false},
        {L"01", 1, true},        {L"01", 2, false},       {L"1Y", 1, false},
        {L"11000000", 1, true},  {L"11000000", 2, false}, {L"11111111", -1, false},
        {L"11111111", 7, true},  {L"11111111", 8, false}, {L"0", 0, false},
    };
    // clang-format on
    for (const auto& c : cases)
    {
        mask = c.mask;
        EXPECT_EQ(c.enabled, language.isLanguageEnabled(c.language))
            << "mask '" << std::string(c.mask, c.mask + wcslen(c.mask)) << "' language " << c.language;
    }
}

TEST_F(LanguageStore, DisabledLanguageFallsBackToEnglishEvenWhenEnglishIsDisabled)
{
    // Language 2 is '0' in "11000000", so setLanguage falls back to 0; language 1 is '1' and is
    // kept.
    mask = L"11000000";
    language.setLanguage(2);
    EXPECT_EQ(0, language.currentLanguage);
    language.setLanguage(1);
    EXPECT_EQ(1, language.currentLanguage);

    // Even with English itself disabled, asking for English yields English, so the fallback never
    // leaves the store without a language.
    mask = L"0";
    language.setLanguage(0);
    EXPECT_EQ(0, language.currentLanguage);
}

TEST_F(LanguageStore, NoLanguageReadsRightToLeft)
{
    for (int index = 0; index < LANGUAGE_COUNT; ++index)
    {
        // The flag is made stale before each call so that only a write by setLanguage can pass the
        // check.
        language.bRightToLeft = 1; // setLanguage must clear a stale flag
        language.setLanguage(index);
        EXPECT_EQ(0, language.bRightToLeft) << index;
    }
}

TEST_F(LanguageStore, LanguagePropertiesMatchTheirLanguage)
{
    // clang-format off
    const struct {
        const wchar_t* name; const wchar_t* iso; const wchar_t* codePage;
        const wchar_t* composite; const wchar_t* thousands; const wchar_t* decimal;
    } properties[LANGUAGE_COUNT] = {
        {L"English", L"en", L"1252", L"Yes", L",", L"."},
        {L"Fran\u00E7ais", L"fr", L"1252", L"Yes", L" ", L","},
        {L"Deutsch", L"de", L"1252", L"Yes", L" ", L"."},
        {L"Italiano", L"it", L"1252", L"Yes", L".", L","},
        {L"Espa\u00F1ol", L"es", L"1252", L"Yes", L".", L","},
        {L"\u65E5\u672C\u8A9E", L"ja", L"Japanese", L"No", L",", L"."},
        {L"\uD55C\uAD6D\uC5B4", L"ko", L"Korean", L"No", L",", L"."},
        {L"Polski", L"pl", L"1250", L"No", L" ", L","},
    };
    // clang-format on
    for (int l = 0; l < LANGUAGE_COUNT; ++l)
    {
        // A missing file would report English values under another language's index.
        if (!hasOwnTable(l))
            continue;
        SCOPED_TRACE(l);
        language.setLanguage(l);
        // Passing true makes the look-up fatal for an unknown identifier; these identifiers all
        // exist.
        EXPECT_STREQ(properties[l].name, language.getTextByString(L"LANGUAGENAME", true));
        EXPECT_STREQ(properties[l].iso, language.getTextByString(L"LANGUAGEISOCODE", true));
        EXPECT_STREQ(properties[l].codePage, language.getTextByString(L"LANGUAGECODEPAGE", true));
        EXPECT_STREQ(L"LTR", language.getTextByString(L"LANGUAGEREADINGORDER", true));
        EXPECT_STREQ(properties[l].composite, language.getTextByString(L"LANGUAGECOMPOSITECHARS", true));
        EXPECT_STREQ(properties[l].thousands, language.getTextByString(L"THOUSANDSEPARATOR", true));
        EXPECT_STREQ(properties[l].decimal, language.getTextByString(L"DECIMALSEPARATOR", true));
    }
}

TEST_F(LanguageStore, ItalianPropertiesAfterSetLanguage)
{
    // GTEST_SKIP leaves the test body, so nothing below runs.
    if (!hasOwnTable(3))
        GTEST_SKIP() << "it.txt is not written yet; Italian is filled from English";
    language.setLanguage(3);
    EXPECT_STREQ(L"it", language.getTextByString(L"LANGUAGEISOCODE", false));
    EXPECT_STREQ(L".", language.getTextByString(L"THOUSANDSEPARATOR", false));
}

TEST_F(LanguageStore, LookUpByNameReadsTheCurrentLanguage)
{
    language.setLanguage(0);
    EXPECT_STREQ(L"Are you sure?", language.getTextByString(L"CONFIRM", true));
    // A known identifier yields the very pointer that getText returns for its id.
    EXPECT_EQ(language.getText(TXT_CONFIRM), language.getTextByString(L"CONFIRM", false));

    // An unknown identifier with false yields an empty string instead of null.
    const wchar_t* unknown = language.getTextByString(L"NO_SUCH_TEXT", false);
    ASSERT_NE(nullptr, unknown);
    EXPECT_STREQ(L"", unknown);
    // Look-up is case-sensitive, and every unknown identifier returns the same literal, so the
    // pointers compare equal.
    EXPECT_EQ(unknown, language.getTextByString(L"confirm", false)); // case-sensitive, shared literal
    EXPECT_FALSE(language.hasString(L"NO_SUCH_TEXT"));
}

TEST_F(LanguageStore, UnknownIdentifierThatMustExistIsFatal)
{
    // EXPECT_EXIT runs the block in a child process; dup2 sends its standard output to standard
    // error, which is the stream the regex is matched against. The regex requires the message, the
    // function and the file name in that order.
    language.setLanguage(0);
    // The fatal report is printed on standard output; route it to the death test's capture.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            language.getTextByString(L"NO_SUCH_TEXT", true);
        },
        ::testing::ExitedWithCode(255),
        "Error: Unknown string identifier 'NO_SUCH_TEXT'.*Function: getTextByString\\(\\).*File: "
        "Language\\.cpp");
}

TEST_F(LanguageStore, TextsChosenByOffset)
{
    language.setLanguage(0);
    // The texts of a group have consecutive ids, so base plus offset selects one; for example 199
    // + 240 = 439, the id of COUNTRYZW.
    EXPECT_STREQ(L"Very high", language.getText(TXT_ENUMSOUNDQUALITY0 + 2));
    EXPECT_STREQ(L"not specified", language.getText(TXT_COUNTRYNONE + 0));
    EXPECT_EQ(language.getText(TXT_COUNTRYZW), language.getText(TXT_COUNTRYNONE + 240));
    EXPECT_STREQ(L"Zimbabwe", language.getText(TXT_COUNTRYNONE + 240));
    EXPECT_STREQ(L"First place", language.getText(TXT_RANKING1 + 0));
    EXPECT_STREQ(L"Tenth place", language.getText(TXT_RANKING1 + 9));
    EXPECT_STREQ(L"Pluto", language.getText(TXT_PLANETNAME1 + 0));
    EXPECT_STREQ(L"The Sun", language.getText(TXT_PLANETNAME1 + 10));
    // DIK_MOUSEBUTTON3 is 198, so the base id of this group is 195.
    EXPECT_STREQ(L"MOUSE BUTTON 3", language.getText(TXT_DIK_MOUSEBUTTON0 + 3));
    EXPECT_STREQ(L"Rookie player", language.getText(TXT_ENUMDIFFICULTY0 + 0));
    EXPECT_STREQ(L"Two fingers", language.getText(TXT_ENUMFIRINGMETHOD0 + 3));
}

TEST(HashWideString, MultipliesByFiveAndAdds)
{
    EXPECT_EQ(0u, hashWideString(L""));
    // 97 * 5 + 98 = 485 + 98 = 583.
    EXPECT_EQ(583u, hashWideString(L"ab")); // 97 * 5 + 98
    EXPECT_EQ(583u, WideStringHash()(std::wstring(L"ab")));
    // Wraps modulo 2^32 instead of overflowing.
    std::wstring longText(64, L'\x10FFFF');
    // The reference runs in uint32_t, where unsigned arithmetic wraps by rule; 64 rounds of
    // multiplying by 5 wrap many times over.
    uint32_t expected = 0;
    for (wchar_t c : longText)
        expected = expected * 5u + static_cast<uint32_t>(c);
    EXPECT_EQ(expected, hashWideString(longText.c_str()));
}

// --- Input key names ---

TEST_F(LanguageStore, EnglishKeyNames)
{
    // setLanguage fills keyNames, indexed by input code. Code 0 stays empty. Joystick n starts at
    // 256 + 48 * (n - 1), with four directions, twelve unknown codes and 32 buttons. Mouse input
    // starts at 448 with four directions, and its buttons start at 452.
    language.setLanguage(0);
    // clang-format off
    const struct { int code; const wchar_t* name; } cases[] = {
        {0, L""},                   {1, L"Esc"},                 {28, L"Enter"},
        {57, L"Space"},             {84, L"UNKNOWN-84"},         {100, L"F13"},
        {156, L"Num Enter"},        {200, L"\x05"},              {203, L"\x03"},
        {205, L"\x04"},             {208, L"\x06"},              {237, L"Media Select"},
        {238, L"UNKNOWN-238"},      {255, L"UNKNOWN-255"},       {256, L"(1) JOYUP"},
        {259, L"(1) JOYRIGHT"},     {260, L"UNKNOWN-260"},       {271, L"UNKNOWN-271"},
        {272, L"(1) JOYBUTTON0"},   {303, L"(1) JOYBUTTON31"},   {304, L"(2) JOYUP"},
        {320, L"(2) JOYBUTTON0"},   {400, L"(4) JOYUP"},         {447, L"(4) JOYBUTTON31"},
        {448, L"MOUSEUP"},          {451, L"MOUSERIGHT"},        {452, L"MOUSE BUTTON 0"},
        {455, L"MOUSE BUTTON 3"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.name), keyNames[c.code]) << "code " << c.code;
}

// The codes that no key, joystick or mouse input names keep the "unknown" text; this pins the
// whole keyboard code table at once.
TEST_F(LanguageStore, UnnamedCodesAreExactlyTheUnknownOnes)
{
    // Each pair is an inclusive range, so {122, 122} is one code.
    std::set<int> expected;
    // clang-format off
    const int ranges[][2] = {
        {84, 85},   {89, 99},   {103, 111}, {113, 114}, {116, 120}, {122, 122}, {124, 124},
        {127, 140}, {142, 143}, {152, 152}, {154, 155}, {158, 159}, {163, 163}, {165, 173},
        {175, 175}, {177, 177}, {180, 180}, {182, 182}, {185, 196}, {198, 198}, {202, 202},
        {204, 204}, {206, 206}, {212, 218}, {224, 226}, {228, 228}, {238, 255},
        {260, 271}, {308, 319}, {356, 367}, {404, 415},
    };
    // clang-format on
    for (const auto& r : ranges)
        for (int code = r[0]; code <= r[1]; ++code)
            expected.insert(code);

    language.setLanguage(0);
    std::set<int> unknown;
    // A code counts as unknown only if its name is exactly the unknown text, a dash and its own
    // number, as in "UNKNOWN-84".
    for (int code = 0; code < Language::KEY_NAME_COUNT; ++code)
        if (keyNames[code] == L"UNKNOWN-" + std::to_wstring(code))
            unknown.insert(code);
    EXPECT_EQ(expected, unknown);
    // 456 - 297 = 159 codes are expected to stay unknown.
    EXPECT_EQ(static_cast<size_t>(456 - 297), expected.size()); // 297 names are overwritten
}

TEST_F(LanguageStore, GermanUnknownKeyName)
{
    if (!hasOwnTable(2))
        GTEST_SKIP() << "de.txt is not written yet; German is filled from English";
    language.setLanguage(2);
    EXPECT_EQ(L"UNBEKANNT-84", keyNames[84]);
    EXPECT_EQ(L"UNBEKANNT-260", keyNames[260]);
}

TEST_F(LanguageStore, EveryLanguageNamesItsKeysFromItsOwnTexts)
{
    for (int l = 0; l < LANGUAGE_COUNT; ++l)
    {
        SCOPED_TRACE(l);
        language.setLanguage(l);
        // Every name is built from the current table. Code 373 = 352 (joystick 3) + 16 (its four
        // directions and twelve unknown codes) + 5 (button 5), with the "(3) " prefix. Code 453 is
        // mouse button 1.
        EXPECT_EQ(std::wstring(language.texts[l][TXT_DIK_ESCAPE]), keyNames[1]);
        EXPECT_EQ(std::wstring(language.texts[l][TXT_DIK_UNKNOWN]) + L"-84", keyNames[84]);
        EXPECT_EQ(std::wstring(L"(3) ") + language.texts[l][TXT_DIK_JOYBUTTON0 + 5], keyNames[352 + 16 + 5]);
        EXPECT_EQ(std::wstring(language.texts[l][TXT_DIK_MOUSEBUTTON0 + 1]), keyNames[453]);
        EXPECT_TRUE(keyNames[0].empty());
    }
}

TEST_F(LanguageStore, SettingTheSameLanguageTwiceGivesTheSameState)
{
    // Setting a language again, and rebuilding the names with updateKeyNames alone, must both
    // reproduce the first state, so the state depends only on the current language.
    language.setLanguage(4);
    const int32_t current = language.currentLanguage;
    const int32_t rtl = language.bRightToLeft;
    std::wstring first[Language::KEY_NAME_COUNT];
    for (int i = 0; i < Language::KEY_NAME_COUNT; ++i)
        first[i] = keyNames[i];

    language.setLanguage(4);
    EXPECT_EQ(current, language.currentLanguage);
    EXPECT_EQ(rtl, language.bRightToLeft);
    for (int i = 0; i < Language::KEY_NAME_COUNT; ++i)
        EXPECT_EQ(first[i], keyNames[i]) << i;

    language.updateKeyNames();
    for (int i = 0; i < Language::KEY_NAME_COUNT; ++i)
        EXPECT_EQ(first[i], keyNames[i]) << i;
}

} // namespace
