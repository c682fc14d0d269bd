/*
 * Gathers code points from three sources: the quoted texts of a language data file, fixed Unicode
 * ranges chosen by code page, and the C library's iconv tables for the legacy double-byte Japanese
 * and Korean encodings. fromTexts unescapes each text, sends \xHH codes straight into the set, and
 * passes the rest through the UTF-8 decoder. read loads the file and merges the result into the
 * caller's set. always and withoutTexts each build a fresh set from the code page name.
 */
#include "LanguageCharacters.h"

#include <iconv.h>

#include <fstream>
#include <sstream>

namespace databuilder
{

namespace
{

// Decodes UTF-8, skipping bytes that start no valid sequence.
void addUtf8(const std::string& text, std::set<uint32_t>& out)
{
    // The lead byte's high bits give the length of the sequence and its low bits begin the code
    // point, and each continuation byte adds six more bits. For C3 A9, cp starts as 0x03 and
    // becomes 0x03 << 6 | 0x29 = 0xE9.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;)
    {
        const unsigned char c = s[i];
        size_t more;
        uint32_t cp;
        if (c < 0x80)
        {
            more = 0;
            cp = c;
        }
        else if ((c & 0xE0) == 0xC0)
        {
            more = 1;
            cp = c & 0x1Fu;
        }
        else if ((c & 0xF0) == 0xE0)
        {
            more = 2;
            cp = c & 0x0Fu;
        }
        else if ((c & 0xF8) == 0xF0)
        {
            more = 3;
            cp = c & 0x07u;
        }
        else
        {
            ++i; // a stray continuation byte or an invalid lead byte
            continue;
        }
        // The whole sequence must fit before the end of the text. A short or broken sequence skips
        // only its lead byte, so the bytes after it are tried again as possible lead bytes.
        bool ok = i + more < n;
        for (size_t k = 1; ok && k <= more; ++k)
        {
            ok = (s[i + k] & 0xC0) == 0x80;
            cp = cp << 6 | (s[i + k] & 0x3Fu);
        }
        if (!ok)
        {
            ++i;
            continue;
        }
        out.insert(cp);
        i += more + 1;
    }
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Converts two-byte codes of a legacy double-byte encoding to code points.
void addFromEncoding(const char* encoding, int firstLow, int firstHigh, std::set<uint32_t>& out)
{
    // Each byte pair is converted on its own to UTF-32LE, and the four little-endian bytes of the
    // result are reassembled into a code point.
    iconv_t cd = iconv_open("UTF-32LE", encoding);
    if (cd == iconv_t(-1))
        return;
    // Trail bytes 0xA1 to 0xFE give the 94 cells of the row that the lead byte selects.
    for (int a = firstLow; a <= firstHigh; ++a)
        for (int b = 0xA1; b <= 0xFE; ++b)
        {
            char in[2] = {char(a), char(b)};
            unsigned char result[8] = {};
            char* inp = in;
            char* outp = reinterpret_cast<char*>(result);
            size_t inLeft = 2, outLeft = sizeof result;
            // Resetting the conversion state before each pair keeps a failed earlier pair from
            // affecting the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // outLeft == 4 accepts only a pair that produced exactly one code point in the
            // eight-byte buffer; pairs the encoding leaves unassigned fail and are skipped.
            if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) && outLeft == 4)
                out.insert(uint32_t(result[0]) | uint32_t(result[1]) << 8 | uint32_t(result[2]) << 16);
        }
    iconv_close(cd);
}

void addRange(std::set<uint32_t>& out, uint32_t first, uint32_t last)
{
    for (uint32_t c = first; c <= last; ++c)
        out.insert(c);
}

} // namespace

std::set<uint32_t> LanguageCharacters::fromTexts(const std::string& content)
{
    std::set<uint32_t> out;
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t first = line.find('"');
        const size_t last = line.rfind('"');
        const size_t start = line.find_first_not_of(" \t\r");
        // This skips blank lines, lines whose first non-blank character is '#', and lines with
        // fewer than two double quotes.
        if (start == std::string::npos || line[start] == '#' || first == std::string::npos || last <= first)
            continue;
        // The text runs between the first and last quotes, so a quote inside it is taken as text
        // even without an escape.
        const std::string raw = line.substr(first + 1, last - first - 1);
        std::string plain;
        for (size_t i = 0; i < raw.size(); ++i)
        {
            if (raw[i] == '\\' && i + 1 < raw.size())
            {
                // \xHH adds the byte value itself as a code point and bypasses the UTF-8 decoding
                // that the rest of the text gets; for example, \x41 adds 0x41.
                if (raw[i + 1] == 'x' && i + 3 < raw.size() && hexValue(raw[i + 2]) >= 0 &&
                    hexValue(raw[i + 3]) >= 0)
                {
                    const uint32_t code = uint32_t(hexValue(raw[i + 2]) * 16 + hexValue(raw[i + 3]));
                    out.insert(code);
                    i += 3;
                    continue;
                }
                if (raw[i + 1] == '\\' || raw[i + 1] == '"')
                {
                    plain += raw[++i];
                    continue;
                }
            }
            // Any other backslash sequence, and a backslash at the very end, is kept literally.
            plain += raw[i];
        }
        addUtf8(plain, out);
    }
    return out;
}

bool LanguageCharacters::read(const std::string& dir, const std::string& isoCode, std::set<uint32_t>& out)
{
    if (dir.empty())
        return false;
    // The file is opened in binary mode so the bytes reach the UTF-8 decoder unchanged.
    std::ifstream file(dir + "/" + isoCode + ".txt", std::ios::binary);
    if (!file)
        return false;
    std::stringstream content;
    content << file.rdbuf();
    const std::set<uint32_t> chars = fromTexts(content.str());
    // The result is merged into out rather than replacing it, so one set can gather the characters
    // of several languages.
    out.insert(chars.begin(), chars.end());
    return true;
}

std::set<uint32_t> LanguageCharacters::always(const std::string& codePage)
{
    std::set<uint32_t> out;
    if (codePage == "Japanese")
    {
        addRange(out, 0x3000, 0x303F); // CJK symbols and punctuation
        addRange(out, 0x3041, 0x3096); // hiragana
        addRange(out, 0x3099, 0x309F);
        addRange(out, 0x30A0, 0x30FF); // katakana
    }
    else if (codePage == "Korean")
    {
        addRange(out, 0x3000, 0x3003); // ideographic space and punctuation
        addRange(out, 0x3131, 0x318E); // compatibility jamo
    }
    // The full-width forms are added for every code page, including any other than these two.
    addRange(out, 0xFF01, 0xFF5E); // full-width forms
    return out;
}

std::set<uint32_t> LanguageCharacters::withoutTexts(const std::string& codePage)
{
    std::set<uint32_t> out;
    // In EUC, lead byte 0xA0 plus the row number selects the row, so 0xB0 is row 16.
    if (codePage == "Japanese")
        addFromEncoding("EUC-JP", 0xB0, 0xCF, out); // JIS X 0208 rows 16-47
    if (codePage == "Korean")
        addFromEncoding("EUC-KR", 0xB0, 0xC8, out); // KS X 1001 rows 16-40
    // Any other code page gets an empty set.
    return out;
}

} // namespace databuilder
