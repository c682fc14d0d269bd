/*
 * Covers the wide-string helpers: printf-style formatting into a fixed-size buffer, in-place edits
 * of a std::wstring, splitting and file-name extraction, number parsing that refuses values
 * outside its range, and colour interpolation done byte by byte. Each table-driven test streams
 * its input into the failure message, so a failing row can be found. No test depends on another or
 * on shared state.
 */
#include <gtest/gtest.h>

#include "WideString.h"

TEST(FormatString, StringConversionsTakeWideStrings)
{
    // Here a plain %s takes a wide string argument, whereas in standard wide printf it would take
    // a narrow char pointer.
    EXPECT_EQ(formatString(L"%s(): %s", L"Logger", L"Starting..."), L"Logger(): Starting...");
    EXPECT_EQ(formatString(L"%s:%d", L"hud", 2), L"hud:2");
    EXPECT_EQ(formatString(L"[%s]", L"\u00e9\u20ac"), L"[\u00e9\u20ac]");
    // Width, precision and flags on a string conversion still take a wide string.
    EXPECT_EQ(formatString(L"[%-5s|%5s|%.2s]", L"ab", L"cd", L"efgh"), L"[ab   |   cd|ef]");
    // An explicit wide conversion is left alone.
    EXPECT_EQ(formatString(L"%ls", L"wide"), L"wide");
}

TEST(FormatString, PercentSignsAndOtherConversions)
{
    EXPECT_EQ(formatString(L"100%%"), L"100%");
    // "%%s" is a percent sign followed by the letter s, not a conversion.
    EXPECT_EQ(formatString(L"%%s %s", L"x"), L"%s x");
    // %lf, %08x and %lu keep their usual printf meanings.
    EXPECT_EQ(formatString(L"%.8lf", 0.05), L"0.05000000");
    EXPECT_EQ(formatString(L"%08x", 0x7b13321bu), L"7b13321b");
    EXPECT_EQ(formatString(L"%lu", 4000000000ul), L"4000000000");
    EXPECT_EQ(formatString(L"%.3lf", 1.5), L"1.500");
}

TEST(FormatString, ResultThatDoesNotFitBecomesErrorText)
{
    // FORMAT_BUFFER_CHARS includes the terminating zero, so the longest result is one less; one
    // more character, from the argument or from the literal, gives the marker text "<XXX>" instead
    // of a cut result.
    const std::wstring longest(FORMAT_BUFFER_CHARS - 1, L'a');
    EXPECT_EQ(formatString(L"%s", longest.c_str()), longest);
    const std::wstring tooLong(FORMAT_BUFFER_CHARS, L'a');
    EXPECT_EQ(formatString(L"%s", tooLong.c_str()), L"<XXX>");
    EXPECT_EQ(formatString(L"%s!", longest.c_str()), L"<XXX>");
}

TEST(FormatString, FormatStringToAssignsTheResult)
{
    std::wstring out = L"old";
    // The old contents are replaced, not appended to.
    formatStringTo(out, L"%d-%s", 7, L"x");
    EXPECT_EQ(out, L"7-x");
}

TEST(Editing, ReplaceAllContinuesAfterEachReplacement)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* search;
        const wchar_t* replacement;
        const wchar_t* expected;
    };
    // clang-format off
    const Case cases[] = {
        { L"a.b.c", L".", L"::", L"a::b::c" },
        { L"aaa", L"a", L"aa", L"aaaaaa" },       // the replacement holds the search text
        { L"abc", L"", L"x", L"abc" },            // empty search changes nothing
        { L"abab", L"ab", L"", L"" },
        { L"none", L"x", L"y", L"none" },
    };
    // clang-format on
    for (const Case& c : cases)
    {
        // replaceAll resumes searching after each inserted replacement, so "aaa" with a→aa becomes
        // six a's instead of looping without end; an empty search leaves the text unchanged.
        std::wstring text = c.text;
        replaceAll(text, c.search, c.replacement);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(Editing, TrimRemovesBlanksAndLineEndsAtBothEnds)
{
    // clang-format off
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        { L"  key = value \t\r\n", L"key = value" },
        { L" \t \t", L"" },
        { L"", L"" },
        { L"x", L"x" },
        { L"\r\nx y\n", L"x y" },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // trim strips spaces, tabs, CR and LF at both ends and keeps blanks inside.
        std::wstring text = c.first;
        trim(text);
        EXPECT_EQ(text, c.second);
    }
}

TEST(Editing, CaseConversion)
{
    std::wstring text = L"MiXeD \u00c9t\u00e9";
    toLowerCase(text);
    // Only the ASCII prefix is compared, so this test does not fix the result for the accented
    // letters.
    EXPECT_EQ(text.substr(0, 6), L"mixed ");
    toUpperCase(text);
    EXPECT_EQ(text.substr(0, 6), L"MIXED ");
}

// Slash and backslash both count as separators, whichever comes last; a trailing separator gives
// an empty name.
TEST(Editing, ExtractFileNameTakesThePartAfterTheLastSeparator)
{
    // clang-format off
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        { L"everything/project_ixo/src/FileManager.cpp", L"FileManager.cpp" },
        { L"a\\b/c\\d.cpp", L"d.cpp" },
        { L"a/b\\c/d.cpp", L"d.cpp" },
        { L"plain.cpp", L"plain.cpp" },
        { L"folder/", L"" },
        { L"folder\\", L"" },
        { L"", L"" },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(extractFileName(c.first), c.second) << c.first;
}

TEST(Editing, SplitString)
{
    typedef std::vector<std::wstring> Pieces;
    // Empty pieces between separators are kept, but one trailing separator adds no empty last
    // piece and an empty text gives no pieces; a split at LF also drops a CR just before it, so
    // "a" CR LF gives only "a".
    EXPECT_EQ(splitString(L"a\n\nb", L'\n'), (Pieces{L"a", L"", L"b"}));
    EXPECT_EQ(splitString(L"a\r\n", L'\n'), (Pieces{L"a"}));
    EXPECT_EQ(splitString(L"a\n", L'\n'), (Pieces{L"a"}));
    EXPECT_EQ(splitString(L"", L'\n'), Pieces{});
    // A CR that does not end a piece split at LF stays.
    EXPECT_EQ(splitString(L"a\rb\nc", L'\n'), (Pieces{L"a\rb", L"c"}));
    // Only LF drops a trailing CR.
    EXPECT_EQ(splitString(L"a\r,b", L','), (Pieces{L"a\r", L"b"}));
    EXPECT_EQ(splitString(L",a,,b", L','), (Pieces{L"", L"a", L"", L"b"}));
    // A lone CR before LF gives an empty piece, not a negative length.
    EXPECT_EQ(splitString(L"\r\nx", L'\n'), (Pieces{L"", L"x"}));
}

TEST(Editing, TruncateAtZero)
{
    EXPECT_EQ(truncateAtZero(std::wstring(L"ab\0cd", 5)), L"ab");
    EXPECT_EQ(truncateAtZero(L"abc"), L"abc");
}

TEST(Parsing, NumbersStopAtTheFirstCharacterThatDoesNotFit)
{
    // parseInt skips leading blanks, reads an optional sign and decimal digits and stops at the
    // first other character; no digits gives 0, and "0x10" stops at the x.
    EXPECT_EQ(parseInt(L"42abc"), 42);
    EXPECT_EQ(parseInt(L"  -17"), -17);
    EXPECT_EQ(parseInt(L"abc"), 0);
    EXPECT_EQ(parseInt(L""), 0);
    EXPECT_EQ(parseInt(L"0x10"), 0);
    EXPECT_DOUBLE_EQ(parseDouble(L"0.25 s"), 0.25);
    EXPECT_DOUBLE_EQ(parseDouble(L"x0.25"), 0.0);
    EXPECT_EQ(parseInt64(L"-9000000000"), -9000000000LL);
    EXPECT_EQ(parseInt64(L"z"), 0);
}

TEST(Parsing, OutOfRangeNumbersAreRefusedNotWrapped)
{
    // Any value outside int32_t gives 0 instead of wrapping: 4294967306 is 2^32 + 10 and would
    // otherwise read as 10. Leading zeros do not count against the range.
    struct Case
    {
        const wchar_t* text;
        int32_t expected;
    };
    // clang-format off
    const Case cases[] = {
        { L"2147483647", 2147483647 },  { L"-2147483648", INT32_MIN },   { L"2147483648", 0 },
        { L"-2147483649", 0 },          { L"4294967306", 0 },            { L"99999999999999999999999", 0 },
        { L"+12", 12 },                 { L"\t 7 8", 7 },                { L"-", 0 },
        { L"00000000000000000000042", 42 },
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(parseInt(c.text), c.expected) << "\"" << wideToUtf8(c.text) << "\"";
    // parseInt64 accepts exactly the int64_t range; one past either limit, or 18446744073709551626
    // (2^64 + 10), gives 0.
    EXPECT_EQ(parseInt64(L"9223372036854775807"), INT64_MAX);
    EXPECT_EQ(parseInt64(L"-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(parseInt64(L"9223372036854775808"), 0);
    EXPECT_EQ(parseInt64(L"18446744073709551626"), 0);

    int64_t value = 5;
    // parseDecimal returns false on a range failure and writes value only on success; both bounds
    // are inclusive.
    EXPECT_FALSE(parseDecimal(L"300", 0, 255, value));
    EXPECT_EQ(value, 5) << "a refused number leaves the value alone";
    EXPECT_TRUE(parseDecimal(L"255", 0, 255, value));
    EXPECT_EQ(value, 255);
}

TEST(Parsing, HexadecimalNumbersAreRangeChecked)
{
    struct Case
    {
        const wchar_t* text;
        bool bRead;
        uint64_t expected;
    };
    // clang-format off
    const Case cases[] = {
        { L"ffffffff", true, 0xFFFFFFFFu }, { L"0x1F", true, 0x1F },    { L" 0Xab", true, 0xAB },
        { L"100000000", false, 0 },         { L"0x", true, 0 },          { L"g1", false, 0 },
        { L"12zz", true, 0x12 },
    };
    // clang-format on
    for (const Case& c : cases)
    {
        uint64_t value = 0;
        // An optional 0x or 0X may follow the blanks, and reading stops at the first non-hex
        // character. False comes back when no hex digit is read, or when the value tops the limit
        // (here UINT32_MAX), as 0x100000000 does.
        EXPECT_EQ(parseHexadecimal(c.text, UINT32_MAX, value), c.bRead) << wideToUtf8(c.text);
        if (c.bRead)
        {
            EXPECT_EQ(value, c.expected) << wideToUtf8(c.text);
        }
    }
}

TEST(Parsing, DoubleReadsBackWhatEightDecimalsWrote)
{
    for (double value : {0.05, 0.2, 1.0 / 3.0, -123.456789123, 1e6 + 0.125})
    {
        // Eight decimals keep the round-trip error within 0.5e-8, and formatting the parsed value
        // again gives the same text.
        const std::wstring text = formatString(L"%.8lf", value);
        EXPECT_NEAR(parseDouble(text), value, 0.5e-8) << text;
        EXPECT_EQ(formatString(L"%.8lf", parseDouble(text)), text);
    }
}

TEST(Colour, LerpTruncatesEveryByte)
{
    // Each byte moves its own share of the distance and is truncated, so halfway from 0x00 to 0xFF
    // is 0x7F (127.5 cut down), not 0x80.
    EXPECT_EQ(lerpColor(0x00000000u, 0xFFFFFFFFu, 0.5f), 0x7F7F7F7Fu);
    EXPECT_EQ(lerpColor(0x11223344u, 0xAABBCCDDu, 0.0f), 0x11223344u);
    EXPECT_EQ(lerpColor(0x11223344u, 0xAABBCCDDu, 1.0f), 0xAABBCCDDu);
    // Each byte on its own: red falls while alpha rises.
    EXPECT_EQ(lerpColor(0x000000FFu, 0xFF000000u, 0.5f), 0x7F00007Fu);
}
