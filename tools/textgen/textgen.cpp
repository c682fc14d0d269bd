// textgen: turns the language data files into the program's static text tables.
//
//     textgen <data folder> <output folder> [--fill-missing-from-english]
//
// Input: <data folder>/<iso>.txt for the eight languages, in table order
// en fr de it es ja ko pl. English is the reference and must exist. A missing other file is an
// error, unless --fill-missing-from-english is given: then that language gets the English texts
// and a warning is printed (a stop-gap while translations are being written).
//
// Data file format (UTF-8, an optional byte order mark is skipped; LF or CRLF line ends):
//   - A line that is empty, holds only blanks, or whose first non-blank character is '#', is a
//     comment.
//   - Every other line is   <id> <IDENTIFIER> "<text>"
//       id          decimal, 0 to 896; the ids appear in order 0, 1, 2, ... each exactly once.
//       IDENTIFIER  upper-case ASCII letters, digits and '_'; in the other languages it must be
//                   the identifier that English gives the same id.
//       text        everything between the first '"' after the identifier and the last '"' of
//                   the line; only blanks may follow the last '"'.
//     Fields are separated by one or more blanks (space or tab).
//   - Escapes inside the text: \\ backslash, \" double quote, \xHH the character with the
//     hexadecimal code HH (exactly two digits, not 00). A raw character below 32 or 127 in a
//     text is refused: those are font symbol codes and must be visible as escapes.
//   - Placeholders: every printf conversion (%s, %d, %.2lf, ...) of a text must match English's
//     conversions of the same id, in the same order, because the program fills translated texts
//     with the arguments that the English text takes; "%%" is a literal percent sign. A
//     mismatch would make the formatting read arguments that were never passed.
// Damaged input (bad UTF-8, a malformed line, a wrong or missing id, a foreign identifier, a
// placeholder mismatch) stops the generator with "file:line: message" and exit status 1, and
// nothing is written.
//
// Output, written only when its content changed (so an unchanged text rebuilds nothing):
//   TextId.h              enum TextId { TXT_<IDENTIFIER> = id, ... }, LANGUAGE_COUNT, TEXT_COUNT
//   LanguageIdMap.cpp     Language::fillIdMap: the 897 identifiers in id order
//   LanguageText_<iso>.cpp  Language::fillLanguage<N>: 897 direct stores of wide literals

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const int TEXT_COUNT = 897;

struct LanguageInfo
{
    const char* iso;
    const char* name;
};

const LanguageInfo LANGUAGES[] = {
    {"en", "English"}, {"fr", "French"},   {"de", "German"}, {"it", "Italian"},
    {"es", "Spanish"}, {"ja", "Japanese"}, {"ko", "Korean"}, {"pl", "Polish"},
};
const int LANGUAGE_COUNT = sizeof(LANGUAGES) / sizeof(LANGUAGES[0]);

struct Entry
{
    std::string identifier;
    std::u32string text;
    int line = 0;
};

struct TextFile
{
    std::string path;
    std::vector<Entry> entries; // index = text id
};

[[noreturn]] void fail(const std::string& path, int line, const std::string& message)
{
    if (line > 0)
        std::fprintf(stderr, "%s:%d: error: %s\n", path.c_str(), line, message.c_str());
    else
        std::fprintf(stderr, "%s: error: %s\n", path.c_str(), message.c_str());
    std::exit(1);
}

bool readFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, no truncated tails.
bool decodeUtf8(const std::string& in, std::u32string& out, size_t& badOffset)
{
    out.clear();
    size_t i = 0;
    const size_t n = in.size();
    while (i < n)
    {
        const unsigned char b0 = in[i];
        uint32_t c;
        int extra;
        uint32_t minimum;
        if (b0 < 0x80)
        {
            c = b0;
            extra = 0;
            minimum = 0;
        }
        else if ((b0 & 0xE0) == 0xC0)
        {
            c = b0 & 0x1F;
            extra = 1;
            minimum = 0x80;
        }
        else if ((b0 & 0xF0) == 0xE0)
        {
            c = b0 & 0x0F;
            extra = 2;
            minimum = 0x800;
        }
        else if ((b0 & 0xF8) == 0xF0)
        {
            c = b0 & 0x07;
            extra = 3;
            minimum = 0x10000;
        }
        else
        {
            badOffset = i;
            return false;
        }
        if (n - i - 1 < static_cast<size_t>(extra))
        {
            badOffset = i;
            return false;
        }
        for (int k = 1; k <= extra; ++k)
        {
            const unsigned char b = in[i + k];
            if ((b & 0xC0) != 0x80)
            {
                badOffset = i;
                return false;
            }
            c = (c << 6) | (b & 0x3F);
        }
        if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        {
            badOffset = i;
            return false;
        }
        out.push_back(c);
        i += 1 + extra;
    }
    return true;
}

std::string toUtf8(const std::u32string& text)
{
    std::string out;
    for (char32_t c : text)
    {
        if (c < 0x80)
        {
            out += static_cast<char>(c);
        }
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool isBlank(char32_t c)
{
    return c == U' ' || c == U'\t';
}

int hexValue(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    return -1;
}

// The printf conversions of a text, each as written ("%s", "%.2lf"); "%%" is not one.
// A '%' that does not begin a complete conversion is returned as "%?" so that it never
// matches a real one.
std::vector<std::u32string> placeholders(const std::u32string& text)
{
    static const std::u32string flags = U"-+ #0";
    static const std::u32string lengths = U"hlLqjzt";
    static const std::u32string conversions = U"diouxXeEfFgGaAcspn";
    std::vector<std::u32string> out;
    size_t i = 0;
    while (i < text.size())
    {
        if (text[i] != U'%')
        {
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == U'%')
        {
            i += 2;
            continue;
        }
        size_t j = i + 1;
        while (j < text.size() && flags.find(text[j]) != std::u32string::npos)
            ++j;
        while (j < text.size() && (text[j] == U'*' || (text[j] >= U'0' && text[j] <= U'9')))
            ++j;
        if (j < text.size() && text[j] == U'.')
        {
            ++j;
            while (j < text.size() && (text[j] == U'*' || (text[j] >= U'0' && text[j] <= U'9')))
                ++j;
        }
        while (j < text.size() && lengths.find(text[j]) != std::u32string::npos)
            ++j;
        if (j < text.size() && conversions.find(text[j]) != std::u32string::npos)
        {
            out.push_back(text.substr(i, j + 1 - i));
            i = j + 1;
        }
        else
        {
            out.push_back(U"%?");
            i = i + 1;
        }
    }
    return out;
}

std::string describe(const std::vector<std::u32string>& specs)
{
    if (specs.empty())
        return "none";
    std::string s;
    for (const auto& p : specs)
        s += (s.empty() ? "" : " ") + toUtf8(p);
    return s;
}

TextFile parseFile(const std::string& path, const std::string& bytes)
{
    TextFile file;
    file.path = path;
    std::string body = bytes;
    if (body.size() >= 3 && static_cast<unsigned char>(body[0]) == 0xEF &&
        static_cast<unsigned char>(body[1]) == 0xBB && static_cast<unsigned char>(body[2]) == 0xBF)
        body.erase(0, 3);

    int lineNumber = 0;
    size_t start = 0;
    while (start <= body.size())
    {
        size_t end = body.find('\n', start);
        if (end == std::string::npos)
            end = body.size();
        std::string raw = body.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();

        std::u32string line;
        size_t bad = 0;
        if (!decodeUtf8(raw, line, bad))
            fail(path, lineNumber, "invalid UTF-8 at byte " + std::to_string(bad + 1) + " of the line");

        size_t i = 0;
        while (i < line.size() && isBlank(line[i]))
            ++i;
        if (i == line.size() || line[i] == U'#')
        {
            if (end == body.size())
                break;
            continue;
        }

        // id
        size_t idStart = i;
        long id = 0;
        while (i < line.size() && line[i] >= U'0' && line[i] <= U'9')
        {
            id = id * 10 + static_cast<long>(line[i] - U'0');
            if (id > 100000)
                fail(path, lineNumber, "text id out of range");
            ++i;
        }
        if (i == idStart)
            fail(path, lineNumber, "expected a text id at the start of the line");
        if (i == line.size() || !isBlank(line[i]))
            fail(path, lineNumber, "expected a blank after the text id");
        const int expected = static_cast<int>(file.entries.size());
        if (expected >= TEXT_COUNT)
            fail(path, lineNumber, "more than " + std::to_string(TEXT_COUNT) + " texts");
        if (id != expected)
            fail(path, lineNumber,
                 "text id " + std::to_string(id) + " where id " + std::to_string(expected) +
                     " was expected (ids go 0 to " + std::to_string(TEXT_COUNT - 1) + " in order)");
        while (i < line.size() && isBlank(line[i]))
            ++i;

        // identifier
        Entry entry;
        entry.line = lineNumber;
        while (i < line.size() && ((line[i] >= U'A' && line[i] <= U'Z') ||
                                   (line[i] >= U'0' && line[i] <= U'9') || line[i] == U'_'))
        {
            entry.identifier += static_cast<char>(line[i]);
            ++i;
        }
        if (entry.identifier.empty())
            fail(path, lineNumber, "expected an identifier (A-Z, 0-9, _) after the text id");
        if (i == line.size() || !isBlank(line[i]))
            fail(path, lineNumber, "expected a blank after the identifier " + entry.identifier);
        while (i < line.size() && isBlank(line[i]))
            ++i;

        // text
        if (i == line.size() || line[i] != U'"')
            fail(path, lineNumber, "expected the text in double quotes after " + entry.identifier);
        size_t last = line.size();
        while (last > i + 1 && isBlank(line[last - 1]))
            --last;
        if (last <= i + 1 || line[last - 1] != U'"')
            fail(path, lineNumber, "the text of " + entry.identifier + " has no closing double quote");
        const size_t textEnd = last - 1;
        for (size_t k = i + 1; k < textEnd; ++k)
        {
            char32_t c = line[k];
            if (c < 32 || c == 127)
                fail(path, lineNumber,
                     "raw control character in the text of " + entry.identifier + "; write it as \\xHH");
            if (c != U'\\')
            {
                entry.text.push_back(c);
                continue;
            }
            if (k + 1 >= textEnd)
                fail(path, lineNumber,
                     "a backslash ends the text of " + entry.identifier + "; write a backslash as \\\\");
            const char32_t e = line[++k];
            if (e == U'\\' || e == U'"')
            {
                entry.text.push_back(e);
            }
            else if (e == U'x')
            {
                if (k + 2 >= textEnd || hexValue(line[k + 1]) < 0 || hexValue(line[k + 2]) < 0)
                    fail(path, lineNumber,
                         "\\x must be followed by two hexadecimal digits in " + entry.identifier);
                const char32_t v = static_cast<char32_t>(hexValue(line[k + 1]) * 16 + hexValue(line[k + 2]));
                if (v == 0)
                    fail(path, lineNumber, "\\x00 cannot be part of a text (" + entry.identifier + ")");
                entry.text.push_back(v);
                k += 2;
            }
            else
            {
                fail(path, lineNumber,
                     "unknown escape in the text of " + entry.identifier + " (use \\\\, \\\" or \\xHH)");
            }
        }
        file.entries.push_back(entry);
        if (end == body.size())
            break;
    }
    if (static_cast<int>(file.entries.size()) != TEXT_COUNT)
        fail(path, 0,
             "holds " + std::to_string(file.entries.size()) + " texts; ids 0 to " +
                 std::to_string(TEXT_COUNT - 1) + " are all required (the next missing id is " +
                 std::to_string(file.entries.size()) + ")");
    return file;
}

void checkAgainstEnglish(const TextFile& file, const TextFile& english)
{
    for (int id = 0; id < TEXT_COUNT; ++id)
    {
        const Entry& e = file.entries[id];
        const Entry& r = english.entries[id];
        if (e.identifier != r.identifier)
            fail(file.path, e.line,
                 "id " + std::to_string(id) + " is " + r.identifier + " in English, not " + e.identifier);
        const auto mine = placeholders(e.text);
        const auto reference = placeholders(r.text);
        if (mine != reference)
            fail(file.path, e.line,
                 e.identifier + " has the placeholders " + describe(mine) + " but English has " +
                     describe(reference));
    }
}

// A C++ wide literal of the text. Non-ASCII characters become universal character names
// (valid from U+00A0 on), the rest that is not printable ASCII becomes a three-digit octal
// escape, which can never swallow a following character.
std::string wideLiteral(const std::u32string& text)
{
    std::string out = "L\"";
    char buffer[16];
    for (char32_t c : text)
    {
        if (c == U'\\')
        {
            out += "\\\\";
        }
        else if (c == U'"')
        {
            out += "\\\"";
        }
        else if (c >= 32 && c < 127)
        {
            out += static_cast<char>(c);
        }
        else if (c < 0xA0)
        {
            std::snprintf(buffer, sizeof(buffer), "\\%03o", static_cast<unsigned>(c));
            out += buffer;
        }
        else
        {
            std::snprintf(buffer, sizeof(buffer), "\\U%08X", static_cast<unsigned>(c));
            out += buffer;
        }
    }
    out += "\"";
    return out;
}

void writeIfChanged(const std::string& path, const std::string& content)
{
    std::string old;
    if (readFile(path, old) && old == content)
        return;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out)
        fail(path, 0, "cannot write the file");
}

const char* const GENERATED_NOTE =
    "// Generated by tools/textgen from everything/project_language/data; do not edit.\n";

std::string makeTextIdHeader(const TextFile& english)
{
    std::string s = GENERATED_NOTE;
    s += "#ifndef TEXTID_H\n#define TEXTID_H\n\n#include <cstdint>\n\n";
    s += "const int LANGUAGE_COUNT = " + std::to_string(LANGUAGE_COUNT) + ";   // en fr de it es ja ko pl\n";
    s += "const int TEXT_COUNT = " + std::to_string(TEXT_COUNT) + ";      // text ids 0 to " +
         std::to_string(TEXT_COUNT - 1) + "\n\n";
    s += "// Text ids by identifier. A family of texts is read as its first id plus an offset\n"
         "// (for example TXT_PLANETNAME1 + system).\n";
    s += "enum TextId : int32_t\n{\n";
    for (int id = 0; id < TEXT_COUNT; ++id)
        s += "    TXT_" + english.entries[id].identifier + " = " + std::to_string(id) + ",\n";
    s += "};\n\n#endif\n";
    return s;
}

std::string makeIdMap(const TextFile& english)
{
    std::string s = GENERATED_NOTE;
    s += "#include \"Language.h\"\n\n";
    s += "void Language::fillIdMap()\n{\n";
    s += "    static const wchar_t* const identifiers[TEXT_COUNT] = {\n";
    for (int id = 0; id < TEXT_COUNT; ++id)
        s += "        L\"" + english.entries[id].identifier + "\",\n";
    s += "    };\n";
    s += "    for (int32_t id = 0; id < TEXT_COUNT; ++id)\n";
    s += "        idMap.emplace(identifiers[id], id);\n";
    s += "}\n";
    return s;
}

std::string makeLanguageTable(int language, const TextFile& file)
{
    std::string s = GENERATED_NOTE;
    s += "// ";
    s += LANGUAGES[language].name;
    s += " (language " + std::to_string(language) + ").\n";
    s += "#include \"Language.h\"\n\n";
    s += "void Language::fillLanguage" + std::to_string(language) + "()\n{\n";
    s += "    const wchar_t** t = texts[" + std::to_string(language) + "];\n";
    for (int id = 0; id < TEXT_COUNT; ++id)
        s += "    t[" + std::to_string(id) + "] = " + wideLiteral(file.entries[id].text) + ";\n";
    s += "}\n";
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    std::string dataDir;
    std::string outDir;
    bool fillFromEnglish = false;
    int positional = 0;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--fill-missing-from-english") == 0)
            fillFromEnglish = true;
        else if (positional == 0)
            dataDir = argv[i], ++positional;
        else if (positional == 1)
            outDir = argv[i], ++positional;
        else
            ++positional;
    }
    if (positional != 2 || dataDir.empty() || outDir.empty())
    {
        std::fprintf(stderr, "usage: textgen <data folder> <output folder> [--fill-missing-from-english]\n");
        return 2;
    }

    std::vector<TextFile> files;
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
    {
        const std::string path = dataDir + "/" + LANGUAGES[language].iso + ".txt";
        std::string bytes;
        if (!readFile(path, bytes))
        {
            if (language == 0 || !fillFromEnglish)
                fail(path, 0,
                     std::string("the ") + LANGUAGES[language].name +
                         " texts are missing (every language needs its file)");
            std::fprintf(stderr,
                         "textgen: warning: %s is missing; the %s table is filled with the English "
                         "texts (temporary fallback, VK_LANGUAGE_FALLBACK_ENGLISH)\n",
                         path.c_str(), LANGUAGES[language].name);
            TextFile copy = files[0];
            copy.path = path;
            files.push_back(copy);
            continue;
        }
        files.push_back(parseFile(path, bytes));
        if (language > 0)
            checkAgainstEnglish(files.back(), files[0]);
    }

    writeIfChanged(outDir + "/TextId.h", makeTextIdHeader(files[0]));
    writeIfChanged(outDir + "/LanguageIdMap.cpp", makeIdMap(files[0]));
    for (int language = 0; language < LANGUAGE_COUNT; ++language)
        writeIfChanged(outDir + "/LanguageText_" + LANGUAGES[language].iso + ".cpp",
                       makeLanguageTable(language, files[language]));
    return 0;
}
