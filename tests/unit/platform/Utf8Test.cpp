#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "WideString.h"

namespace
{

// Decodes from a heap block of exactly the input's size, so that a read past the end is caught
// by the address sanitizer.
std::wstring decodeExact(const std::string& bytes)
{
    std::unique_ptr<char[]> block(new char[bytes.size() ? bytes.size() : 1]);
    std::memcpy(block.get(), bytes.data(), bytes.size());
    return utf8ToWide(block.get(), bytes.size());
}

const wchar_t BAD = 0xFFFD;

} // namespace

TEST(Utf8, WellFormedSequencesDecodeAndEncodeBack)
{
    const std::pair<std::string, std::wstring> cases[] = {
        {"A", L"A"},
        {"\xC3\xA9", std::wstring(1, 0xE9)},
        {"\xE2\x82\xAC", std::wstring(1, 0x20AC)},
        {"\xDF\xBF", std::wstring(1, 0x7FF)},
        {"\xEF\xBF\xBF", std::wstring(1, 0xFFFF)},
        {"\xF0\x9F\x98\x80", std::wstring(1, 0x1F600)},
        {"\xF4\x8F\xBF\xBF", std::wstring(1, 0x10FFFF)},
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)}, // zero bytes are characters too
        {"", L""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(decodeExact(c.first), c.second);
        EXPECT_EQ(wideToUtf8(c.second), c.first);
    }
}

TEST(Utf8, EveryBadByteBecomesOneReplacementCharacter)
{
    const std::pair<std::string, std::wstring> cases[] = {
        {"\x80", {BAD}}, // stray continuation byte
        {"a\xBF"
         "b",
         {L'a', BAD, L'b'}},
        {"\xC3", {BAD}}, // cut short by the end
        {"\xE2\x82", {BAD, BAD}},
        {"\xF0\x9F\x98", {BAD, BAD, BAD}},
        {"\xC3"
         "A",
         {BAD, L'A'}}, // continuation byte missing
        {"\xE2"
         "A\x82",
         {BAD, L'A', BAD}},
        {"\xC0\x80", {BAD, BAD}}, // overlong forms
        {"\xE0\x80\xAF", {BAD, BAD, BAD}},
        {"\xF0\x80\x80\xAF", {BAD, BAD, BAD, BAD}},
        {"\xED\xA0\x80", {BAD, BAD, BAD}},          // surrogate
        {"\xF4\x90\x80\x80", {BAD, BAD, BAD, BAD}}, // above U+10FFFF
        {"\xF8\x88\x80\x80\x80", {BAD, BAD, BAD, BAD, BAD}},
        {"\xFF\xFE", {BAD, BAD}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeExact(c.first), c.second) << testing::PrintToString(c.first);
}

TEST(Utf8, DecodingAnyPrefixStaysInsideTheInput)
{
    // Every cut through multi-byte sequences: the decoder must stop at the given length even
    // where the bytes behind it would complete the sequence.
    const std::string text = "x\xC3\xA9y\xE2\x82\xACz\xF0\x9F\x98\x80";
    for (size_t length = 0; length <= text.size(); ++length)
    {
        const std::wstring decoded = utf8ToWide(text.data(), length);
        EXPECT_LE(decoded.size(), length);
        EXPECT_EQ(decodeExact(text.substr(0, length)), decoded);
    }
    EXPECT_EQ(utf8ToWide(text.data(), 2), (std::wstring{L'x', BAD}));
}

TEST(Utf8, CharactersAboveTheBasicPlaneBecomeFourBytes)
{
    EXPECT_EQ(wideToUtf8(std::wstring(1, 0x10000)), "\xF0\x90\x80\x80");
    EXPECT_EQ(wideToUtf8(std::wstring(1, 0x1F600)), "\xF0\x9F\x98\x80");
    // Values beyond Unicode are no characters.
    EXPECT_EQ(wideToUtf8(std::wstring(1, 0x110000)), "\xEF\xBF\xBD");
    EXPECT_EQ(wideToUtf8(std::wstring(1, static_cast<wchar_t>(-1))), "\xEF\xBF\xBD");
}

TEST(Utf8, PathsKeepBytesThatAreNotUtf8)
{
    const struct
    {
        const char* what;
        std::string bytes;
        std::wstring wide;
    } cases[] = {
        {"plain", "/home/ada", L"/home/ada"},
        {"UTF-8 stays text", "/h\xC3\xA9", L"/h\u00e9"},
        {"stray bytes", "/tmp/x\xff\xfey",
         std::wstring(L"/tmp/x") + wchar_t(0xDCFF) + wchar_t(0xDCFE) + L"y"},
        {"a cut sequence", "a\xE2\x82", std::wstring(L"a") + wchar_t(0xDCE2) + wchar_t(0xDC82)},
        {"an encoded surrogate", "\xED\xB3\xBF",
         std::wstring() + wchar_t(0xDCED) + wchar_t(0xDCB3) + wchar_t(0xDCBF)},
        {"Latin-1", "caf\xe9/x", std::wstring(L"caf") + wchar_t(0xDCE9) + L"/x"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pathToWide(c.bytes), c.wide);
        EXPECT_EQ(wideToPath(c.wide), c.bytes);
    }
    // Every single byte and every pair of bytes comes back as it was.
    for (int a = 1; a < 256; ++a)
    {
        for (int b = 0; b < 256; b += 17)
        {
            std::string bytes(1, static_cast<char>(a));
            if (b)
                bytes += static_cast<char>(b);
            ASSERT_EQ(wideToPath(pathToWide(bytes)), bytes) << a << " " << b;
        }
    }
}

TEST(Utf8, RoundTripOfEveryBasicPlaneCharacterOutsideSurrogates)
{
    std::wstring all;
    for (wchar_t c = 1; c <= 0xFFFF; ++c)
        if (c < 0xD800 || c > 0xDFFF)
            all += c;
    EXPECT_EQ(utf8ToWide(wideToUtf8(all)), all);
}
