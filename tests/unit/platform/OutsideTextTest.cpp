// Outside text made fit to show and to log: control characters and the markup marker replaced,
// lines and replies bounded, from the reply bytes hostile servers sent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OutsideText.h"

namespace
{
std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<std::wstring> linesOf(const std::vector<uint8_t>& reply)
{
    return OutsideText::lines(reply.data(), reply.size());
}

bool allPrintable(const std::wstring& text)
{
    for (wchar_t c : text)
        if (!OutsideText::isPrintable(c))
            return false;
    return true;
}
} // namespace

TEST(OutsideText, PlainReplacesEveryCharacterThatIsNoPrintableCodePoint)
{
    const struct
    {
        std::wstring text;
        std::wstring shown;
    } cases[] = {
        {L"Hello\x1eworld", L"Hello?world"}, // the markup marker
        {std::wstring(L"a\0b", 3), L"a?b"},
        {L"a\tb\rc\nd", L"a b?c?d"},
        {L"del\x7f c1\x85 \x9f", L"del? c1? ?"},
        {std::wstring(1, static_cast<wchar_t>(0xD800)) + L"x", L"?x"}, // a lone surrogate
        {std::wstring(1, static_cast<wchar_t>(0x110000)), L"?"},
        {std::wstring(1, static_cast<wchar_t>(-1)), L"?"},
        {L"\u00e9\u20ac\U0001F600 | ok", L"\u00e9\u20ac\U0001F600 | ok"}, // printable stays
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutsideText::plain(c.text), c.shown) << std::string(c.shown.begin(), c.shown.end());
}

TEST(OutsideText, PlainCutsToTheLimitWithDots)
{
    EXPECT_EQ(OutsideText::plain(L"abcdefgh", 8), L"abcdefgh");
    EXPECT_EQ(OutsideText::plain(L"abcdefghi", 8), L"abcde...");
    EXPECT_EQ(OutsideText::plain(L"abcdef", 2), L"ab"); // no room for the dots
    const std::wstring megabyte(1 << 20, L'x');
    const std::wstring shown = OutsideText::plain(megabyte);
    EXPECT_EQ(shown.size(), OutsideText::LINE_CHARS);
    EXPECT_EQ(shown.substr(shown.size() - 3), L"...");
}

TEST(OutsideText, ReplyLinesAreBoundedInNumberAndLength)
{
    // One megabyte on one line, no newline: one line of LINE_CHARS.
    const std::vector<std::wstring> oneLine = linesOf(std::vector<uint8_t>(1 << 20, 'x'));
    ASSERT_EQ(oneLine.size(), 1u);
    EXPECT_EQ(oneLine[0], std::wstring(OutsideText::LINE_CHARS - 3, L'x') + L"...");

    // A million short lines: the first REPLY_LINES and a note of how many more came, in no
    // language's words, as it shows on every language's screen.
    std::string million;
    for (int i = 0; i < 1000000; ++i)
        million += "line " + std::to_string(i) + "\n";
    const std::vector<std::wstring> many = linesOf(bytesOf(million));
    ASSERT_EQ(many.size(), OutsideText::REPLY_LINES + 1);
    EXPECT_EQ(many[0], L"line 0");
    EXPECT_EQ(many[OutsideText::REPLY_LINES - 1], L"line 23");
    EXPECT_EQ(many.back(), L"... (+999976)");
    size_t characters = 0;
    for (const std::wstring& line : many)
        characters += line.size();
    EXPECT_LT(characters, 300u);
}

TEST(OutsideText, ReplyLinesSplitAtLineFeedsAndComePlain)
{
    const struct
    {
        const char* what;
        std::string reply;
        std::vector<std::wstring> lines;
    } cases[] = {
        {"marker", "Hello\x1eworld", {L"Hello?world"}},
        {"CR LF", "one\r\ntwo\r\n", {L"one", L"two"}},
        {"last line without LF", "one\ntwo", {L"one", L"two"}},
        {"empty lines kept", "a\n\nb\n", {L"a", L"", L"b"}},
        {"binary after four printable bytes",
         std::string("OK: \x01\x02\xff\x1e\x00z", 10),
         {L"OK: ??\ufffd??z"}},
        {"empty reply", "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::vector<std::wstring> lines = linesOf(bytesOf(c.reply));
        EXPECT_EQ(lines, c.lines);
        for (const std::wstring& line : lines)
            EXPECT_TRUE(allPrintable(line));
    }

    // Four-byte characters after FF FE may hold any value at all.
    std::string wide = "\xff\xfe";
    for (uint32_t value : {0x41u, 0x1Eu, 0xD800u, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x42u})
        wide.append(reinterpret_cast<const char*>(&value), 4);
    EXPECT_EQ(linesOf(bytesOf(wide)), (std::vector<std::wstring>{L"A????B"}));
}
