// The language data files themselves (everything/project_language/data/<iso>.txt, read from the
// source tree): every language has every id with English's identifiers, the same placeholders
// as English, only characters its fonts can show, and the compiled tables hold exactly the
// texts of the files. A language whose file is not written yet is skipped here; the build's
// generator decides whether a missing file is allowed.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iconv.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "EngineLanguageHost.h"
#include "Language.h"
#include "WideString.h"

namespace
{

// Index i names language i, so entry 0 is English: SetUp reads index 0 as the reference file and
// FixedWordings checks texts[0]. The instantiation below also names each test by this code.
const char* const ISO[LANGUAGE_COUNT] = {"en", "fr", "de", "it", "es", "ja", "ko", "pl"};

// One parsed entry of a data file: its numeric id, its identifier and its text after escapes are
// decoded and UTF-8 is widened.
struct DataLine
{
    int id;
    std::string identifier;
    std::wstring text;
};

// The source tree: VK_SOURCE_DIR when CTest sets it, else the tree this file was compiled from.
std::string sourceRoot()
{
    if (const char* source = std::getenv("VK_SOURCE_DIR"))
        return source;
    const std::string self = __FILE__;
    // For a path such as "/src/game/tests/unit/language/LanguageDataTest.cpp" the root is
    // "/src/game"; when the segment is absent, the paths are resolved from the working directory
    // instead.
    const size_t at = self.rfind("/tests/unit/language/");
    return at == std::string::npos ? "." : self.substr(0, at);
}

std::string dataPath(int language)
{
    return sourceRoot() + "/everything/project_language/data/" + ISO[language] + ".txt";
}

// False only when the file cannot be opened; an empty file gives true and no lines. Lines are
// appended to the caller's vector, which is not cleared first.
bool readLines(int language, std::vector<std::string>& lines)
{
    std::ifstream in(dataPath(language), std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line))
    {
        // getline keeps the carriage return of CRLF files, so it is dropped here and both line
        // endings parse alike.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

// A second, deliberately simple reading of the format, to cross-check the generator.
std::vector<DataLine> parse(const std::vector<std::string>& lines)
{
    // A line is digits, then an identifier of capitals, digits and underscores, then a quoted
    // text. The greedy group runs to the last quote on the line, so quotes inside the text
    // survive.
    static const std::regex pattern(R"re(^\s*(\d+)\s+([A-Z0-9_]+)\s+"(.*)"\s*$)re");
    std::vector<DataLine> out;
    for (std::string line : lines)
    {
        // The three-byte marker is stripped only while no entry has been parsed yet, so it is
        // accepted only at the head of the file.
        if (out.empty() && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        const size_t first = line.find_first_not_of(" \t");
        // Blank lines, and lines whose first non-blank character is '#', are skipped; a '#' inside
        // a quoted text is kept.
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::smatch m;
        // A malformed line is a non-fatal failure and is dropped, so the entry counts checked by
        // the tests come out short as well.
        if (!std::regex_match(line, m, pattern))
        {
            ADD_FAILURE() << "malformed line: " << line;
            continue;
        }
        std::string raw = m[3].str();
        std::string decoded;
        // Escapes are decoded into UTF-8 bytes first and widened once at the end, so escaped bytes
        // of one multibyte character join up. "\x2C" yields byte 0x2C: i moves past 'x' and both
        // hex digits. Any other backslash keeps the next character as it is, so a backslash-quote
        // gives a quote.
        for (size_t i = 0; i < raw.size(); ++i)
        {
            if (raw[i] != '\\')
            {
                decoded += raw[i];
            }
            else if (raw[i + 1] == 'x')
            {
                decoded += static_cast<char>(std::stoi(raw.substr(i + 2, 2), nullptr, 16));
                i += 3;
            }
            else
            {
                decoded += raw[++i];
            }
        }
        out.push_back({std::stoi(m[1].str()), m[2].str(), utf8ToWide(decoded)});
    }
    return out;
}

// Returns the printf-style specifications in order, leaving out "%%". "Hello, %s!" gives {"%s"},
// and "%.2lf" is taken as one specification. A stray '%' that starts no specification still
// matches the last alternative, so it must appear in English too.
std::vector<std::wstring> placeholders(const std::wstring& text)
{
    static const std::wregex spec(LR"(%%|%[-+ #0]*[0-9*]*(\.[0-9*]*)?[hlLqjzt]*[diouxXeEfFgGaAcspn]|%)");
    std::vector<std::wstring> out;
    for (std::wsregex_iterator it(text.begin(), text.end(), spec), end; it != end; ++it)
        if (it->str() != L"%%")
            out.push_back(it->str());
    return out;
}

std::string narrow(const std::wstring& text)
{
    return wideToUtf8(text);
}

// The parameter is a language index. English is required by every instance, while the other file
// may be absent; for index 0 both vectors hold the same file.
class LanguageData : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        std::vector<std::string> englishLines;
        ASSERT_TRUE(readLines(0, englishLines)) << dataPath(0);
        english = parse(englishLines);
        std::vector<std::string> lines;
        // Skipping from SetUp keeps the test body from running, so no test sees an empty vector
        // for a missing language.
        if (!readLines(GetParam(), lines))
            GTEST_SKIP() << dataPath(GetParam()) << " is not written yet";
        mine = parse(lines);
    }

    std::vector<DataLine> english;
    std::vector<DataLine> mine;
    // texts[language][id] is the compiled table that the file texts are compared against.
    Language language{EngineLanguageHost::engine()};
};

TEST_P(LanguageData, HasEveryIdWithTheEnglishIdentifier)
{
    // mine[id] is indexed by position, so the file must hold exactly TEXT_COUNT entries in
    // ascending id order for each check to line up.
    ASSERT_EQ(static_cast<size_t>(TEXT_COUNT), english.size());
    ASSERT_EQ(static_cast<size_t>(TEXT_COUNT), mine.size());
    for (int id = 0; id < TEXT_COUNT; ++id)
    {
        EXPECT_EQ(id, mine[id].id);
        EXPECT_EQ(english[id].identifier, mine[id].identifier) << "id " << id;
    }
}

TEST_P(LanguageData, PlaceholdersMatchEnglish)
{
    ASSERT_EQ(english.size(), mine.size());
    // The lists are compared in order, so a translation that swaps "%s" and "%d" fails even though
    // it holds the same specifications.
    for (size_t id = 0; id < mine.size(); ++id)
        EXPECT_EQ(placeholders(english[id].text), placeholders(mine[id].text))
            << ISO[GetParam()] << " " << mine[id].identifier << ": \"" << narrow(mine[id].text) << "\"";
}

TEST_P(LanguageData, CompiledTableHoldsTheFileTexts)
{
    ASSERT_EQ(static_cast<size_t>(TEXT_COUNT), mine.size());
    for (int id = 0; id < TEXT_COUNT; ++id)
        EXPECT_EQ(mine[id].text, std::wstring(language.texts[GetParam()][id]))
            << ISO[GetParam()] << " " << mine[id].identifier;
}

TEST_P(LanguageData, FixedTextsAreTheSameInEveryLanguage)
{
    ASSERT_EQ(static_cast<size_t>(TEXT_COUNT), mine.size());
    EXPECT_EQ(L"", mine[TXT_NULL].text);
    EXPECT_EQ(L"", mine[TXT_DIK_NONE].text);
    EXPECT_EQ(L" ", mine[TXT_PLACEHOLDER0].text);
    EXPECT_EQ(L"Vantorra", mine[TXT_VANTORRA].text);
    EXPECT_EQ(L"Orbel", mine[TXT_ORBEL].text);
    EXPECT_EQ(std::wstring(L"LTR"), mine[TXT_LANGUAGEREADINGORDER].text);
    EXPECT_EQ(utf8ToWide(ISO[GetParam()]), mine[TXT_LANGUAGEISOCODE].text);
    // The symbol glyphs keep their place: before the word, or after it for NEXT.
    EXPECT_EQ(L'\x09', mine[TXT_BACK].text.front());
    EXPECT_EQ(L'\x0A', mine[TXT_NEXT].text.back());
    EXPECT_EQ(L'\x02', mine[TXT_CANCEL].text.front());
    EXPECT_EQ(L'\x0D', mine[TXT_HELP].text.front());
    EXPECT_EQ(L'\x02', mine[TXT_QUIT].text.front());
}

// Characters below 32 are key-symbol glyphs; everything else must exist in the language's
// code page, through which the fonts map characters to glyphs. Japanese and Korean fonts are
// built from the characters their texts use, so only their symbol codes are checked.
TEST_P(LanguageData, UsesOnlyCharactersOfItsCodePage)
{
    // Only "1252" and "1250" choose a conversion; any other value leaves charset null, and then
    // only the symbol codes are checked.
    const std::wstring codePage = mine.size() > 3 ? mine[TXT_LANGUAGECODEPAGE].text : L"";
    const char* charset = codePage == L"1252" ? "CP1252" : codePage == L"1250" ? "CP1250" : nullptr;
    const std::wstring symbols = L"\x02\x03\x04\x05\x06\x09\x0A\x0D";
    // The library's failure value stands in when no charset is chosen; the close at the end is
    // guarded by charset for that reason.
    iconv_t cd = charset ? iconv_open(charset, "WCHAR_T") : reinterpret_cast<iconv_t>(-1);
    if (charset)
    {
        ASSERT_NE(reinterpret_cast<iconv_t>(-1), cd) << charset;
    }
    for (const DataLine& line : mine)
    {
        for (wchar_t c : line.text)
        {
            if (c < 32)
            {
                EXPECT_NE(std::wstring::npos, symbols.find(c))
                    << line.identifier << " uses the unknown symbol code " << static_cast<int>(c);
                continue;
            }
            if (!charset)
                continue;
            wchar_t in[1] = {c};
            char out[8];
            char* inPtr = reinterpret_cast<char*>(in);
            char* outPtr = out;
            size_t inLeft = sizeof(in), outLeft = sizeof(out);
            // The conversion state is reset before each character, so nothing left over from the
            // previous character affects this one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // Each character is converted alone; iconv returns (size_t)-1 when the character has
            // no mapping in the target code page. Eight output bytes give room for any
            // single-character result.
            EXPECT_NE(static_cast<size_t>(-1), iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft))
                << ISO[GetParam()] << " " << line.identifier << ": U+" << std::hex << static_cast<unsigned>(c)
                << " is not in " << charset;
        }
    }
    if (charset)
        iconv_close(cd);
}

// Runs every test once per index from 0 to LANGUAGE_COUNT-1, naming each instance by its ISO code,
// for example EveryLanguage/LanguageData.PlaceholdersMatchEnglish/fr.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageData, ::testing::Range(0, LANGUAGE_COUNT),
                         [](const ::testing::TestParamInfo<int>& info)
                         { return std::string(ISO[info.param]); });

// English texts that other parts of the game rely on word for word.
TEST(EnglishTexts, FixedWordings)
{
    const struct
    {
        int id;
        const wchar_t* text;
    } cases[] = {
        {TXT_CONFIRM, L"Are you sure?"},
        {TXT_YES, L"Yes"},
        {TXT_NO, L"No"},
        {TXT_OK, L"OK"},
        {TXT_BACK, L"\x09  Back"},
        {TXT_NEXT, L"Next  \x0A"},
        {TXT_CANCEL, L"\x02  Cancel"},
        {TXT_HELP, L"\x0D  Help"},
        {TXT_QUIT, L"\x02  Quit"},
        {TXT_HELLO, L"Hello, %s!"},
        {TXT_STARTGAME, L"Save the World"},
        {TXT_HIGHSCORES, L"Hall of Fame"},
        {TXT_OPTIONSDOTS, L"Options..."},
        {TXT_WEBSITEHINT, L"Visit official website"},
        {TXT_HIGHSCOREOPTIONSDOTS, L"More options..."},
        {TXT_FAILEDWITHCODE, L"Failed with status code: %d"},
        {TXT_ERRORREPORTUPLOADING, L"Uploading error data (%s bytes)."},
        {TXT_ERRORMINVERSIONCLIENT, L"You need at least version %s of the game (you have %.2lf)."},
        {TXT_ERRORMINVERSIONSERVER, L"Server must be at least version %s of the game (it's %.2lf)."},
        {TXT_PLAYERLEFT, L"Player '%s' has left the game."},
        {TXT_CHANGELANGUAGETEXT, L"Please restart the game|and select your new language."},
        {TXT_ENUMCONTROLMETHOD1DESC,
         L"Your spaceship mimics your dragging motions,|but doesn't follow your finger."},
        {TXT_ENUMFIRINGMETHOD3DESC,
         L"Touch the screen with a second finger to fire.|Fire faster by tapping manually."},
        {TXT_DIK_BACKSLASH, L"\\"},
        {TXT_DIK_DECIMAL, L"Num Del"},
        {TXT_DIK_SYSRQ, L"Prnt Scrn"},
        {TXT_WAVE45, L"Be Quick or be Dead"},
        {TXT_WAVEX9EVEN, L"Show'em who's Boss!"},
        {TXT_SYSTEMEND10B, L"Die, egg!"},
        {TXT_QUITUNKNOWN, L"Quit for an unknown reason."},
        {TXT_COUNTRYNONE, L"not specified"},
    };
    // texts[0] is the compiled English table; EXPECT_STREQ on wide strings compares their
    // contents, not their pointers.
    Language language{EngineLanguageHost::engine()};
    for (const auto& c : cases)
        EXPECT_STREQ(c.text, language.texts[0][c.id]) << "id " << c.id;
}

} // namespace
